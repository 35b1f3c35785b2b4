#include "canvas/controls/CanvasTextControl.h"

#include "canvas/design/OrvixCanvas.h"
#include "canvas/design/TextTool.h"
#include "core/types/FException.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/PlacedText.h"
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

CanvasTextControl::CanvasTextControl(std::shared_ptr<CanvasText> textItem)
    : mHandledTextBox(std::move(textItem)) {
    ResyncPosition();
}

std::shared_ptr<OrvixCanvas> CanvasTextControl::ItemCanvas() const {
    return mHandledTextBox ? std::dynamic_pointer_cast<OrvixCanvas>(Parent()) : nullptr;
}

TextTool* CanvasTextControl::Tool() const {
    const auto canvas = ItemCanvas();
    if (!canvas)
        return nullptr;
    auto& tool = canvas->Texting();
    if (tool.EditedText() != mHandledTextBox)
        tool.Edit(mHandledTextBox);
    return &tool;
}

void CanvasTextControl::ResyncPosition() {
    if (!mHandledTextBox)
        return;
    const auto canvas = ItemCanvas();
    // Where the canvas places the text.
    const auto placed =
        canvas ? canvas->Items().Placing(std::static_pointer_cast<ICanvasItem>(mHandledTextBox)) : nullptr;
    const auto* text = dynamic_cast<const PlacedText*>(placed.get());
    if (!text)
        return;
    ResetPosition(platform::TruncateToInt32(text->Left()), platform::TruncateToInt32(text->Top()),
                  platform::TruncateToInt32(text->Width()), platform::TruncateToInt32(text->Height()));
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
        HangDropDown(panel, [](CanvasSelectionControl& control) {
            static_cast<CanvasTextControl&>(control).SetDropDown(nullptr);
        });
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
    if (const auto tool = Tool(); tool && tool->SetText(text))
        ResyncPosition();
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
    const auto tool = Tool();
    if (!tool)
        return;
    if (mDropDown)
        mDropDown->Invalidate();
    tool->SetFont(fontName);
    if (const auto button = mFontButton.lock())
        button->SetText(fontName);
    if (Menu())
        Menu()->ArrangeChildren();
    SetDropDown(nullptr);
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
    if (const auto canvas = ItemCanvas(); canvas && canvas->Page())
        item->SetValue(mHandledTextBox->TextSizeInPoints(*canvas->Page()));
    item->ValueChanged().Add(Command(&CanvasTextControl::TextSizeChanged));
}

void CanvasTextControl::TextSizeChanged(FontSizeMenuItem&, double points) {
    if (const auto tool = Tool())
        tool->SetTextSize(points);
}

// --- Style, rotation, deletion ---------------------------------------------------------------

void CanvasTextControl::Bold(MiniMenuButton&) {
    if (const auto tool = Tool()) {
        tool->ToggleBold();
        Invalidate();
    }
}

void CanvasTextControl::Italic(MiniMenuButton&) {
    if (const auto tool = Tool()) {
        tool->ToggleItalic();
        Invalidate();
    }
}

void CanvasTextControl::ColorPicked(MiniMenuColorButton&, platform::Colour color) {
    if (const auto tool = Tool()) {
        tool->SetTextColour(color);
        Invalidate();
    }
}

void CanvasTextControl::Rotate(MiniMenuButton&) {
    const auto tool = Tool();
    if (!tool || !ItemCanvas()->Page())
        return;
    tool->Rotate();
    ResyncPosition();
}

void CanvasTextControl::Delete(MiniMenuButton&) {
    if (const auto tool = Tool()) {
        tool->Delete();
        mHandledTextBox = nullptr;
    }
}

// --- Resizing and moving ---------------------------------------------------------------------

void CanvasTextControl::Event_CornerMouseDown() {
    if (const auto tool = Tool())
        tool->BeginResize();
}

void CanvasTextControl::Event_SideMouseDown() {
    if (const auto tool = Tool())
        tool->BeginMove();
}

void CanvasTextControl::Event_CornerDragged(int left, int top, int width, int height) {
    if (const auto tool = Tool()) {
        tool->ResizeTo({left, top, width, height});
        ResyncPosition();
    }
}

void CanvasTextControl::Event_SideDragged(const std::string&, const Math::Vector2D& delta) {
    if (const auto tool = Tool())
        tool->MoveBy(delta);
}

void RegisterCanvasTextControl() {
    CanvasItemControls::SetMaker(
        GlobalDefs::EnumCanvasItemType::Text,
        [](const std::shared_ptr<ICanvasItem>& item) -> std::shared_ptr<ICanvasItemControl> {
            auto text = std::dynamic_pointer_cast<CanvasText>(item);
            return text ? std::make_shared<CanvasTextControl>(std::move(text)) : nullptr;
        });
}
