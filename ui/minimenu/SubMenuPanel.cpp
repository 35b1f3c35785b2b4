#include "ui/minimenu/SubMenuPanel.h"

#include "core/extensions/TextPictures.h"
#include "ui/core/ScopeKeyboard.h"
#include "ui/core/ScopedFlag.h"

#include <algorithm>

SubMenuPanel::SubMenuPanel(bool sizeDynamically) : mSizeDynamically(sizeDynamically) {
    SetOuterShadow(true);
    // Opened by a key, the focus goes to its first choice; Tab walks its rows together.
    SetTabGroup(true);
}

std::shared_ptr<SubMenuButton> SubMenuPanel::AddButton(const std::string& text,
                                                       SubMenuButton::SMBDelegate callback,
                                                       const std::string& toolTip) {
    auto button = std::make_shared<SubMenuButton>(text, std::move(callback), kButtonTextSize);
    button->SetHeight(kButtonHeight);
    button->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    button->SetToolTip(toolTip);
    AddChild(button);
    mButtons.push_back(button);
    if (mSizeDynamically)
        SetWidth();
    else
        button->SetWidth(Width());
    return button;
}

void SubMenuPanel::AddChild(const std::shared_ptr<FlatUIObject>& child) {
    FlatUIObject::AddChild(child);
    if (const auto row = std::dynamic_pointer_cast<SubMenuItem>(child)) {
        WatchRowHeight(row);
        ArrangeChildren();
    }
}

void SubMenuPanel::WatchRowHeight(const std::shared_ptr<SubMenuItem>& row) {
    const bool watched = std::any_of(mWatchedRows.begin(), mWatchedRows.end(),
                                     [&row](const std::weak_ptr<SubMenuItem>& w) { return w.lock() == row; });
    if (watched)
        return;
    std::erase_if(mWatchedRows, [](const std::weak_ptr<SubMenuItem>& w) { return w.expired(); });
    mWatchedRows.push_back(row);
    const std::weak_ptr<FlatUIObject> weakPanel = shared_from_this();
    row->Resized().Add([weakPanel, height = row->Height()](FlatUIObject& resized) mutable {
        if (resized.Height() == height)
            return;
        height = resized.Height();
        const auto panel = std::dynamic_pointer_cast<SubMenuPanel>(weakPanel.lock());
        // A row taken out of the panel no longer shapes its stack.
        if (panel && resized.Parent() == panel && !panel->mArranging)
            panel->ArrangeChildren();
    });
}

void SubMenuPanel::ArrangeChildren() {
    // Setting the panel's height may resize rows anchored to its bottom; their change must not
    // start another stacking inside this one.
    ScopedFlag arranging(mArranging);
    int y = 0;
    const auto children = Children();
    for (const auto& child : children) {
        const auto row = std::dynamic_pointer_cast<SubMenuItem>(child);
        if (!row)
            continue;
        row->SetLeft(0);
        row->SetTop(y);
        row->SetBGColor(kGroundColor);
        y += row->Height() + 1;
    }
    // No gap follows the last row; a panel without rows is empty, not -1 high.
    SetHeight(std::max(y - 1, 0));
}

void SubMenuPanel::SetDismissHandler(std::function<void()> handler) {
    mDismiss = std::move(handler);
    SetClosesOnEscape(static_cast<bool>(mDismiss));
}

void SubMenuPanel::Dismiss() {
    // The owner holds the panel as its open drop-down and lets go of it as it closes it.
    const auto self = weak_from_this().lock();
    if (const auto dismiss = mDismiss)
        dismiss();
    else
        Close();
}

void SubMenuPanel::Event_Open() {
    // Opened by the pointer, a field of the panel takes the keys, else the panel itself, so the
    // arrows reach its rows; opened by a key, the focus goes to its first row as it opens.
    if (!KeyboardPush::Underway() && !ScopeKeyboard(*this).FocusFirstControl())
        SetHasFocus(true);
}

bool SubMenuPanel::Event_KeyDown(const KeyEvent& e) {
    return ScopeKeyboard(*this).FocusByArrows(e);
}

void SubMenuPanel::Event_Close() {
    SetHasFocus(false);
}

void SubMenuPanel::SetWidth() {
    int widest = 0;
    for (const auto& button : mButtons) {
        const int width = static_cast<int>(
            Extensions::StringWidth(button->Text(), button->TextFont(), button->TextSize(), false, false));
        widest = std::max(widest, width);
    }
    SetWidth(widest + 20 < mMinWidth ? mMinWidth : widest + 26);
    for (const auto& button : mButtons)
        button->SetWidth(Width());
    Invalidate();
}

void SubMenuPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kGroundColor);
    g.FillRect(0, 0, Width(), Height());
    g.SetForeColor(kSeparatorColor);
    for (const auto& child : Children()) {
        // A child placed at top 2 is drawn without a line above it.
        if (child->Top() != 2)
            g.DrawRect(child->Left(), child->Top() - 1, child->Width(), 1);
    }
}
