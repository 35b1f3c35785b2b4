#pragma once
// The on-canvas editor of one text of a look: the box around the text (corner drags scale it in
// its own proportions, the new height, or width for a text on its side, becoming its line height;
// border drags and drags by the words move it, neither beyond the canvas) and a menu below the box with the
// font (the list of installed fonts), a quarter turn, bold, italic, colour, opacity, an editor for the words
// and delete. The text is anchored anew to the nearest corner, edge or centre of its area after
// every drag and laid out again; while the control is open the look draws the text's centre
// guides.
//
// Every change is one edit of the look (LookEdits), one undo step: a drag one for the whole drag, a
// slide one. Made by the look's hit test; main thread only.
#include "looks/controls/BranderItemControl.h"

#include <memory>
#include <string>

class BranderText;
class FontSubMenu;
struct LookChange;
class MiniMenuButton;
class MiniMenuColorButton;
class TextEntryPanel;

class BranderTextControl : public BranderItemControl {
public:
    static constexpr const char* kDefaultFont = "Default Font";
    static constexpr const char* kEditTextTag = "EditText";
    static constexpr const char* kFontTag = "Font";

    BranderTextControl(const std::shared_ptr<BranderLook>& look, const std::shared_ptr<BranderText>& text);

    // Nothing when the text has gone (deleted, or its look replaced).
    std::shared_ptr<BranderText> HandledText() const { return mHandledText.lock(); }
    std::shared_ptr<BranderText> EditedText() const override { return HandledText(); }
    const std::shared_ptr<MiniMenuButton>& FontButton() const { return mFontButton; }

    // The box on the text's rectangle; nothing when the text has gone.
    void ResyncPosition() override;

    // The menu's commands.
    void SelectFont(MiniMenuButton& button);
    void RotateText(MiniMenuButton& button);
    void Bold(MiniMenuButton& button);
    void Italic(MiniMenuButton& button);
    void ColorPicked(MiniMenuColorButton& button, platform::Colour colour);
    void OpacityChanged(int value);
    // A double click on the slider: fully opaque, one undo step; nothing when it is already.
    void OpacityToMax();
    // Opens or closes the editor of the words under the menu.
    void Edit(MiniMenuButton& button);
    // Removes the text from its look and closes the control.
    void Delete(MiniMenuButton& button);
    // The drop-downs' reports. A text equal to the words (compared exactly) changes nothing.
    void FontSelected(const std::string& fontName);
    void TextChanged(const std::string& text);

protected:
    void AddMenuItems() override;
    void RefreshButtons() override;
    void Event_CornerDragged(int left, int top, int width, int height) override;
    void Event_SideDragged(const std::string& side, const Math::Vector2D& delta) override;

private:
    struct HeldText {
        Held held;
        std::shared_ptr<BranderText> text;
    };
    // The look, canvas and text of a command; nothing, after closing the control, when one has gone.
    std::optional<HeldText> HoldText();
    // An edit of the text made: what it changed repainted and the box on the text.
    void Shown(const HeldText& held, const LookChange& change);
    // The open drop-down centred under the menu, kept on the canvas.
    void PositionDropDown();

    std::weak_ptr<BranderText> mHandledText;
    std::shared_ptr<MiniMenuButton> mFontButton;
};
