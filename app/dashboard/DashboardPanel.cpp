#include "app/dashboard/DashboardPanel.h"

#include "app/App.h"
#include "app/commands/ProjectDocuments.h"
#include "core/config/AppConfig.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Dialogs.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/controls/FlatUIButton.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CloseButton.h"
#include "ui/styled/TextMenu.h"
#include "ui/styled/TextMenuButtonStyle.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

#include <any>

namespace {

constexpr int kDashboardPanelMargin = 40;
constexpr int kButtonWidth = 150;
constexpr int kHeadingTop = 100;
constexpr int kListLeft = 20;
constexpr int kImportTop = 475;
constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr platform::Colour kDashboardPanelBlack = 0x000000;
// The import link darkens under the pointer, from the grey of its idle look's family.
constexpr platform::Colour kImportHoverColor = 0x827978;

std::shared_ptr<v7Controls::DropDown::TextMenuButtonStyle> RowStyle(platform::Colour back,
                                                                    platform::Colour text) {
    auto style = std::make_shared<v7Controls::DropDown::TextMenuButtonStyle>(back, text);
    style->Height = DashboardPanel::kRowHeight;
    style->Width = DashboardPanel::kListWidth;
    style->TextAlignment = v7Controls::DropDown::TextMenuButtonStyle::Left;
    style->TextSize = 12;
    return style;
}

std::shared_ptr<v7Controls::CapsuleButton>
Capsule(const std::string& label, std::shared_ptr<v7Controls::CapsuleButtonStyle> (*style)(int)) {
    auto button = std::make_shared<v7Controls::CapsuleButton>(style(0));
    button->SetHoverStyle(style(1));
    button->SetLabel(label);
    button->SetWidth(kButtonWidth);
    if (const auto fill = AssetLibrary::CapsuleMCenterFill())
        button->SetHeight(fill->Height());
    return button;
}

} // namespace

DashboardPanel::DashboardPanel()
    : mNewProjectButton(Capsule(kNewProject, &UITheme::OrangeCapsuleStyle)),
      mOpenProjectButton(Capsule(kOpenProject, &UITheme::OrangeOutlineCapsuleStyle)),
      mImportProjectButton(std::make_shared<FlatUIButton>(kImportProject)),
      mRecentProjectsLabel(std::make_shared<FlatUILabel>(kRecentProjects, 14, "")),
      mRecentProjectsList(std::make_shared<v7Controls::DropDown::TextMenu>(kListWidth)),
      mCloseButton(std::make_shared<v7Controls::CloseButton>()) {
    // The children are owned by the panel, so their handlers may refer to it directly.
    mNewProjectButton->Action().Add([this](v7Controls::Button& button) { HandleNewProjectClicked(button); });
    mOpenProjectButton->Action().Add(
        [this](v7Controls::Button& button) { HandleOpenProjectClicked(button); });

    mImportProjectButton->Reposition({0, 0, 140, 20});
    mImportProjectButton->SetButtonStyle(FlatUIButton::Style::Link);
    mImportProjectButton->SetTextSize(10);
    mImportProjectButton->SetForeColor(kImportLinkColor);
    mImportProjectButton->SetDeriveLabelHoverColor(false);
    mImportProjectButton->SetHoverTextColor(kImportHoverColor);
    mImportProjectButton->Action().Add([this](FlatUIButton& button) { HandleImportProjectClicked(button); });

    mRecentProjectsLabel->SetTextColor(kDashboardPanelBlack);

    auto rows = RowStyle(kWhite, kDashboardPanelBlack);
    auto hover = RowStyle(kRowHoverColor, kWhite);
    mRecentProjectsList->SetInactiveButtonStyle(rows);
    mRecentProjectsList->SetHoverButtonStyle(hover);
    mRecentProjectsList->SetSelectedButtonStyle(hover);
    mRecentProjectsList->SetMaxHeight(kListHeight);
    mRecentProjectsList->SetMinHeight(kListHeight);
    mRecentProjectsList->Reposition({0, 0, kListWidth, kListHeight});
    mRecentProjectsList->SetBackColor(kWhite);

    mCloseButton->SetOverlayColor(0x333333);
    mCloseButton->SetHoverOverlayColor(0x333333);
    mCloseButton->Reposition({10, 10, 10, 10});
    mCloseButton->Clicked().Add([this](FlatUIImageButton& button) { HandleClose(button); });
}

void DashboardPanel::Event_Open() {
    // Painting order: the buttons, the link, the heading, the list, the close cross on top.
    AdoptChild(mNewProjectButton);
    AdoptChild(mOpenProjectButton);
    AdoptChild(mImportProjectButton);
    AdoptChild(mRecentProjectsLabel);
    AdoptChild(mRecentProjectsList);
    AdoptChild(mCloseButton);
    PositionControls();
    BuildRecentProjectsMenu();
}

void DashboardPanel::PositionControls() {
    mNewProjectButton->SetLeft(kDashboardPanelMargin);
    mNewProjectButton->SetTop(kDashboardPanelMargin);
    mOpenProjectButton->SetLeft(mNewProjectButton->Right() + kDashboardPanelMargin);
    mOpenProjectButton->SetTop(kDashboardPanelMargin);
    mRecentProjectsLabel->SetLeft(kDashboardPanelMargin);
    mRecentProjectsLabel->SetTop(kHeadingTop);
    mRecentProjectsList->SetLeft(kListLeft);
    mRecentProjectsList->SetTop(mRecentProjectsLabel->Bottom() + 2);
    mImportProjectButton->SetLeft(mRecentProjectsList->Left());
    mImportProjectButton->SetTop(kImportTop);
    Invalidate();
}

void DashboardPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kWhite);
    g.FillRect(mRecentProjectsList->Left(), mRecentProjectsLabel->Top(), mRecentProjectsList->Width(),
               mRecentProjectsLabel->Height());
}

void DashboardPanel::BuildRecentProjectsMenu() {
    mRecentProjectsList->Clear();
    const auto& files = mRecentProjects.RecentFiles();
    for (const auto& file : files)
        mRecentProjectsList->AddButton(
            file.NativePath().stem().string(),
            [this](v7Controls::Button& button) { HandleProjectClicked(button); }, file);
    // While the photographer chooses, each listed project's key is derived, newest first: the
    // first open of a project in the run then starts at once.
    DatabaseManager::Instance().PrepareKeysOf(files);
}

void DashboardPanel::HandleProjectClicked(v7Controls::Button& button) {
    const auto* file = std::any_cast<platform::FolderItem>(&button.Tag());
    if (!file)
        return;
    if (!file->Exists()) {
        platform::Dialogs().ShowMessage(Extensions::kFileNotFound, file->NativePathText());
        mRecentProjects.RemoveFile(*file);
        return;
    }
    // The panel goes before the project loads: a project that fails to load is reported by the
    // project manager over the main window alone.
    const auto chosen = *file;
    Close();
    if (const auto app = App::Instance())
        app->CloseExtraneousWindows();
    ProjectManager::Instance().Open(chosen, false);
}

void DashboardPanel::HandleNewProjectClicked(v7Controls::Button&) {
    // The open project is closed (saved, or asked about) once the new one is chosen.
    if (!MainTopBar::Instance().NewProject())
        return;
    Close();
    if (const auto app = App::Instance())
        app->CloseExtraneousWindows();
}

void DashboardPanel::HandleOpenProjectClicked(v7Controls::Button&) {
    if (!ProjectManager::Instance().Open())
        return;
    Close();
    if (const auto app = App::Instance())
        app->CloseExtraneousWindows();
}

void DashboardPanel::HandleImportProjectClicked(FlatUIButton&) {
    const auto file = GetProjectFile();
    if (file && ProjectManager::Instance().ImportProject(file))
        Close();
}

void DashboardPanel::HandleClose(FlatUIImageButton&) {
    Close();
}

std::optional<platform::FolderItem> DashboardPanel::GetProjectFile() {
    std::optional<platform::FolderItem> start;
    try {
        start = AppConfig::ProjectsFolder();
    } catch (const std::exception& e) {
        AppLog::Info(this, std::string("No projects folder to start in: ") + e.what());
    }
    return ChooseProjectDocument(kOpenProject, start);
}
