#pragma once
// Assembles the Photoshop export wizard, "Export to Photoshop", from the options and the exporter
// of one run: the options step, then the confirmation step, both holding those very objects, a
// PsdStepList, and the options as the wizard's data object. The caller adds the wizard to the
// top-most object of the interface tree.
#include <memory>

class PSDExportOptions;
class PsdAlbumExporter;
class WizardBase;
class WizardStepBase;

namespace PSDExportWizardFactory {

inline constexpr const char* kWizardHeader = "Export to Photoshop";

// Raises FException without options or an exporter.
std::shared_ptr<WizardBase> CreateWizard(const std::shared_ptr<PSDExportOptions>& options,
                                         const std::shared_ptr<PsdAlbumExporter>& exporter);

} // namespace PSDExportWizardFactory
