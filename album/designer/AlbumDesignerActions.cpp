#include "album/designer/AlbumDesignerActions.h"

#include "album/designer/AlbumSpreadOperations.h"
#include "album/designer/AlbumZudodaduView.h"
#include "album/model/Album.h"
#include "album/planner/AlbumLayoutArray.h"
#include "album/planner/AlbumPlannerView.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "model/dropzones/Pagemold.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/minimenu/MiniMenu.h"

namespace {

std::shared_ptr<Album> AlbumOf(const AlbumZudodaduView& view) {
    return std::dynamic_pointer_cast<Album>(view.Session().CurrentAlbum());
}

} // namespace

void AlbumDesignerActions::FillCanvasMenu(MiniMenu& menu) {
    using View = AlbumZudodaduView;
    const std::weak_ptr<FlatUIObject> weak = mView.weak_from_this();
    const auto bound = [weak](void (AlbumDesignerActions::*method)()) {
        return [weak, method](auto&&...) {
            if (const auto view = std::dynamic_pointer_cast<View>(weak.lock()))
                (view->Actions().*method)();
        };
    };
    const struct {
        std::shared_ptr<platform::Picture> icon;
        void (AlbumDesignerActions::*command)();
        const char* toolTip;
    } buttons[] = {
        {AssetLibrary::ZoomIcon(), &AlbumDesignerActions::ToggleLoupe, View::kToggleLoupeToolTip},
        {AssetLibrary::FlipDesignIcon(), &AlbumDesignerActions::FlipButton, View::kFlipToolTip},
        {AssetLibrary::CanvasTextIcon(), &AlbumDesignerActions::TextButtonPressed, View::kTextToolTip},
        {AssetLibrary::BackgroundColorIcon(), &AlbumDesignerActions::BackgroundButton,
         View::kBackgroundToolTip},
        {AssetLibrary::PinDesignIcon(), &AlbumDesignerActions::PinPage, View::kPinPageToolTip},
        {AssetLibrary::EyeIcon(), &AlbumDesignerActions::ToggleGuides, View::kToggleGuidesToolTip}};
    for (const auto& button : buttons)
        menu.AddImageButton(button.icon, bound(button.command), button.toolTip, true);
    mView.AddShareButton(menu);
    menu.AddImageTextButton(AssetLibrary::CanvasLayoutIcon(), View::kLayouts,
                            bound(&AlbumDesignerActions::LayoutsButton), View::kLayoutsToolTip);
}

void AlbumDesignerActions::ToggleGuides() {
    AppLog::Info(&mView, "Toggle Guides Button");
    const auto& canvas = mView.Canvas();
    canvas->SetShowGuides(!canvas->ShowGuides());
    mView.CenterCanvas();
    canvas->Invalidate();
}

void AlbumDesignerActions::ToggleLoupe() {
    mView.Canvas()->ToggleLoupe();
}

void AlbumDesignerActions::PinPage() {
    const auto page = mView.Canvas()->Page();
    if (!page)
        return;
    // Saved designs are the installation's, kept with the settings' other design assets.
    auto& engine = mView.Settings().Engine();
    mView.PinDesign(Pagemold::GetPagemolds(engine).size(), [&page] {
        const auto design = Pagemold::OfPage(*page, AlbumZudodaduView::kNewPagemoldName);
        design->Save(SaveFlags::None);
    });
}

void AlbumDesignerActions::TextButtonPressed() {
    AppLog::Info(&mView, "Text Button Pressed");
    AlbumSpreadOperations::AddTextArea(*mView.Canvas(), AlbumZudodaduView::kCustomTextArea);
}

void AlbumDesignerActions::LayoutsButton() {
    AppLog::Info(&mView, "Layouts Button");
    const auto& layouts = mView.LayoutArray();
    if (!layouts || (!layouts->Visible() && !mView.Canvas()->Page()))
        return;
    AlbumSpreadOperations::ToggleLayoutPicker(*layouts, mView.Canvas());
    if (layouts->Visible())
        layouts->MoveToTop();
}

void AlbumDesignerActions::FlipButton() {
    AppLog::Info(&mView, "Flip Button");
    AlbumSpreadOperations::FlipPage(*mView.Canvas());
}

void AlbumDesignerActions::BackgroundButton() {
    AppLog::Info(&mView, "Background Button");
    const auto page = mView.Canvas()->Page();
    if (!page)
        return;
    if (const auto chosen = platform::Dialogs().ChooseColor(AlbumZudodaduView::kBackgroundPrompt,
                                                            page->GetBackgroundColor().value))
        AlbumSpreadOperations::SetBackgroundColor(*mView.Canvas(), Color{*chosen});
}

void AlbumDesignerActions::AddSpread() {
    AppLog::Info(&mView, "Add Spread");
    const auto album = AlbumOf(mView);
    if (!album)
        return;
    AlbumSpreadOperations::AddSpread(album, *mView.Canvas());
    mView.Planner()->SyncToProject(false);
    mView.NotePlace();
    mView.CenterCanvas();
    mView.Invalidate();
}

// --- What the keys call -------------------------------------------------------------------------

std::shared_ptr<OrvixCanvas> AlbumDesignerActions::CommandCanvas() const {
    return mView.Canvas();
}

std::shared_ptr<GenericPlannerView> AlbumDesignerActions::CommandPlanner() const {
    return mView.Planner();
}

void AlbumDesignerActions::TogglePlanner(bool toPlanner) {
    mView.TogglePlanner(toPlanner);
}

void AlbumDesignerActions::DuplicateSpread() {
    AppLog::Info(&mView, "Duplicate Spread");
    const auto album = AlbumOf(mView);
    const auto& planner = mView.Planner();
    if (!album || !AlbumEdits::DuplicateSpread(*album, planner->SelectedPage()))
        return;
    planner->SyncToProject(false);
    mView.Invalidate();
}

void AlbumDesignerActions::DuplicateDropZone() {
    AppLog::Info(&mView, "Duplicate DropZone");
    AlbumSpreadOperations::DuplicateDropZone(*mView.Canvas());
}

void AlbumDesignerActions::LayoutPage(GlobalDefs::EnumPageLayoutPreset preset) {
    AlbumSpreadOperations::LayoutPage(*mView.Canvas(), *mView.Planner(), preset);
}

void AlbumDesignerActions::PreviousPage() {
    mView.PreviousPage();
}

void AlbumDesignerActions::NextPage() {
    mView.NextPage();
}

void AlbumDesignerActions::AnnounceDisplaySwitch(std::int32_t eventId) {
    if (auto* bus = EventManager::Current())
        bus->FireEvent(std::make_shared<EventObject>(eventId));
}
