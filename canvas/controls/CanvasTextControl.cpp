#include "canvas/controls/CanvasTextControl.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/types/FException.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/project/History.h"
#include "platform/Numbers.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/FontSubMenu.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuPanel.h"
#include "ui/minimenu/TextEntryPanel.h"

#include <algorithm>
#include <cmath>

namespace {

// A quarter turn, and the full turn at which the rotation starts again, in the radians stored
// items were turned with.
constexpr double kQuarterTurn = 1.570796326795;
constexpr double kFullTurn = 6.28318530718;

} // namespace

CanvasTextControl::CanvasTextControl(std::shared_ptr<CanvasText> textItem)
    : mHandledTextBox(std::move(textItem)) {
    ResyncPosition();
}

std::shared_ptr<OrvixCanvas> CanvasTextControl::ItemCanvas() const {
    return mHandledTextBox ? std::dynamic_pointer_cast<OrvixCanvas>(mHandledTextBox->GetParentCanvas())
                           : nullptr;
}

std::string CanvasTextControl::Described(const char* suffix) const {
    return mHandledTextBox->Id().GuidString() + suffix;
}

void CanvasTextControl::ResyncPosition() {
    if (!mHandledTextBox)
        return;
    const auto& item = *mHandledTextBox;
    ResetPosition(platform::TruncateToInt32(item.Left), platform::TruncateToInt32(item.Top),
                  platform::TruncateToInt32(item.Width), platform::TruncateToInt32(item.Height));
}

// --- The menu --------------------------------------------------------------------------------

void CanvasTextControl::AddMenuItems() {
    const auto& menu = Menu();
    if (!menu || !mHandledTextBox)
        return;
    menu->AddTextButton("", Command(&CanvasTextControl::SelectFont), "");
    mFontButton = std::dynamic_pointer_cast<MiniMenuButton>(menu->Children().front());
    menu->AddImageButton(AssetLibrary::RotateIcon(), Command(&CanvasTextControl::Rotate), "", true);
    menu->AddImageButton(AssetLibrary::LayersIcon(), Command(&CanvasTextControl::BringToFront), "", true);
    menu->AddImageButton(AssetLibrary::Center2Icon(), Command(&CanvasTextControl::Alignment), kAlignToolTip,
                         true);
    menu->AddImageButton(AssetLibrary::TextBold(), Command(&CanvasTextControl::Bold), "", true);
    menu->AddImageButton(AssetLibrary::TextItalic(), Command(&CanvasTextControl::Italic), "", true);
    menu->AddImageButton(AssetLibrary::TextSizeIcon(), Command(&CanvasTextControl::TextSize), "", true);
    menu->AddColorButton(mHandledTextBox->TextColor().value, Command(&CanvasTextControl::ColorPicked), "");
    menu->AddImageButton(AssetLibrary::EditImageIcon(), Command(&CanvasTextControl::Edit), "", true);
    menu->AddCloseButton(Command(&CanvasTextControl::Delete), "");
}

void CanvasTextControl::RefreshButtons() {
    const auto& menu = Menu();
    if (!menu || menu->Children().empty() || !mHandledTextBox)
        return;
    if (const auto button = std::dynamic_pointer_cast<MiniMenuButton>(menu->Children().front())) {
        const auto& font = mHandledTextBox->TextFont();
        button->SetText(font.empty() ? kDefaultFont : font);
    }
    menu->ArrangeChildren();
}

void CanvasTextControl::SetDropDown(const std::shared_ptr<SubMenuPanel>& panel) {
    const auto& menu = Menu();
    if (panel && !menu)
        throw FException("CanvasTextControl: a drop-down needs the control's Menu");
    if (const auto open = std::exchange(mDropDown, nullptr); open && menu) {
        const auto& children = menu->Children();
        if (std::find(children.begin(), children.end(), open) != children.end())
            menu->RemoveChild(open);
    }
    mDropDown = panel;
    if (panel)
        menu->AddChild(panel);
}

void CanvasTextControl::PositionDropDown() {
    const auto canvas = ItemCanvas();
    const auto& menu = Menu();
    if (!mDropDown || !canvas || !menu)
        return;
    int left = platform::TruncateToInt32(menu->Width() / 2.0 - mDropDown->Width() / 2.0);
    const int minLeft = canvas->AbsoluteLeft() - menu->AbsoluteLeft();
    const int maxLeft = minLeft + canvas->FlatUIObject::Width() - mDropDown->Width();
    if (left > maxLeft)
        left = maxLeft;
    if (left < minLeft)
        left = minLeft;
    mDropDown->SetLeft(left);
}

// --- Text entry, font and size ---------------------------------------------------------------

void CanvasTextControl::Edit(MiniMenuButton&) {
    if (!mHandledTextBox || !Menu())
        return;
    if (mDropDown && mDropDown->IdString() == kEditTextTag) {
        SetDropDown(nullptr);
        return;
    }
    auto panel = std::make_shared<TextEntryPanel>(false);
    panel->SetIdString(kEditTextTag);
    panel->SetTop(Menu()->Height() + 3);
    panel->SetWidth(500);
    panel->SetHeight(90);
    SetDropDown(panel);
    if (const auto& field = panel->TextField())
        field->SetText(mHandledTextBox->Text());
    // Attached after the field was filled, so filling it is not reported as typing.
    const std::weak_ptr<CanvasTextControl> weak =
        std::static_pointer_cast<CanvasTextControl>(shared_from_this());
    const std::weak_ptr<TextEntryPanel> weakPanel = panel;
    panel->TextChanged().Add([weak, weakPanel](const std::string& text) {
        const auto self = weak.lock();
        const auto entry = weakPanel.lock();
        if (self && entry)
            self->TextChanged(*entry, text);
    });
    PositionDropDown();
}

void CanvasTextControl::TextChanged(TextEntryPanel&, const std::string& text) {
    const auto canvas = ItemCanvas();
    if (!canvas || text == mHandledTextBox->Text())
        return;
    History::Record(Described("-TextChange"));
    mHandledTextBox->SetText(text);
    ResyncPosition();
    canvas->Invalidate();
}

void CanvasTextControl::SelectFont(MiniMenuButton& button) {
    const auto& menu = Menu();
    if (!mHandledTextBox || !menu)
        return;
    if (mDropDown && mDropDown->IdString() == kFontTag) {
        SetDropDown(nullptr);
        return;
    }
    auto list = std::make_shared<FontSubMenu>(false);
    const std::weak_ptr<CanvasTextControl> weak =
        std::static_pointer_cast<CanvasTextControl>(shared_from_this());
    const std::weak_ptr<FontSubMenu> weakList = list;
    list->FontPicked().Add([weak, weakList](const std::string& fontName) {
        const auto self = weak.lock();
        const auto picked = weakList.lock();
        if (self && picked)
            self->FontSelected(*picked, fontName);
    });
    list->SetIdString(kFontTag);
    const int top = menu->Height() + 3;
    list->SetTop(top);
    list->SetWidth(240);
    list->SetLeft(platform::TruncateToInt32(
        std::max(0.0, std::min<double>(menu->Width() - menu->Spacing() - menu->Height() - 160,
                                       button.Left() + button.Width() / 2.0 - 80))));
    SetDropDown(list);
    // Without 300 pixels below the menu the list opens above it; its height is known once it has
    // filled itself on opening.
    const auto root = RecursiveParent();
    if (root && root->Height() < menu->AbsoluteTop() + top + FontSubMenu::kVisibleHeight)
        list->SetTop(-list->Height() - 3);
}

void CanvasTextControl::FontSelected(FontSubMenu&, const std::string& fontName) {
    const auto canvas = ItemCanvas();
    if (!canvas)
        return;
    History::Record("");
    if (mDropDown)
        mDropDown->Invalidate();
    mHandledTextBox->SetTextFont(fontName);
    if (const auto button = mFontButton.lock())
        button->SetText(fontName);
    if (Menu())
        Menu()->ArrangeChildren();
    SetDropDown(nullptr);
    canvas->Refresh();
    ResyncPosition();
}

void CanvasTextControl::TextSize(MiniMenuButton& button) {
    const auto& menu = Menu();
    if (!mHandledTextBox || !menu)
        return;
    if (mDropDown && mDropDown->IdString() == kSizeTag) {
        SetDropDown(nullptr);
        return;
    }
    auto panel = std::make_shared<SubMenuPanel>(false);
    panel->SetIdString(kSizeTag);
    panel->SetTop(button.Bottom() + 3);
    panel->SetWidth(160);
    panel->SetLeft(platform::TruncateToInt32(
        std::max(0.0, std::min<double>(menu->Width() - 160, button.Left() + button.Width() / 2.0 - 80))));
    SetDropDown(panel);
    auto item = std::make_shared<FontSizeMenuItem>();
    item->SetWidth(panel->Width());
    panel->AddChild(item);
    item->SetValue(mHandledTextBox->TextSizeInPoints());
    item->ValueChanged().Add(Command(&CanvasTextControl::TextSizeChanged));
}

void CanvasTextControl::TextSizeChanged(FontSizeMenuItem&, double points) {
    const auto canvas = ItemCanvas();
    if (!canvas)
        return;
    mHandledTextBox->SetTextSizeInPoints(platform::TruncateToInt32(points));
    mHandledTextBox->Cache = nullptr;
    mHandledTextBox->Invalidate();
    canvas->Invalidate();
}

// --- Style, rotation, deletion ---------------------------------------------------------------

void CanvasTextControl::Bold(MiniMenuButton&) {
    if (!ItemCanvas())
        return;
    History::Record("");
    mHandledTextBox->SetBold(!mHandledTextBox->Bold());
    Invalidate();
}

void CanvasTextControl::Italic(MiniMenuButton&) {
    if (!ItemCanvas())
        return;
    History::Record("");
    mHandledTextBox->SetItalic(!mHandledTextBox->Italic());
    Invalidate();
}

void CanvasTextControl::ColorPicked(MiniMenuColorButton&, platform::Colour color) {
    if (!ItemCanvas())
        return;
    History::Record("");
    mHandledTextBox->SetTextColor(Color(color));
    Invalidate();
}

void CanvasTextControl::Rotate(MiniMenuButton&) {
    const auto canvas = ItemCanvas();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    auto& item = *mHandledTextBox;
    History::Record("");
    double rotation = item.Rotation() - kQuarterTurn;
    if (rotation <= -kFullTurn)
        rotation = 0;
    item.SetRotation(rotation);
    // Turned on its side after one or three quarter turns: the box's length runs along the page's
    // height, and it is kept on the page along that axis.
    const bool onItsSide = platform::TruncateToInt32(rotation) % 3 != 0;
    if (onItsSide) {
        const int pageHeight = page->GetHeight();
        double length = pageHeight != 0 ? item.WidthPercent * page->GetWidth() / pageHeight : 0;
        if (length > 1) {
            item.WidthPercent = item.WidthPercent / length;
            length = 1;
        }
        const double half = length / 2;
        if (item.Y - half < 0)
            item.Y = half;
        else if (item.Y + half > 1)
            item.Y = 1 - half;
    } else {
        if (item.WidthPercent > 1)
            item.WidthPercent = 1;
        const double half = item.WidthPercent / 2;
        if (item.X - half < 0)
            item.X = half;
        else if (item.X + half > 1)
            item.X = 1 - half;
    }
    canvas->Refresh();
    ResyncPosition();
}

void CanvasTextControl::Delete(MiniMenuButton&) {
    const auto canvas = ItemCanvas();
    if (!canvas)
        return;
    History::Record("");
    // Deselecting the item closes this control; the command holds it until it returns.
    canvas->DeleteChild(mHandledTextBox);
    mHandledTextBox = nullptr;
}

// --- Resizing and moving ---------------------------------------------------------------------

void CanvasTextControl::Event_CornerMouseDown() {
    if (mHandledTextBox)
        History::Record(Described(" Resized"));
}

void CanvasTextControl::Event_SideMouseDown() {
    if (mHandledTextBox)
        History::Record(Described(" Moved"));
}

void CanvasTextControl::Event_CornerDragged(int left, int top, int width, int height) {
    const auto canvas = ItemCanvas();
    if (!canvas)
        return;
    History::Record(Described(" Resized"));
    canvas->Aligning().DragChildTo(mHandledTextBox, left, top, width, height);
    ResyncPosition();
    canvas->Invalidate();
}

void CanvasTextControl::Event_SideDragged(const std::string&, const Math::Vector2D& delta) {
    const auto canvas = ItemCanvas();
    if (!canvas)
        return;
    const auto& item = *mHandledTextBox;
    History::Record(Described(" Moved"));
    // Held at the canvas's right and bottom edges; the canvas's drag limits the other sides.
    const double dx = std::min(delta.X, canvas->FlatUIObject::Width() - item.Left - item.Width);
    const double dy = std::min(delta.Y, canvas->FlatUIObject::Height() - item.Top - item.Height);
    canvas->Aligning().DragChildTo(mHandledTextBox, item.Left + dx, item.Top + dy, item.Width, item.Height);
}

void RegisterCanvasTextControl() {
    CanvasItemControls::SetMaker(
        GlobalDefs::EnumCanvasItemType::Text,
        [](const std::shared_ptr<ICanvasItem>& item) -> std::shared_ptr<ICanvasItemControl> {
            auto text = std::dynamic_pointer_cast<CanvasText>(item);
            return text ? std::make_shared<CanvasTextControl>(std::move(text)) : nullptr;
        });
}
