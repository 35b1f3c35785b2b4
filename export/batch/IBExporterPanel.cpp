#include "export/batch/IBExporterPanel.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/math/Math.h"
#include "core/types/FException.h"
#include "core/types/InterfaceColors.h"
#include "export/batch/BatchExportTimer.h"
#include "export/batch/BatchExportWindow.h"
#include "export/batch/ExportSizeList.h"
#include "export/run/PanelExportStart.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectSession.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/SpecialFolders.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUINumberField.h"
#include "ui/widgets/FlatUIPushButton.h"
#include "ui/widgets/FlatUIScrollbar.h"
#include "ui/widgets/FlatUISegmentedControl.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <set>

namespace {

constexpr int kPanelWidth = 265;
constexpr int kScrollbarWidth = 15;
constexpr platform::Colour kPanelGrey = 0x333333;
constexpr platform::Colour kHoverYellow = 0xFFE100;

ExportRun::WriteReport RunInBatchWindow(ProjectManager& session, const IBExporterPanel::Services& services,
                                        const platform::FolderItem& folder, const ExportRun::Plan& plan,
                                        std::vector<std::shared_ptr<CanvasContent>> pages,
                                        std::vector<std::shared_ptr<BatchExportSize>> sizes,
                                        const std::optional<platform::FolderItem>& extraFolder,
                                        const std::shared_ptr<ExportRun::Write>& write) {
    if (!write)
        throw FException("The batch export is not in the record of running work");
    BatchExportWindow window(session, *write, folder, std::move(pages), std::move(sizes), extraFolder,
                             services.ImportImage);
    window.TimerWorker().SetFolderOpener(services.OpenFolder);
    window.TimerWorker().SetPlan(plan);
    window.SetEndsQuietly(true);
    window.ShowModal();
    window.Close();
    return window.TimerWorker().Report();
}

// A label that acts as a button: a press runs its action.
// A caption that acts as a button: pressed, or Space or Return while it has the focus.
class ActionLabel : public FlatUILabel {
public:
    ActionLabel(std::string text, double size, std::function<void()> action)
        : FlatUILabel(std::move(text), size, ""), mAction(std::move(action)) {
        SetFocusKind(KeyboardFocus::Button);
    }

    bool Push() override {
        if (mAction)
            mAction();
        return true;
    }

protected:
    bool Event_MouseDown(const MouseEvent&) override { return Push(); }

private:
    std::function<void()> mAction;
};

int HeldWithin(const std::string& text, int highest) {
    const double value = FlatUINumberField::NumberIn(text).value_or(0);
    return platform::TruncateToInt32(Math::Clamp(1, value, highest));
}

std::string Numbers(const BatchExportSize& size) {
    return "(" + std::to_string(size.MaxSize) + "," + std::to_string(size.Quality) + ")";
}

} // namespace

IBExporterPanel::IBExporterPanel(const ProjectSession& session, Services services)
    : ModulePanelBase(session.Projects().CurrentBrander(), true), mSession(session.Projects()),
      mSettings(session.Settings()), mServices(std::move(services)) {
    SetWidth(kPanelWidth);
}

std::shared_ptr<FlatUILabel> IBExporterPanel::Label(const std::string& text, double size,
                                                    const platform::Rect& bounds) {
    auto label = std::make_shared<FlatUILabel>(text, size, "");
    label->Reposition(bounds);
    label->SetTextColor(GlobalDefs::LabelTextColor().value);
    mLayoutPanel->AddChild(label);
    return label;
}

void IBExporterPanel::Event_PanelOpen() {
    const std::weak_ptr<IBExporterPanel> weak = std::static_pointer_cast<IBExporterPanel>(shared_from_this());
    const auto bound = [weak](void (IBExporterPanel::*method)()) {
        return [weak, method](auto&&...) {
            if (const auto panel = weak.lock())
                ((*panel).*method)();
        };
    };
    mLayoutPanel = std::make_shared<FlatUIObject>();
    mLayoutPanel->SetConstrainChildren(true);
    mLayoutPanel->Reposition({0, 0, Width() - kScrollbarWidth, Height()});
    AddChild(mLayoutPanel);
    mScrollbar = std::make_shared<FlatUIScrollbar>();
    mScrollbar->Reposition({Width() - kScrollbarWidth, 0, kScrollbarWidth, Height()});
    AddChild(mScrollbar);

    Label(MaxSizeTxt, 14, {10, 10, 100, 30});
    mSizeField = std::make_shared<FlatUINumberField>();
    mSizeField->Reposition({180, 10, 60, 26});
    mSizeField->SetCueText("Pixels");
    mLayoutPanel->AddChild(mSizeField);
    Label(QualityTxt, 14, {10, 40, 100, 30});
    mQualityField = std::make_shared<FlatUINumberField>();
    mQualityField->Reposition({180, 40, 60, 26});
    mQualityField->SetCueText("1-100");
    mLayoutPanel->AddChild(mQualityField);

    auto add = std::make_shared<ActionLabel>(AddToBatchTxt, 12, bound(&IBExporterPanel::AddToBatch));
    add->Reposition({110, 68, 130, 20});
    add->SetTextColor(GlobalDefs::LabelTextColor().value);
    add->SetTextAlign(FlatUILabel::Alignment::Right);
    add->SetHoverColor(kHoverYellow);
    mLayoutPanel->AddChild(add);

    Label(RecentTxt, 18, {10, 100, 200, 30});
    Label(RecentSubTxt, 12, {10, 125, 230, 20});
    mRecentList = std::make_shared<ExportSizeList>();
    mRecentList->Reposition({10, 145, 230, 130});
    mRecentList->SizeClicked().Add([weak](ExportSizeList&, const std::shared_ptr<BatchExportSize>& size) {
        if (const auto panel = weak.lock())
            panel->RecentListClicked(size);
    });
    mLayoutPanel->AddChild(mRecentList);
    FillRecentList();

    Label(BatchExportTxt, 18, {10, 285, 200, 30});
    Label(BatchClearTxt, 12, {10, 310, 230, 20});
    mBatchList = std::make_shared<ExportSizeList>();
    mBatchList->Reposition({10, 330, 230, 130});
    mBatchList->SizeClicked().Add([weak](ExportSizeList&, const std::shared_ptr<BatchExportSize>& size) {
        if (const auto panel = weak.lock())
            panel->BatchListClicked(size);
    });
    mLayoutPanel->AddChild(mBatchList);

    Label(ExternalFolderTxt, 18, {10, 470, 230, 30});
    mFolderLbl = Label("", 12, {10, 495, 150, 20});
    mFolderToggle = std::make_shared<FlatUISegmentedControl>();
    mFolderToggle->Reposition({176, 475, 64, 20});
    mLayoutPanel->AddChild(mFolderToggle);
    mFolderToggle->AddItem(kYes);
    mFolderToggle->AddItem(kNo);
    for (const auto& segment : mFolderToggle->Items())
        segment->SetDepressed(segment->Text() == kNo);
    mFolderToggle->Action().Add([weak](FlatUISegmentedControl&, const std::string& caption) {
        if (const auto panel = weak.lock())
            panel->ExternalFolderToggled(caption);
    });

    auto cancel = std::make_shared<FlatUIPushButton>(CancelTxt);
    cancel->Reposition({110, 520, 60, 24});
    cancel->Action().Add(bound(&IBExporterPanel::CloseClicked));
    mLayoutPanel->AddChild(cancel);
    auto exportButton = std::make_shared<FlatUIPushButton>(ExportTxt);
    exportButton->Reposition({180, 520, 60, 24});
    exportButton->Action().Add(bound(&IBExporterPanel::ExportClicked));
    mLayoutPanel->AddChild(exportButton);
    // Return in the panel's fields exports.
    SetDefaultButton(exportButton);

    mScrollbar->SetControlledObject(mLayoutPanel);
    mScrollbar->Resync();
}

void IBExporterPanel::FillRecentList() {
    auto sizes = mSettings.GetBatchExportSizes();
    // Only the ten used last are offered; older ones are let go of for good.
    if (sizes.size() > static_cast<std::size_t>(kMaxRecentSizes)) {
        const auto old = sizes.size() - kMaxRecentSizes;
        for (std::size_t i = 0; i < old; ++i) {
            try {
                sizes[i]->Delete();
                PersistentObject::HoldWhileItsWritesWait(sizes[i]);
            } catch (const std::exception& error) {
                AppLog::Error(this, std::string("Unable to remove an old export size: ") + error.what());
            }
        }
        sizes.erase(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(old));
    }
    for (const auto& size : sizes)
        mRecentList->AddSize(size);
}

void IBExporterPanel::Event_Resized() {
    if (!mLayoutPanel || !mScrollbar)
        return;
    mLayoutPanel->Reposition({0, 0, Width() - kScrollbarWidth, Height()});
    mScrollbar->SetHeight(Height());
    mScrollbar->Resync();
}

void IBExporterPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kPanelGrey);
    g.FillRect(0, 0, Width(), Height());
}

bool IBExporterPanel::Event_MouseDown(const MouseEvent&) {
    return true;
}

void IBExporterPanel::AddToBatch() {
    // Kept among the settings' sizes once the batch is exported.
    auto typed = std::make_shared<BatchExportSize>(mSettings.Engine());
    typed->MaxSize = HeldWithin(mSizeField->Text(), kMaxSide);
    typed->Quality = HeldWithin(mQualityField->Text(), 100);
    typed->Format = BatchExportSize::kJpegFormat;
    // A size used before is that stored size: it is not stored a second time.
    if (const auto stored = mRecentList->EqualSize(*typed))
        typed = stored;
    mBatchList->AddSize(typed);
    AppLog::Info(this, "Add To Batch " + Numbers(*typed));
}

void IBExporterPanel::RecentListClicked(const std::shared_ptr<BatchExportSize>& size) {
    if (!size)
        return;
    AppLog::Info(this, "Add Recent " + Numbers(*size));
    mBatchList->AddSize(size);
}

void IBExporterPanel::BatchListClicked(const std::shared_ptr<BatchExportSize>& size) {
    if (!size)
        return;
    AppLog::Info(this, "Remove From Batch " + Numbers(*size));
    mBatchList->RemoveSize(*size);
}

void IBExporterPanel::ExternalFolderToggled(const std::string& caption) {
    if (caption == kYes) {
        auto& settings = mSettings;
        const auto start = settings.GetSavedFolder(kExternalFolderPreference, std::nullopt);
        const auto chosen = platform::Dialogs().ChooseFolder(ExternalFolderTxt,
                                                             start ? start->NativePathText() : std::string());
        if (chosen) {
            settings.SetPreference(kExternalFolderPreference, Variant(*chosen));
            mExternalFolder = platform::FolderItem(*chosen);
            mFolderLbl->SetText(std::string(AlsoIncludingTxt) + " " + mExternalFolder->Name());
        } else {
            mExternalFolder.reset();
            for (const auto& segment : mFolderToggle->Items())
                segment->SetDepressed(segment->Text() == kNo);
            mFolderLbl->SetText("");
        }
    } else if (caption == kNo) {
        mExternalFolder.reset();
        mFolderLbl->SetText("");
    }
    Invalidate();
}

void IBExporterPanel::CloseClicked() {
    AppLog::Info(this, "Close");
    Close();
}

// The batch as the export run sees it: its plan, the question's words, and the write behind the
// batch export window once every question is answered.
class IBExporterPanel::BatchRun : public ExportRun::Module {
public:
    BatchRun(IBExporterPanel& panel, std::function<std::optional<platform::FolderItem>()> choose,
             std::vector<std::shared_ptr<CanvasContent>> pages,
             std::vector<std::shared_ptr<BatchExportSize>> sizes, std::optional<platform::FolderItem> extra)
        : mPanel(panel), mChoose(std::move(choose)), mPages(std::move(pages)), mSizes(std::move(sizes)),
          mExtra(std::move(extra)) {}

    ExportRun::Plan PlanFiles() override {
        const auto extraFiles =
            mExtra ? BatchExportWindow::JpegFilesIn(*mExtra) : std::vector<platform::FolderItem>();
        return BatchExportTimer::PlanFiles(mPages, extraFiles, mSizes);
    }
    std::optional<platform::FolderItem> ChooseAnotherFolder() override { return mChoose(); }
    std::string EnlargedHeading() const override {
        // Every size queued: the lines under the heading are of each of them.
        std::set<int> sizes;
        for (const auto& size : mSizes)
            if (size)
                sizes.insert(size->MaxSize);
        if (sizes.size() <= 1)
            return Extensions::ReplaceAll(kEnlargedPhotosTxt, "{0}",
                                          std::to_string(sizes.empty() ? 0 : *sizes.begin()));
        std::string listed;
        for (auto size = sizes.begin(); size != sizes.end(); ++size)
            listed += (size == sizes.begin()            ? ""
                       : std::next(size) == sizes.end() ? " and "
                                                        : ", ") +
                      std::to_string(*size);
        return Extensions::ReplaceAll(kEnlargedPhotosSizesTxt, "{0}", listed);
    }
    std::string EnlargedHint() const override { return kEnlargedPhotosHint; }
    std::string CompleteMessage() const override { return SuccessTxt; }
    std::optional<ExportRun::StartPanel> StartedFrom() const override {
        // The panel keeps what it queued for another try when files fail: it closes itself once
        // every file was written whole.
        return ExportRun::StartPanel{&mPanel,
                                     &mPanel.mSettings,
                                     kExportFolderPreference,
                                     &mPanel.mSession,
                                     {},
                                     ExportRun::StartPanel::Closing::StaysOpen};
    }

    ExportRun::WriteReport WriteFiles(const platform::FolderItem& folder,
                                      const ExportRun::Plan& plan) override {
        auto& panel = mPanel;
        return panel.mServices.RunExport ? panel.mServices.RunExport(folder, plan, mPages, mSizes, mExtra)
                                         : RunInBatchWindow(panel.mSession, panel.mServices, folder, plan,
                                                            mPages, mSizes, mExtra, Writing());
    }

private:
    IBExporterPanel& mPanel;
    std::function<std::optional<platform::FolderItem>()> mChoose;
    std::vector<std::shared_ptr<CanvasContent>> mPages;
    std::vector<std::shared_ptr<BatchExportSize>> mSizes;
    std::optional<platform::FolderItem> mExtra;
};

void IBExporterPanel::ExportClicked() {
    const auto missing = mSession.CheckBranderPaths();
    if (!missing.empty()) {
        auto message = Extensions::ReplaceAll(kCancellingImageExport1, "{0}", std::to_string(missing.size()));
        for (std::size_t i = 0; i < missing.size() && i < kListedMissing; ++i)
            message += "  --" + missing[i] + "\n";
        if (missing.size() > kListedMissing)
            message += "  " + Extensions::ReplaceAll(kAndMore, "{0}",
                                                     std::to_string(missing.size() - kListedMissing));
        platform::Dialogs().ShowMessage(message);
        return;
    }
    const auto sizes = mBatchList->Sizes();
    for (const auto& size : sizes) {
        size->LastUsed = Date::Now();
        try {
            size->Save(SaveFlags::None);
        } catch (const std::exception& error) {
            AppLog::Error(this, std::string("Unable to store the export size: ") + error.what());
        }
    }
    if (sizes.empty()) {
        platform::Dialogs().ShowMessage(NeedSizesTxt);
        return;
    }
    const auto brander = mSession.CurrentBrander();
    const auto pages = brander ? brander->GetPages() : std::vector<std::shared_ptr<CanvasContent>>{};
    if (pages.empty()) {
        platform::Dialogs().ShowMessage(NeedImagesTxt);
        return;
    }
    std::string start;
    const auto remembered = mSettings.GetPreference(kExportFolderPreference);
    if (!remembered.IsNil() && !remembered.ToText().empty() &&
        platform::FolderItem(remembered.ToText()).Exists())
        start = remembered.ToText();
    else if (const auto pictures = platform::SpecialFolders::Pictures())
        start = pictures->NativePathText();
    const auto choose = [start]() -> std::optional<platform::FolderItem> {
        const auto chosen = platform::Dialogs().ChooseFolder(kSelectExportFolder, kSelect,
                                                             kSelectFolderForExportedImage, start);
        if (!chosen)
            return std::nullopt;
        return platform::FolderItem(*chosen);
    };
    BatchRun run(*this, choose, pages, sizes, mExternalFolder);
    const auto outcome = ExportRun::Run(run, choose(), mSession.Work());
    // Written whole, the batch is done; after files failed, or a stop, the queue stays on the open
    // panel for another try, as after a refusal before anything was written.
    if (outcome.Complete())
        Close();
}
