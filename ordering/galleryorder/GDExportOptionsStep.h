#pragma once
// The step of a print, proofer or web export on which the photographer chooses the folder that
// receives the files. It shows the order's destination; Next stores the choice in the order and
// remembers it as "GDLastUsedExportLocation" for the next gallery export, once the photographer
// has agreed to replace files of the same names already there (the export run's question), or
// chosen another folder in the chooser that the question's Choose Another Folder opens, and the
// folder has been made ready for the files; a folder that cannot be made or written is told with
// the reason. Otherwise the step stays. Back leaves both as they were.
#include "ordering/galleryorder/GDExportStep.h"

class FolderSelectionControl;

class GDExportOptionsStep : public GDExportStep {
public:
    inline static constexpr const char* kName = "Export Options";
    inline static constexpr const char* kDescription = "Set export options";
    inline static constexpr const char* kExportLocation = "Export Location";
    inline static constexpr const char* kProvideExportFolder = "Please specify an export folder.";
    inline static constexpr const char* kLastUsedExportLocation = "GDLastUsedExportLocation";

    GDExportOptionsStep(std::shared_ptr<GD::Data::GalleryData> gallery, std::shared_ptr<GalleryOrder> order,
                        std::shared_ptr<const GalleryOrderServices> services);

    // Nothing until the step opens.
    const std::shared_ptr<FolderSelectionControl>& DestinationFolderControl() const {
        return mDestinationFolderControl;
    }

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    bool StoreFolder();

    std::shared_ptr<FolderSelectionControl> mDestinationFolderControl;
};
