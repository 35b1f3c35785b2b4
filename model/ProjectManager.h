#pragma once
// The one object that holds the project the photographer is working on: the open project and
// its summary, the sub-project being edited, the project's sub-projects by kind, its image
// records, what is being dragged, and the switches the exports set while they render. Every
// subsystem reaches it through Instance(). Creating, opening, saving and unloading projects and
// the operations on sub-projects and images are added beside this state.
#include "core/types/GlobalDefs.h"
#include "core/types/Guid.h"
#include "model/ProjectItem.h"
#include "persistence/PrintSize.h"
#include "persistence/ProjectPreview.h"
#include "platform/Timer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Image;
class ImageFrame;
class Project;
class Company;
namespace GD::Data {
class CanvasData;
class CanvasSizeData;
class WallData;
class WallTemplateData;
} // namespace GD::Data

class ProjectManager {
public:
    inline static constexpr const char* kCopy = "- Copy";
    inline static constexpr const char* kCouldNotCreateNewProject = "Could not create the specified project.";
    inline static constexpr const char* kCouldNotFindFile = "Could not find {0}";
    inline static constexpr const char* kDeleteUnusedImagesPrompt = "Delete {0} Unused Images From Project?";
    inline static constexpr const char* kImportPreviousVersion =
        "Projects created prior to Orvix Vuzedido V7 can be imported.  To import the project we will make a "
        "copy of the project file and save it to a location of your choosing.  This ensures that your "
        "original project file can still be edited in the version of Orvix Vuzedido that created it.";
    inline static constexpr const char* kImportProject = "IMPORT V6 PROJECT";
    inline static constexpr const char* kInvalidImportFormat =
        "Invalid project file format.  Please check the file you are trying to import into Orvix Vuzedido. "
        "\n\nOrvix Vuzedido project files usually end in \u2018.osd\u2019";
    inline static constexpr const char* kInvalidProjectDatabase =
        "The database for project {0} is not valid and will be removed from the list.  Please contact Orvix "
        "Support.";
    inline static constexpr const char* kOpenProject = "Open Project";
    inline static constexpr const char* kShortDescription = "Short Description";
    inline static constexpr const char* kTrackFile =
        "TODO, Track file until edit app releases handle\n\nUnable to update image after edit event from "
        "path: \n{0}";

    inline static constexpr int kAutosavePeriod = 300000;
    inline static constexpr int kThumbLoadPeriod = 15;

    // Sub-projects by the integer value of their kind, each list in the order read or added.
    using SubProjectMapping = std::map<std::int32_t, std::vector<std::shared_ptr<ProjectItem>>>;
    // The frame being dragged and "KeepOriginal" or "DeleteOriginal".
    using DraggedFrame = std::pair<std::shared_ptr<ImageFrame>, std::string>;

    // The one manager, made on first use; a constructor that fails leaves none behind.
    static ProjectManager& Instance();
    // Tests: forgets the manager, so the next Instance() makes a fresh one.
    static void Reset();

    virtual ~ProjectManager();
    ProjectManager(const ProjectManager&) = delete;
    ProjectManager& operator=(const ProjectManager&) = delete;

    // The open project; nullptr while none is open.
    const std::shared_ptr<Project>& CurrentProject() const { return mCurrentProject; }
    // Also makes a new summary of the project (none for nullptr) and clears DisallowExport.
    // Compiled where the project record's class is known.
    template <class P = Project> void SetCurrentProject(std::shared_ptr<P> value);
    const std::shared_ptr<ProjectPreview>& CurrentProjectPreview() const { return mCurrentProjectPreview; }
    void SetCurrentProjectPreview(std::shared_ptr<ProjectPreview> value);

    // The sub-project open in a designer module; nullptr when none.
    const std::shared_ptr<ProjectItem>& CurrentSubproject() const { return mCurrentSubproject; }
    // A sub-project (not nullptr) also clears DisallowExport.
    void SetCurrentSubproject(std::shared_ptr<ProjectItem> value);
    // The current sub-project when it is of that kind, else nullptr. The setters set the current
    // sub-project whatever its kind.
    std::shared_ptr<ProjectItem> CurrentAlbum() const;
    void SetCurrentAlbum(std::shared_ptr<ProjectItem> value) { SetCurrentSubproject(std::move(value)); }
    std::shared_ptr<ProjectItem> CurrentBrander() const;
    void SetCurrentBrander(std::shared_ptr<ProjectItem> value) { SetCurrentSubproject(std::move(value)); }
    std::shared_ptr<ProjectItem> CurrentCollage() const;
    void SetCurrentCollage(std::shared_ptr<ProjectItem> value) { SetCurrentSubproject(std::move(value)); }
    std::shared_ptr<ProjectItem> CurrentGallery() const;
    void SetCurrentGallery(std::shared_ptr<ProjectItem> value) { SetCurrentSubproject(std::move(value)); }
    // The current sub-project when its Id is `id`; nullptr otherwise.
    virtual std::shared_ptr<ProjectItem> GetCurrentProjectItem(const Guid& id) const;

    // The sub-projects of the open project; an empty mapping, kept from then on, when none is
    // held.
    SubProjectMapping& SubProjectMap();
    void SetSubProjectMap(std::shared_ptr<SubProjectMapping> value) { mSubProjectMap = std::move(value); }

    // The profile export pixels are converted to: the one set, else the first image's profile
    // (the fallback is not kept).
    std::string ExportProfile() const;
    void SetExportProfile(std::string profile) { mExportProfile = std::move(profile); }
    // Set while pages are rendered for an export at full size: images give their files' pixels.
    bool UseFullResolutionImages() const { return mUseFullResolutionImages; }
    void SetUseFullResolutionImages(bool on) { mUseFullResolutionImages = on; }

    // The project's image records, in the order loaded or added.
    virtual void AddImage(std::shared_ptr<Image> image);
    virtual std::shared_ptr<Image> GetImage(const Guid& id) const;
    // The colour profile data of the first image; empty without images.
    virtual std::string GetColorProfile() const;

    // The preference "HideWarnings" (true hides oversize warnings).
    bool HideWarnings() const { return mHideWarnings; }
    void SetHideWarnings(bool hide) { mHideWarnings = hide; }
    // The catalogue's print size of that Id: asked of the registered lookup, else of the
    // settings manager; nullptr for the empty Id.
    using PrintSizeLookup = std::function<std::shared_ptr<PrintSize>(const Guid&)>;
    void SetPrintSizeLookup(PrintSizeLookup lookup) { mPrintSizeLookup = std::move(lookup); }
    std::shared_ptr<PrintSize> GetPrintSize(const Guid& id) const;

    // Canvas and gallery sizes of the open project, and the image files its sub-projects miss.
    //
    // The canvas size stored in the open project under that Id; nullptr for the empty Id, an Id
    // no row has, or a project database that cannot be read.
    virtual std::shared_ptr<GD::Data::CanvasSizeData> GetCanvasSize(const Guid& id);
    // The room template stored in the open project under that Id, its room picture read; nullptr
    // for the empty Id, an Id no row has, or a database that cannot be read.
    virtual std::shared_ptr<GD::Data::WallTemplateData> GetGalleryWallTemplate(const Guid& id);
    // A gallery canvas page loaded with its children; a page with only that Id when no row has it.
    virtual std::shared_ptr<GD::Data::CanvasData> GetGalleryCanvasData(const Guid& id);
    // Copies every canvas size the lab offers (only its ordering-service ones when `direct`) from
    // the catalogue into the open project; copies made earlier are updated, none is removed. A
    // failed save raises, and the sizes copied before it stay.
    virtual void UpdateProjectGallerySizes(const Company& company, bool direct);
    // The image files used by the current sub-project of that kind that are not on disk, each
    // path once, as stored. Raises FException when no sub-project of that kind is loaded.
    static std::vector<std::string> CheckAlbumPaths();
    static std::vector<std::string> CheckBranderPaths();
    static std::vector<std::string> CheckCollagePaths();
    // Over the given walls, or every wall of the current gallery when none are given.
    static std::vector<std::string> CheckGalleryPaths(
        const std::optional<std::vector<std::shared_ptr<GD::Data::WallData>>>& walls = std::nullopt);

    // Repeats every five minutes from the manager's creation. Exports switch it off.
    platform::Timer AutosaveTimer;
    // Repeats every 15 ms, reading one image's thumbnail per tick; switches itself off when none
    // is left.
    platform::Timer ThumbLoadTimer;

    std::vector<std::shared_ptr<Image>> Images;
    std::vector<std::shared_ptr<Image>> DraggedImages;
    DraggedFrame DraggedImageFrame;
    // True while the image brander shows its designer; setting the project, its summary or a
    // sub-project clears it.
    bool DisallowExport = false;
    std::string DisallowExportMessage;

private:
    ProjectManager();

    void Autosave();
    void ThumbLoadTimerAction();
    void FinishSettingCurrentProject(std::shared_ptr<ProjectPreview> preview);

    std::shared_ptr<Project> mCurrentProject;
    std::shared_ptr<ProjectPreview> mCurrentProjectPreview;
    std::shared_ptr<ProjectItem> mCurrentSubproject;
    std::shared_ptr<SubProjectMapping> mSubProjectMap;
    std::string mExportProfile;
    bool mUseFullResolutionImages = false;
    std::int32_t ThumbLoadTimerIndex = 0;
    bool mHideWarnings = false;
    PrintSizeLookup mPrintSizeLookup;
};

template <class P> void ProjectManager::SetCurrentProject(std::shared_ptr<P> value) {
    mCurrentProject = value;
    FinishSettingCurrentProject(value ? std::make_shared<ProjectPreview>(value) : nullptr);
}
