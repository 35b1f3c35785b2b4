#pragma once
// The one entry to the gallery export and order wizard: from a gallery and an export kind it
// picks the header, the destination and the steps, makes the order they share and builds the
// wizard.
//
//   print (0)   Select Rooms, Export Options, Preview Export, Verify Export, Create Image Files
//   proofer (1), web (3) and any other kind: the same without Preview Export
//   order (5)   Select Rooms, Preview Order, Verify Gallery, Create Image Files, Upload
//
// An export starts at the folder remembered as "GDLastUsedExportLocation" when it still exists,
// else at the user's Pictures folder; an order's files go to the orders folder, which is created
// for every kind. Main thread only.
#include "imaging/helpers/ExportType.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "ordering/galleryorder/GalleryOrderServices.h"

#include <memory>

class GalleryOrder;
class GDExportWizard;

namespace GDExportWizardFactory {

inline constexpr const char* kExportHeader = "Export Gallery";
inline constexpr const char* kOrderHeader = "Order Gallery";

// Raises FException without a gallery, a project or a catalogue in the services.
std::shared_ptr<GDExportWizard> CreateWizard(const GalleryOrderServices& services,
                                             GlobalDefs::EnumExportType kind);
// The steps for the order's kind, each made with the gallery and the order.
WizardMainPanelBase::StepArray GetSteps(const std::shared_ptr<const GalleryOrderServices>& services,
                                        const std::shared_ptr<GalleryOrder>& order);

} // namespace GDExportWizardFactory
