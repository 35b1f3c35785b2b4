#include "ui/styled/EditableTextToggleMenu.h"

#include "core/types/FException.h"
#include "platform/Picture.h"
#include "platform/SurfaceHost.h"
#include "ui/assets/StyledControlIcons.h"
#include "ui/styled/DropDownWhileAlive.h"

#include <algorithm>

namespace v7Controls::DropDown {
namespace {

constexpr platform::Colour kOffColor = 0xE6E6E6;
constexpr platform::Colour kOnColor = 0xFFFFFF;
constexpr platform::Colour kEntryTextColor = 0x333333;
// Entries sit one pixel inside the items panel, one pixel apart.
constexpr int kFrame = 1;

} // namespace

EditableTextToggleMenu::EditableTextToggleMenu(int buttonWidth) : TextMenu(buttonWidth) {
    SetBackColor(kBackColor);
    ItemsPanel()->SetBackColor(kItemsPanelColor);
    ItemsPanel()->SetWidth(ButtonWidth());
    SetInactiveButtonStyle(std::make_shared<EditableTextToggleMenuButtonStyle>(kOffColor, kEntryTextColor));
    SetButtonWidth(buttonWidth);
    SetSelectedButtonStyle(std::make_shared<EditableTextToggleMenuButtonStyle>(kOnColor, kEntryTextColor));
    const auto pen = AssetLibrary::PenS();
    mEditButton = pen ? std::make_shared<FlatUIImageButton>(pen) : std::make_shared<FlatUIImageButton>();
    mEditButton->SetUseOverlay(false);
    if (pen)
        mEditButton->Reposition({0, 0, pen->Width(), pen->Height()});
    // The menu owns its pen, so the handler never outlives the menu.
    mEditButton->Clicked().Add([this](FlatUIImageButton& button) { HandleEditButtonClicked(button); });
}

std::shared_ptr<EditableTextToggleMenuButton>
EditableTextToggleMenu::Entry(const std::shared_ptr<FlatUIObject>& item) {
    auto entry = std::dynamic_pointer_cast<EditableTextToggleMenuButton>(item);
    if (!entry)
        throw FException("An editable menu holds only editable entries");
    return entry;
}

std::shared_ptr<TextMenuButton>
EditableTextToggleMenu::AddButton(const std::string& label, Button::ActionDelegate action, std::any tag) {
    if (!action)
        throw FException("An editable menu entry needs an action");
    auto entry = std::make_shared<EditableTextToggleMenuButton>(label);
    entry->SetBaseStyle(InactiveButtonStyle());
    entry->SetDownStyle(SelectedButtonStyle());
    entry->Action().Add(std::move(action));
    auto& buttons = MutableButtons();
    buttons.push_back(entry);
    entry->SetTop(static_cast<int>(buttons.size() - 1) * (entry->Height() + 1) + kFrame);
    entry->SetLeft(kFrame);
    entry->SetWidth(ItemsPanel()->Width() - 2 * kFrame);
    entry->SetTag(std::move(tag));
    entry->LabelEdited().Add(
        WhileAlive(*this, [](EditableTextToggleMenu& self, EditableTextToggleMenuButton& edited) {
            self.HandleButtonLabelEdited(edited);
        }));
    ItemsPanel()->AddChild(entry);

    int widest = 0;
    int lowest = 0;
    for (const auto& button : buttons) {
        widest = std::max(widest, button->Width());
        lowest = std::max(lowest, button->Bottom());
    }
    ItemsPanel()->SetWidth(widest + 2 * kFrame);
    ItemsPanel()->SetHeight(lowest + kFrame);
    SetHeight(ItemsPanel()->Height());
    return entry;
}

void EditableTextToggleMenu::Clear() {
    ItemsPanel()->ClearChildren();
    for (const auto& button : Buttons())
        button->Close();
    MutableButtons().clear();
}

void EditableTextToggleMenu::ConfigureScrollbar() {
    const auto& panel = ItemsPanel();
    if (!panel)
        return;
    const auto& bar = Scrollbar();
    panel->SetHeight(Height());
    const auto placeScrollbar = [&] { bar->Reposition({0, panel->Top(), kScrollbarWidth, panel->Height()}); };
    placeScrollbar();
    bar->Resync();
    int left = 0;
    if (bar->Maximum() <= 0) {
        bar->SetVisible(false);
    } else {
        // As wide as the bar made itself while following the panel.
        left = bar->Width();
        bar->SetVisible(true);
    }
    panel->SetWidth(ButtonWidth() - left);
    panel->Reposition({left, 0, -1, -1});
    placeScrollbar();
    SizeMenuItems();
    bar->Invalidate();
    Invalidate();
}

void EditableTextToggleMenu::SizeMenuItems() {
    const auto& panel = ItemsPanel();
    for (const auto& child : panel->Children()) {
        child->SetWidth(panel->Width() - 2 * kFrame);
        child->SetLeft(kFrame);
    }
}

void EditableTextToggleMenu::PositionControls() {
    mEditButton->Reposition({ItemsPanel()->Right() + kEditButtonGap, kEditButtonGap, -1, -1});
}

void EditableTextToggleMenu::HandleOpen() {
    ConfigureScrollbar();
    PositionControls();
}

void EditableTextToggleMenu::HandleResized() {
    ConfigureScrollbar();
    PositionControls();
}

void EditableTextToggleMenu::Event_Open() {
    TextMenu::Event_Open();
    AdoptChild(mEditButton);
}

void EditableTextToggleMenu::BeginEdit() {
    mEditing = true;
    for (const auto& child : ItemsPanel()->Children())
        Entry(child)->BeginEdit();
    FocusNext();
}

void EditableTextToggleMenu::EndEdit() {
    mEditing = false;
    // Each entry's end moves the focus on, which may change the panel's children list order;
    // the entries are walked from a copy.
    const auto children = ItemsPanel()->Children();
    for (const auto& child : children)
        Entry(child)->EndEdit();
}

void EditableTextToggleMenu::ToggleEdit() {
    if (mEditing)
        EndEdit();
    else
        BeginEdit();
}

void EditableTextToggleMenu::HandleEditButtonClicked(FlatUIImageButton&) {
    ToggleEdit();
}

void EditableTextToggleMenu::FocusNext() {
    const auto& buttons = Buttons();
    std::shared_ptr<EditableTextToggleMenuButton> target;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto entry = Entry(buttons[i]);
        if (entry->Editing() && entry->EditField()->HasFocus()) {
            if (i + 1 < buttons.size())
                target = Entry(buttons[i + 1]);
            break;
        }
    }
    if (!target)
        for (const auto& button : buttons)
            if (const auto entry = Entry(button); entry->Editing()) {
                target = entry;
                break;
            }
    if (target) {
        target->EditField()->SetHasFocus(true);
        target->EditField()->SelectAll();
    }
}

void EditableTextToggleMenu::HandleButtonLabelEdited(EditableTextToggleMenuButton& button) {
    SetHasFocus(true);
    const auto& buttons = Buttons();
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [&](const auto& candidate) { return candidate.get() == &button; });
    if (it == buttons.end())
        return;
    for (auto next = std::next(it); next != buttons.end(); ++next)
        if (const auto entry = Entry(*next); entry->Editing()) {
            entry->EditField()->SetHasFocus(true);
            entry->EditField()->SelectAll();
            return;
        }
}

bool EditableTextToggleMenu::Event_KeyDown(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    switch (e.Named()) {
    case Keys::kEscape:
        if (mKeepAlive)
            return false;
        Close();
        return true;
    case Keys::kReturn:
        if (mEditing)
            EndEdit();
        return true;
    default:
        return TextMenu::Event_KeyDown(e);
    }
}

void EditableTextToggleMenu::Event_FocusLost() {
    TextMenu::Event_FocusLost();
    if (!mKeepAlive)
        Close();
}

} // namespace v7Controls::DropDown
