#pragma once
// The left side of the start dashboard (440 x 514): "New Project" and "Open Project", the
// "RECENT PROJECTS" heading over one row per recently opened project file (newest first), the
// "IMPORT V6 PROJECT" link and a small close cross in the top-left corner. Each action closes
// the panel once it succeeded (a recent project as soon as its file is found, before it loads);
// the dashboard window closes with it (ClosedHandlers). The panel does no project work itself:
// it asks the project manager, the main top bar and the application object.
//
// The recent list is read when the panel is made and filled when it opens; projects opened later
// are not added to it. Main thread only.
#include "app/dashboard/RecentProjects.h"
#include "platform/FolderItem.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <optional>
#include <string>

class FlatUIButton;
class FlatUIImageButton;
class FlatUILabel;
namespace v7Controls {
class Button;
class CapsuleButton;
class CloseButton;
namespace DropDown {
class TextMenu;
}
} // namespace v7Controls

class DashboardPanel : public FlatUIObject {
public:
    inline static constexpr const char* kImportProject = "IMPORT V6 PROJECT";
    inline static constexpr const char* kNewProject = "New Project";
    inline static constexpr const char* kOpenProject = "Open Project";
    inline static constexpr const char* kRecentProjects = "RECENT PROJECTS";
    static constexpr platform::Colour kImportLinkColor = 0x333333;
    static constexpr platform::Colour kRowHoverColor = 0x63A7C1;
    static constexpr int kListWidth = 390;
    static constexpr int kListHeight = 340;
    static constexpr int kRowHeight = 40;

    DashboardPanel();

    const std::shared_ptr<v7Controls::CapsuleButton>& NewProjectButton() const { return mNewProjectButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& OpenProjectButton() const { return mOpenProjectButton; }
    const std::shared_ptr<FlatUIButton>& ImportProjectButton() const { return mImportProjectButton; }
    const std::shared_ptr<FlatUILabel>& RecentProjectsLabel() const { return mRecentProjectsLabel; }
    const std::shared_ptr<v7Controls::DropDown::TextMenu>& RecentProjectsList() const {
        return mRecentProjectsList;
    }
    const std::shared_ptr<v7Controls::CloseButton>& CloseButton() const { return mCloseButton; }
    RecentProjects& Recent() { return mRecentProjects; }

    // Run once the panel has closed.
    Delegates<DashboardPanel&>& ClosedHandlers() { return mClosed; }

    // The controls' places; the panel repaints.
    void PositionControls();
    // One row per recent project file, captioned with its name without the extension.
    void BuildRecentProjectsMenu();
    // The open dialog for one project file of the earlier version; nothing when cancelled.
    std::optional<platform::FolderItem> GetProjectFile();

    void HandleNewProjectClicked(v7Controls::Button& button);
    void HandleOpenProjectClicked(v7Controls::Button& button);
    void HandleImportProjectClicked(FlatUIButton& button);
    void HandleProjectClicked(v7Controls::Button& button);
    void HandleClose(FlatUIImageButton& button);

protected:
    // Places the controls and fills the recent list.
    void Event_Open() override;
    // The white band behind the heading, as wide as the list.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Closed() override { mClosed.Raise(*this); }

private:
    RecentProjects mRecentProjects;
    std::shared_ptr<v7Controls::CapsuleButton> mNewProjectButton;
    std::shared_ptr<v7Controls::CapsuleButton> mOpenProjectButton;
    std::shared_ptr<FlatUIButton> mImportProjectButton;
    std::shared_ptr<FlatUILabel> mRecentProjectsLabel;
    std::shared_ptr<v7Controls::DropDown::TextMenu> mRecentProjectsList;
    std::shared_ptr<v7Controls::CloseButton> mCloseButton;
    Delegates<DashboardPanel&> mClosed;
};
