#pragma once
// A text menu of on/off entries whose labels can be edited in place, placed directly in a panel's
// layout (the keyword list). A small pen right of the list switches the whole menu into edit
// mode: every entry shows a text field holding its label and the first field takes the focus
// with its text selected; Return commits an entry and moves on to the next one still being
// edited, Tab moves between the fields (wrapping from the last to the first), and leaving edit
// mode (the pen again, or Return that reaches the menu) writes every field back.
//
// Unlike the plain text menu the menu's width is left to its owner, its height is exactly its
// entries' (26 per entry plus 1, within no limits), and the items panel's grey shows as a
// one-pixel frame around every entry. With KeepAlive off the menu is a transient panel that
// closes itself on Escape and when it loses the focus. Main thread only.
#include "ui/styled/EditableTextToggleMenuButton.h"
#include "ui/styled/EditableTextToggleMenuButtonStyle.h"
#include "ui/styled/TextMenu.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <memory>

namespace v7Controls::DropDown {

class EditableTextToggleMenu : public TextMenu {
public:
    static constexpr platform::Colour kItemsPanelColor = 0xC0C0C0;
    static constexpr int kEditButtonGap = 4;

    // A list of entries buttonWidth wide; entries that are off are grey, those that are on white.
    explicit EditableTextToggleMenu(int buttonWidth);

    // Always makes an EditableTextToggleMenuButton, stacked below the others, and makes the menu
    // as tall as its entries. Raises FException for a missing action, adding nothing.
    std::shared_ptr<TextMenuButton> AddButton(const std::string& label, Button::ActionDelegate action,
                                              std::any tag) override;
    // Closes every entry; the menu keeps its height and its edit mode.
    void Clear() override;

    virtual void BeginEdit();
    virtual void EndEdit();
    virtual void ToggleEdit();
    // Gives the focus, with the text selected, to the field after the focused one, or to the
    // first entry being edited.
    virtual void FocusNext();
    // After each entry's EndEdit: the menu takes the focus and hands it on to the next entry
    // still being edited (no wrap-around).
    virtual void HandleButtonLabelEdited(EditableTextToggleMenuButton& button);
    virtual void HandleEditButtonClicked(FlatUIImageButton& button);
    // The pen right of the items panel, 4 pixels from its top.
    virtual void PositionControls();

    const std::shared_ptr<FlatUIImageButton>& EditButton() const { return mEditButton; }
    bool Editing() const { return mEditing; }
    bool KeepAlive() const { return mKeepAlive; }
    void SetKeepAlive(bool keepAlive) { mKeepAlive = keepAlive; }

protected:
    void ConfigureScrollbar() override;
    void SizeMenuItems() override;
    void HandleOpen() override;
    void HandleResized() override;

    void Event_Open() override;
    void Event_FocusLost() override;
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    // Every item is an editable entry; raises FException for anything else.
    static std::shared_ptr<EditableTextToggleMenuButton> Entry(const std::shared_ptr<FlatUIObject>& item);

    std::shared_ptr<FlatUIImageButton> mEditButton;
    bool mEditing = false;
    bool mKeepAlive = true;
};

} // namespace v7Controls::DropDown
