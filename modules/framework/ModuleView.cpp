#include "modules/framework/ModuleView.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImagesSummaryBar.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/databases/ProjectPreview.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenu.h"

ModuleView::ModuleView(const ProjectSession& session, GlobalDefs::EnumModuleView moduleType,
                       const std::string& moduleId, bool resizeOnNavMenuEvent, ModuleServices services)
    : mSession(session), mServices(std::move(services)), mModuleType(moduleType), mModuleId(moduleId),
      mResizeOnNavMenuEvent(resizeOnNavMenuEvent) {
    SetBackColor(kBackground);
    ConstructorListeners(true);
}

ModuleView::~ModuleView() {
    ConstructorListeners(false);
}

void ModuleView::ConstructorListeners(bool add) {
    auto* bus = EventManager::Current();
    if (!bus)
        return;
    using Handler = void (ModuleView::*)(const std::shared_ptr<EventObject>&);
    // OnSubProjectLoaded is called through its virtual slot, so a subclass's version runs.
    const std::pair<std::int32_t, Handler> registrations[] = {
        {EventIds::kModuleIsolate, &ModuleView::OnIsolateModule},
        {EventIds::kThemeLoaded, &ModuleView::OnThemeLoaded},
        {EventIds::kProjectLoaded, &ModuleView::OnProjectLoaded},
        {EventIds::kSubProjectLoaded, &ModuleView::OnSubProjectLoaded},
        {EventIds::kNavPanelResized, &ModuleView::OnNavPanelResized},
        {EventIds::kImagesChanged, &ModuleView::OnProjectImagesChanged}};
    for (const auto& [id, handler] : registrations) {
        EventListener listener(
            id, [this, handler = handler](const std::shared_ptr<EventObject>& e) { (this->*handler)(e); },
            mListenerToken, EventMethodKey(handler));
        if (add)
            bus->AddEventListener(listener, false);
        else
            bus->RemoveEventListener(listener);
    }
}

void ModuleView::RedrawListeners(bool add) {
    if (add == mRedrawListening || !EventManager::Current())
        return;
    mRedrawListening = add;
    for (const auto id : {EventIds::kFileNamesToggled, EventIds::kWarningsToggled}) {
        if (add)
            AddEventListener(id, &ModuleView::OnRedrawNeeded, false);
        else
            RemoveEventListener(id, &ModuleView::OnRedrawNeeded);
    }
}

// --- Opening, resizing, closing -------------------------------------------------------------------

void ModuleView::Event_Open() {
    if (const auto parent = Parent()) {
        SetWidth(parent->Width());
        SetHeight(parent->Height());
    } else if (const auto host = ParentHostCanvas()) {
        SetWidth(host->Host().Bounds().Width);
        SetHeight(host->Host().Bounds().Height);
    }
    SetLocks(Anchors::All);
    mTopBar = CreateTopBar();
    mTopBar->SetMainBar(mServices.MainBar);
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    // Through the virtual operations, so the subclass's panels open.
    mTopBar->ExportRequest().Add([weak](ZudodaduTopBar& bar, GlobalDefs::EnumSubProjects kind) {
        if (const auto self = std::dynamic_pointer_cast<ModuleView>(weak.lock()))
            self->LaunchExportPanel(bar, kind);
    });
    mTopBar->ShowSettingsRequest().Add([weak](ZudodaduTopBar& bar, GlobalDefs::EnumSubProjects kind) {
        if (const auto self = std::dynamic_pointer_cast<ModuleView>(weak.lock()))
            self->LaunchSettingsPanel(bar, kind);
    });
    AddChild(mTopBar);
    RedrawListeners(true);
    Event_OpenSecondary();
}

void ModuleView::Event_Resized() {
    PositionRightPanel();
    Invalidate();
    Event_ViewResized();
}

void ModuleView::Event_Close() {
    RedrawListeners(false);
}

std::shared_ptr<ZudodaduTopBar> ModuleView::CreateTopBar() {
    return std::make_shared<ZudodaduTopBar>(Session());
}

void ModuleView::HandleSubprojectLoaded(GlobalDefs::EnumSubProjects) {}

void ModuleView::LaunchExportPanel(ZudodaduTopBar&, GlobalDefs::EnumSubProjects) {}

void ModuleView::LaunchSettingsPanel(ZudodaduTopBar&, GlobalDefs::EnumSubProjects) {}

// --- The event bus ----------------------------------------------------------------------------

void ModuleView::OnIsolateModule(const std::shared_ptr<EventObject>& e) {
    const auto host = ParentHostCanvas();
    if (!host)
        return;
    if (EventAs<ModuleIsolateEvent>(e)->ModuleType != mModuleType) {
        SetVisible(false);
        return;
    }
    const auto bounds = host->Host().Bounds();
    const auto mainBar = mServices.MainBar.lock();
    SetTop(mainBar ? mainBar->Bottom() : 0);
    SetHeight(bounds.Height - Top());
    SetLeft(0);
    SetWidth(bounds.Width - Left());
    SetVisible(true);
    Event_ViewActivated();
}

void ModuleView::OnNavPanelResized(const std::shared_ptr<EventObject>& e) {
    const auto parent = Parent();
    if (!mResizeOnNavMenuEvent || Session().Modules().ActiveModule() != mModuleType || !parent)
        return;
    const int menuWidth = EventAs<NavPanelResizedEvent>(e)->MenuWidth;
    const int width = parent->Width() - menuWidth;
    if (width > 0) {
        SetVisible(true);
        SetLeft(menuWidth);
        SetWidth(width);
    } else {
        SetVisible(false);
    }
    Invalidate();
}

void ModuleView::OnProjectLoaded(const std::shared_ptr<EventObject>& e) {
    const auto project = EventAs<ProjectLoadedEvent>(e)->Project;
    auto preview = std::make_shared<ProjectPreview>(project, ProjectPreview::ImagesRead::OnFirstUse);
    if (mTopBar)
        mTopBar->SetProjectPreview(std::move(preview));
    if (mImageWell)
        mImageWell->ClearFilter();
    Event_ProjectLoaded();
}

void ModuleView::OnSubProjectLoaded(const std::shared_ptr<EventObject>& e) {
    const auto kind = EventAs<SubProjectLoadedEvent>(e)->SubProjectType;
    if (const auto panel = std::exchange(mRightPopupPanel, nullptr))
        panel->Close();
    if (mTopBar && GlobalDefs::ModuleViewFor(kind) == mModuleType)
        mTopBar->SetActiveSubProject(Session().SubProjectList().Current());
    HandleSubprojectLoaded(kind);
    Event_SubProjectLoaded(kind);
}

void ModuleView::OnProjectImagesChanged(const std::shared_ptr<EventObject>&) {
    if (mImageWell)
        mImageWell->SetImages(Session().Images());
}

void ModuleView::OnThemeLoaded(const std::shared_ptr<EventObject>&) {
    Event_ThemeLoaded();
    Invalidate();
}

void ModuleView::OnRedrawNeeded(const std::shared_ptr<EventObject>&) {
    Invalidate();
}

// --- Layout -----------------------------------------------------------------------------------

void ModuleView::PositionRightPanel() {
    if (!mRightPopupPanel || !mTopBar)
        return;
    int height = Height() - mTopBar->Bottom() + 2 * kRightPanelOverlap;
    if (mImageWell)
        height -= mImageWell->Height();
    mRightPopupPanel->SetHeight(height);
    mRightPopupPanel->SetTop(mTopBar->AbsoluteTop() + mTopBar->Height() - kRightPanelOverlap);
    mRightPopupPanel->SetLeft(Width() - mRightPopupPanel->Width());
    mRightPopupPanel->Invalidate();
}

std::shared_ptr<MiniMenu> ModuleView::AddTopMenu(const std::shared_ptr<FlatUIObject>& parent) {
    const std::shared_ptr<FlatUIObject> owner = parent ? parent : shared_from_this();
    auto menu = std::make_shared<MiniMenu>(0, 0);
    menu->SetTop(kTopMenuTop);
    menu->SetLeft(Width() - kTopMenuRightInset);
    menu->SetHeight(kTopMenuHeight);
    menu->SetSpacing(kTopMenuSpacing);
    menu->SetLocks(Anchors::Top | Anchors::Right);
    owner->AddChild(menu);
    return menu;
}
