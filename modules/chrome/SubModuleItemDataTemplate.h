#pragma once
// One row of the sub-module panel's list, 40 pixels high: the sub-project's grey module picture at
// the left, its name (cut before the buttons, the whole name as the tooltip), and duplicate and
// delete buttons at the right. The row is highlighted (picture and name in the theme blue) while
// it shows the open sub-project or the pointer is over it.
//
// A click on the picture, or a press on the row outside its buttons released inside the row,
// raises OpenRequest; the buttons raise DuplicateRequest and DeleteRequest; each is raised with
// the row and its sub-project. Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>

class FlatUIImageButton;
class FlatUILabel;
class ProjectItem;

class SubModuleItemDataTemplate : public FlatUIObject {
public:
    using RequestDelegates = Delegates<SubModuleItemDataTemplate&, const std::shared_ptr<ProjectItem>&>;

    static constexpr int kHeight = 40;
    static constexpr platform::Colour kHighlightColor = 0x63A7C1;
    static constexpr platform::Colour kPlainColor = 0x000000;
    static constexpr double kFontSize = 18;

    // 300 x 40; `item` must not be nothing.
    explicit SubModuleItemDataTemplate(std::shared_ptr<ProjectItem> item);

    const std::shared_ptr<ProjectItem>& Item() const { return mItem; }
    const std::shared_ptr<FlatUIImageButton>& ItemTypeButton() const { return mItemTypeButton; }
    const std::shared_ptr<FlatUILabel>& ItemLabel() const { return mItemLabel; }
    const std::shared_ptr<FlatUIImageButton>& DuplicateButton() const { return mDuplicateButton; }
    const std::shared_ptr<FlatUIImageButton>& DeleteButton() const { return mDeleteButton; }

    // The row shows the open sub-project; setting it applies the look.
    bool Selected() const { return mSelected; }
    void SetSelected(bool selected);
    // The grey module picture of the item's kind, chosen afresh at every call.
    std::shared_ptr<platform::Picture> SubProjectIcon();
    // Highlighted while selected or hovered, else plain.
    virtual void UpdateUI();
    // Picture at the left, delete at the right, duplicate 20 pixels left of it, the name between.
    virtual void PositionControls();

    RequestDelegates& OpenRequest() { return mOpenRequest; }
    RequestDelegates& DuplicateRequest() { return mDuplicateRequest; }
    RequestDelegates& DeleteRequest() { return mDeleteRequest; }

protected:
    void Event_Open() override;
    void Event_Resized() override { PositionControls(); }
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    // Takes every press its buttons leave, so the release comes back here.
    bool Event_MouseDown(const MouseEvent& e) override;
    // A release inside the row opens its sub-project; one outside cancels the press.
    void Event_MouseUp(const MouseEvent& e) override;

private:
    std::shared_ptr<ProjectItem> mItem;
    std::shared_ptr<FlatUIImageButton> mItemTypeButton;
    std::shared_ptr<FlatUILabel> mItemLabel;
    std::shared_ptr<FlatUIImageButton> mDeleteButton;
    std::shared_ptr<FlatUIImageButton> mDuplicateButton;
    bool mSelected = false;
    std::shared_ptr<platform::Picture> mSubProjectIcon;
    RequestDelegates mOpenRequest;
    RequestDelegates mDuplicateRequest;
    RequestDelegates mDeleteRequest;
};
