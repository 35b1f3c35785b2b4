#include "modules/framework/MainTopBar.h"

#include "core/events/EventManager.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/drawing/TextureManager.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/ProjectPreview.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "ui/assets/MainWindowPictures.h"
#include "ui/dialogs/FlatUIDialogWindow.h"
#include "ui/dialogs/FlatUIInputPanel.h"
#include "ui/styled/Button.h"
#include "ui/styled/ImageButtonStyle.h"
#include "ui/widgets/FlatUILabel.h"

#include <cmath>

namespace {

using Kind = GlobalDefs::EnumSubProjects;

std::weak_ptr<MainTopBar>& RegisteredBar() {
    static std::weak_ptr<MainTopBar> bar;
    return bar;
}

// The flat one-line question, for a program whose application registered no prompt of its own.
std::optional<std::string> AskWithInputPanel(const std::string& prompt) {
    auto panel = std::make_shared<FlatUIInputPanel>();
    panel->SetHeaderText(prompt);
    const auto window = FlatUIDialogWindow::Create(panel);
    window->ShowModal();
    if (!window->Result())
        return std::nullopt;
    return panel->Value();
}

bool AskOkCancel(const std::string& message) {
    return platform::Dialogs().Ask(message, {}, {"OK", "Cancel"}) == 0;
}

// The bar's hook; FException naming it when the application left it empty.
template <class Hook>
const Hook& Required(const MainTopBar::Services& services, Hook MainTopBar::Services::*hook,
                     const char* name) {
    const auto& registered = services.*hook;
    if (!registered)
        throw FException(std::string("MainTopBar: the application registered no ") + name + " service.");
    return registered;
}

} // namespace

std::vector<std::string> MainTopBar::Services::Missing() const {
    std::vector<std::string> missing;
    const auto check = [&](bool set, const char* name) {
        if (!set)
            missing.emplace_back(name);
    };
    check(bool(OpenAlbumWizard), "OpenAlbumWizard");
    check(bool(ApplyAlbumWizard), "ApplyAlbumWizard");
    check(bool(OpenGalleryWizard), "OpenGalleryWizard");
    check(bool(IsDirectGallery), "IsDirectGallery");
    check(bool(HasDirectLab), "HasDirectLab");
    check(bool(OpenAlbumOrderWizard), "OpenAlbumOrderWizard");
    check(bool(OpenGalleryOrderWizard), "OpenGalleryOrderWizard");
    check(bool(OpenImageFinder), "OpenImageFinder");
    check(bool(IsOnline), "IsOnline");
    check(bool(GetOrderState), "GetOrderState");
    return missing;
}

void MainTopBar::SetInstance(const std::shared_ptr<MainTopBar>& bar) {
    RegisteredBar() = bar;
}

std::shared_ptr<MainTopBar> MainTopBar::Registered() {
    return RegisteredBar().lock();
}

MainTopBar& MainTopBar::Instance() {
    const auto bar = RegisteredBar().lock();
    if (!bar)
        throw FException("MainTopBar: the main window has no top bar");
    return *bar;
}

MainTopBar::MainTopBar(ProjectManager& projects, SettingsManager& settings, Services services)
    : mProjects(projects), mSettings(settings), mServices(std::move(services)) {
    auto* bus = EventManager::Current();
    if (!bus)
        return;
    bus->AddEventListener(
        EventListener(
            EventIds::kProjectLoaded, [this](const auto& e) { OnProjectLoaded(e); }, mListenerToken),
        false);
    bus->AddEventListener(
        EventListener(
            EventIds::kSubProjectLoaded, [this](const auto& e) { OnSubProjectLoaded(e); }, mListenerToken),
        false);
}

// --- Opening, painting, layout ------------------------------------------------------------------

std::shared_ptr<v7Controls::Button>
MainTopBar::MakeIconButton(const std::shared_ptr<platform::Picture>& picture,
                           void (MainTopBar::*clicked)(v7Controls::Button&)) {
    auto button = std::make_shared<v7Controls::Button>();
    // A picture missing from the resources leaves an empty button that takes no room.
    if (picture) {
        button->SetBaseStyle(std::make_shared<v7Controls::ImageButtonStyle>(
            TextureManager::GetTexture(picture, kIconTint, -1, -1)));
        button->SetWidth(picture->Width());
        button->SetHeight(picture->Height());
    }
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    button->Action().Add([weak, clicked](v7Controls::Button& pressed) {
        if (const auto self = std::dynamic_pointer_cast<MainTopBar>(weak.lock()))
            ((*self).*clicked)(pressed);
    });
    AddChild(button);
    return button;
}

void MainTopBar::Event_Open() {
    const int parentWidth = Parent() ? Parent()->Width() : Width();
    Reposition({0, 0, parentWidth, kHeight});
    SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    SetBackColor(kBackColor);
    if (const auto logo = AssetLibrary::OrvixVuzedidoF())
        mOrvixLogoTexture = TextureManager::GetTexture(logo, kIconTint, -1, -1);
    mProjectNameLabel = std::make_shared<FlatUILabel>(kOrvixZudodadu, kTitleFontSize, "");
    mProjectNameLabel->SetTextColor(0xFFFFFF);
    mProjectNameLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Middle);
    mProjectNameLabel->Reposition({kTitleLeft, 0, Width() - kTitleLeft - kTitleRightRoom, kHeight});
    mProjectNameLabel->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    AddChild(mProjectNameLabel);
    mExportButton = MakeIconButton(AssetLibrary::ExportS(), &MainTopBar::OnExportButtonClicked);
    mOrderButton = MakeIconButton(AssetLibrary::ShopingCartS(), &MainTopBar::OnOrderButtonClicked);
    mSettingsButton = MakeIconButton(AssetLibrary::SettingsS(), &MainTopBar::OnSettingsButtonClicked);
    ArrangeButtons();
    AddEventListener(EventIds::kNewProjectSubItemRequested, &MainTopBar::NewProjectItemRequested, false);
}

void MainTopBar::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kBackColor);
    g.FillRect(0, 0, Width(), Height());
    if (mOrvixLogoTexture)
        g.DrawPicture(*mOrvixLogoTexture, kLogoSquare.Left, kLogoSquare.Top, kLogoSquare.Width,
                      kLogoSquare.Height, 0, 0, mOrvixLogoTexture->Width(), mOrvixLogoTexture->Height());
}

void MainTopBar::Event_Resized() {
    ArrangeButtons();
}

void MainTopBar::ArrangeButtons() {
    if (!mSettingsButton)
        return;
    // Halves of an odd height drop their fraction: the 57-pixel bar keeps 28 pixels.
    const double half = Height() / 2.0;
    int x = static_cast<int>(Width() - half);
    const int gap = static_cast<int>(half);
    const int middle = static_cast<int>(half);
    const std::pair<v7Controls::Button*, const SimpleDelegate*> buttons[] = {
        {mExportButton.get(), &mExportCallback},
        {mOrderButton.get(), &mOrderCallback},
        {mSettingsButton.get(), &mSettingsCallback}};
    for (const auto& [button, callback] : buttons) {
        if (!*callback) {
            button->SetVisible(false);
            continue;
        }
        button->SetVisible(true);
        x -= button->Width();
        button->Reposition({x, static_cast<int>(middle - button->Height() / 2.0), -1, -1});
        x -= gap;
    }
}

void MainTopBar::SetExportCallback(SimpleDelegate callback) {
    mExportCallback = std::move(callback);
    ArrangeButtons();
}

void MainTopBar::SetOrderCallback(SimpleDelegate callback) {
    mOrderCallback = std::move(callback);
    ArrangeButtons();
}

void MainTopBar::SetSettingsCallback(SimpleDelegate callback) {
    mSettingsCallback = std::move(callback);
    ArrangeButtons();
}

void MainTopBar::OnExportButtonClicked(v7Controls::Button&) {
    if (mExportCallback)
        mExportCallback();
}

void MainTopBar::OnOrderButtonClicked(v7Controls::Button&) {
    if (mOrderCallback)
        mOrderCallback();
}

void MainTopBar::OnSettingsButtonClicked(v7Controls::Button&) {
    if (mSettingsCallback)
        mSettingsCallback();
}

// --- The event bus ------------------------------------------------------------------------------

void MainTopBar::OnProjectLoaded(const std::shared_ptr<EventObject>& e) {
    const auto project = EventAs<ProjectLoadedEvent>(e)->Project;
    // Only its sub-projects are looked at: its thumbnails are not read for it.
    const ProjectPreview preview(project, ProjectPreview::ImagesRead::OnFirstUse);
    const auto& subProjects = preview.SubProjects();
    if (subProjects.empty()) {
        mProjects.Modules().IsolateModule(GlobalDefs::EnumModuleView::GetStarted);
        return;
    }
    const auto lastUsed = mSettings.GetLastUsedSubprojectId(project->Id());
    if (!lastUsed) {
        mProjects.LoadSubProject(std::dynamic_pointer_cast<ProjectItem>(subProjects.front()));
        return;
    }
    for (const auto& record : subProjects)
        if (const auto item = std::dynamic_pointer_cast<ProjectItem>(record);
            item && item->Id() == *lastUsed) {
            mProjects.LoadSubProject(item);
            return;
        }
    // A remembered sub-project that no longer exists (deleted while it was open) opens none: the
    // project's page inviting to choose a module shows, over the film strip, not an empty screen.
    mProjects.Modules().IsolateModule(GlobalDefs::EnumModuleView::GetStarted);
}

void MainTopBar::OnSubProjectLoaded(const std::shared_ptr<EventObject>&) {
    FireSimpleEvent(EventIds::kImageRefsChanged);
}

// --- New sub-projects ------------------------------------------------------------------------------

FlatUIObject& MainTopBar::WizardHost() {
    return *RecursiveParent();
}

std::optional<std::string> MainTopBar::AskSubProjectName(const std::string& prompt) {
    const auto& ask = GetServices().AskName;
    for (;;) {
        const auto typed = ask ? ask(prompt) : AskWithInputPanel(prompt);
        if (!typed)
            return typed;
        if (auto name = Extensions::TrimmedName(*typed); !name.empty())
            return name;
        // A sub-project without a name could not be told apart in the menus and lists.
        platform::Dialogs().ShowMessage(kNameRequired);
    }
}

void MainTopBar::NewProjectItemRequested(const std::shared_ptr<EventObject>& e) {
    const auto request = EventAs<NewProjectSubItemRequestedEvent>(e);
    mProjects.SaveProject("Saving");
    if (request->Project)
        if (auto project = std::dynamic_pointer_cast<Project>(request->Project->Project()))
            mProjects.LoadProject(std::move(project));
    if (!mProjects.CurrentProject()) {
        platform::Dialogs().ShowMessage(kNoActiveProject);
        return;
    }
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    const auto self = [weak] { return std::dynamic_pointer_cast<MainTopBar>(weak.lock()); };
    switch (request->SubProjectType) {
    case Kind::Album:
        Required(mServices, &Services::OpenAlbumWizard,
                 "OpenAlbumWizard")(WizardHost(), nullptr, false, [self](const AlbumWizardResult& result) {
            if (const auto bar = self())
                bar->CreateAlbumFromWizard(result);
        });
        break;
    case Kind::BlogCollage:
        if (const auto name = AskSubProjectName(kEnterBlogCollageName))
            mProjects.AddSubProject(Kind::BlogCollage, *name);
        break;
    case Kind::ImageBrander:
        if (const auto name = AskSubProjectName(kEnterImageBranderName))
            mProjects.AddSubProject(Kind::ImageBrander, *name);
        break;
    case Kind::Gallery:
        Required(mServices, &Services::OpenGalleryWizard, "OpenGalleryWizard")(
            WizardHost(), nullptr, false, [self](const std::shared_ptr<ProjectItem>& gallery) {
                if (const auto bar = self())
                    bar->CreateGalleryFromWizard(gallery);
            });
        break;
    }
}

void MainTopBar::CreateAlbumFromWizard(const AlbumWizardResult& result) {
    if (!result.PageSize) {
        AppLog::Error(this, "Unable to update album from Wizard because AlbumSize is Nil");
        return;
    }
    // The project may have been closed from the menus while the wizard was open.
    if (!mProjects.CurrentProject()) {
        platform::Dialogs().ShowMessage(kNoActiveProject);
        return;
    }
    const auto album = mProjects.SubProjectList().Make(Kind::Album, Guid(), result.Name);
    Required(mServices, &Services::ApplyAlbumWizard, "ApplyAlbumWizard")(*album, result);
    mProjects.AddSubProject(album);
}

void MainTopBar::CreateGalleryFromWizard(const std::shared_ptr<ProjectItem>& gallery) {
    if (!gallery) {
        AppLog::Error(this, "Unable to create gallery from Wizard because Wizard is Nil");
        return;
    }
    if (!mProjects.CurrentProject()) {
        platform::Dialogs().ShowMessage(kNoActiveProject);
        return;
    }
    mProjects.AddSubProject(gallery);
}

void MainTopBar::HandleCreateAlbum(bool direct) {
    const auto album = mProjects.CurrentAlbum();
    // A new album needs a project to go into; the wizard is not opened without one.
    if (!album && !mProjects.CurrentProject()) {
        platform::Dialogs().ShowMessage(kNoActiveProject);
        return;
    }
    const auto& open = Required(mServices, &Services::OpenAlbumWizard, "OpenAlbumWizard");
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    // Without a current album the wizard makes a new one: applying it to no album would throw
    // away everything the user chose in it.
    const bool isNew = album == nullptr;
    open(WizardHost(), album, direct, [weak, isNew](const AlbumWizardResult& result) {
        const auto bar = std::dynamic_pointer_cast<MainTopBar>(weak.lock());
        if (!bar)
            return;
        if (isNew)
            bar->CreateAlbumFromWizard(result);
        else
            bar->UpdateAlbumFromWizard(result);
    });
}

void MainTopBar::HandleCreateGallery(bool direct) {
    const auto gallery = mProjects.CurrentGallery();
    if (!gallery && !mProjects.CurrentProject()) {
        platform::Dialogs().ShowMessage(kNoActiveProject);
        return;
    }
    const auto& open = Required(mServices, &Services::OpenGalleryWizard, "OpenGalleryWizard");
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    const bool isNew = gallery == nullptr;
    open(WizardHost(), gallery, direct, [weak, isNew](const std::shared_ptr<ProjectItem>& result) {
        const auto bar = std::dynamic_pointer_cast<MainTopBar>(weak.lock());
        if (!bar)
            return;
        if (isNew)
            bar->CreateGalleryFromWizard(result);
        else
            bar->UpdateGalleryFromWizard(result);
    });
}

void MainTopBar::UpdateAlbumFromWizard(const AlbumWizardResult& result) {
    const auto album = mProjects.CurrentAlbum();
    if (!album) {
        AppLog::Error(nullptr,
                      "Unable to update album from Wizard because ProjectManager.CurrentAlbum is Nil");
        return;
    }
    if (!result.PageSize) {
        AppLog::Error(nullptr, "Unable to update album from Wizard because AlbumSize is Nil");
        return;
    }
    Required(mServices, &Services::ApplyAlbumWizard, "ApplyAlbumWizard")(*album, result);
    FireComplexEvent(std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::AlbumZudodadu));
    FireComplexEvent(std::make_shared<SubProjectLoadedEvent>(Kind::Album));
}

void MainTopBar::UpdateGalleryFromWizard(const std::shared_ptr<ProjectItem>& gallery) {
    if (!mProjects.CurrentGallery()) {
        AppLog::Error(nullptr,
                      "Unable to update gallery from Wizard because ProjectManager.CurrentGallery is Nil");
        return;
    }
    if (!gallery) {
        AppLog::Error(nullptr, "Unable to update gallery from Wizard because Wizard is Nil");
        return;
    }
    FireComplexEvent(std::make_shared<ProjectItemUpdatedEvent>(GlobalDefs::EnumModuleView::GalleryZudodadu));
}

// --- Ordering -----------------------------------------------------------------------------------

void MainTopBar::HandleDirectOrder() {
    mProjects.SaveProject("Saving");
    if (mProjects.CurrentAlbum())
        HandleDirectAlbumOrder();
    else if (mProjects.CurrentGallery())
        HandleDirectGalleryOrder();
}

bool MainTopBar::ConfirmOrder(const ProjectItem& item, const char* ordersCreated, const char* ordersExist) {
    if (!Required(mServices, &Services::IsOnline, "IsOnline")()) {
        platform::Dialogs().ShowMessage(kUnableToConnect);
        return false;
    }
    const auto& orderState = Required(mServices, &Services::GetOrderState, "GetOrderState");
    for (;;) {
        const auto state = orderState(item.Id().GuidString());
        switch (state) {
        case ProjectItemOrderState::NotOrdered:
            return true;
        case ProjectItemOrderState::Unknown:
            // An order that may already be in production is never taken for an unsubmitted one;
            // cancelling is the default, so a desktop that cannot ask never loops.
            if (platform::Dialogs().Ask(kOrderStateUnknown, {}, {kCancelButtonText, kRetryButtonText}) == 1)
                continue;
            return false;
        case ProjectItemOrderState::NotSubmitted:
        case ProjectItemOrderState::Submitted: {
            const char* message = state == ProjectItemOrderState::Submitted ? ordersExist : ordersCreated;
            return platform::Dialogs().Ask(message, {}, {kOrderButtonText, kCancelButtonText}) == 0;
        }
        }
        return false;
    }
}

void MainTopBar::HandleDirectAlbumOrder() {
    const auto album = mProjects.CurrentAlbum();
    if (!album)
        return;
    bool direct = false;
    try {
        const auto size = album->PrintSize();
        direct = size && size->Direct;
    } catch (const std::exception& error) {
        // An unreadable size is no Orvix Direct size: the user is offered to choose one.
        AppLog::Error(this, std::string("The album's print size could not be read: ") + error.what());
    }
    if (!direct) {
        if (!Required(mServices, &Services::HasDirectLab, "HasDirectLab")(Kind::Album)) {
            platform::Dialogs().ShowMessage(kNoDirectLabForAlbum);
            return;
        }
        if (AskOkCancel(kNotADirectOrder))
            HandleCreateAlbum(true);
        return;
    }
    if (!ConfirmOrder(*album, kOrdersCreatedForAlbum, kOrdersExistForAlbum))
        return;
    Required(mServices, &Services::OpenAlbumOrderWizard, "OpenAlbumOrderWizard")(WizardHost());
}

void MainTopBar::HandleDirectGalleryOrder() {
    const auto gallery = mProjects.CurrentGallery();
    if (!gallery)
        return;
    if (!Required(mServices, &Services::IsDirectGallery, "IsDirectGallery")(*gallery)) {
        if (!Required(mServices, &Services::HasDirectLab, "HasDirectLab")(Kind::Gallery)) {
            platform::Dialogs().ShowMessage(kNoDirectLabForGallery);
            return;
        }
        if (AskOkCancel(kNotADirectGalleryOrder))
            HandleCreateGallery(true);
        return;
    }
    if (!ConfirmOrder(*gallery, kOrdersCreatedForGallery, kOrdersExistForGallery))
        return;
    Required(mServices, &Services::OpenGalleryOrderWizard, "OpenGalleryOrderWizard")(WizardHost(), gallery);
}

// --- Other commands -----------------------------------------------------------------------------

bool MainTopBar::NewProject() {
    return mProjects.NewProject();
}

void MainTopBar::LaunchImageFinder(bool newProject) {
    Required(mServices, &Services::OpenImageFinder, "OpenImageFinder")(WizardHost(), newProject);
}
