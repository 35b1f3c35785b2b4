#include "ui/lists/FlatUIDropDownControl.h"

#include "core/types/FException.h"
#include "core/types/FontChoice.h"
#include "platform/Picture.h"
#include "platform/SurfaceHost.h"
#include "platform/Timer.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIPopupMenu.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>

// The open popup: its drawing, wheel turns and focus loss are the control's. It also tells the
// footer when the pointer is over it, which keeps the popup open when it loses the focus.
class FlatUIDropDownControl::PopupPanel : public FlatUIObject {
public:
    explicit PopupPanel(std::weak_ptr<FlatUIDropDownControl> control) : mControl(std::move(control)) {
        // The open list takes the keys before the window or wizard it opened over, and Escape
        // closes it alone.
        SetClosesOnEscape(true);
        SetKeyboardScope(true);
    }

    void Dismiss() override {
        if (const auto control = mControl.lock())
            control->DeletePopup();
        else
            Close();
    }

    void MouseMove(const MouseEvent& e) override {
        FlatUIObject::MouseMove(e);
        TrackFooter(Visible() && Contains({e.X() + Left(), e.Y() + Top()}), e.Position);
    }
    void MouseExit() override {
        FlatUIObject::MouseExit();
        TrackFooter(false, {});
    }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override {
        if (const auto control = mControl.lock())
            control->PopupPaint(*this, g);
    }
    bool Event_MouseWheel(const WheelEvent& e) override {
        const auto control = mControl.lock();
        return control && control->HandleMouseWheel(e);
    }
    void Event_FocusLost() override {
        if (const auto control = mControl.lock())
            control->OnPopupFocusedLost();
    }
    bool Event_KeyDown(const KeyEvent& e) override {
        const auto keepAlive = shared_from_this();
        const auto control = mControl.lock();
        return control && control->OpenListKeyDown(e);
    }

private:
    void TrackFooter(bool inside, platform::Point point) {
        const auto control = mControl.lock();
        const auto footer = control ? control->Footer() : nullptr;
        if (footer && footer->Parent().get() == this)
            footer->SetIsMouseOver(inside && footer->Contains(point));
    }

    std::weak_ptr<FlatUIDropDownControl> mControl;
};

// The container that clips the rows: it follows the pointer over them and hands the control the
// rows' entering, leaving and presses, as handlers attached to the rows would. A row that takes a
// press itself keeps it.
class FlatUIDropDownControl::RowContainer : public FlatUIObject {
public:
    explicit RowContainer(std::weak_ptr<FlatUIDropDownControl> control) : mControl(std::move(control)) {}

    void MouseMove(const MouseEvent& e) override {
        FlatUIObject::MouseMove(e);
        Hover(RowAt(e.Position));
    }
    void MouseExit() override {
        FlatUIObject::MouseExit();
        Hover(nullptr);
    }
    bool MouseDown(const MouseEvent& e) override {
        // Choosing closes the popup, and so this container, while it handles the press.
        const auto keepAlive = shared_from_this();
        if (FlatUIObject::MouseDown(e))
            return true;
        const auto row = RowAt(e.Position);
        const auto control = mControl.lock();
        return row && control && control->HasItemEventHandlers(*row) && control->RowMouseDown(*row);
    }

private:
    std::shared_ptr<FlatUIControl> RowAt(platform::Point point) const {
        if (!Visible() || !Enabled() || !Contains({point.X + Left(), point.Y + Top()}))
            return nullptr;
        for (auto it = Children().rbegin(); it != Children().rend(); ++it)
            if (auto row = std::dynamic_pointer_cast<FlatUIControl>(*it); row && row->Contains(point))
                return row;
        return nullptr;
    }
    void Hover(const std::shared_ptr<FlatUIControl>& row) {
        const auto old = mHovered.lock();
        if (old == row)
            return;
        mHovered = row;
        const auto control = mControl.lock();
        if (!control)
            return;
        if (old && control->HasItemEventHandlers(*old))
            control->RowMouseExit(*old);
        if (row && control->HasItemEventHandlers(*row))
            control->RowMouseEnter(*row);
    }

    std::weak_ptr<FlatUIDropDownControl> mControl;
    std::weak_ptr<FlatUIControl> mHovered;
};

FlatUIDropDownControl::FlatUIDropDownControl() : mPopupInitTimer(std::make_unique<platform::Timer>()) {
    mPopupInitTimer->SetPeriod(kPopupInitMilliseconds);
    mPopupInitTimer->SetAction([this] { HandlePopupInit(); });
}

FlatUIDropDownControl::~FlatUIDropDownControl() {
    DeletePopup();
}

// --- Rows and selection -----------------------------------------------------------------------

void FlatUIDropDownControl::AddRow(const std::shared_ptr<FlatUIControl>& row) {
    mList.push_back(row);
}

void FlatUIDropDownControl::AddRows(const RowList& rows) {
    for (const auto& row : rows)
        AddRow(row);
}

void FlatUIDropDownControl::InsertRow(int index, const std::shared_ptr<FlatUIControl>& row) {
    if (index < 0 || index > Count())
        throw FException("A row cannot be inserted at " + std::to_string(index) + " of " +
                         std::to_string(Count()));
    const int selected = ListIndex();
    mList.insert(mList.begin() + index, row);
    if (selected >= index)
        SetListIndex(selected + 1);
}

void FlatUIDropDownControl::RemoveRow(int index) {
    if (index < 0 || index >= Count())
        throw FException("There is no row " + std::to_string(index) + " of " + std::to_string(Count()) +
                         " to remove");
    const int selected = ListIndex();
    RemoveItemEventHandlers(*mList[static_cast<std::size_t>(index)]);
    mList.erase(mList.begin() + index);
    if (selected == index)
        SetListIndex(-1);
    else if (selected > index)
        SetListIndex(selected - 1);
}

void FlatUIDropDownControl::RemoveItem(const std::shared_ptr<FlatUIControl>& row) {
    const auto it = std::find(mList.begin(), mList.end(), row);
    if (it == mList.end())
        return;
    const int index = static_cast<int>(it - mList.begin());
    if (!Popup()) {
        RemoveRow(index);
        return;
    }
    DeletePopup();
    RemoveRow(index);
    MakePopup();
}

void FlatUIDropDownControl::Clear() {
    SetListIndex(-1);
    mList.clear();
}

void FlatUIDropDownControl::DeleteAllRows() {
    for (const auto& row : mList)
        RemoveItemEventHandlers(*row);
    mList.clear();
}

void FlatUIDropDownControl::SetSelection(const std::shared_ptr<FlatUIControl>& row) {
    const auto it = std::find(mList.begin(), mList.end(), row);
    if (it == mList.end())
        return;
    SetListIndex(static_cast<int>(it - mList.begin()));
    mChange.Raise(*this, row);
}

void FlatUIDropDownControl::SetSelection(int index) {
    if (index < 0 || index >= Count() || index == ListIndex())
        return;
    SetListIndex(index);
    mChange.Raise(*this, mList[static_cast<std::size_t>(index)]);
}

// --- The closed control -----------------------------------------------------------------------

void FlatUIDropDownControl::Event_Open() {
    SetMouseCursor(platform::MouseCursor::StandardPointer);
    mScrollbar = std::make_shared<FlatUIScrollbar>();
    mScrollbar->Reposition({Width() - 16, 0, kScrollbarWidth, mMaxHeight});
    mScrollbar->SetVisible(false);
    mScrollbar->ValueChanged().Add([this](FlatUIScrollbar&, int value) { ScrollValueChanged(value); });
}

void FlatUIDropDownControl::Event_FocusLost() {
    if (mInitialized || !Popup())
        return;
    mInitialized = true;
    Popup()->SetHasFocus(true);
}

void FlatUIDropDownControl::Event_Hidden() {
    SetHasFocus(false);
}

bool FlatUIDropDownControl::Event_MouseDown(const MouseEvent&) {
    if (Popup()) {
        SetHasFocus(false);
        return true;
    }
    SetHasFocus(true);
    MakePopup();
    return true;
}

int FlatUIDropDownControl::OpenRowCount() const {
    return static_cast<int>(mPopupRows.size());
}

void FlatUIDropDownControl::PickHighlighted() {
    AcceptInput();
}

void FlatUIDropDownControl::Highlight(int index) {
    if (!Popup() || index < 0 || index >= static_cast<int>(mPopupRows.size()))
        return;
    if (MouseOverIndex() >= 0 && MouseOverIndex() < static_cast<int>(mPopupRows.size()))
        RowMouseExit(*mPopupRows[static_cast<std::size_t>(MouseOverIndex())]);
    RowMouseEnter(*mPopupRows[static_cast<std::size_t>(index)]);
    if (!mScrollbar || !mScrollbar->Visible() || !mItemContainer)
        return;
    // Each row lies at its index times its height, as the popup places them.
    const auto& row = mPopupRows[static_cast<std::size_t>(index)];
    const int top = index * row->Height();
    const int bottom = top + row->Height();
    if (top < mScrollValue)
        mScrollbar->SetValue(top);
    else if (bottom > mScrollValue + mItemContainer->Height())
        mScrollbar->SetValue(bottom - mItemContainer->Height());
}

void FlatUIDropDownControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mPaint.Raise(*this, g))
        return;
    DrawBevelBox(g, BevelState::Normal);
    const int selected = ListIndex();
    if (selected != -1 || !CueText().empty()) {
        g.SetForeColor(selected != -1 ? 0x000000 : kCueTextColor);
        g.SetTextFont(GlobalDefs::PickFont(TextFont(), ""));
        g.SetTextSize(TextSize());
        const std::string text =
            selected != -1 ? mList[static_cast<std::size_t>(selected)]->ToString() : CueText();
        g.DrawString(text, kTextLeft, (Height() - g.TextHeight()) / 2 + g.TextAscent());
    }
    if (!mIcon)
        mIcon = FlatUIPopupMenu::MakeArrowIcon();
    if (mIcon)
        g.DrawPicture(*mIcon, Width() - 13, Height() / 2 - 2, -1, -1, 0, 0, -1, -1);
}

// --- The popup --------------------------------------------------------------------------------

void FlatUIDropDownControl::MakePopup() {
    if (mList.empty() || !mScrollbar)
        return;
    DeletePopup();
    const int w = Width();
    const int h = Height();
    const int absoluteTop = AbsoluteTop();
    const auto self = std::static_pointer_cast<FlatUIDropDownControl>(shared_from_this());

    auto popup = std::make_shared<PopupPanel>(self);
    popup->Reposition({AbsoluteLeft() + 2, absoluteTop - 2, w - 4, -1});
    popup->SetConstrainChildren(true);
    SetPopup(popup);
    CreateItemContainer();

    int total = 0;
    for (const auto& row : mList) {
        mPopupRows.push_back(row);
        row->SetLeft(2);
        row->SetMouseCursor(platform::MouseCursor::StandardPointer);
        AddItemEventHandlers(*row);
        mItemContainer->AddChild(row);
        total += row->Height();
    }
    mItemContainer->SetHeight(total);
    if (mMaxHeight < total) {
        mItemContainer->Reposition({0, 2, w - mScrollbar->Width() - 5, mMaxHeight});
        mScrollbar->SetPageSize(mItemContainer->Height());
        mScrollbar->SetMaximum(total - mItemContainer->Height());
        mScrollbar->SetVisible(true);
    } else {
        mScrollbar->SetVisible(false);
        mItemContainer->SetWidth(w - 4);
    }
    popup->SetHeight(mItemContainer->Height() + 4);
    popup->AddChild(mItemContainer);
    popup->AddChild(mScrollbar);
    if (mFooter) {
        mFooter->SetTop(popup->Height());
        mFooter->SetWidth(popup->Width());
        popup->SetHeight(popup->Height() + mFooter->Height());
        popup->AddChild(mFooter);
    }
    UpdateItemPositions();

    // No room below in the host: the popup goes up to end 2 points below the control's bottom,
    // with the last row (the one nearest the control) highlighted.
    if (OpensUpward(*popup)) {
        popup->SetTop(absoluteTop + h - popup->Height() + 2);
        RowMouseEnter(*mPopupRows.back());
    } else {
        RowMouseEnter(*mPopupRows.front());
    }
    RecursiveParent()->AddChild(popup);
    mInitialized = false;
    mPopupInitTimer->SetMode(platform::Timer::Mode::Single);
}

bool FlatUIDropDownControl::OpensUpward(const FlatUIObject& popup) const {
    const auto host = ParentHostCanvas();
    return host && host->Host().Bounds().Height < popup.Top() + popup.Height();
}

void FlatUIDropDownControl::CreateItemContainer() {
    if (mItemContainer) {
        mItemContainer->ClearChildren();
        mItemContainer->Close();
    }
    mItemContainer =
        std::make_shared<RowContainer>(std::static_pointer_cast<FlatUIDropDownControl>(shared_from_this()));
    mItemContainer->Reposition({0, 0, Width() - 4, mMaxHeight});
    mItemContainer->SetConstrainChildren(true);
}

void FlatUIDropDownControl::UpdateItemPositions() {
    if (!mItemContainer)
        return;
    // Each row's top is its index times its own height: rows of different heights overlap or
    // leave gaps, as the list has always placed them.
    for (int i = 0; i < Count(); ++i) {
        const auto& row = mList[static_cast<std::size_t>(i)];
        row->SetTop(i * row->Height() - mScrollValue);
        row->SetWidth(mItemContainer->Width());
    }
}

void FlatUIDropDownControl::DeletePopup() {
    for (const auto& row : mList)
        RemoveItemEventHandlers(*row);
    if (mItemContainer) {
        const auto container = std::exchange(mItemContainer, nullptr);
        container->ClearChildren();
        container->Close();
    }
    if (Popup()) {
        const auto popup = Popup();
        SetPopup(nullptr);
        popup->ClearChildren();
        popup->Close();
        mPopupRows.clear();
        SetMouseOverIndex(-1);
    }
    mPopupInitTimer->SetMode(platform::Timer::Mode::Off);
}

void FlatUIDropDownControl::HandlePopupInit() {
    if (!Popup())
        return;
    mInitialized = true;
    Popup()->SetHasFocus(true);
}

void FlatUIDropDownControl::PopupPaint(FlatUIObject& popup, IGraphicsContext& g) {
    popup.DrawBevelBox(g, BevelState::Normal);
}

bool FlatUIDropDownControl::HandleMouseWheel(const WheelEvent& e) {
    if (mScrollbar && mScrollbar->Visible())
        mScrollbar->SetValue(mScrollbar->Value() + e.DeltaY * kWheelStep);
    return true;
}

void FlatUIDropDownControl::ScrollValueChanged(int value) {
    mScrollValue = value;
    UpdateItemPositions();
    if (mItemContainer)
        mItemContainer->Invalidate();
}

// --- Rows of the open popup -------------------------------------------------------------------

void FlatUIDropDownControl::AddItemEventHandlers(const FlatUIControl& row) {
    if (!HasItemEventHandlers(row))
        mHandledRows.push_back(&row);
}

void FlatUIDropDownControl::RemoveItemEventHandlers(const FlatUIControl& row) {
    std::erase(mHandledRows, &row);
}

bool FlatUIDropDownControl::HasItemEventHandlers(const FlatUIControl& row) const {
    return std::find(mHandledRows.begin(), mHandledRows.end(), &row) != mHandledRows.end();
}

int FlatUIDropDownControl::PopupRowIndex(const FlatUIControl& row) const {
    const auto it = std::find_if(mPopupRows.begin(), mPopupRows.end(),
                                 [&](const auto& candidate) { return candidate.get() == &row; });
    return it == mPopupRows.end() ? -1 : static_cast<int>(it - mPopupRows.begin());
}

void FlatUIDropDownControl::RowMouseEnter(FlatUIControl& row) {
    SetMouseOverIndex(PopupRowIndex(row));
    row.SetIsMouseOver(true);
    if (Popup())
        Popup()->Invalidate();
}

void FlatUIDropDownControl::RowMouseExit(FlatUIControl& row) {
    if (PopupRowIndex(row) == MouseOverIndex())
        SetMouseOverIndex(-1);
    row.SetIsMouseOver(false);
    row.Invalidate();
}

bool FlatUIDropDownControl::RowMouseDown(FlatUIControl& row) {
    // The pressed row is the one chosen, wherever the highlight was last put.
    if (const int index = PopupRowIndex(row); index != -1)
        SetMouseOverIndex(index);
    AcceptInput();
    return true;
}

void FlatUIDropDownControl::AcceptInput() {
    if (mFooter && mFooter->IsMouseOver()) {
        // The popup stays open for the footer and takes the focus back, so that a later press
        // elsewhere still closes it.
        if (Popup())
            Popup()->SetHasFocus(true);
        return;
    }
    if (mScrollbar)
        mScrollbar->SetVisible(false);
    if (MouseOverIndex() != -1) {
        SetListIndex(MouseOverIndex());
        const auto row = mList[static_cast<std::size_t>(ListIndex())];
        mChange.Raise(*this, row);
    }
    Invalidate();
    DeletePopup();
}

void FlatUIDropDownControl::OnPopupFocusedLost() {
    // The highlight only shows where the pointer is or where the popup opened: losing the focus
    // to a press elsewhere chooses nothing.
    if (!mFooter || !mFooter->IsMouseOver())
        SetMouseOverIndex(-1);
    AcceptInput();
}
