#include "modules/framework/MainTopBar.h"

#include "core/events/EventManager.h"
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
#include "ui/assets/MainWindowPictures.h"
#include "ui/styled/Button.h"
#include "ui/styled/ImageButtonStyle.h"
#include "ui/widgets/FlatUILabel.h"

#include <cmath>

namespace {
std::weak_ptr<MainTopBar>& RegisteredBar() {
    static std::weak_ptr<MainTopBar> bar;
    return bar;
}
} // namespace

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

MainTopBar::MainTopBar() {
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
    const ProjectPreview preview(project);
    const auto& subProjects = preview.SubProjects();
    if (subProjects.empty()) {
        ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::GetStarted);
        return;
    }
    const auto lastUsed = SettingsManager::Instance().GetLastUsedSubprojectId(project->Id());
    if (!lastUsed) {
        ProjectManager::Instance().LoadSubProject(
            std::dynamic_pointer_cast<ProjectItem>(subProjects.front()));
        return;
    }
    // A remembered sub-project that no longer exists opens none.
    for (const auto& record : subProjects)
        if (const auto item = std::dynamic_pointer_cast<ProjectItem>(record);
            item && item->Id() == *lastUsed) {
            ProjectManager::Instance().LoadSubProject(item);
            return;
        }
}

void MainTopBar::OnSubProjectLoaded(const std::shared_ptr<EventObject>&) {
    FireSimpleEvent(EventIds::kImagePlacementChanged);
}

void MainTopBar::NewProjectItemRequested(const std::shared_ptr<EventObject>& e) {
    const auto kind = EventAs<NewProjectSubItemRequestedEvent>(e)->SubProjectType;
    AppLog::Info(this, "New sub-project requested: " + std::to_string(static_cast<int>(kind)));
}

// --- Commands -----------------------------------------------------------------------------------

bool MainTopBar::NewProject() {
    return ProjectManager::Instance().NewProject();
}

void MainTopBar::HandleCreateAlbum(bool) {}

void MainTopBar::HandleDirectOrder() {
    ProjectManager::Instance().SaveProject("Saving");
}

void MainTopBar::LaunchImageFinder(bool) {}
