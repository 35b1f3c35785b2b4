#include "looks/controls/BranderTextControl.h"

#include "core/math/Math.h"
#include "looks/canvas/LookHost.h"
#include "looks/edits/LookEdits.h"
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

void BranderTextControl::Shown(const HeldText& held, const LookChange& change) {
    if (!change.Made)
        return;
    LookEdits::Repaint(*held.held.canvas, change);
    ResyncPosition();
}

void BranderTextControl::Event_CornerDragged(int left, int top, int width, int height) {
    const auto held = HoldText();
    if (!held || !held->text->TextArea())
        return;
    const auto area = *held->text->TextArea();
    auto& canvas = *held->held.canvas;
    const auto box = ClampedBox(area, {left, top, width, height}, canvas.ShownOn().View().CanvasWidth(),
                                canvas.ShownOn().View().CanvasHeight());
    const int lineHeight = OnItsSide(held->text->Rotation()) ? box.Width : box.Height;
    Shown(*held,
          LookEdits::PlaceText(*held->held.look, canvas, held->text, box, ItemDrag::Resize, lineHeight));
}

void BranderTextControl::Event_SideDragged(const std::string&, const Math::Vector2D& delta) {
    const auto held = HoldText();
    if (!held || !held->text->TextArea())
        return;
    auto& canvas = *held->held.canvas;
    const auto box = MovedBox(*held->text->TextArea(), delta, canvas.ShownOn().View().CanvasWidth(),
                              canvas.ShownOn().View().CanvasHeight());
    Shown(*held, LookEdits::PlaceText(*held->held.look, canvas, held->text, box, ItemDrag::Move));
}

void BranderTextControl::RotateText(MiniMenuButton&) {
    if (const auto held = HoldText())
        Shown(*held, LookEdits::TurnText(*held->held.look, held->held.canvas.get(), held->text));
}

void BranderTextControl::Bold(MiniMenuButton&) {
    if (const auto held = HoldText())
        Shown(*held, LookEdits::SetTextBold(*held->held.look, held->held.canvas.get(), held->text,
                                            !held->text->Bold()));
}

void BranderTextControl::Italic(MiniMenuButton&) {
    if (const auto held = HoldText())
        Shown(*held, LookEdits::SetTextItalic(*held->held.look, held->held.canvas.get(), held->text,
                                              !held->text->Italic()));
}

void BranderTextControl::ColorPicked(MiniMenuColorButton&, platform::Colour colour) {
    if (const auto held = HoldText())
        Shown(*held,
              LookEdits::SetTextColour(*held->held.look, held->held.canvas.get(), held->text, Color(colour)));
}

void BranderTextControl::OpacityChanged(int value) {
    if (const auto held = HoldText())
        Shown(*held, LookEdits::SetTextOpacity(*held->held.look, held->held.canvas.get(), held->text,
                                               Math::MapRange(value, 0, 100, 0, 1)));
}

void BranderTextControl::OpacityToMax() {
    const auto held = HoldText();
    if (!held)
        return;
    const auto change = LookEdits::MakeTextOpaque(*held->held.look, held->held.canvas.get(), held->text);
    if (change.Made)
        ShowOpacity(100);
    Shown(*held, change);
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
    if (const auto held = HoldText())
        Shown(*held, LookEdits::SetTextWords(*held->held.look, held->held.canvas.get(), held->text, text));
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
    const auto change =
        LookEdits::SetTextFont(*held->held.look, held->held.canvas.get(), held->text, fontName);
    if (mFontButton)
        mFontButton->SetText(fontName);
    if (Menu())
        Menu()->ArrangeChildren();
    SetDropDown(nullptr);
    Shown(*held, change);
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
    const auto change = LookEdits::RemoveText(*held->held.look, canvas.get(), held->text);
    mHandledText.reset();
    // The editor goes with its text, repainting where it stood.
    canvas->ShownOn().SetChildControls(nullptr);
    LookEdits::Repaint(*canvas, change);
}
