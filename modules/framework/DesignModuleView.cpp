#include "modules/framework/DesignModuleView.h"

#include "canvas/design/FrameKeyCommands.h"
#include "core/events/EventId.h"
#include "core/log/AppLog.h"
#include "model/project/History.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "platform/Dialogs.h"

#include <exception>
#include <string>

DesignModuleView::DesignModuleView(const ProjectSession& session, GlobalDefs::EnumModuleView moduleType,
                                   const std::string& moduleId, ModuleServices services,
                                   Description description)
    : ModuleView(session, moduleType, moduleId, true, std::move(services)),
      mDescription(std::move(description)) {}

// --- Activation, the menu bar's commands, keys ---------------------------------------------------

void DesignModuleView::Event_ViewActivated() {
    // The module shown starts a history of its own, on what it edits: the edits of the module
    // left (a brander's look, another album) are neither undone from here nor offered in the menu.
    // What this module shows again (the album chosen again, read anew) keeps its steps
    // (History::Follow).
    History::Leave();
    AddEventListener(std::string(kCopyListEvent), &DesignModuleView::OnCopyList, true);
    AddEventListener(std::string(kUndoEvent), &DesignModuleView::OnUndo, true);
    AddEventListener(std::string(kRedoEvent), &DesignModuleView::OnRedo, true);
    Event_DesignViewActivated();
}

void DesignModuleView::OnUndo(const std::shared_ptr<EventObject>&) {
    Undo();
}

void DesignModuleView::OnRedo(const std::shared_ptr<EventObject>&) {
    Redo();
}

void DesignModuleView::OnCopyList(const std::shared_ptr<EventObject>&) {
    const auto& open = Services().OpenCopyList;
    if (!open)
        return;
    if (const auto images = CopyListImages())
        open(*images);
}

void DesignModuleView::Undo() {
    AppLog::Info(this, "Undo");
    BeforeHistoryStep();
    History::Undo();
    AfterHistoryStep();
}

void DesignModuleView::Redo() {
    AppLog::Info(this, "Redo");
    BeforeHistoryStep();
    History::Redo();
    AfterHistoryStep();
}

bool DesignModuleView::Event_KeyDown(const KeyEvent& e) {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    if (e.IsCommandChord('z')) {
        if (e.Has(Modifier::Shift))
            Redo();
        else
            Undo();
        return true;
    }
    if (e.IsCommandChord('y')) {
        Redo();
        return true;
    }
    // A key typed as text (a letter, a digit, a space) while a text item is selected is no
    // command of the design: the photographer meant it for the text, and it never re-lays a spread.
    const std::string& typed = e.Typed();
    if (!typed.empty() && TextItemSelected())
        return true;
    if (typed == "N" || typed == "n") {
        FrameKeyCommands::TogglePreference(Settings(), kViewFileNames);
        FireSimpleEvent(EventIds::kFileNamesToggled);
        return true;
    }
    return Event_ModuleKeyDown(e);
}

// --- Right-hand panels -----------------------------------------------------------------------------

std::shared_ptr<FlatUIObject> DesignModuleView::OpenSidePanel() const {
    const auto& panel = RightPopupPanel();
    return panel && !panel->Closed() ? panel : nullptr;
}

void DesignModuleView::CloseSidePanel() {
    const auto shown = RightPopupPanel();
    if (!shown)
        return;
    SetRightPopupPanel(nullptr);
    mSidePanel = SidePanel::None;
    if (!shown->Closed())
        shown->Close();
    Event_SidePanelChanged();
}

void DesignModuleView::TogglePanel(SidePanel kind,
                                   const std::function<std::shared_ptr<FlatUIObject>()>& make) {
    if (const auto shown = RightPopupPanel()) {
        const bool closedShows = kind == SidePanel::Settings && mDescription.ClosedSettingsPanelShows;
        const bool hide = mSidePanel == kind && (closedShows || !shown->Closed());
        CloseSidePanel();
        if (hide)
            return;
    }
    const auto panel = make ? make() : nullptr;
    const auto top = RecursiveParent();
    if (!panel || !top)
        return;
    SetRightPopupPanel(panel);
    mSidePanel = kind;
    top->AddChild(panel);
    PositionRightPanel();
    Event_SidePanelChanged();
}

void DesignModuleView::SettingsPanelClosed(FlatUIObject& panel) {
    if (RightPopupPanel().get() == &panel) {
        SetRightPopupPanel(nullptr);
        mSidePanel = SidePanel::None;
        Event_SidePanelChanged();
    }
    if (const auto& bar = TopBar())
        bar->UpdateUI();
}

void DesignModuleView::LaunchExportPanel(ZudodaduTopBar&, GlobalDefs::EnumSubProjects kind) {
    if (kind != mDescription.Kind)
        return;
    TogglePanel(SidePanel::Export, [this]() -> std::shared_ptr<FlatUIObject> {
        const auto& make = Services().MakeExportPanel;
        if (!Event_ExportRequested() || !make)
            return nullptr;
        return make(OpenSession());
    });
}

void DesignModuleView::LaunchSettingsPanel(ZudodaduTopBar&, GlobalDefs::EnumSubProjects kind) {
    if (kind != mDescription.Kind)
        return;
    TogglePanel(SidePanel::Settings, [this] { return MakeSettingsPanel(); });
}

// --- Pinned designs ----------------------------------------------------------------------------------

bool DesignModuleView::PinDesign(std::size_t pinned, const std::function<void()>& save) {
    const auto& notices = mDescription.Pins;
    if (notices.Limit > 0 && pinned >= notices.Limit) {
        FireNotification(notices.TooMany, notices.TooManySeconds);
        return false;
    }
    try {
        save();
    } catch (const std::exception& error) {
        // The database layer logged the failure; the design is simply not saved.
        AppLog::Error(this, std::string("Pin: ") + notices.Failed + " " + error.what());
        if (notices.FailureInMessage)
            platform::Dialogs().ShowMessage(notices.Failed, error.what());
        else if (notices.FailureTellsWhy)
            FireNotification(notices.Failed + std::string(error.what()), notices.FailedSeconds);
        else
            FireNotification(notices.Failed, notices.FailedSeconds);
        return false;
    }
    if (notices.Pinned)
        FireNotification(notices.Pinned, notices.PinnedSeconds);
    return true;
}
