#include "looks/controls/BranderTextControl.h"

#include "core/math/Math.h"
#include "looks/canvas/LookHost.h"
#include "looks/drawing/LookDrawing.h"
#include "looks/drawing/LookGeometry.h"
#include "model/project/History.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Numbers.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/minimenu/FontSubMenu.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/TextEntryPanel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPanelGap = 3;
constexpr int kEditWidth = 500;
constexpr int kEditHeight = 90;
constexpr int kFontListWidth = 240;

} // namespace

BranderTextControl::BranderTextControl(const std::shared_ptr<BranderLook>& look,
                                       const std::shared_ptr<BranderText>& text)
    : BranderItemControl(look), mHandledText(text) {
    SetLockWHRatio(true);
    // The frame lies a few pixels round the words: a text is taken by its words as well.
    SetMovesByBody(true);
}

std::optional<BranderTextControl::HeldText> BranderTextControl::HoldText() {
    auto text = HandledText();
    if (!text) {
        Close();
        return std::nullopt;
    }
    auto held = Hold();
    if (!held)
        return std::nullopt;
    return HeldText{*held, std::move(text)};
}

std::string BranderTextControl::TextDescription(const char* suffix) const {
    const auto text = HandledText();
    return text ? text->Id().GuidString() + suffix : std::string();
}

void BranderTextControl::ResyncPosition() {
    const auto text = HandledText();
    if (!text || !text->TextArea())
        return;
    const auto& r = *text->TextArea();
    ResetPosition(r.Left, r.Top, r.Width, r.Height);
}

void BranderTextControl::AddMenuItems() {
    const auto& menu = Menu();
    const auto text = HandledText();
    menu->AddTextButton("", Command(&BranderTextControl::SelectFont), "");
    mFontButton = std::dynamic_pointer_cast<MiniMenuButton>(menu->Children().back());
    menu->AddImageButton(AssetLibrary::RotateIcon(), Command(&BranderTextControl::RotateText), "", true);
    menu->AddImageButton(AssetLibrary::TextBold(), Command(&BranderTextControl::Bold), "", true);
    menu->AddImageButton(AssetLibrary::TextItalic(), Command(&BranderTextControl::Italic), "", true);
    menu->AddColorButton(text ? text->TextColor().value : 0, Command(&BranderTextControl::ColorPicked), "");
    AddOpacitySlider(Command(&BranderTextControl::OpacityChanged),
                     Command(&BranderTextControl::OpacityToMax));
    menu->AddImageButton(AssetLibrary::ToolsIcon(), Command(&BranderTextControl::Edit), "", true);
    menu->AddCloseButton(Command(&BranderTextControl::Delete), "");
}

void BranderTextControl::RefreshButtons() {
    const auto text = HandledText();
    if (!text)
        return;
    if (mFontButton)
        mFontButton->SetText(text->Font().empty() ? kDefaultFont : text->Font());
    ShowOpacity(static_cast<int>(std::lround(text->Opacity * 100)));
    if (const auto& menu = Menu())
        menu->ArrangeChildren();
}

void BranderTextControl::Relayout(const HeldText& held) {
    // The look as it was: the text keeps its rectangle and its anchor until laid out again.
    const auto before = LookDrawing::LookAreas(*held.held.look, *held.held.canvas);
    LookDrawing::ElementChanged(*held.held.look, *held.held.canvas, before);
    ResyncPosition();
}

void BranderTextControl::StoreTextRect(const HeldText& held, const platform::Rect& rect) {
    const auto anchor = LookGeometry::FindAnchorForRect(*held.held.look, *held.held.canvas, rect);
    const double s = LookGeometry::ScaleFactor(*held.held.canvas);
    if (s <= 0)
        return;
    auto& text = *held.text;
    text.AnchorType = anchor.Type;
    text.Corner = anchor.Corner;
    text.XPercent = anchor.Offset.X / s;
    text.YPercent = anchor.Offset.Y / s;
}

void BranderTextControl::Event_CornerDragged(int left, int top, int width, int height) {
    const auto held = HoldText();
    if (!held || !held->text->TextArea())
        return;
    History::Record(TextDescription(" Resized"));
    const auto area = *held->text->TextArea();
    auto& canvas = *held->held.canvas;
    const auto before = LookDrawing::LookAreas(*held->held.look, canvas);
    const auto rect = ClampedBox(area, {left, top, width, height}, canvas.ShownOn().View().CanvasWidth(),
                                 canvas.ShownOn().View().CanvasHeight());
    StoreTextRect(*held, rect);
    const double s = LookGeometry::ScaleFactor(canvas);
    if (s > 0)
        held->text->SetLineHeightPercent((OnItsSide(held->text->Rotation()) ? rect.Width : rect.Height) / s);
    LookDrawing::ElementChanged(*held->held.look, canvas, before);
    ResyncPosition();
}

void BranderTextControl::Event_SideDragged(const std::string&, const Math::Vector2D& delta) {
    const auto held = HoldText();
    if (!held || !held->text->TextArea())
        return;
    History::Record(TextDescription(" Moved"));
    auto& canvas = *held->held.canvas;
    const auto before = LookDrawing::LookAreas(*held->held.look, canvas);
    StoreTextRect(*held, MovedBox(*held->text->TextArea(), delta, canvas.ShownOn().View().CanvasWidth(),
                                  canvas.ShownOn().View().CanvasHeight()));
    LookDrawing::ElementChanged(*held->held.look, canvas, before);
    ResyncPosition();
}

void BranderTextControl::RotateText(MiniMenuButton&) {
    const auto held = HoldText();
    if (!held)
        return;
    History::Record("");
    held->text->SetRotation((platform::TruncateToInt32(held->text->Rotation()) + 270) % 360);
    Relayout(*held);
}

void BranderTextControl::Bold(MiniMenuButton&) {
    const auto held = HoldText();
    if (!held)
        return;
    History::Record("");
    held->text->SetBold(!held->text->Bold());
    Relayout(*held);
}

void BranderTextControl::Italic(MiniMenuButton&) {
    const auto held = HoldText();
    if (!held)
        return;
    History::Record("");
    held->text->SetItalic(!held->text->Italic());
    Relayout(*held);
}

void BranderTextControl::ColorPicked(MiniMenuColorButton&, platform::Colour colour) {
    const auto held = HoldText();
    if (!held)
        return;
    const auto before = LookDrawing::LookAreas(*held->held.look, *held->held.canvas);
    History::Record("");
    held->text->SetTextColor(Color(colour));
    LookDrawing::ElementChanged(*held->held.look, *held->held.canvas, before);
}

void BranderTextControl::OpacityChanged(int value) {
    const auto held = HoldText();
    if (!held)
        return;
    const auto before = LookDrawing::LookAreas(*held->held.look, *held->held.canvas);
    History::Record(TextDescription(" Opacity"));
    held->text->Opacity = Math::MapRange(value, 0, 100, 0, 1);
    held->text->SetCache(nullptr);
    LookDrawing::ElementChanged(*held->held.look, *held->held.canvas, before);
}

void BranderTextControl::OpacityToMax() {
    const auto held = HoldText();
    if (!held || held->text->Opacity == 1.0)
        return;
    const auto before = LookDrawing::LookAreas(*held->held.look, *held->held.canvas);
    History::Record("");
    ShowOpacity(100);
    held->text->Opacity = 1.0;
    held->text->SetCache(nullptr);
    LookDrawing::ElementChanged(*held->held.look, *held->held.canvas, before);
}

void BranderTextControl::Edit(MiniMenuButton&) {
    const auto held = HoldText();
    const auto& menu = Menu();
    if (!held || !menu)
        return;
    if (DropDown() && DropDown()->IdString() == kEditTextTag) {
        SetDropDown(nullptr);
        return;
    }
    auto panel = std::make_shared<TextEntryPanel>(false);
    panel->SetIdString(kEditTextTag);
    panel->SetTop(menu->Height() + kPanelGap);
    panel->SetWidth(kEditWidth);
    panel->SetHeight(kEditHeight);
    SetDropDown(panel);
    if (const auto& field = panel->TextField())
        field->SetText(held->text->RawText());
    // Attached after the field was filled, so filling it is not taken for typing.
    panel->TextChanged().Add(Command(&BranderTextControl::TextChanged));
    PositionDropDown();
}

void BranderTextControl::TextChanged(const std::string& text) {
    const auto held = HoldText();
    if (!held || text == held->text->RawText())
        return;
    History::Record("");
    held->text->SetRawText(text);
    Relayout(*held);
}

void BranderTextControl::SelectFont(MiniMenuButton& button) {
    const auto held = HoldText();
    const auto& menu = Menu();
    if (!held || !menu)
        return;
    if (DropDown() && DropDown()->IdString() == kFontTag) {
        SetDropDown(nullptr);
        return;
    }
    auto list = std::make_shared<FontSubMenu>(false);
    list->FontPicked().Add(Command(&BranderTextControl::FontSelected));
    list->SetIdString(kFontTag);
    int top = menu->Height() + kPanelGap;
    const auto root = RecursiveParent();
    if (root && root->Height() < menu->AbsoluteTop() + top + FontSubMenu::kVisibleHeight)
        top = -FontSubMenu::kVisibleHeight - kPanelGap;
    list->SetTop(top);
    list->SetWidth(kFontListWidth);
    list->SetLeft(platform::TruncateToInt32(
        std::max(0.0, std::min<double>(menu->Width() - menu->Spacing() - menu->Height() - 160,
                                       button.Left() + button.Width() / 2.0 - 80))));
    SetDropDown(list);
}

void BranderTextControl::FontSelected(const std::string& fontName) {
    const auto held = HoldText();
    if (!held)
        return;
    History::Record("");
    held->text->SetFont(fontName);
    if (mFontButton)
        mFontButton->SetText(fontName);
    if (Menu())
        Menu()->ArrangeChildren();
    SetDropDown(nullptr);
    Relayout(*held);
}

void BranderTextControl::PositionDropDown() {
    const auto canvas = LookCanvas();
    const auto& menu = Menu();
    const auto& panel = DropDown();
    if (!panel || !canvas || !menu)
        return;
    int left = platform::TruncateToInt32(menu->Width() / 2.0 - panel->Width() / 2.0);
    const int minLeft = canvas->ShownOn().Surface().AbsoluteLeft() - menu->AbsoluteLeft();
    const int maxLeft = minLeft + canvas->ShownOn().View().CanvasWidth() - panel->Width();
    left = std::max(std::min(left, maxLeft), minLeft);
    panel->SetLeft(left);
}

void BranderTextControl::Delete(MiniMenuButton&) {
    const auto held = HoldText();
    if (!held)
        return;
    const auto canvas = held->held.canvas;
    auto& look = *held->held.look;
    const auto before = LookDrawing::LookAreas(look, *canvas);
    History::Record("");
    std::erase(look.Texts, held->text);
    mHandledText.reset();
    // The editor goes with its text, repainting where it stood.
    canvas->ShownOn().SetChildControls(nullptr);
    LookDrawing::ElementChanged(look, *canvas, before);
}
