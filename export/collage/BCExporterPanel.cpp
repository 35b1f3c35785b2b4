#include "export/collage/BCExporterPanel.h"

#include "collage/canvas/CollageCanvas.h"
#include "collage/model/Collage.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/batch/ExportSizeList.h"
#include "export/collage/BCExportTimer.h"
#include "export/collage/BCExportWindow.h"
#include "export/run/PanelExportStart.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "model/dropzones/DropZone.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectSession.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPushButton.h"

#include <algorithm>
#include <cctype>

namespace {

ExportRun::WriteReport RunInExportWindow(const BCExporterPanel::ExportJob& job) {
    if (!job.Projects || !job.Write)
        throw FException("The collage export has no project or is not in the record of running work");
    BCExportWindow window(*job.Projects, *job.Write, job.Exporter, job.Folder, job.Pages, job.Width);
    window.TimerWorker().SetPlan(job.Plan);
    window.SetEndsQuietly(true);
    window.ShowModal();
    window.Close();
    return window.TimerWorker().Report();
}

constexpr double kCaptionSize = 14;
constexpr double kHeadingSize = 18;

} // namespace

BCExporterPanel::BCExporterPanel(ProjectManager& projects, SettingsManager& settings,
                                 std::shared_ptr<ProjectItem> collage, ExportRunner runner)
    : ModulePanelBase(std::move(collage), true), mProjects(projects), mSettings(settings),
      mRunExport(runner ? std::move(runner) : ExportRunner(&RunInExportWindow)) {}

std::shared_ptr<BCExporterPanel> BCExporterPanel::Create(const ProjectSession& session, ExportRunner runner) {
    auto collage = session.Projects().CurrentCollage();
    if (!collage)
        throw FException("The collage export needs an open collage set.");
    auto panel = std::make_shared<BCExporterPanel>(session.Projects(), session.Settings(), std::move(collage),
                                                   std::move(runner));
    panel->BuildControls();
    return panel;
}

void BCExporterPanel::BuildControls() {
    const std::weak_ptr<BCExporterPanel> weak = std::static_pointer_cast<BCExporterPanel>(shared_from_this());
    SetConstrainChildren(true);
    AddLabel(MaxSizeTxt, kCaptionSize, "", {10, 10, 100, 30});
    mSizeField = AddNumberField("", {}, false, {180, 10, 60, 26});
    mSizeField->SetCueText("Pixels");
    AddLabel(QualityTxt, kCaptionSize, "", {10, 40, 100, 30});
    mQualityField = AddNumberField("", {}, false, {180, 40, 60, 26});
    mQualityField->SetCueText("1-100");
    AddLabel(RecentTxt, kHeadingSize, "", {10, 90, 200, 30});

    mRecentList = std::make_shared<ExportSizeList>();
    mRecentList->Reposition({10, 120, 230, 130});
    mRecentList->SizeClicked().Add([weak](ExportSizeList&, const std::shared_ptr<BatchExportSize>& size) {
        if (const auto self = weak.lock(); self && size)
            self->RecentListClicked(*size);
    });
    AddChild(mRecentList);

    mCancelButton = std::make_shared<FlatUIPushButton>(CancelTxt);
    mCancelButton->Reposition({110, 270, 60, 24});
    mCancelButton->Action().Add([weak](FlatUIPushButton&) {
        if (const auto self = weak.lock())
            self->CloseClicked();
    });
    AddChild(mCancelButton);
    mExportButton = std::make_shared<FlatUIPushButton>(ExportTxt);
    mExportButton->Reposition({180, 270, 60, 24});
    mExportButton->Action().Add([weak](FlatUIPushButton&) {
        if (const auto self = weak.lock())
            self->ExportClicked();
    });
    AddChild(mExportButton);
    // Return in the panel's fields exports.
    SetDefaultButton(mExportButton);
    FillRecentList();
}

void BCExporterPanel::FillRecentList() {
    const auto sizes = mSettings.GetBatchExportSizes();
    const std::size_t first = sizes.size() > kRecentSizes ? sizes.size() - kRecentSizes : 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i >= first) {
            mRecentList->AddSize(sizes[i]);
            continue;
        }
        try {
            sizes[i]->Delete();
            PersistentObject::HoldWhileItsWritesWait(sizes[i]);
        } catch (const std::exception& e) {
            // An old size left behind is listed no more; it is tried again next time.
            AppLog::Error(this, std::string("Unable to delete an old export size: ") + e.what());
        }
    }
}

void BCExporterPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(UITheme::DarkGrey);
    g.FillRect(0, 0, Width(), Height());
}

std::string BCExporterPanel::MissingImagesMessage(const std::vector<std::string>& paths) {
    std::string message =
        Extensions::ReplaceAll(kCancellingImageExport1, "{0}", std::to_string(paths.size()));
    const std::size_t listed = std::min(paths.size(), kListedMissingPaths);
    for (std::size_t i = 0; i < listed; ++i)
        message += "  --" + paths[i] + "\n";
    if (paths.size() > kListedMissingPaths)
        message +=
            std::string("  ") +
            Extensions::ReplaceAll(kAndMore, "{0}", std::to_string(paths.size() - kListedMissingPaths));
    return message;
}

void BCExporterPanel::CloseClicked() {
    Close();
}

void BCExporterPanel::RecentListClicked(const BatchExportSize& size) {
    mSizeField->SetText(std::to_string(size.MaxSize));
    mQualityField->SetText(std::to_string(size.Quality));
    mSizeField->Invalidate();
    mQualityField->Invalidate();
}

bool BCExporterPanel::Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

int BCExporterPanel::WholeNumber(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c == ',')
            continue;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        digits += c;
        // Beyond this the width is refused in any case.
        if (digits.size() > 9)
            break;
    }
    return digits.empty() ? 0 : std::stoi(digits);
}

std::optional<platform::FolderItem> BCExporterPanel::ChooseExportFolder() const {
    const std::string remembered = mSettings.GetPreference(kExportFolderPreference).ToText();
    std::string start;
    if (!remembered.empty() && Extensions::PathExists(remembered))
        start = remembered;
    else if (const auto pictures = platform::SpecialFolders::Pictures())
        start = pictures->NativePathText();
    const auto chosen =
        platform::Dialogs().ChooseFolder(kSelectExportFolder, kSelect, kSelectFolderForExportedImage, start);
    if (!chosen)
        return std::nullopt;
    return platform::FolderItem(*chosen);
}

void BCExporterPanel::KeepLook() {
    const auto collage = std::dynamic_pointer_cast<Collage>(CurrentItem());
    const auto look = collage ? collage->Page()->Look() : nullptr;
    if (!look)
        return;
    try {
        look->LastUsed = Date::Now();
        look->SaveToAppDb();
        look->Name = kExportedCollageStyle;
        mSettings.SaveCustomLook(*look, false);
    } catch (const std::exception& e) {
        // The collage is exported all the same; only its style is not offered among the styles.
        AppLog::Error(this, std::string("Unable to keep the collage's style: ") + e.what());
    }
}

// The collage export as the export run sees it: its plan, the question's words, and the write
// behind the progress window once every question is answered.
class BCExporterPanel::CollageRun : public ExportRun::Module {
public:
    CollageRun(BCExporterPanel& panel, std::shared_ptr<Collage> collage, int width, int quality)
        : mPanel(panel), mCollage(std::move(collage)), mWidth(width), mQuality(quality) {}

    ExportRun::Plan PlanFiles() override {
        return BCExportTimer::PlanFiles(mCollage->Name, mCollage->GetPages(), mWidth);
    }
    std::optional<platform::FolderItem> ChooseAnotherFolder() override { return mPanel.ChooseExportFolder(); }
    std::string EnlargedHeading() const override {
        return Extensions::ReplaceAll(kEnlargedPhotosTxt, "{0}", std::to_string(mWidth));
    }
    std::string EnlargedHint() const override { return kEnlargedPhotosHint; }
    std::string CompleteMessage() const override { return SuccessTxt; }
    std::optional<ExportRun::StartPanel> StartedFrom() const override {
        auto& panel = mPanel;
        // The panel's close saves the set; the collage keeps its look once the project is saved.
        return ExportRun::StartPanel{&panel, &panel.mSettings, kExportFolderPreference, &panel.mProjects,
                                     [&panel] { panel.KeepLook(); }};
    }

    ExportRun::WriteReport WriteFiles(const platform::FolderItem& folder,
                                      const ExportRun::Plan& plan) override {
        auto& panel = mPanel;
        ExportJob job{std::make_shared<JpgExporter>(),
                      folder,
                      mCollage->GetPages(),
                      mWidth,
                      plan,
                      &panel.mProjects,
                      Writing()};
        job.Exporter->Quality = mQuality;
        job.Exporter->ColorProfile = SRGBProfile();
        return panel.mRunExport(job);
    }

private:
    BCExporterPanel& mPanel;
    std::shared_ptr<Collage> mCollage;
    int mWidth = 0;
    int mQuality = 0;
};

void BCExporterPanel::ExportClicked() {
    auto& dialogs = platform::Dialogs();
    const auto collage = std::dynamic_pointer_cast<Collage>(CurrentItem());
    if (!collage)
        return;
    if (const auto missing = mProjects.CheckCollagePaths(); !missing.empty()) {
        dialogs.ShowMessage(MissingImagesMessage(missing));
        return;
    }
    const auto zone = collage->Page()->DZ();
    if (!zone || zone->ImageFrames().empty()) {
        dialogs.ShowMessage(NoImagesTxt);
        return;
    }
    // Every file is named after the set: a name that leaves the folder, or none at all, is told
    // before anything is asked or saved.
    if (Blank(collage->Name) || !platform::FolderItem::IsSingleComponent(collage->Name + ".jpg")) {
        dialogs.ShowMessage(kNameNoFileNameTxt);
        return;
    }

    // Remembered among the settings' sizes.
    auto size = std::make_shared<BatchExportSize>(mSettings.Engine());
    size->MaxSize = WholeNumber(mSizeField->Text());
    if (size->MaxSize < 1) {
        dialogs.ShowMessage(NoMaxSizeTxt);
        return;
    }
    if (size->MaxSize > kMaxWidth) {
        dialogs.ShowMessage(HugeMaxSizeTxt);
        return;
    }
    if (size->MaxSize > kLargeWidth && dialogs.Ask(LargeMaxSizeTxt, {}, {kYes, kNo}) != 0)
        return;
    size->Quality = WholeNumber(mQualityField->Text());
    if (size->Quality < 1 || size->Quality > 100)
        size->Quality = kDefaultQuality;
    size->Format = BatchExportSize::kJpegFormat;
    size->DPI = 72;
    for (const auto& entry : mRecentList->ListEntries()) {
        const auto& listed = entry->Size();
        if (listed && listed->MaxSize == size->MaxSize && listed->Quality == size->Quality &&
            listed->Format == size->Format) {
            size->SetId(listed->Id());
            break;
        }
    }
    size->LastUsed = Date::Now();
    try {
        size->Save(SaveFlags::None);
    } catch (const std::exception& e) {
        // Remembering the size is a convenience; the export goes on without it.
        AppLog::Error(this, std::string("Unable to remember the export size: ") + e.what());
    }

    CollageRun run(*this, collage, size->MaxSize, size->Quality);
    ExportRun::Run(run, ChooseExportFolder(), mProjects.Work());
}
