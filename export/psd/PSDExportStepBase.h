#pragma once
// The base of the two steps of the Photoshop export wizard: each holds the options being edited
// and the exporter that runs the export, the very objects the export command made for the run
// (the wizard's data object is the same options object). Main thread only.
#include "modules/wizard/WizardStepBase.h"

#include <memory>

class PSDExportOptions;
class PsdAlbumExporter;

class PSDExportStepBase : public WizardStepBase {
public:
    // Raises FException without options or an exporter.
    PSDExportStepBase(std::shared_ptr<PSDExportOptions> data, std::shared_ptr<PsdAlbumExporter> exporter);

    const std::shared_ptr<PSDExportOptions>& Data() const { return mDataObject; }
    const std::shared_ptr<PsdAlbumExporter>& Exporter() const { return mExporter; }

private:
    std::shared_ptr<PSDExportOptions> mDataObject;
    std::shared_ptr<PsdAlbumExporter> mExporter;
};
