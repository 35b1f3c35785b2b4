#include "app/finder/ImageFinderReviewStep.h"

#include "core/extensions/TextExtensions.h"
#include "core/threads/Task.h"
#include "images/finder/FileItemDataTemplate.h"
#include "images/finder/FinderRows.h"
#include "images/finder/FinderThumbnail.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/project/Image.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "ui/assets/ImageFinderPictures.h"
#include "ui/controls/FlatUIMessageOverlay.h"
#include "ui/controls/FlatUISpinner.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

#include <exception>
#include <optional>
#include <set>

namespace {

constexpr platform::Colour kInk = 0x000000;
constexpr int kStatusRoom = 25;
constexpr int kStatusGap = 10;
constexpr int kStatusLine = 20;
constexpr int kNoticeTextTop = 25;
constexpr const char* kPreviewKey = "file";

// One file of a thumbnail build, as its thread sees it: the file, or a project image's stored
// thumbnail read beforehand on the main thread.
struct PreviewJob {
    std::string Key;
    std::optional<std::filesystem::path> File;
    std::shared_ptr<platform::Picture> StoredThumb;
};

} // namespace

// What the build hands back for one file: a new preview, none (the build was stopped before the
// file), or a failure, which drops the file.
struct ImageFinderReviewStep::Preview {
    std::string Key;
    std::shared_ptr<platform::Picture> Picture;
    bool Made = false;
    bool Failed = false;
};

ImageFinderReviewStep::ImageFinderReviewStep(std::shared_ptr<ImageFinderData> data)
    : ImageFinderStepBase(std::move(data)) {
    SetName(kName);
    SetDescription(kDescription);
    SetHideNextOnStart(true);
    mSearchFinishedHandler =
        ImageFinderDataObject().SearchFinished().Add([this](ImageFinderData&) { SearchCompleteHandler(); });
    mSearchStartTimer.SetPeriod(kSearchDelay);
    mSearchStartTimer.SetAction([this] { SearchStartHandler(); });
}

ImageFinderReviewStep::~ImageFinderReviewStep() {
    ImageFinderDataObject().SearchFinished().Remove(mSearchFinishedHandler);
}

void ImageFinderReviewStep::Event_Open() {
    AddHeader("");
    AddDescription();
    mFileReviewList = AddListBox();
    mFileReviewList->SetClickDeslects(true);
    mFileReviewList->Reposition({mFileReviewList->Left(), mFileReviewList->Top(), mFileReviewList->Width(),
                                 mFileReviewList->Height() - kStatusRoom});
    const int statusTop = mFileReviewList->Bottom() + kStatusGap;

    mSearchSpinner = std::make_shared<FlatUISpinner>(3);
    AddChild(mSearchSpinner);
    mSearchSpinner->Reposition({10, statusTop, 0, 0});
    mSearchLabel = std::make_shared<FlatUILabel>(kSearching, 12, "");
    mSearchLabel->SetTextColor(kInk);
    AddChild(mSearchLabel);
    mSearchLabel->Reposition({35, statusTop, Width() - 35, 20});
    mImagesFoundLabel = std::make_shared<FlatUILabel>("", 12, "");
    mImagesFoundLabel->SetTextColor(kInk);
    mImagesFoundLabel->SetVisible(false);
    AddChild(mImagesFoundLabel);
    mImagesFoundLabel->Reposition({10, statusTop, Width() - 35, 20});
    mNamesNotFoundLabel = std::make_shared<FlatUILabel>("", 12, "");
    mNamesNotFoundLabel->SetTextColor(kInk);
    mNamesNotFoundLabel->SetVisible(false);
    AddChild(mNamesNotFoundLabel);
    mNamesNotFoundLabel->SetElide(FlatUILabel::Elision::End);
    mNamesNotFoundLabel->Reposition({10, statusTop + kStatusLine, Width() - 145, kStatusLine});
    mNamesFoundSeveralLabel = std::make_shared<FlatUILabel>("", 12, "");
    mNamesFoundSeveralLabel->SetTextColor(kInk);
    mNamesFoundSeveralLabel->SetVisible(false);
    mNamesFoundSeveralLabel->SetElide(FlatUILabel::Elision::End);
    AddChild(mNamesFoundSeveralLabel);

    mVerifyImagesButton = std::make_shared<v7Controls::CapsuleButton>(UITheme::BlueOutlineCapsuleStyle(0));
    mVerifyImagesButton->SetHoverStyle(UITheme::BlueOutlineCapsuleStyle(1));
    mVerifyImagesButton->SetLabel(mBuilding ? kStopThumbnails : kBuildThumbnails);
    mVerifyImagesButton->Reposition({Width() - 125, Height() - 40, 120, 0});
    mVerifyImagesButton->Action().Add([this](v7Controls::Button& button) { HandleVerifyImages(button); });
    AddChild(mVerifyImagesButton);

    mImagesNotFoundPanel.reset();
    mSearchStartTimer.SetMode(platform::Timer::Mode::Single);
}

void ImageFinderReviewStep::Event_Closed() {
    mSearchStartTimer.SetMode(platform::Timer::Mode::Off);
}

void ImageFinderReviewStep::SearchStartHandler() {
    mSearchDuration = 0;
    mSearchStart = std::chrono::steady_clock::now();
    ImageFinderDataObject().Search([this](const ImageFinderData::Records& records) { ImageFound(records); });
}

void ImageFinderReviewStep::ImageFound(const ImageFinderData::Records& records) {
    if (Closed())
        return;
    mFileReviewList->DeferRefresh();
    for (const auto& record : records) {
        auto row = std::make_shared<FileItemDataTemplate>(record);
        mFileReviewList->Insert(SortedRowPosition(*mFileReviewList, *row), row);
    }
    mFileReviewList->ResumeRefresh();
    Invalidate();
}

void ImageFinderReviewStep::SearchCompleteHandler() {
    if (Closed())
        return;
    if (mFileReviewList->RowCount() == 0) {
        mImagesNotFoundPanel =
            std::make_shared<FlatUIMessageOverlay>(kNothingFound, AssetLibrary::ShrugIcon());
        mImagesNotFoundPanel->SetTextTop(kNoticeTextTop);
        mImagesNotFoundPanel->Reposition(mFileReviewList->Bounds());
        AddChild(mImagesNotFoundPanel);
    }
    mSearchDuration = static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - mSearchStart)
            .count());
    ShowSearchInfo(false);
}

void ImageFinderReviewStep::ShowNames(FlatUILabel& label, const std::string& text, int top, bool shown) {
    // Beside the thumbnail button, never under it, however many names there are.
    label.SetTextWithin(text, {10, top, Width() - 145, kStatusLine});
    label.SetToolTip(label.ShownText() == text ? std::string() : text);
    label.SetVisible(shown);
}

void ImageFinderReviewStep::ShowSearchInfo(bool searching) {
    if (searching) {
        mSearchSpinner->Restart();
        mSearchLabel->SetVisible(true);
        mImagesFoundLabel->SetVisible(false);
        mNamesNotFoundLabel->SetVisible(false);
        mNamesFoundSeveralLabel->SetVisible(false);
    } else {
        mSearchSpinner->Stop();
        mSearchLabel->SetVisible(false);
        mImagesFoundLabel->SetVisible(true);
        std::string text = Extensions::ReplaceFirst(
            kNumFoundImagesInTime, "{0}", std::to_string(ImageFinderDataObject().GetFoundImages().size()));
        mImagesFoundLabel->SetText(
            Extensions::ReplaceFirst(std::move(text), "{1}", std::to_string(mSearchDuration)));
        std::string unfound;
        std::string several;
        for (const auto& [term, found] : ImageFinderDataObject().SearchTermTallies()) {
            if (found == 0)
                unfound += (unfound.empty() ? "" : ", ") + term;
            else if (found > 1)
                several += (several.empty() ? "" : ", ") +
                           Extensions::ReplaceFirst(Extensions::ReplaceFirst(kNameFoundFiles, "{0}", term),
                                                    "{1}", std::to_string(found));
        }
        ShowNames(*mNamesNotFoundLabel, Extensions::ReplaceFirst(kNamesNotFound, "{0}", unfound),
                  mNamesNotFoundLabel->Top(), !unfound.empty());
        // Right under the count when every name was found.
        const platform::Rect below =
            unfound.empty() ? mImagesFoundLabel->Bounds() : mNamesNotFoundLabel->Bounds();
        ShowNames(*mNamesFoundSeveralLabel, Extensions::ReplaceFirst(kNamesFoundSeveral, "{0}", several),
                  below.Bottom(), !several.empty());
        if (const auto panel = MainPanel())
            panel->ShowNextButton();
    }
    Invalidate();
}

void ImageFinderReviewStep::HandleVerifyImages(v7Controls::Button&) {
    if (mBuilding) {
        *mVerifyCancelled = true;
        return;
    }
    mBuilding = true;
    mImagesFoundLabel->SetVisible(false);
    mSearchSpinner->Restart();
    mSearchLabel->SetText(kBuildingThumbnails);
    mSearchLabel->SetVisible(true);
    mFileReviewList->Clear();
    Invalidate();
    mVerifyImagesButton->SetLabel(kStopThumbnails);

    std::vector<PreviewJob> jobs;
    mVerifyRecords.clear();
    for (const auto& record : ImageFinderDataObject().GetFoundImages()) {
        mVerifyRecords[record->Key()] = record;
        PreviewJob job{record->Key(), std::nullopt, nullptr};
        if (record->Item())
            job.File = record->Item()->NativePath();
        else
            job.StoredThumb = record->ProjectImage()->Thumb();
        jobs.push_back(std::move(job));
    }
    mVerifyCancelled = std::make_shared<std::atomic<bool>>(false);
    if (!mVerifyImagesTask) {
        mVerifyImagesTask = std::make_unique<Task>();
        mVerifyImagesTask->OnUpdateUI = [this](Task&, const std::shared_ptr<Dictionary>& args) {
            if (args && args->HasKey(kPreviewKey))
                PreviewMade(std::any_cast<const Preview&>(args->Value(kPreviewKey)));
        };
        mVerifyImagesTask->OnFinished = [this](Task&) { VerifyFinished(); };
    }
    mVerifyImagesTask->OnRun = [jobs = std::move(jobs), cancelled = mVerifyCancelled](Task& task) {
        for (const auto& job : jobs) {
            task.CheckKilled();
            Preview preview{job.Key, nullptr, false, false};
            if (!*cancelled) {
                try {
                    preview.Picture = job.File ? FinderThumbnail(platform::FolderItem(*job.File),
                                                                 FolderItemPreview::kPreviewSide)
                                               : ImageHelper::MakeThumbnailAtSize(
                                                     job.StoredThumb, FolderItemPreview::kPreviewSide,
                                                     FolderItemPreview::kPreviewSide, false);
                    preview.Made = true;
                } catch (const std::exception&) {
                    preview.Failed = true;
                }
            }
            task.UpdateUI({{kPreviewKey, std::move(preview)}});
        }
    };
    mVerifyImagesTask->Run();
}

void ImageFinderReviewStep::PreviewMade(const Preview& preview) {
    const auto found = mVerifyRecords.find(preview.Key);
    if (found == mVerifyRecords.end())
        return;
    const auto record = found->second;
    mVerifyRecords.erase(found);
    if (preview.Failed) {
        ImageFinderDataObject().RemoveFound(preview.Key);
        return;
    }
    if (preview.Made)
        record->SetPreview(preview.Picture);
    if (!Closed())
        ImageFound({record});
}

void ImageFinderReviewStep::VerifyFinished() {
    mBuilding = false;
    mVerifyRecords.clear();
    if (Closed())
        return;
    mVerifyImagesButton->SetLabel(kBuildThumbnails);
    mSearchSpinner->Stop();
    mSearchLabel->SetVisible(false);
    mImagesFoundLabel->SetVisible(true);
    Invalidate();
}

std::string ImageFinderReviewStep::FormatFilesString(const std::vector<std::string>&) {
    return KDuplicateFiles;
}

bool ImageFinderReviewStep::Validate() {
    const auto& data = ImageFinderDataObject();
    const auto selected = data.GetSelectedImages();
    // Refusing an empty selection leaves the chosen action as it was.
    bool valid = AbortIf(selected.empty(), kNoActionBehavior);
    const bool intoProject =
        data.Action() == Action::AddToProject || data.Action() == Action::CreateNewProject;
    if (valid && intoProject) {
        std::set<std::string> names;
        std::vector<std::string> clashes;
        for (const auto& record : selected)
            if (!names.insert(record->FileName()).second)
                clashes.push_back(record->FileName());
        valid = AbortIf(!clashes.empty(), FormatFilesString(clashes));
    }
    if (valid && data.Action() == Action::AddToProject)
        valid = WarnIf(true, kImportBehavior);
    SetValid(valid);
    return valid;
}
