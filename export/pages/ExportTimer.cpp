#include "export/pages/ExportTimer.h"

#include "album/model/AlbumPage.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/RenderSettings.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "export/run/ExportFailures.h"
#include "export/run/ExportProfileScope.h"
#include "imaging/helpers/IExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PixelStorage.h"
#include "model/page/CanvasContent.h"
#include "platform/Launcher.h"
#include "platform/Numbers.h"

using ImageHelper::LargePictureObject;

namespace {

void OpenInFileBrowser(const platform::FolderItem& folder) {
    platform::OpenWithDesktopHandler(folder.NativePathText());
}

// The region of the picture as a picture over the same pixels.
std::shared_ptr<LargePictureObject> Region(const LargePictureObject& picture, int x, int width) {
    return std::make_shared<LargePictureObject>(picture.MBSPicture(), x, 0, width, picture.Height());
}

} // namespace

ExportTimer::ExportTimer(ProjectManager& projects) : mProjects(projects), mFolderOpener(&OpenInFileBrowser) {
    mTimer.SetPeriod(kPeriod);
    mTimer.SetAction([this] { Event_Action(); });
}

ExportTimer::~ExportTimer() = default;

void ExportTimer::SetFolderOpener(FolderOpener opener) {
    mFolderOpener = opener ? std::move(opener) : FolderOpener(&OpenInFileBrowser);
}

void ExportTimer::Arm() {
    if (mFinished || mCancelled)
        return;
    mTimer.SetPeriod(kPeriod);
    mTimer.SetMode(platform::Timer::Mode::Single);
}

void ExportTimer::Cancel() {
    mCancelled = true;
    mTimer.SetMode(platform::Timer::Mode::Off);
    mOnUpdateUI = nullptr;
    mOnFinished = nullptr;
}

void ExportTimer::Event_Action() {
    if (mFinished || mCancelled)
        return;
    mReported = false;
    const int item = mIteration;
    try {
        RunLogic();
    } catch (const std::exception& error) {
        // The item counts as failed and the run goes on; the scopes of the tick have put the
        // program-wide export settings back already.
        AppLog::Error(this,
                      std::string("Export of item ") + std::to_string(item + 1) + " failed: " + error.what());
        if (!mReported) {
            ExportProgressData data;
            data.Error = error.what();
            UpdateUI(data);
        }
        if (mIteration == item && !mFinished && !mCancelled)
            Advance();
    }
}

void ExportTimer::UpdateUI(const ExportProgressData& data) {
    mReported = true;
    const auto* planned = PlannedFile(mIteration);
    mReports.push_back({planned ? planned->Name : data.FileName.value_or(std::string()),
                        data.Error.value_or(std::string()), data.UnreadPhotos});
    if (data.Failed() && ++mFailedItems == 1 && mExportFolder)
        mFirstFailure =
            ExportFailures::Reason(*mExportFolder, data.FileName.value_or(std::string()), *data.Error);
    // A copy: the handler may cancel the run, which drops the stored one.
    if (auto handler = mOnUpdateUI)
        handler(*this, data);
}

ExportRun::WriteReport ExportTimer::Report() const {
    return {mReports, mCancelled && !mFinished};
}

const ExportRun::PlannedFile* ExportTimer::PlannedFile(int item) const {
    if (item < 0 || static_cast<std::size_t>(item) >= mPlan.size())
        return nullptr;
    return &mPlan[static_cast<std::size_t>(item)];
}

std::shared_ptr<LargePictureObject>
ExportTimer::RenderForFile(const std::function<std::shared_ptr<LargePictureObject>()>& render,
                           std::vector<std::string>& unreadable) {
    RenderSettings::DeliveryScope delivery;
    auto picture = render();
    unreadable = delivery.Unreadable();
    return picture;
}

std::string ExportTimer::UnreadableError(const std::vector<std::string>& paths) {
    // By its whole path: two cameras' files often share a name.
    return Extensions::ReplaceFirst(ExportRun::kPhotoUnreadable, "{0}",
                                    paths.empty() ? std::string() : paths.front());
}

void ExportTimer::Advance() {
    if (mFinished || mCancelled)
        return;
    if (mIteration + 1 < WorkItemCount()) {
        ++mIteration;
        return;
    }
    mIteration = WorkItemCount();
    Finished();
}

void ExportTimer::Finished() {
    mTimer.SetMode(platform::Timer::Mode::Off);
    mFinished = true;
    // The memory kept for the run's next pages is not held on after it.
    ImageHelper::PixelStorage::LetKeptMemoryGo();
    if (mExportFolder && mExportFolder->Exists() && mExporter && !mExporter->Encrypted())
        mFolderOpener(*mExportFolder);
    if (auto handler = mOnFinished)
        handler(*this);
}

// --- Names -------------------------------------------------------------------------------------

std::string ExportTimer::CreateFileName(const std::string& first, const std::string& second) {
    return AlbumFileNames::CreateFileName(first, second);
}

int ExportTimer::PageFromIndex(int index) const {
    return Names().PageFromIndex(index);
}

int ExportTimer::FirstPageNumber(const CanvasContent& page) const {
    return Names().FirstPageNumber(page);
}

std::string ExportTimer::PageFileName(const CanvasContent& page) const {
    return Names().PageFileName(page);
}

std::vector<platform::FolderItem>
ExportTimer::AlbumFiles(const platform::FolderItem& folder,
                        const std::vector<std::shared_ptr<CanvasContent>>& pages, const AlbumFileNames& names,
                        bool splitSpreads, bool proofer) {
    std::vector<std::string> written;
    if (proofer) {
        if (!names.HasCover)
            written.push_back(kCoverFileName);
        written.push_back(kBackCoverFileName);
    }
    for (const auto& page : pages) {
        if (!page)
            continue;
        if (splitSpreads && page->PageType() == AlbumPage::kTypeSpread) {
            const auto [left, right] = names.SplitFileNames(*page);
            written.push_back(left);
            written.push_back(right);
        } else {
            written.push_back(names.PageFileName(*page));
        }
    }
    std::vector<platform::FolderItem> files;
    for (const auto& name : written)
        if (auto file = folder.Child(name))
            files.push_back(std::move(*file));
    return files;
}

// --- The tick ----------------------------------------------------------------------------------

void ExportTimer::RunLogic() {
    if (mIteration == 0 && mProoferAdjustments)
        PrepareForProofer();
    if (!mExporter)
        throw FException("The export has no picture writer");
    auto canvas = std::make_shared<OrvixCanvas>();
    const auto& page = mExportPages.at(static_cast<std::size_t>(mIteration));
    ExportProgressData data;
    {
        ExportProfileScope profile(Projects(), mExporter->GetProfile());
        canvas->SetPage(page);
        canvas->SetExportFileNames(mExportFileNames);
        std::vector<std::string> unreadable;
        auto picture = RenderForFile([&] { return RenderPage(*canvas, *page); }, unreadable);
        if (!unreadable.empty()) {
            // An album page is never delivered with a frame left empty: its file fails, named.
            data.FileName = PageFileName(*page);
            data.Error = UnreadableError(unreadable);
        } else if (picture) {
            WritePage(*page, picture, data);
        } else {
            data.Error = kNoPicture;
        }
    }
    UpdateUI(data);
    Advance();
}

std::shared_ptr<LargePictureObject> ExportTimer::RenderPage(OrvixCanvas& canvas, const CanvasContent& page) {
    if (mFixedHeight <= 0 && mFixedWidth <= 0)
        return canvas.GetFullResolutionExport();
    canvas.SetExportMode(true);
    std::shared_ptr<LargePictureObject> picture;
    {
        RenderSettings::FullResolutionScope fullResolution;
        picture = canvas.RenderToImage(mFixedWidth, mFixedHeight);
    }
    if (!picture || !mProoferAdjustments)
        return picture;
    if (page.PageType() == AlbumPage::kTypeSingle)
        return ProoferSingle(picture);
    if (page.PageType() == AlbumPage::kTypeCover)
        return ProoferCover(picture, page.DPI());
    return picture;
}

// --- Proofer output ----------------------------------------------------------------------------

void ExportTimer::PrepareForProofer() {
    if (mFixedHeight > 0) {
        mProoferSpreadHeight = mFixedHeight;
        for (const auto& page : mExportPages) {
            const double height = page->GetHeight();
            mProoferSpreadWidth =
                height > 0 ? platform::TruncateToInt32(page->GetWidth() / height * mFixedHeight) : 0;
            if (page->PageType() == AlbumPage::kTypeSpread)
                break;
            mProoferSpreadWidth *= 2;
        }
    } else if (mFixedWidth > 0) {
        mProoferSpreadWidth = mFixedWidth;
        // The first spread's shape; an album without spreads takes its first page's.
        std::shared_ptr<CanvasContent> shape = mExportPages.empty() ? nullptr : mExportPages.front();
        for (const auto& page : mExportPages)
            if (page->PageType() == AlbumPage::kTypeSpread) {
                shape = page;
                break;
            }
        if (shape && shape->GetWidth() > 0)
            mProoferSpreadHeight = platform::TruncateToInt32(static_cast<double>(shape->GetHeight()) /
                                                             shape->GetWidth() * mFixedWidth);
    } else {
        return;
    }
    mProoferCoverWidth = platform::TruncateToInt32(mProoferSpreadWidth / 2.0);
    mProoferCoverHeight = mProoferSpreadHeight;
    if (mProoferCoverWidth < 1 || mProoferCoverHeight < 1 || !mExportFolder)
        return;
    auto placeholder = Placeholder(mProoferCoverWidth, mProoferCoverHeight);
    if (!mHasCover)
        mExporter->SaveFile(FileInFolder(kCoverFileName), placeholder, 72);
    mExporter->SaveFile(FileInFolder(kBackCoverFileName), placeholder, 72);
}

std::shared_ptr<LargePictureObject> ExportTimer::Placeholder(int width, int height) const {
    auto picture = ImageHelper::CreateLargePicture(width, height, true);
    picture->SetForeColor(kProoferColour);
    picture->FillRect(0, 0, width, height);
    return picture;
}

std::shared_ptr<LargePictureObject>
ExportTimer::ProoferSingle(const std::shared_ptr<LargePictureObject>& page) const {
    if (mProoferSpreadWidth < 1 || mProoferSpreadHeight < 1)
        return page;
    auto spread = Placeholder(mProoferSpreadWidth, mProoferSpreadHeight);
    // The first single page is a right-hand page, the last one a left-hand page.
    const bool rightHand = mIteration == 0 || (mHasCover && mIteration == 1);
    const int x = rightHand ? spread->Width() - page->Width() : 0;
    const int y = rightHand ? spread->Height() - page->Height() : 0;
    spread->DrawPicture(*page, x, y, -1, -1, 0, 0, -1, -1);
    return spread;
}

std::shared_ptr<LargePictureObject>
ExportTimer::ProoferCover(const std::shared_ptr<LargePictureObject>& cover, int dpi) {
    if (mProoferCoverWidth < 1 || mProoferCoverHeight < 1)
        return cover;
    auto front = Placeholder(mProoferCoverWidth, mProoferCoverHeight);
    front->DrawPicture(*cover, front->Width() - cover->Width(), front->Height() - cover->Height(), -1, -1, 0,
                       0, -1, -1);
    const bool withBack =
        cover->Width() >= 2 * mProoferCoverWidth || cover->Height() >= 2 * mProoferCoverHeight;
    if (withBack && mExportFolder) {
        auto back = Placeholder(mProoferCoverWidth, mProoferCoverHeight);
        back->DrawPicture(*cover, 0, 0, -1, -1, 0, 0, -1, -1);
        mExporter->SaveFile(FileInFolder(kBackCoverFileName), back, dpi);
    }
    return front;
}

// --- Writing -----------------------------------------------------------------------------------

platform::FolderItem ExportTimer::FileInFolder(const std::string& name) const {
    if (!mExportFolder)
        throw FException("The export has no folder");
    // The album's own names and GUID names are single components by construction.
    auto file = mExportFolder->Child(name);
    if (!file)
        throw FException(kBadFileName + name);
    return *file;
}

std::optional<std::string> ExportTimer::WriteChecked(IExporter& exporter, const platform::FolderItem& file,
                                                     const std::shared_ptr<LargePictureObject>& picture,
                                                     int dpi) {
    exporter.SaveFile(file, picture, dpi);
    if (!file.Exists())
        return std::string(kSaveFailed);
    return std::nullopt;
}

void ExportTimer::WritePage(const CanvasContent& page, const std::shared_ptr<LargePictureObject>& picture,
                            ExportProgressData& data) {
    if (mSplitSpreads && page.PageType() == AlbumPage::kTypeSpread) {
        WriteSplitSpread(page, picture, data);
        return;
    }
    const std::string name = PageFileName(page);
    data.FileName = name;
    std::string writtenName = name;
    if (mExporter->Encrypted()) {
        // The readable name travels in the record; the file carries the page's id.
        writtenName = page.Id().GuidString();
        data.FileData.push_back(
            {name, writtenName, FirstPageNumber(page), picture->Width(), picture->Height()});
    }
    data.Error = WriteChecked(*mExporter, FileInFolder(writtenName), picture, page.DPI());
}

void ExportTimer::WriteSplitSpread(const CanvasContent& page,
                                   const std::shared_ptr<LargePictureObject>& picture,
                                   ExportProgressData& data) {
    // An odd width gives the right page the extra column, so none is lost.
    const int half = picture->Width() / 2;
    auto left = Region(*picture, 0, half);
    auto right = Region(*picture, half, picture->Width() - half);
    const int first = FirstPageNumber(page);
    const auto [leftReadable, rightReadable] = Names().SplitFileNames(page);
    std::string leftName = leftReadable;
    std::string rightName = rightReadable;
    if (mExporter->Encrypted()) {
        Guid names;
        leftName = names.NewGuid();
        rightName = names.NewGuid();
        data.FileData.push_back({leftReadable, leftName, first, left->Width(), left->Height()});
        data.FileData.push_back({rightReadable, rightName, first + 1, right->Width(), right->Height()});
    }
    data.FileName = leftName + " and " + rightName;
    const auto leftError = WriteChecked(*mExporter, FileInFolder(leftName), left, page.DPI());
    const auto rightError = WriteChecked(*mExporter, FileInFolder(rightName), right, page.DPI());
    data.Error = leftError ? leftError : rightError;
}
