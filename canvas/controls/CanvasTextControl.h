#pragma once
// The on-canvas editor of one text item: a box control around the item (corner handles resize the
// text box, frame lines move it) and a mini menu with the font, rotation, layering, box alignment,
// bold, italic, text size, text colour, text entry and delete. What the buttons and handles do to
// the item is the canvas's text tool's (TextTool): the control hands it the item and asks. The font, size,
// text-entry and layering buttons open a drop-down panel under the menu, the alignment button a row of icons;
// pressing a button again closes its own pop-out.
//
// Pop-outs are told apart by their tags (IdString), never by their captions, which are
// translated. The control holds its item strongly while it lives; menu handlers reach the control
// weakly and hold it for as long as they run, since a command (delete, a drag ending the
// selection) may close the control under them.
//
// Main thread only. Made by the text item's GetUiControls through the registered maker.
#include "canvas/controls/CanvasBoxControl.h"
#include "canvas/design/TextTool.h"

#include <memory>
#include <string>

class CanvasText;
class FontSizeMenuItem;
class FontSubMenu;
class MiniMenuButton;
class MiniMenuColorButton;
class OrvixCanvas;
class SubMenuButton;
class SubMenuPanel;
class TextEntryPanel;

class CanvasTextControl : public CanvasBoxControl {
public:
    // The drop-downs' and the alignment row's tags.
    static constexpr const char* kEditTextTag = "EditText";
    static constexpr const char* kFontTag = "Font";
    static constexpr const char* kSizeTag = "Size";
    static constexpr const char* kLayeringTag = "Layering";
    static constexpr const char* kAlignmentTag = "Alignment";
    // The font button's caption for an item without a font of its own.
    static constexpr const char* kDefaultFont = "Default Font";

    static constexpr const char* kAlignBoxBottomToolTip = "Align text box to bottom";
    static constexpr const char* kAlignBoxCenterHToolTip = "Horizontally align text box to center";
    static constexpr const char* kAlignBoxCenterToolTip = "Align text box to center";
    static constexpr const char* kAlignBoxCenterVToolTip = "Vertically align text box to center";
    static constexpr const char* kAlignBoxLeftToolTip = "Align text box to left";
    static constexpr const char* kAlignBoxRightToolTip = "Align text box to right";
    static constexpr const char* kAlignBoxTopToolTip = "Align text box to top";
    static constexpr const char* kAlignToolTip = "Align the text box on the canvas.";

    explicit CanvasTextControl(std::shared_ptr<CanvasText> textItem);

    // The edited item; nothing after Delete.
    const std::shared_ptr<CanvasText>& HandledTextBox() const { return mHandledTextBox; }
    // Places the frame over the item's box; nothing without an item.
    void ResyncPosition() override;

    // The control's own drop-down slot (text entry, font list, size, layering), a child of Menu.
    // It hides the selection control's slot, which the alignment row's DropIconMenu shares:
    // setting it removes the open panel from Menu and hangs the new one there. Escape removes the
    // open panel as setting nothing does.
    const std::shared_ptr<SubMenuPanel>& DropDown() const { return mDropDown; }
    void SetDropDown(const std::shared_ptr<SubMenuPanel>& panel);

    // The menu's commands, as its buttons call them.
    void SelectFont(MiniMenuButton& button);
    void Rotate(MiniMenuButton& button);
    void BringToFront(MiniMenuButton& button);
    void Bold(MiniMenuButton& button);
    void Italic(MiniMenuButton& button);
    void TextSize(MiniMenuButton& button);
    void ColorPicked(MiniMenuColorButton& button, platform::Colour color);
    void Edit(MiniMenuButton& button);
    void Delete(MiniMenuButton& button);
    // The drop-downs' reports.
    void FontSelected(FontSubMenu& menu, const std::string& fontName);
    void TextSizeChanged(FontSizeMenuItem& item, double points);
    void TextChanged(TextEntryPanel& panel, const std::string& text);
    // The layering panel's commands.
    void MoveForward(SubMenuButton& button);
    void MoveBackward(SubMenuButton& button);
    void MoveToFront(SubMenuButton& button);
    void MoveToBack(SubMenuButton& button);

    // The alignment button and the alignment row's commands.
    virtual void Alignment(MiniMenuButton& button);
    virtual void AlignBoxCenter(MiniMenuButton& button);
    virtual void AlignBoxCenterH(MiniMenuButton& button);
    virtual void AlignBoxCenterV(MiniMenuButton& button);
    virtual void AlignBoxLeft(MiniMenuButton& button);
    virtual void AlignBoxRight(MiniMenuButton& button);
    virtual void AlignBoxBottom(MiniMenuButton& button);
    virtual void AlignBoxTop(MiniMenuButton& button);

protected:
    void AddMenuItems() override;
    void RefreshButtons() override;
    // The undo snapshot of a drag is taken when the handle or frame line is pressed, so the
    // whole drag, from where the box stood, is one step.
    void Event_CornerMouseDown() override;
    void Event_SideMouseDown() override;
    void Event_CornerDragged(int left, int top, int width, int height) override;
    void Event_SideDragged(const std::string& side, const Math::Vector2D& delta) override;

private:
    // A menu delegate that reaches the control weakly and keeps it alive while the command runs.
    template <typename Sender, typename... Args>
    auto Command(void (CanvasTextControl::*method)(Sender&, Args...));
    // The canvas the control is over (its parent); nothing without the item or the canvas.
    std::shared_ptr<OrvixCanvas> ItemCanvas() const;
    // The item's canvas's text tool, editing this control's item; nothing without the canvas.
    TextTool* Tool() const;
    // Centres the open drop-down under the menu, kept on the canvas.
    void PositionDropDown();
    void AlignBox(const char* key, History::RunKind run);
    void Reorder(TextTool::Layering move);

    std::shared_ptr<CanvasText> mHandledTextBox;
    std::weak_ptr<MiniMenuButton> mFontButton;
    std::shared_ptr<SubMenuPanel> mDropDown;
};

template <typename Sender, typename... Args>
auto CanvasTextControl::Command(void (CanvasTextControl::*method)(Sender&, Args...)) {
    std::weak_ptr<CanvasTextControl> weak = std::static_pointer_cast<CanvasTextControl>(shared_from_this());
    return [weak, method](Sender& sender, Args... args) {
        if (const auto self = weak.lock())
            ((*self).*method)(sender, args...);
    };
}

// Registers the text item's maker: a CanvasTextControl for every text item the canvas selects.
void RegisterCanvasTextControl();
