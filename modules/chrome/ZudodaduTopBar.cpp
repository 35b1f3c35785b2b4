#include "modules/chrome/ZudodaduTopBar.h"

#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ModulePictures.h"
#include "modules/chrome/SubModulePanel.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/databases/ProjectPreview.h"
#include "platform/Picture.h"
#include "ui/assets/ChromePictures.h"
#include "ui/widgets/FlatUIImageButton.h"

using Kind = GlobalDefs::EnumSubProjects;

namespace {

// The panel and its pointer overlap the bar's lower edge by this much.
constexpr int kPanelOverlap = 4;

std::shared_ptr<FlatUIImageButton> MakeModuleButton(const std::shared_ptr<platform::Picture>& picture) {
    auto button = std::make_shared<FlatUIImageButton>(picture);
    button->SetUseOverlay(false);
    return button;
}

} // namespace

ZudodaduTopBar::ZudodaduTopBar(ProjectManager& projects)
    : mProjects(projects), mAlbumButton(MakeModuleButton(AssetLibrary::ABGrey())),
      mBranderButton(MakeModuleButton(AssetLibrary::IBGrey())),
      mGalleryButton(MakeModuleButton(AssetLibrary::GDGrey())),
      mCollageButton(MakeModuleButton(AssetLibrary::BCGrey())) {
    for (const auto& button : {mAlbumButton, mBranderButton, mGalleryButton, mCollageButton})
        button->Clicked().Add([this](FlatUIImageButton& clicked) { HandleSubModuleButtonClicked(clicked); });
    Listen(true);
}

ZudodaduTopBar::~ZudodaduTopBar() {
    Listen(false);
}

void ZudodaduTopBar::Listen(bool add) {
    auto* bus = EventManager::Current();
    if (!bus)
        return;
    EventListener listener(
        EventIds::kProjectItemUpdated,
        [this](const std::shared_ptr<EventObject>& e) { OnSubProjectUpdated(e); }, mListenerToken,
        EventMethodKey(&ZudodaduTopBar::OnSubProjectUpdated));
    if (add)
        bus->AddEventListener(listener, false);
    else
        bus->RemoveEventListener(listener);
}

void ZudodaduTopBar::Event_Open() {
    for (const auto& button : {mAlbumButton, mBranderButton, mGalleryButton, mCollageButton})
        AdoptChild(button);
    ModuleTopBar::Event_Open();
}

void ZudodaduTopBar::SetProjectPreview(std::shared_ptr<::ProjectPreview> preview) {
    mProjectPreview = std::move(preview);
    CloseSubModulePanel();
    UpdateUI();
}

std::shared_ptr<platform::Picture> ZudodaduTopBar::IconFor(Kind kind) const {
    const bool selected = mModuleItemsPanel ? mModuleItemsPanel->SubProjectType() == kind
                                            : ActiveSubProject() && ActiveSubProject()->ItemType == kind;
    return ModulePictures::Of(kind, selected ? ModulePictures::Shade::Black : ModulePictures::Shade::Grey);
}

std::shared_ptr<platform::Picture> ZudodaduTopBar::ABIcon() const {
    return IconFor(Kind::Album);
}
std::shared_ptr<platform::Picture> ZudodaduTopBar::GDIcon() const {
    return IconFor(Kind::Gallery);
}
std::shared_ptr<platform::Picture> ZudodaduTopBar::BCIcon() const {
    return IconFor(Kind::BlogCollage);
}
std::shared_ptr<platform::Picture> ZudodaduTopBar::IBIcon() const {
    return IconFor(Kind::ImageBrander);
}

void ZudodaduTopBar::UpdateUI() {
    ModuleTopBar::UpdateUI();
    mAlbumButton->SetButtonImage(ABIcon());
    mGalleryButton->SetButtonImage(GDIcon());
    mBranderButton->SetButtonImage(IBIcon());
    mCollageButton->SetButtonImage(BCIcon());
    Invalidate();
    mUIUpdated.Raise(*this);
}

void ZudodaduTopBar::OnSubProjectSet() {
    UpdateUI();
    const auto mainBar = mMainBar.lock();
    if (!mainBar)
        return;
    if (ActiveSubProject()) {
        const std::weak_ptr<FlatUIObject> weak = weak_from_this();
        const std::weak_ptr<MainTopBar> weakMain = mainBar;
        mainBar->SetExportCallback([weak] {
            if (const auto bar = std::dynamic_pointer_cast<ZudodaduTopBar>(weak.lock()))
                bar->LaunchExportPanel();
        });
        mainBar->SetSettingsCallback([weak] {
            if (const auto bar = std::dynamic_pointer_cast<ZudodaduTopBar>(weak.lock()))
                bar->LaunchSettingsPanel();
        });
        mainBar->SetOrderCallback([weakMain] {
            if (const auto main = weakMain.lock())
                main->HandleDirectOrder();
        });
    } else {
        mainBar->SetExportCallback(nullptr);
        mainBar->SetSettingsCallback(nullptr);
        mainBar->SetOrderCallback(nullptr);
    }
    mainBar->Invalidate();
}

void ZudodaduTopBar::PositionControls() {
    const auto collage = AssetLibrary::BCGrey();
    if (!collage)
        return;
    const int w = collage->Width();
    const int s = ButtonSpacing();
    const int top = static_cast<int>(Height() / 2.0 - collage->Height() / 2.0);
    int left = static_cast<int>(Width() / 2.0 - (4 * w + 3 * s) / 2.0);
    for (const auto& [button, picture] :
         {std::pair{mAlbumButton, AssetLibrary::ABGrey()}, std::pair{mGalleryButton, AssetLibrary::GDGrey()},
          std::pair{mCollageButton, AssetLibrary::BCGrey()},
          std::pair{mBranderButton, AssetLibrary::IBGrey()}}) {
        button->Reposition({left, top, picture ? picture->Width() : -1, picture ? picture->Height() : -1});
        left = button->Right() + s;
    }
}

int ZudodaduTopBar::NameRoomRight() const {
    return std::min(ModuleTopBar::NameRoomRight(), mAlbumButton->Left() - kNameGap);
}

void ZudodaduTopBar::HandleSubModuleButtonClicked(FlatUIImageButton& button) {
    const int x = static_cast<int>(button.AbsoluteLeft() + button.Width() / 2.0);
    if (&button == mAlbumButton.get())
        ToggleSubProjectsPanel(Kind::Album, x);
    else if (&button == mGalleryButton.get())
        ToggleSubProjectsPanel(Kind::Gallery, x);
    else if (&button == mBranderButton.get())
        ToggleSubProjectsPanel(Kind::ImageBrander, x);
    else if (&button == mCollageButton.get())
        ToggleSubProjectsPanel(Kind::BlogCollage, x);
}

void ZudodaduTopBar::ToggleSubProjectsPanel(Kind kind, int x) {
    if (mModuleItemsPanel) {
        CloseSubModulePanel();
        UpdateUI();
        return;
    }
    if (!mProjectPreview)
        return;
    mProjectPreview->UpdateSubProjects();
    const auto panel = std::make_shared<SubModulePanel>(mProjects, mProjectPreview, kind);
    mModuleItemsPanel = panel;
    panel->SetActiveSubProject(ActiveSubProject());
    panel->SetLeft(static_cast<int>(x - panel->Width() / 2.0));
    panel->SetTop(AbsoluteTop() + Height() - kPanelOverlap);
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    panel->PanelClosed().Add([weak](SubModulePanel&) {
        if (const auto bar = std::dynamic_pointer_cast<ZudodaduTopBar>(weak.lock()))
            bar->HandleSubModulePanelClosed();
    });
    UpdateUI();
    RecursiveParent()->AddChild(panel);
    // Opened by a press, the panel takes the keys (Escape closes it); opened by a key, its first
    // control already has the focus and keeps it.
    if (!panel->FocusedObject())
        panel->SetHasFocus(true);
}

void ZudodaduTopBar::CloseSubModulePanel() {
    if (const auto panel = mModuleItemsPanel) {
        panel->Close();
        mModuleItemsPanel = nullptr;
    }
}

void ZudodaduTopBar::HandleSubModulePanelClosed() {
    mModuleItemsPanel = nullptr;
    UpdateUI();
}

void ZudodaduTopBar::LaunchExportPanel() {
    if (ActiveSubProject() && mProjects.SubProjectList().Current())
        mExportRequest.Raise(*this, ActiveSubProject()->ItemType);
}

void ZudodaduTopBar::LaunchSettingsPanel() {
    if (ActiveSubProject() && mProjects.SubProjectList().Current())
        mShowSettingsRequest.Raise(*this, ActiveSubProject()->ItemType);
}

void ZudodaduTopBar::OnSubProjectUpdated(const std::shared_ptr<EventObject>&) {
    UpdateUI();
}
