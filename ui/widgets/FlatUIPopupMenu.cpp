#include "ui/widgets/FlatUIPopupMenu.h"

#include "core/types/FontChoice.h"
#include "core/types/InterfaceColors.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/SurfaceHost.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

// The open panel and its rows: their drawing, and the rows' pointer handling, are the menu's.
class FlatUIPopupMenu::Part : public FlatUIObject {
public:
    enum class Kind { Panel, Row };
    Part(std::weak_ptr<FlatUIPopupMenu> menu, Kind kind) : mMenu(std::move(menu)), mKind(kind) {
        // The open panel takes the keys before the window or wizard it opened over, and Escape
        // closes it alone.
        SetClosesOnEscape(kind == Kind::Panel);
        SetKeyboardScope(kind == Kind::Panel);
    }

    void Dismiss() override {
        if (const auto menu = mMenu.lock())
            menu->OnFocusLost();
        else
            Close();
    }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override {
        if (const auto menu = mMenu.lock())
            mKind == Kind::Panel ? menu->PopupPaint(*this, g) : menu->RowPaint(*this, g);
    }
    void Event_MouseEnter(const MouseEvent&) override {
        if (const auto menu = RowMenu())
            menu->RowMouseEnter(*this);
    }
    void Event_MouseExit() override {
        if (const auto menu = RowMenu())
            menu->RowMouseExit(*this);
    }
    bool Event_MouseDown(const MouseEvent&) override {
        // Picking closes the panel, and so this row, while it handles the press.
        const auto keepAlive = shared_from_this();
        const auto menu = RowMenu();
        return menu && menu->RowMouseDown(*this);
    }
    bool Event_KeyDown(const KeyEvent& e) override {
        const auto keepAlive = shared_from_this();
        const auto menu = mKind == Kind::Panel ? mMenu.lock() : nullptr;
        return menu && menu->OpenListKeyDown(e);
    }

private:
    std::shared_ptr<FlatUIPopupMenu> RowMenu() const { return mKind == Kind::Row ? mMenu.lock() : nullptr; }

    std::weak_ptr<FlatUIPopupMenu> mMenu;
    Kind mKind;
};

FlatUIPopupMenu::~FlatUIPopupMenu() {
    DeletePopup();
}

void FlatUIPopupMenu::AddRow(const std::string& text) {
    mList.push_back(text);
}

void FlatUIPopupMenu::AddRows(const std::vector<std::string>& texts) {
    for (const auto& text : texts)
        AddRow(text);
}

void FlatUIPopupMenu::InsertRow(int index, const std::string& text) {
    if (index < 0 || index > static_cast<int>(mList.size()))
        return;
    mList.insert(mList.begin() + index, text);
}

void FlatUIPopupMenu::RemoveRow(int index) {
    if (index < 0 || index >= static_cast<int>(mList.size()))
        return;
    mList.erase(mList.begin() + index);
}

void FlatUIPopupMenu::DeleteAllRows() {
    mList.clear();
}

std::string FlatUIPopupMenu::Text() {
    const int index = ListIndex();
    return index < 0 ? std::string() : mList[static_cast<std::size_t>(index)];
}

void FlatUIPopupMenu::Event_Open() {
    SetMouseCursor(platform::MouseCursor::StandardPointer);
}

void FlatUIPopupMenu::Event_Close() {
    DeletePopup();
}

void FlatUIPopupMenu::Event_FocusLost() {
    OnFocusLost();
}

void FlatUIPopupMenu::Event_Hidden() {
    // A panel opened without the focus has no focus to lose: it is closed directly.
    SetHasFocus(false);
    DeletePopup();
}

bool FlatUIPopupMenu::Event_MouseDown(const MouseEvent&) {
    if (!Popup()) {
        SetHasFocus(true);
        MakePopup();
    } else {
        SetHasFocus(false);
        OnFocusLost();
    }
    return true;
}

int FlatUIPopupMenu::OpenRowCount() const {
    return static_cast<int>(mPopupRows.size());
}

// A pick leaves the focus on the box: Tab goes on from it.
void FlatUIPopupMenu::PickHighlighted() {
    Choose(MouseOverIndex());
}

void FlatUIPopupMenu::Highlight(int index) {
    if (!Popup() || index < 0 || index >= static_cast<int>(mPopupRows.size()))
        return;
    SetMouseOverIndex(index);
    Popup()->Invalidate();
}

void FlatUIPopupMenu::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mPaint.Raise(*this, g))
        return;
    DrawBevelBox(g, BevelState::Normal);

    const std::string text = ListIndex() != -1 ? Text() : CueText();
    if (!text.empty()) {
        g.SetForeColor(ListIndex() != -1 ? 0x000000 : kCueTextColor);
        g.SetTextFont(GlobalDefs::PickFont(TextFont(), ""));
        g.SetTextSize(TextSize());
        g.DrawString(text, kTextLeft, (Height() - g.TextHeight()) / 2 + g.TextAscent());
    }

    if (!mIcon)
        mIcon = MakeArrowIcon();
    if (mIcon)
        g.DrawPicture(*mIcon, Width() - 13, Height() / 2 - 2, -1, -1, 0, 0, -1, -1);
}

std::shared_ptr<platform::Picture> FlatUIPopupMenu::MakeArrowIcon() {
    constexpr int kWidth = 7;
    constexpr int kHeight = 4;
    const auto arrow = AssetLibrary::DownArrow();
    const auto arrowMask = arrow ? arrow->CopyMask() : nullptr;
    if (!arrowMask)
        return nullptr;
    auto icon = platform::Picture::Create(kWidth, kHeight, 32);
    const auto g = icon->Graphics();
    g->SetForeColor(0x000000);
    g->FillRect(0, 0, kWidth, kHeight);
    const auto mask = platform::Picture::Create(kWidth, kHeight, 32);
    mask->Graphics()->DrawPicture(*arrowMask, 0, 0, kWidth, kHeight, 0, 0, arrowMask->Width(),
                                  arrowMask->Height());
    icon->ApplyMask(*mask);
    return icon;
}

void FlatUIPopupMenu::MakePopup() {
    if (mList.empty())
        return;
    DeletePopup();
    const auto layout = PopupLayout();
    const int rowHeight = Height();
    const auto self = std::static_pointer_cast<FlatUIPopupMenu>(shared_from_this());
    auto panel = std::make_shared<Part>(self, Part::Kind::Panel);
    panel->SetLeft(AbsoluteLeft() + layout.inset);
    panel->SetWidth(Width() - 2 * layout.inset);
    panel->SetTop(layout.belowBox ? AbsoluteTop() + Height() : AbsoluteTop() - layout.border);
    panel->SetOuterShadow(layout.outerShadow);
    for (const auto& entry : mList) {
        auto row = std::make_shared<Part>(self, Part::Kind::Row);
        mPopupRows.push_back(row);
        row->Reposition(
            {layout.border, panel->Height() + layout.border, panel->Width() - 2 * layout.border, rowHeight});
        row->SetMouseCursor(platform::MouseCursor::StandardPointer);
        panel->SetHeight(panel->Height() + rowHeight);
        auto label = std::make_shared<FlatUILabel>(entry, TextSize(), TextFont());
        mPopupText.push_back(label);
        label->SetLeft(layout.rowTextLeft);
        label->SetTop((row->Height() - label->Height()) / 2);
        row->AddChild(label);
        panel->AddChild(row);
    }
    panel->SetHeight(static_cast<int>(mList.size()) * rowHeight + 2 * layout.border);
    SetPopup(panel);
    const bool upward = OpensUpward(panel->Top(), panel->Height());
    if (upward) {
        const int top = layout.belowBox ? AbsoluteTop() - panel->Height()
                                        : AbsoluteTop() + rowHeight - panel->Height() + layout.border;
        // A panel taller than the room above the box would start above the canvas, out of reach.
        panel->SetTop(layout.keepInHost ? std::max(0, top) : top);
    }
    // Over the box, the row under the pointer starts highlighted.
    if (!layout.belowBox)
        RowMouseEnter(upward ? *mPopupRows.back() : *mPopupRows.front());
    if (layout.belowBox)
        Invalidate();
    RecursiveParent()->AddChild(panel);
}

bool FlatUIPopupMenu::OpensUpward(int panelTop, int panelHeight) const {
    const auto host = ParentHostCanvas();
    return host && host->Host().Bounds().Height < panelTop + panelHeight;
}

void FlatUIPopupMenu::DeletePopup() {
    if (!Popup())
        return;
    const auto panel = Popup();
    SetPopup(nullptr);
    mPopupRows.clear();
    mPopupText.clear();
    SetMouseOverIndex(-1);
    panel->Close();
}

void FlatUIPopupMenu::OnFocusLost() {
    // The highlighted row is only where the pointer happens to be: closing picks nothing.
    Invalidate();
    DeletePopup();
}

int FlatUIPopupMenu::RowIndex(const FlatUIObject& row) const {
    const auto it = std::find_if(mPopupRows.begin(), mPopupRows.end(),
                                 [&](const auto& candidate) { return candidate.get() == &row; });
    return it == mPopupRows.end() ? -1 : static_cast<int>(it - mPopupRows.begin());
}

void FlatUIPopupMenu::PopupPaint(FlatUIObject& panel, IGraphicsContext& g) {
    panel.DrawBevelBox(g, BevelState::Normal);
}

void FlatUIPopupMenu::RowPaint(FlatUIObject& row, IGraphicsContext& g) {
    const int index = RowIndex(row);
    g.SetForeColor(index == MouseOverIndex() ? GlobalDefs::HoverHighlightColor().value : kRowColor);
    g.FillRect(0, 0, row.Width(), row.Height());
    if (index != -1 && index == ListIndex())
        if (const auto tick = AssetLibrary::MiniCheckIcon())
            g.DrawPicture(*tick, 0, Height() / 2 - tick->Height() / 2, -1, -1, 0, 0, -1, -1);
}

void FlatUIPopupMenu::RowMouseEnter(FlatUIObject& row) {
    SetMouseOverIndex(RowIndex(row));
    if (Popup())
        Popup()->Invalidate();
}

void FlatUIPopupMenu::RowMouseExit(FlatUIObject& row) {
    if (RowIndex(row) == MouseOverIndex()) {
        SetMouseOverIndex(-1);
        row.Invalidate();
    }
}

bool FlatUIPopupMenu::RowMouseDown(FlatUIObject& row) {
    const int index = RowIndex(row);
    SetHasFocus(false);
    Choose(index);
    return true;
}

void FlatUIPopupMenu::Choose(int index) {
    OnFocusLost();
    if (index < 0 || index >= static_cast<int>(mList.size()))
        return;
    SetListIndex(index);
    Invalidate();
    mChange.Raise(*this, mList[static_cast<std::size_t>(index)]);
}
