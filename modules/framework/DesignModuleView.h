#pragma once
// The module view of a design module (album, collage, brander, gallery): what every design module
// answers alike, built from the module's Description. The undo, redo and copy-list commands of
// the menu bar reach the view shown last; the keys every designer answers (undo and redo with
// Ctrl, file names with N) are taken before the module's own; one right-hand panel shows at a time
// for the export, settings and styles requests; pinned designs keep their limit and notices.
//
// Subclasses hear each activation in Event_DesignViewActivated and the keys left in
// Event_ModuleKeyDown. Made with std::make_shared; main thread only.
#include "modules/framework/ModuleView.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Image;

class DesignModuleView : public ModuleView {
public:
    // The undo, redo and copy-list commands of the menu bar reach the shown view on the bus by
    // these names.
    inline static constexpr const char* kUndoEvent = "Undo";
    inline static constexpr const char* kRedoEvent = "Redo";
    inline static constexpr const char* kCopyListEvent = "Copy List For Lightroom";
    // The preference N switches.
    inline static constexpr const char* kViewFileNames = "ViewFileNames";

    // The right-hand panels; one shows at a time.
    enum class SidePanel { None, Export, Settings, Styles };

    // What tells one design module from another in the skeleton.
    struct Description {
        // The sub-project kind whose export and settings requests the view answers.
        GlobalDefs::EnumSubProjects Kind = GlobalDefs::EnumSubProjects::Album;
        // What the previous and next buttons beside a design canvas step to.
        std::function<void()> Previous{};
        std::function<void()> Next{};
        // A share button of its own under the top bar's left end (else the module places one
        // in its canvas menu, or has none).
        bool ShareUnderTopBar = false;
        const char* ShareToolTip = "";
        // The share button under the top bar shows the brand's mouse-over picture under the pointer.
        bool ShareHoverPicture = false;
        // A settings panel that closed itself still counts as shown: the next request only
        // clears it.
        bool ClosedSettingsPanelShows = false;
        // Pinned designs: at most Limit of them (0: no limit), and what the photographer is told.
        struct PinNotices {
            std::size_t Limit = 0;
            const char* TooMany = nullptr;
            const char* Pinned = nullptr;
            const char* Failed = nullptr;
            double TooManySeconds = 0;
            double PinnedSeconds = 0;
            double FailedSeconds = 0;
            // A failure is told in a message box rather than a notice.
            bool FailureInMessage = false;
            // The notice of a failure ends with what failed.
            bool FailureTellsWhy = false;
        } Pins{};
    };

    DesignModuleView(const ProjectSession& session, GlobalDefs::EnumModuleView moduleType,
                     const std::string& moduleId, ModuleServices services, Description description);

    const Description& Described() const { return mDescription; }

    // One history step back or forward, between BeforeHistoryStep and AfterHistoryStep.
    void Undo();
    void Redo();

    // The right-hand panel while it shows; nothing once it has closed itself.
    std::shared_ptr<FlatUIObject> OpenSidePanel() const;
    // Closes the right-hand panel, whichever shows.
    void CloseSidePanel();
    // Saves a pinned design with `save` unless `pinned` reached the limit, telling the
    // photographer as the description says; a failure of `save` is logged. True when saved.
    bool PinDesign(std::size_t pinned, const std::function<void()>& save);

protected:
    // Registers the menu bar's undo, redo and copy-list commands for this view alone, then
    // Event_DesignViewActivated.
    void Event_ViewActivated() final;
    // Undo and redo (Ctrl or Meta with Z, Y or Shift-Z) and N (file names shown or not); a key
    // typed as text while a text item is selected goes nowhere; other keys go to
    // Event_ModuleKeyDown.
    bool Event_KeyDown(const KeyEvent& e) final;
    // The module's export and settings requests, toggling their panels (see TogglePanel).
    void LaunchExportPanel(ZudodaduTopBar& bar, GlobalDefs::EnumSubProjects kind) override;
    void LaunchSettingsPanel(ZudodaduTopBar& bar, GlobalDefs::EnumSubProjects kind) override;

    // Each activation, after the menu bar's commands were registered.
    virtual void Event_DesignViewActivated() {}
    // The keys the skeleton left; answers whether the key was taken.
    virtual bool Event_ModuleKeyDown(const KeyEvent& /*e*/) { return false; }
    // Whether the design shown has a text item selected: keys typed as text then go to no command.
    virtual bool TextItemSelected() const { return false; }
    // Before and after one history step (Undo, Redo).
    virtual void BeforeHistoryStep() {}
    virtual void AfterHistoryStep() {}
    // The images the copy list names; nothing when there is nothing to list.
    virtual std::optional<std::vector<std::shared_ptr<Image>>> CopyListImages() const { return std::nullopt; }
    // The module's settings panel; nothing when there is nothing to set.
    virtual std::shared_ptr<FlatUIObject> MakeSettingsPanel() { return nullptr; }
    // Asked before the export panel opens; false opens none.
    virtual bool Event_ExportRequested() { return true; }
    // A right-hand panel opened or closed.
    virtual void Event_SidePanelChanged() {}

    // The side-panel rule: a request for the kind that shows closes it; any other panel is closed
    // first; `make` (nothing makes nothing) then gives the panel, added to the tree's top object
    // and placed at the right edge. A panel that closed itself no longer shows, unless the
    // description says so of settings panels.
    void TogglePanel(SidePanel kind, const std::function<std::shared_ptr<FlatUIObject>()>& make);
    SidePanel ShownPanel() const { return mSidePanel; }
    // A settings panel closed itself: it is no longer the view's, and the top bar is updated.
    void SettingsPanelClosed(FlatUIObject& panel);

private:
    void OnUndo(const std::shared_ptr<EventObject>& e);
    void OnRedo(const std::shared_ptr<EventObject>& e);
    void OnCopyList(const std::shared_ptr<EventObject>& e);

    Description mDescription;
    SidePanel mSidePanel = SidePanel::None;
};
