#pragma once
// What the pages of one image-finder wizard share: the action chosen on the first page, the
// typed name list and its search terms, the folders and their options, the found files, and the
// search and copy that run in the background. The pages fill in the choices; the review starts
// the search and the results page the copy, and both learn of their outcome through the events
// below.
//
// The found list belongs to the main thread: the search hands its finds over by value and they
// become FolderItemPreview records here, in the order found, each file once. A new search
// replaces a running one. One object serves one wizard and lives as long as it; destroying it
// stops what still runs. Made with std::make_shared; main thread only.
#include "images/finder/FileCopyEventArgs.h"
#include "images/finder/FileSearchTask.h"
#include "images/finder/FolderItemPreview.h"
#include "platform/FolderItem.h"
#include "ui/core/Delegates.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileCopyTask;
class Image;
class ProjectManager;

class ImageFinderData {
public:
    enum class ImageFinderAction : std::int32_t {
        AddToProject = 0,
        CreateNewProject = 1,
        CopyToFolder = 2,
        SearchProjectFiles = 3,
        CreateEmptyProject = 4,
        NoAction = 5,
    };
    using Records = std::vector<std::shared_ptr<FolderItemPreview>>;
    // Receives each batch of new records on the main thread while a search runs.
    using ProvideImagesDelegate = std::function<void(const Records&)>;

    inline static constexpr const char* kDefaultProjectName = "<Enter new project name>";
    // The terms an empty name list stands for.
    inline static constexpr const char* kDefaultSearchText = ".jpg,.jpeg";

    // The project manager whose open project a project search reads.
    explicit ImageFinderData(ProjectManager& projects);
    ~ImageFinderData();
    ImageFinderData(const ImageFinderData&) = delete;
    ImageFinderData& operator=(const ImageFinderData&) = delete;

    ProjectManager& Projects() const { return mProjects; }

    // --- The photographer's choices ----------------------------------------------------------

    ImageFinderAction Action() const { return mAction; }
    void SetAction(ImageFinderAction action) { mAction = action; }
    // The name list as typed, and the terms made of it.
    const std::string& SearchText() const { return mSearchText; }
    void SetSearchText(std::string text) { mSearchText = std::move(text); }
    const std::vector<std::string>& SearchImageList() const { return mSearchImageList; }
    void ClearSearchTerms() { mSearchImageList.clear(); }
    void AddSearchTerm(std::string term) { mSearchImageList.push_back(std::move(term)); }
    const std::optional<platform::FolderItem>& SourceLocation() const { return mSourceLocation; }
    void SetSourceLocation(std::optional<platform::FolderItem> folder) {
        mSourceLocation = std::move(folder);
    }
    bool SearchSubDirectories() const { return mSearchSubDirectories; }
    void SetSearchSubDirectories(bool search) { mSearchSubDirectories = search; }
    // The folder copies go to, or the folder of the project to create.
    const std::optional<platform::FolderItem>& Destination() const { return mDestination; }
    void SetDestination(std::optional<platform::FolderItem> folder) { mDestination = std::move(folder); }
    bool MaintainFolderStructure() const { return mMaintainFolderStructure; }
    void SetMaintainFolderStructure(bool maintain) { mMaintainFolderStructure = maintain; }
    const std::string& NewProjectName() const { return mNewProjectName; }
    void SetNewProjectName(std::string name) { mNewProjectName = std::move(name); }
    bool MarkImportedImagesAsFavorites() const { return mMarkImportedImagesAsFavorites; }
    void SetMarkImportedImagesAsFavorites(bool mark) { mMarkImportedImagesAsFavorites = mark; }

    // --- The search --------------------------------------------------------------------------

    // Empties the found list and starts a search with the choices (a running one is stopped):
    // of the open project's images for SearchProjectFiles, else of SourceLocation, files of any
    // type for CopyToFolder and only .jpg and .jpeg files otherwise. `found` receives the new
    // records; SearchFinished follows the last of them. Not from a handler of SearchFinished.
    void Search(ProvideImagesDelegate found);
    // From Search until SearchFinished.
    bool Searching() const { return mSearching; }
    // Takes a record out of the found list; nothing when the key is not there.
    void RemoveFound(const std::string& key);

    // The found records in the order found, and those still selected; their files (project images
    // have none) likewise.
    const Records& GetFoundImages() const { return mFoundImageList; }
    Records GetSelectedImages() const;
    std::vector<platform::FolderItem> GetFoundFolderItems() const;
    std::vector<platform::FolderItem> GetSelectedFolderItems() const;
    // Each term of the typed list once, in typed order, with the number of found files whose names
    // contain it (letter case ignored, as the search matches; a photograph the import renamed
    // beside a clash counts by its camera's name too): 0 for a name the search could not find,
    // more than 1 for a line that found several photographs. None when the list was left empty
    // (it stands for every JPEG).
    struct TermTally {
        std::string Term;
        int Found = 0;
    };
    std::vector<TermTally> SearchTermTallies() const;

    // --- The copy ----------------------------------------------------------------------------

    // Copies the selected found files to Destination (see FileCopyTask); FileCopied follows for
    // each file, then CopyFinished.
    void ExecuteCopy();
    // Stops a running copy before its next file; nothing when none was started.
    void Cancel();
    // The photographer stops the copy (Escape, the finder closed): it ends after the file in
    // hand, which is waited for; how far it came, for the caller to tell. Nothing when no copy
    // was cut short.
    struct CopyStop {
        int Copied = 0;
        int Total = 0;
    };
    std::optional<CopyStop> StopCopy();

    Delegates<ImageFinderData&>& SearchFinished() { return mSearchFinished; }
    Delegates<ImageFinderData&, const FileCopyEventArgs&>& FileCopied() { return mFileCopied; }
    Delegates<ImageFinderData&>& CopyFinished() { return mCopyFinished; }

private:
    void TakeFinds(const FileSearchTask::FoundFiles& files, const ProvideImagesDelegate& found);

    ProjectManager& mProjects;
    ImageFinderAction mAction = ImageFinderAction::AddToProject;
    std::string mSearchText;
    std::vector<std::string> mSearchImageList;
    std::optional<platform::FolderItem> mSourceLocation;
    bool mSearchSubDirectories = false;
    std::optional<platform::FolderItem> mDestination;
    bool mMaintainFolderStructure = false;
    std::string mNewProjectName;
    bool mMarkImportedImagesAsFavorites = false;

    Records mFoundImageList;
    // The project images a project search was given, by the index the search reports.
    std::vector<std::shared_ptr<Image>> mSearchedImages;
    std::unique_ptr<FileSearchTask> mSearchWorker;
    bool mSearching = false;
    std::unique_ptr<FileCopyTask> mCopyWorker;

    Delegates<ImageFinderData&> mSearchFinished;
    Delegates<ImageFinderData&, const FileCopyEventArgs&> mFileCopied;
    Delegates<ImageFinderData&> mCopyFinished;
};
