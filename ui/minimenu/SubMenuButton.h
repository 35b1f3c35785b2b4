#pragma once
// A text choice of a drop-down panel (an alignment, a layering command, a font name): a caption
// on the row's background, dark with a white caption while the pointer is over it. It acts on
// the press itself, not on the release, and takes the press, so nothing beneath sees it; and on
// Space or Return while it has the focus.
#include "ui/minimenu/SubMenuItem.h"

#include <functional>
#include <string>

class SubMenuButton : public SubMenuItem {
public:
    using SMBDelegate = std::function<void(SubMenuButton&)>;

    static constexpr platform::Colour kHoverColor = 0x333333;
    static constexpr platform::Colour kCaptionColor = 0x333333;
    static constexpr platform::Colour kHoverCaptionColor = 0xFFFFFF;
    // A caption that is not centred starts this far from the left edge.
    static constexpr int kTextMargin = 8;

    // The callback, when given, is attached to Action; the button keeps no other reference to it.
    SubMenuButton(std::string text, SMBDelegate callback, int textSize);

    // Centred (the default), or from kTextMargin.
    bool CenterText() const { return mCenterText; }
    void SetCenterText(bool centre) { mCenterText = centre; }
    const std::string& Text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    // A font that is not installed is handed to the context all the same, which then draws in
    // its default font.
    const std::string& TextFont() const { return mTextFont; }
    void SetTextFont(std::string font) { mTextFont = std::move(font); }
    int TextSize() const { return mTextSize; }
    void SetTextSize(int size) { mTextSize = size; }

    // What a press does, from the keyboard.
    bool Push() override;
    // Raised on every press on the button.
    Delegates<SubMenuButton&>& Action() { return mAction; }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_ItemPaint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    bool mCenterText = true;
    std::string mText;
    std::string mTextFont;
    int mTextSize = 16;
    Delegates<SubMenuButton&> mAction;
};
