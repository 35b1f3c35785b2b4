#pragma once
// The image finder's review: 50 ms after the page opens (so it is painted first) the search the
// earlier pages set up starts, and every file found becomes a row of the list, in order of file
// name (FileItemDataTemplate), while a spinner turns. When the search ends, the count and the
// seconds it took show under the list, or a notice over it when nothing was found, with the names
// of the list that found no file or more than one (a line each, kept clear of the thumbnail
// button: a line too long for its room ends in an ellipsis and shows whole as its tooltip), and
// Next appears. A press on a row deselects (or selects
// again) its file. "Build Thumbnails" makes 70 x 70 previews of the found files on a thread of its own and
// lists the files again with them; pressing it again stops the build after the file in hand.
//
// Next refuses a selection that is empty and, for the two actions that bring files into a
// project, one where two files share a name; before adding to the open project it asks whether
// images of the same names may be updated. A refusal changes no choice.
#include "app/finder/ImageFinderStepBase.h"
#include "platform/Timer.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class FlatUILabel;
class FlatUIListBox;
class FlatUIMessageOverlay;
class FlatUISpinner;
class Task;
namespace v7Controls {
class Button;
class CapsuleButton;
} // namespace v7Controls

class ImageFinderReviewStep : public ImageFinderStepBase {
public:
    inline static constexpr const char* kName = "Review";
    inline static constexpr const char* kDescription = "Review and Finalize Wizard";
    inline static constexpr const char* kSearching = "Searching...";
    inline static constexpr const char* kBuildingThumbnails = "Building Thumbnails...";
    inline static constexpr const char* kBuildThumbnails = "Build Thumbnails";
    inline static constexpr const char* kStopThumbnails = "Stop Building";
    inline static constexpr const char* kNumFoundImagesInTime =
        "{0} files found matching the criteria provided in {1} seconds.";
    // Under the count, the names of the list that found no file.
    inline static constexpr const char* kNamesNotFound = "Not found: {0}";
    // Below that, the names of the list that found more than one file, each with how many: two
    // camera bodies' photographs of one name, say.
    inline static constexpr const char* kNamesFoundSeveral = "Names that found more than one file: {0}";
    // {0} the name, {1} how many files it found.
    inline static constexpr const char* kNameFoundFiles = "{0} ({1} files)";
    inline static constexpr const char* kNothingFound =
        "The wizard did not find any images to process based on the search criteria provided.";
    inline static constexpr const char* kNoActionBehavior = "There are no images selected to process.  ";
    inline static constexpr const char* KDuplicateFiles =
        "Some files with the same names were found during the search.  Importing files with the same name "
        "can "
        "have unpredictable and undesireable results.  Please correct any file name clashes before "
        "continuing. ";
    inline static constexpr const char* kImportBehavior =
        "If files with the same name already exist in the active project they will be updated to reference "
        "the files exported by this wizard.  Would you still like to continue?";
    static constexpr int kSearchDelay = 50;

    explicit ImageFinderReviewStep(std::shared_ptr<ImageFinderData> data);
    ~ImageFinderReviewStep() override;

    // Made when the page opens.
    const std::shared_ptr<FlatUIListBox>& FileReviewList() const { return mFileReviewList; }
    const std::shared_ptr<FlatUILabel>& ImagesFoundLabel() const { return mImagesFoundLabel; }
    // Shown after a search that left names of the list unfound.
    const std::shared_ptr<FlatUILabel>& NamesNotFoundLabel() const { return mNamesNotFoundLabel; }
    // Shown after a search where a name of the list found several files.
    const std::shared_ptr<FlatUILabel>& NamesFoundSeveralLabel() const { return mNamesFoundSeveralLabel; }
    const std::shared_ptr<FlatUILabel>& SearchLabel() const { return mSearchLabel; }
    const std::shared_ptr<FlatUISpinner>& SearchSpinner() const { return mSearchSpinner; }
    const std::shared_ptr<v7Controls::CapsuleButton>& VerifyImagesButton() const {
        return mVerifyImagesButton;
    }
    // Over the list after a search that found nothing.
    const std::shared_ptr<FlatUIMessageOverlay>& ImagesNotFoundPanel() const { return mImagesNotFoundPanel; }
    // Whole seconds the last search took.
    int SearchDuration() const { return mSearchDuration; }
    // While a thumbnail build runs.
    bool BuildingThumbnails() const { return mBuilding; }

    // The refusal text for names that clash; the names are not part of it.
    static std::string FormatFilesString(const std::vector<std::string>& names);
    bool Validate() override;

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    struct Preview;

    void SearchStartHandler();
    // New rows for the records, each in its sorted place.
    void ImageFound(const ImageFinderData::Records& records);
    void SearchCompleteHandler();
    void ShowSearchInfo(bool searching);
    // The line of names at `top`, within its room beside the thumbnail button.
    void ShowNames(FlatUILabel& label, const std::string& text, int top, bool shown);
    void HandleVerifyImages(v7Controls::Button& button);
    void PreviewMade(const Preview& preview);
    void VerifyFinished();

    std::shared_ptr<FlatUIListBox> mFileReviewList;
    std::shared_ptr<FlatUILabel> mImagesFoundLabel;
    std::shared_ptr<FlatUILabel> mNamesNotFoundLabel;
    std::shared_ptr<FlatUILabel> mNamesFoundSeveralLabel;
    std::shared_ptr<FlatUIMessageOverlay> mImagesNotFoundPanel;
    std::shared_ptr<FlatUILabel> mSearchLabel;
    std::shared_ptr<FlatUISpinner> mSearchSpinner;
    std::shared_ptr<v7Controls::CapsuleButton> mVerifyImagesButton;
    platform::Timer mSearchStartTimer;
    std::chrono::steady_clock::time_point mSearchStart;
    int mSearchDuration = 0;
    int mSearchFinishedHandler = 0;
    // The thumbnail build: its task (made once, run for each build), the records it works on by
    // key, and its stop flag (shared with its thread).
    std::unique_ptr<Task> mVerifyImagesTask;
    bool mBuilding = false;
    std::unordered_map<std::string, std::shared_ptr<FolderItemPreview>> mVerifyRecords;
    std::shared_ptr<std::atomic<bool>> mVerifyCancelled;
};
