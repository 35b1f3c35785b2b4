#pragma once
// The one object that holds the project the photographer is working on: the open project and
// its summary, the sub-project being edited, the project's sub-projects by kind, its image
// records, what is being dragged, and the switches the exports set while they render. Every
// subsystem reaches it through Instance(). Creating, opening, saving and unloading projects and
// the operations on sub-projects and images are added beside this state.
#include "core/drawing/RenderSettings.h"
#include "core/types/Guid.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectKinds.h"
#include "persistence/databases/ProjectPreview.h"
#include "persistence/settings/PrintSize.h"
#include "platform/FolderItem.h"
#include "platform/Timer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EventObject;
class Image;
class ImageFrame;
class MetaDataReadTask;
class MetaDataWriteTask;
class Project;
class UpdateImageFlagsTask;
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
    // Set while pages are rendered for an export at full size: images give their files' pixels
    // and large pictures resample with the cubic filter. One switch with
    // RenderSettings::FullResolutionScope, which the page renderers hold.
    bool UseFullResolutionImages() const { return RenderSettings::UseFullResolutionImages(); }
    void SetUseFullResolutionImages(bool on) { RenderSettings::SetUseFullResolutionImages(on); }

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

    // Importing project files of the earlier version, and the sub-projects of the open project.
    inline static constexpr const char* kImportNameSuffix = " v7 Upgrade";
    inline static constexpr const char* kImportOverSource =
        "The copy cannot replace the project file it is made from.  Please choose another name or location.";
    inline static constexpr const char* kImportOverOpenProject =
        "The copy cannot replace the open project.  Please choose another name or location.";
    inline static constexpr const char* kInvalidProjectName =
        "\"{0}\" cannot be used as a project file name.";
    // Where the new-project dialog put the copy: the chosen folder and the name typed.
    struct ImportDestination {
        platform::FolderItem Folder;
        std::string Name;
    };
    // Shows the new-project dialog with the proposed name and the header; nullopt when the user
    // closes it without confirming. The dialog layer registers it.
    using ImportDialog =
        std::function<std::optional<ImportDestination>(const std::string& name, const std::string& header)>;
    ImportDialog ImportDestinationDialog;
    // Opening a project file without the version check, and unloading the open project: Open
    // and UnloadProject unless a test puts something else in their place.
    std::function<bool(const platform::FolderItem& file)> OpenProjectFile;
    std::function<void()> UnloadOpenProject;
    // A sub-project object of the kind's class (a new one with a fresh Id, or one to load); each
    // kind's library registers its class. Without one a plain sub-project record is made.
    using SubProjectFactory = std::function<std::shared_ptr<ProjectItem>(
        GlobalDefs::EnumSubProjects kind, const Guid& id, const std::string& name)>;
    SubProjectFactory MakeSubProject;

    // Copies an earlier version's project file to a place the user chooses and opens the copy;
    // the picked file is never written. False (after a message, if any) in every other case.
    bool ImportProject(const std::optional<platform::FolderItem>& file);

    // The name of a new sub-project, free among the sub-projects of its kind: the name itself,
    // else the name followed by `separator` and 1, 2, 3...
    std::string UniqueSubProjectName(GlobalDefs::EnumSubProjects kind, const std::string& name,
                                     const std::string& separator);
    void AddSubProject(GlobalDefs::EnumSubProjects kind, const std::string& name);
    void AddSubProject(const std::shared_ptr<ProjectItem>& item);
    // Saves the current sub-project and makes a freshly loaded object of the item's Id current.
    void LoadSubProject(const std::shared_ptr<ProjectItem>& item);
    std::shared_ptr<ProjectItem> GetSubProject(GlobalDefs::EnumSubProjects kind, const Guid& id);
    // Stores a copy of an album under a new Id as a new sub-project; the current sub-project
    // stays what it was. Other kinds are only saved.
    void DuplicateSubProject(const std::shared_ptr<ProjectItem>& item);
    // Deletes the sub-project with all its stored children and drops it from SubProjectMap.
    void DeleteSubProject(const std::shared_ptr<ProjectItem>& item);
    // Unloads the project when it is the open one, then deletes its file; announces the removal
    // only when the file is gone.
    void DeleteProject(const std::shared_ptr<Project>& project);

    // ---- Creating, opening, saving and unloading projects ----
    inline static constexpr const char* kProjectFileExtension = ".osd";
    inline static constexpr const char* kNewProjectLocationKey = "NEWPROJECTLOCATIONKEY";
    inline static constexpr const char* kProjectOpenLastLocationKey = "ProjectOpenLastLocationKey";
    // Files of a lower schema were written by the earlier version and are imported as copies.
    inline static constexpr int kFirstOpenableSchema = 25;

    // The name and folder the photographer chose in the new-project dialog.
    struct NewProjectChoice {
        std::string Name;
        platform::FolderItem Folder;
    };
    // What the windows above this library do for these operations. Each may be left empty: the
    // operation then goes on without it (no dialog answers as cancelled).
    struct ProjectShell {
        // The new-project dialog with its validation; nullopt when cancelled.
        std::function<std::optional<NewProjectChoice>()> AskNewProject;
        // The open dialog (title, starting folder), listing only project files; nullopt when
        // cancelled.
        std::function<std::optional<platform::FolderItem>(const std::string& title,
                                                          const std::optional<platform::FolderItem>& start)>
            ChooseProjectFile;
        // Shows the progress window with that text; the returned call hides and closes it.
        std::function<std::function<void()>(const std::string& text)> ShowProgress;
        std::function<void(const platform::FolderItem& file)> AddRecentFile;
        std::function<void()> RefreshSubProjectsMenu;
        // Stops the image-flags task when it runs.
        std::function<void()> StopImageFlagsTask;
        // Imports a project file of the earlier version as a copy and opens the copy
        // (ImportProject unless a test puts something else in its place).
        std::function<bool(const platform::FolderItem& file)> ImportProject;
    };
    ProjectShell Shell;

    // Switches the autosave off for its lifetime and then back to the mode it found, however
    // the scope is left (an export that must not be interrupted by a save).
    class AutosavePause {
    public:
        explicit AutosavePause(ProjectManager& manager);
        ~AutosavePause();
        AutosavePause(const AutosavePause&) = delete;
        AutosavePause& operator=(const AutosavePause&) = delete;

    private:
        ProjectManager& mManager;
        platform::Timer::Mode mMode;
    };
    [[nodiscard]] AutosavePause PauseAutosave() { return AutosavePause(*this); }

    // The new-project dialog, then a new empty project in the chosen folder; False when
    // cancelled or when the project could not be created (shown).
    virtual bool NewProject();
    // Creates the project's database file (which must not exist yet) and opens it as the
    // current project. Failures reach the caller.
    virtual void AddProject(const std::string& name, const platform::FolderItem& file, bool saveCurrent);
    // A new project (as AddProject) filled with the image files that are not yet in it. When the
    // import fails the new project is deleted again and the failure reaches the caller. An empty
    // name does nothing.
    virtual void CreateProjectFromImageFiles(const std::string& name, const platform::FolderItem& file,
                                             const std::vector<platform::FolderItem>& files,
                                             bool markAsFavourites, bool saveCurrent);
    // The open dialog, then Open(file, false).
    virtual bool Open();
    // Opens a project file; a file of the earlier version goes to the import unless
    // `skipVersionCheck`. Failures are logged and give False.
    virtual bool Open(const platform::FolderItem& file, bool skipVersionCheck);
    // Makes the project the open one: saves the open project first and waits for the undo
    // history's background saves, which stay off while it loads. Fires 14, then 4 on success.
    virtual bool LoadProject(std::shared_ptr<Project> project);
    // The project file name of a project name: every ".osd", in any letter case, removed and
    // ".osd" appended.
    virtual std::string NormalizeProjectName(const std::string& name) const;
    // Whether a project file of that name is in the folder new projects go to.
    virtual bool ProjectNameExists(const std::string& name) const;
    // The file of that project name inside the folder; raises FException when the name would
    // leave the folder or name something else than one file in it.
    platform::FolderItem ProjectFileIn(const platform::FolderItem& folder, const std::string& name) const;

    // Writes the project record and the current sub-project; a failure is shown, not raised.
    virtual void SaveProject(const std::string& caption);
    // Saves the current sub-project; failures reach the caller.
    virtual void SaveSubProjects();
    // Back to the state without a project: nothing current, no images, sub-projects or dragged
    // items, no thumbnail loading and no undo target. Saves nothing.
    virtual void UnloadProject();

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
    std::int32_t ThumbLoadTimerIndex = 0;
    bool mHideWarnings = false;
    PrintSizeLookup mPrintSizeLookup;

    // The image list, thumbnail loading, image caches, metadata tasks and image events.
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    using ImageMap = std::map<std::string, std::shared_ptr<Image>>;

    // Imports the files (JPEGs only) through the import window: new names are added, images of
    // names already in the project refreshed from their files. Nothing for an empty list.
    virtual void AddFilesToCurrentPorject(const std::vector<platform::FolderItem>& files,
                                          bool markAsFavourites);
    // Built afresh on each call; of two images with the same key the later one in Images wins.
    // Keys are compared exactly: two names that differ in letter case are two files here.
    virtual ImageMap GetImagesByName() const;
    virtual ImageMap GetImagesByPath() const;
    // New lists in list order: ReviewStatus 1, and every other status.
    virtual ImageList GetFavoriteImages() const;
    virtual ImageList GetNonFavoriteImages() const;
    // Stable sorts of the given list, or of Images itself for nullptr; the same list comes back.
    // Images without a capture date go after the dated ones and keep having none.
    virtual ImageList& SortedImagesByDate(ImageList* images = nullptr);
    virtual ImageList& SortedImagesByFilename(ImageList* images = nullptr);
    // What the active module's sub-project uses; false and 0 in the other modules.
    virtual bool ImageIsUsed(const Guid& id) const;
    virtual std::int32_t UsedImageCount() const;
    // The entries of Images that sub-project does not use.
    virtual std::int32_t UnusedImageCount() const;
    // The sub-project of the active design module, or nullptr.
    std::shared_ptr<ProjectItem> ActiveModuleSubproject() const;
    // Abandons a computation of the used flags in progress and starts a fresh one.
    virtual void UpdateUsedImages();
    // Deletes the stored record of every entry with that Id and takes them out of Images.
    virtual void DeleteImage(const Guid& id);
    // Asks, then deletes every image that no image frame of the project refers to. Raises
    // FException, deleting nothing, when the frames cannot be read.
    virtual void DeleteUnusedImages();
    virtual void SaveImages();
    virtual void ClearDraggedImages() { DraggedImages.clear(); }

    // Every image lets go of its proxy and file metadata.
    virtual void FlushProxies();
    // Every image lets go of its thumbnail texture when the threshold is 0 or the texture was
    // last used before it (seconds).
    virtual void FlushThumbTextures(double threshold);
    // Hands the images to the one reader (writer) task, made on first use.
    virtual void ReadImageMetaData(const ImageList& images);
    virtual void WriteImageMetaData(const ImageList& images);
    virtual void RefreshImageKeywordsAndGroups() {}

    // Thumbnail loading from the first image: the index to 0 and the timer on.
    void StartThumbLoading();
    std::int32_t GetThumbLoadTimerIndex() const { return ThumbLoadTimerIndex; }
    void SetThumbLoadTimerIndex(std::int32_t index) { ThumbLoadTimerIndex = index; }

    std::shared_ptr<UpdateImageFlagsTask> UpdateImageFlags;
    std::shared_ptr<MetaDataReadTask> MetaDataReader;
    std::shared_ptr<MetaDataWriteTask> MetaDataWriter;

private:
    void SubscribeImageEvents();
    void OnImageImported(const std::shared_ptr<EventObject>& e);
    void OnImageEdited(const std::shared_ptr<EventObject>& e);
    void OnImageRefsChanged(const std::shared_ptr<EventObject>& e);

    // What the bus holds weakly for the image event subscriptions: it lives as long as the
    // manager.
    std::shared_ptr<int> mImageEventsListener = std::make_shared<int>(0);
};

template <class P> void ProjectManager::SetCurrentProject(std::shared_ptr<P> value) {
    mCurrentProject = value;
    FinishSettingCurrentProject(value ? std::make_shared<ProjectPreview>(value) : nullptr);
}
