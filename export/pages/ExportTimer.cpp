#include "export/pages/ExportTimer.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/RenderSettings.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/run/ExportFailures.h"
#include "imaging/helpers/IExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "platform/Launcher.h"
#include "platform/Memory.h"

using ImageHelper::LargePictureObject;

namespace {

void OpenInFileBrowser(const platform::FolderItem& folder) {
    platform::OpenWithDesktopHandler(folder.NativePathText());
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
    mTimer.SetPeriod(ArmingPeriod());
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
    platform::ReturnFreedMemory();
    if (mExportFolder && mExportFolder->Exists() && mExporter && !mExporter->Encrypted())
        mFolderOpener(*mExportFolder);
    if (auto handler = mOnFinished)
        handler(*this);
}

// --- Rendering and writing ---------------------------------------------------------------------

std::shared_ptr<LargePictureObject> ExportTimer::RenderPage(OrvixCanvas& canvas) const {
    if (mFixedHeight <= 0 && mFixedWidth <= 0)
        return canvas.GetFullResolutionExport();
    canvas.SetExportMode(true);
    RenderSettings::FullResolutionScope fullResolution;
    return canvas.RenderToImage(mFixedWidth, mFixedHeight);
}

platform::FolderItem ExportTimer::FileInFolder(const std::string& name) const {
    if (!mExportFolder)
        throw FException("The export has no folder");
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
