#include "ui/styled/TextMenuDropDown.h"

#include "core/drawing/Texture.h"
#include "imaging/drawing/TextureManager.h"
#include "platform/Numbers.h"
#include "ui/assets/StyledControlIcons.h"
#include "ui/styled/DropDownWhileAlive.h"
#include "ui/theme/UITheme.h"

namespace v7Controls::DropDown {
namespace {

constexpr platform::Colour kBarColor = 0x31312F;
constexpr platform::Colour kEntryColor = 0x57575A;
constexpr platform::Colour kTextMenuDropDownEntryTextColor = 0xFFFFFF;
constexpr int kEntryHeight = 35;
constexpr double kLabelTextSize = 12;

std::shared_ptr<TextMenuButtonStyle> EntryStyle(platform::Colour back) {
    auto style = std::make_shared<TextMenuButtonStyle>(back, kTextMenuDropDownEntryTextColor);
    style->Height = kEntryHeight;
    style->Width = TextMenuDropDown::kDefaultWidth;
    return style;
}

} // namespace

TextMenuDropDown::TextMenuDropDown() {
    SetBackColor(kBarColor);
    auto hover = EntryStyle(kBarColor);
    mMenu->SetSelectedButtonStyle(std::static_pointer_cast<TextMenuButtonStyle>(hover->Clone()));
    mMenu->SetInactiveButtonStyle(EntryStyle(kEntryColor));
    mMenu->SetHoverButtonStyle(std::move(hover));
    SetHeight(kDefaultHeight);
    SetWidth(kDefaultWidth);
}

void TextMenuDropDown::AddButton(const std::string& label, std::any tag) {
    const auto item = mMenu->AddButton(
        label,
        WhileAlive(*this, [](TextMenuDropDown& self, Button& button) { self.HandleMenuSelected(button); }),
        std::move(tag));
    if (!mSelectedItem)
        SetSelectedItem(item);
}

void TextMenuDropDown::Clear() {
    mMenu->Clear();
    // The removed entries are no choice any more: the drop-down shows none until the next entry
    // added (or chosen) becomes the choice, instead of the label of an entry that is gone.
    mSelectedItem.reset();
    Invalidate();
}

void TextMenuDropDown::SetSelectedItem(std::shared_ptr<TextMenuButton> item) {
    if (item == mSelectedItem)
        return;
    mSelectedItem = std::move(item);
    RaiseSelectionChanged(mSelectedItem);
}

void TextMenuDropDown::HandleMenuSelected(Button& button) {
    const auto item = std::dynamic_pointer_cast<TextMenuButton>(button.shared_from_this());
    if (item)
        SetSelectedItem(item);
    CloseMenuPanel();
}

bool TextMenuDropDown::HandleMouseDown(platform::Point) {
    mPressed = true;
    Invalidate();
    return true;
}

void TextMenuDropDown::HandleMouseUp(platform::Point at) {
    mPressed = false;
    if (platform::Rect{0, 0, Width(), Height()}.Contains(at))
        ToggleDropDown();
}

void TextMenuDropDown::ToggleDropDown() {
    if (mIsOpen)
        CloseMenuPanel();
    else
        OpenMenuPanel();
}

void TextMenuDropDown::PositionControls() {
    // Before its first opening the menu has no place to be put in.
    if (!mMenu->Parent())
        return;
    const auto parent = mMenu->Parent();
    mMenu->Reposition(
        {AbsoluteLeft() - parent->AbsoluteLeft(), AbsoluteTop() + Height() - parent->AbsoluteTop(), -1, -1});
    mMenu->Invalidate();
}

void TextMenuDropDown::InitMenu() {
    const auto top = RecursiveParent();
    mMenu->Reposition(
        {AbsoluteLeft() - top->AbsoluteLeft(), AbsoluteTop() + Height() - top->AbsoluteTop(), -1, -1});
    top->AddChild(mMenu);
}

void TextMenuDropDown::OpenMenuPanel() {
    mIsOpen = true;
    if (!mMenu->Parent())
        InitMenu();
    // Also when the owner put the menu into the tree itself (a panel that holds its menus).
    if (!mMenuLinked) {
        mMenuLinked = true;
        // The menu floats over the window: the keys go to it while it shows.
        mMenu->SetClosesOnEscape(true);
        mMenu->SetKeyboardScope(true);
        mMenu->ClickedElsewhereHandlers().Add(
            WhileAlive(*this, [](TextMenuDropDown& self, Content&) { self.OnMenuClickedElsewhere(); }));
    }
    PositionControls();
    mMenu->SetVisible(true);
    RaiseDropDownOpened();
}

void TextMenuDropDown::CloseMenuPanel() {
    mIsOpen = false;
    mMenu->SetVisible(false);
    RaiseDropDownClosed();
}

void TextMenuDropDown::OnMenuClickedElsewhere() {
    if (mIsOpen && !mPressed)
        CloseMenuPanel();
}

void TextMenuDropDown::HandleOpen() {
    mMenu->SetVisible(false);
}

void TextMenuDropDown::Event_Resized() {
    mMenu->SetButtonWidth(Width());
    mMenu->SetWidth(Width());
    PositionControls();
}

void TextMenuDropDown::Event_Close() {
    // The menu floats on the top-most object: it would stay there, open and choosing for a
    // drop-down that is gone.
    if (mIsOpen)
        CloseMenuPanel();
    if (mMenu->Parent())
        mMenu->Close();
}

std::shared_ptr<Texture> TextMenuDropDown::Chevron() {
    auto& chevron = mIsOpen ? mOpenChevron : mClosedChevron;
    if (!chevron)
        chevron = TextureManager::GetTexture(
            mIsOpen ? AssetLibrary::ArrowSDown() : AssetLibrary::ArrowSRight(), mTextColor, -1, -1);
    return chevron;
}

void TextMenuDropDown::SetTextColor(platform::Colour colour) {
    mTextColor = colour;
    mClosedChevron.reset();
    mOpenChevron.reset();
    Invalidate();
}

void TextMenuDropDown::SetTextAlignment(int alignment) {
    mTextAlignment = alignment;
    const int entries = alignment == 0 ? TextMenuButtonStyle::Left : TextMenuButtonStyle::Centred;
    for (const auto& style : {SelectedButtonStyle(), HoverButtonStyle(), InactiveButtonStyle()})
        if (style)
            style->TextAlignment = entries;
}

void TextMenuDropDown::HandlePaint(IGraphicsContext& g) {
    const int w = Width();
    const int h = Height();
    if (mSelectedItem && !mSelectedItem->Label().empty()) {
        const auto& label = mSelectedItem->Label();
        g.SetTextFont(UITheme::FontName);
        g.SetForeColor(mTextColor);
        g.SetTextUnit(FontUnits::Pixel);
        g.SetTextSize(kLabelTextSize);
        const double x = mTextAlignment == 1 ? w / 2.0 - g.StringWidth(label) / 2 : kLabelInset;
        const double y = h / 2.0 - g.TextHeight() / 2.0 + g.TextAscent();
        g.DrawString(label, platform::TruncateToInt32(x), platform::TruncateToInt32(y), 0, false);
    }
    if (const auto chevron = Chevron())
        g.DrawPicture(*chevron, w - chevron->Width() - kChevronInset,
                      platform::TruncateToInt32(h / 2.0 - chevron->Height() / 2.0), -1, -1, 0, 0, -1, -1);
}

} // namespace v7Controls::DropDown
