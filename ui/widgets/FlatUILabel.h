#pragma once
// A text label of the self-drawn interface: one text in one font, on one line or wrapped to the
// label's width, aligned inside the label, optionally in a second colour while the pointer is over
// it. The text is rasterised once into a texture of exactly the label's size (its Cache) and every
// later paint only draws that texture, so the software and the OpenGL paths show the same pixels.
// Whatever drops the texture also repaints the label.
//
// FlatUILineControl is the separator line of the same tree: its whole rectangle in its BackColor.
#include "core/drawing/GraphicsState.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>
#include <vector>

class Texture;
namespace platform {
class Graphics;
}

class FlatUILabel : public FlatUIObject {
public:
    enum class Alignment : int { Left = 0, Centre = 1, Right = 2 };
    enum class VerticalAlignment : int { Top = 0, Middle = 1, Bottom = 2 };
    // How a single line wider than the label is shortened: cut at the edge, or with an ellipsis at
    // its end or in its middle (which keeps the end that tells "Wedding" from "Wedding - Copy").
    enum class Elision : int { None = 0, End = 1, Middle = 2 };
    inline static constexpr const char* kEllipsis = "\xE2\x80\xA6";

    // The initial values; ConstrainChildren stays off.
    FlatUILabel() = default;
    // Sets the text, font and size in that order, so the label has grown to fit its text, and
    // turns ConstrainChildren on.
    FlatUILabel(std::string text, double size, std::string font);

    // Line endings (CR, LF, CR LF) are stored as LF. A different text drops the cache and grows
    // the label to fit it.
    const std::string& Text() const { return mText; }
    void SetText(std::string text);
    // Sets the text and keeps the label at `bounds`: a long text is cut at the label's edge
    // rather than growing the label over its neighbours.
    void SetTextWithin(std::string text, const platform::Rect& bounds);
    // A family name; empty, or a family that is not installed, leaves the default font.
    const std::string& Font() const { return mFont; }
    void SetFont(std::string font);
    // In TextUnit.
    double FontSize() const { return mFontSize; }
    void SetFontSize(double size);
    FontUnits TextUnit() const { return mTextUnit; }
    void SetTextUnit(FontUnits unit) { mTextUnit = unit; }
    bool Bold() const { return mBold; }
    // Grows to fit and repaints.
    void SetBold(bool bold);
    // Also makes a single line 10 pixels wider when measured.
    bool Italic() const { return mItalic; }
    void SetItalic(bool italic) { mItalic = italic; }
    bool Underline() const { return mUnderline; }
    void SetUnderline(bool underline) { mUnderline = underline; }
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour) { mTextColor = colour; }
    // The colour while hovered: TextColor until one is set, which also turns HasHoverColor on.
    platform::Colour HoverColor() const { return mHasHoverColor ? mHoverColor : mTextColor; }
    void SetHoverColor(platform::Colour colour);
    bool HasHoverColor() const { return mHasHoverColor; }
    void SetHasHoverColor(bool has) { mHasHoverColor = has; }
    // From mouse-enter to mouse-exit, while the label has a hover colour.
    bool Hovering() const { return mHovering; }
    Alignment TextAlign() const { return mTextAlign; }
    void SetTextAlign(Alignment align);
    VerticalAlignment VerticalAlign() const { return mVerticalAlign; }
    void SetVerticalAlign(VerticalAlignment align);
    // Wraps the text at the label's width and honours its line breaks.
    bool Multiline() const { return mMultiline; }
    void SetMultiline(bool multiline) { mMultiline = multiline; }
    // Single lines only; a multi-line label wraps instead.
    Elision Elide() const { return mElide; }
    void SetElide(Elision elide);
    // The line as drawn at the label's width: the text, or its elided form when it is wider.
    std::string ShownText() const;
    // The rendered text at the label's size; nothing until drawn or once dropped.
    const std::shared_ptr<Texture>& Cache() const { return mCache; }

    // Drops the cache, then repaints the label's rectangle. The rectangle form keeps the cache.
    void Invalidate() override;
    using FlatUIObject::Invalidate;

    // The size the text needs, measured in the font and unit it is drawn with. A multi-line label
    // never asks to be wider than it is.
    virtual int GetTextWidth() const;
    virtual int GetTextHeight() const;
    // Both sides take the text's size when either is too small (so a side can shrink).
    virtual void GrowToFitText();
    // Both sides take the text's size.
    virtual void ResizeToText();
    // Word wrap at the label's whole width, measured on g: paragraphs at line breaks, words at
    // single spaces (so runs of spaces stay as typed); a word never breaks, a word wider than the
    // label stands alone; every paragraph gives at least one line.
    virtual std::vector<std::string> SplitIntoLines(platform::Graphics& g, const std::string& text) const;
    // The label on a context whose origin is its top-left corner: the cache, rebuilt when dropped
    // or of another size; nothing below 1 x 1.
    virtual void Draw(IGraphicsContext& g);

    static constexpr const char* kLineEnding = "\n";

protected:
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    // The font, size, unit and style of the text onto g, for measuring and drawing alike.
    void ApplyFont(platform::Graphics& g) const;
    std::string ShownText(platform::Graphics& g) const;
    void RebuildCache();

    std::string mText;
    std::string mFont;
    double mFontSize = 12;
    FontUnits mTextUnit = FontUnits::Pixel;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    platform::Colour mTextColor = 0x000000;
    platform::Colour mHoverColor = 0x000000;
    bool mHasHoverColor = false;
    bool mHovering = false;
    Alignment mTextAlign = Alignment::Left;
    VerticalAlignment mVerticalAlign = VerticalAlignment::Middle;
    bool mMultiline = false;
    Elision mElide = Elision::None;
    std::shared_ptr<Texture> mCache;
};

class FlatUILineControl : public FlatUIObject {
protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
};
