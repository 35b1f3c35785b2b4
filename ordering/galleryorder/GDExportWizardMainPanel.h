#pragma once
// The panel of the gallery export and order wizard: the framework's panel over the steps the
// factory chose, holding the one order they share. Without a gallery it logs
// "Unable to initialize, CurrentGallery is nil" and carries on.
//
// Made by GDExportWizardFactory. Main thread only.
#include "modules/wizard/WizardMainPanelBase.h"

#include <memory>

class GalleryOrder;

class GDExportWizardMainPanel : public WizardMainPanelBase {
public:
    inline static constexpr const char* kNoCurrentGallery = "Unable to initialize, CurrentGallery is nil";

    GDExportWizardMainPanel(std::string title, StepArray steps, std::any data,
                            std::shared_ptr<GalleryOrder> order, CatalogueSyncSource sync = {});

    const std::shared_ptr<GalleryOrder>& Order() const { return mOrder; }

private:
    std::shared_ptr<GalleryOrder> mOrder;
};
