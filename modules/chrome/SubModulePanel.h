#pragma once
// The drop-down, 400 x 400, that a design module's top bar opens to list the open project's
// sub-projects of one kind. A white strip at the top ("New Album", ...) starts a new sub-project
// of the kind by asking for one on the event bus (event 19); below it, under "Your Albums", ...,
// one row per sub-project of the kind in the order the project summary lists them, the open one
// highlighted. A row opens, duplicates or deletes its sub-project through the project manager
// the owner hands the panel,
// asking first before a duplicate or a delete. A pointer on the top edge points up at the button
// that opened the panel; an information button at the top right opens the module's tutorials.
//
// The panel changes the project only through the project manager, the module manager and the
// event bus. It closes itself before it asks for a new sub-project or opens one, and after it
// deleted the open one (the project home view is shown then); otherwise it rebuilds its list and
// stays open. The owner learns of the closing through PanelClosed. Kinds the project manager
// cannot copy show no duplicate button.
//
// Owners make it, set ActiveSubProject, place it, attach to PanelClosed, add it to the tree's top
// object (which builds the list) and give it the focus. Made with std::make_shared; main thread
// only.
#include "model/project/ProjectKinds.h"
#include "platform/Timer.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUIImageButton;
class FlatUILabel;
class FlatUIScrollbar;
class ModulePointer;
class ProjectItem;
class ProjectManager;
class ProjectPreview;
class SubModuleItemDataTemplate;
namespace v7Controls {
class InfoButton;
}

class SubModulePanel : public FlatUIObject {
public:
    inline static constexpr const char* kDeleteItem = "Delete Item: '{0}'?";
    inline static constexpr const char* kDuplicateItem = "Duplicate Item: '{0}'?";
    inline static constexpr const char* kNewItem = "New {0}";
    inline static constexpr const char* kYourItems = "Your {0}";
    inline static constexpr const char* kOK = "OK";
    inline static constexpr const char* kCancel = "Cancel";
    // Under the list while another program holds the project file so that it cannot be read.
    inline static constexpr const char* kWaitingForProjectFile =
        "Waiting for the project file: another program is using it. The list is brought up to date "
        "as soon as the file can be read.";
    // How often a list that could not be read is read again.
    inline static constexpr int kRetryMilliseconds = 2000;
    // The installation setting naming the product site that holds the tutorial pages.
    inline static constexpr const char* kTutorialHostSetting = "product.site";

    static constexpr int kSize = 400;
    static constexpr int kNewItemHeight = 80;
    static constexpr platform::Colour kBackColor = 0xE6E6E6;
    static constexpr platform::Colour kAreaColor = 0xFFFFFF;
    static constexpr platform::Colour kNewItemColor = 0x63A7C1;
    // The light grey 0xF2F2F2 with its brightness times 0.9.
    static constexpr platform::Colour kBorderColor = 0xDADADA;

    // Works on the sub-projects of `projects`, which outlives the panel.
    SubModulePanel(ProjectManager& projects, std::shared_ptr<::ProjectPreview> preview,
                   GlobalDefs::EnumSubProjects kind);

    GlobalDefs::EnumSubProjects SubProjectType() const { return mSubProjectType; }
    // Only stored: set it before the panel is added, which builds the list.
    const std::shared_ptr<ProjectItem>& ActiveSubProject() const { return mActiveSubProject; }
    void SetActiveSubProject(std::shared_ptr<ProjectItem> item) { mActiveSubProject = std::move(item); }
    // Setting it rebuilds the list.
    const std::shared_ptr<::ProjectPreview>& ProjectPreview() const { return mProjectPreview; }
    void SetProjectPreview(std::shared_ptr<::ProjectPreview> preview);
    // "Your Albums", "New Album", ...
    std::string ItemText() const;
    std::string NewItemText() const;
    // The module's tutorials page.
    std::string TutorialLink() const;

    const std::shared_ptr<FlatUIObject>& NewItemPanel() const { return mNewItemPanel; }
    const std::shared_ptr<FlatUIImageButton>& NewitemButton() const { return mNewitemButton; }
    const std::shared_ptr<FlatUILabel>& NewItemLabel() const { return mNewItemLabel; }
    const std::shared_ptr<FlatUIObject>& ItemsPanel() const { return mItemsPanel; }
    const std::shared_ptr<FlatUILabel>& ItemsLabel() const { return mItemsLabel; }
    // Replaced at every rebuild of the list; its children are the rows.
    const std::shared_ptr<FlatUIObject>& ScrollPanel() const { return mScrollPanel; }
    const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const { return mScrollbar; }
    const std::shared_ptr<ModulePointer>& Arrow() const { return mArrow; }
    const std::shared_ptr<v7Controls::InfoButton>& TutorialButton() const { return mTutorialButton; }

    // Lays the strip, the list area and the pointer out, then rebuilds the list.
    virtual void PositionControls();
    // A new list of rows, one per sub-project of the kind; the scroll bar shows only when the rows
    // are taller than the list. While the preview could not read the file, the rows it read last
    // stay, the waiting words show under them, and the list is read again every
    // kRetryMilliseconds until it is read.
    virtual void SetScrollPanel();
    // The waiting words over the rows; nullptr while the list is up to date.
    const std::shared_ptr<FlatUILabel>& WaitingLabel() const { return mWaitingLabel; }

    // Raised with the panel once it has closed.
    Delegates<SubModulePanel&>& PanelClosed() { return mPanelClosed; }

protected:
    void Event_Open() override;
    void Event_Resized() override { PositionControls(); }
    // The top border in the darker grey, broken where the pointer stands.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Closed() override;

    // A press on the strip: closes the panel, then asks for a new sub-project of the kind.
    virtual bool HandleNewSubItem();
    // Closes the panel, then loads the sub-project (also the one already open).
    virtual void HandleOpenRequest(SubModuleItemDataTemplate& row, const std::shared_ptr<ProjectItem>& item);
    // After OK: the copy, then the list read again; the panel stays open.
    virtual void HandleDuplicateRequest(SubModuleItemDataTemplate& row,
                                        const std::shared_ptr<ProjectItem>& item);
    // After OK: the deletion, then the list read again; deleting the open sub-project closes the
    // panel and opens its neighbour in the list (the next, else the one before), or with none left
    // or none that can be read now shows the page that invites to choose a module, over the
    // project's film strip.
    virtual void HandleDeleteRequest(SubModuleItemDataTemplate& row,
                                     const std::shared_ptr<ProjectItem>& item);

private:
    // Whether the user confirmed the message naming the sub-project.
    static bool Confirm(const char* message, const std::string& name);

    ProjectManager& mProjects;
    GlobalDefs::EnumSubProjects mSubProjectType;
    std::shared_ptr<::ProjectPreview> mProjectPreview;
    std::shared_ptr<ProjectItem> mActiveSubProject;
    std::shared_ptr<FlatUIObject> mNewItemPanel;
    std::shared_ptr<FlatUIImageButton> mNewitemButton;
    std::shared_ptr<FlatUILabel> mNewItemLabel;
    std::shared_ptr<FlatUIObject> mItemsPanel;
    std::shared_ptr<FlatUILabel> mItemsLabel;
    std::shared_ptr<FlatUIObject> mScrollPanel;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    std::shared_ptr<ModulePointer> mArrow;
    std::shared_ptr<v7Controls::InfoButton> mTutorialButton;
    std::shared_ptr<FlatUILabel> mWaitingLabel;
    platform::Timer mReadAgain;
    Delegates<SubModulePanel&> mPanelClosed;
};
