#pragma once
// A drawing context that draws nothing and records every drawing call with its arguments and the
// colour in force, and measures text with a fixed advance: each character kAdvance wide, lines
// kLineHeight high with ascent kAscent.
#include "core/drawing/IGraphicsContext.h"

#include <string>
#include <vector>

namespace testsupport {

struct DrawCall {
    std::string name;            // "FillRect", "DrawString", ...
    std::vector<int> args;       // the integer arguments in order
    platform::Colour colour = 0; // ForeColor when the call was made
    std::string text;            // DrawString's text
    bool operator==(const DrawCall&) const = default;
};

class RecordingGraphicsContext : public IGraphicsContext {
public:
    static constexpr int kAdvance = 7;
    static constexpr int kLineHeight = 16;
    static constexpr int kAscent = 12;

    RecordingGraphicsContext(int width = 640, int height = 480) : mWidth(width), mHeight(height) {}

    std::vector<DrawCall> calls;

    bool Bold() const override { return mBold; }
    void SetBold(bool on) override { mBold = on; }
    std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) override;
    void DrawLine(int x1, int y1, int x2, int y2) override { Record("DrawLine", {x1, y1, x2, y2}); }
    void DrawOval(int x, int y, int w, int h) override { Record("DrawOval", {x, y, w, h}); }
    void DrawPicture(const LargePictureSource&, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                     int sh) override {
        Record("DrawLargePicture", {dx, dy, dw, dh, sx, sy, sw, sh});
    }
    void DrawPicture(const platform::Picture&, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                     int sh) override {
        Record("DrawPicture", {dx, dy, dw, dh, sx, sy, sw, sh});
    }
    void DrawPicture(const Texture&, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                     int sh) override {
        Record("DrawTexture", {dx, dy, dw, dh, sx, sy, sw, sh});
    }
    void DrawRect(int x, int y, int w, int h) override { Record("DrawRect", {x, y, w, h}); }
    void DrawRoundRect(int x, int y, int w, int h, int aw, int ah) override {
        Record("DrawRoundRect", {x, y, w, h, aw, ah});
    }
    void DrawString(const std::string& text, int x, int y, int wrapWidth = 0, bool condense = false) override;
    void FillOval(int x, int y, int w, int h) override { Record("FillOval", {x, y, w, h}); }
    void FillRect(int x, int y, int w, int h) override { Record("FillRect", {x, y, w, h}); }
    platform::Colour ForeColor() const override { return mColour; }
    void SetForeColor(platform::Colour colour) override { mColour = colour; }
    int Height() const override { return mHeight; }
    bool Italic() const override { return mItalic; }
    void SetItalic(bool on) override { mItalic = on; }
    int PenSize() const override { return mPen; }
    void SetPenSize(int size) override { mPen = size; }
    int StringHeight(const std::string&, int) const override { return kLineHeight; }
    double StringWidth(const std::string& text) const override;
    int TextAscent() const override { return kAscent; }
    std::string TextFont() const override { return mFont; }
    void SetTextFont(const std::string& name) override { mFont = name; }
    int TextHeight() const override { return kLineHeight; }
    double TextSize() const override { return mSize; }
    void SetTextSize(double size) override { mSize = size; }
    FontUnits TextUnit() const override { return mUnit; }
    void SetTextUnit(FontUnits unit) override { mUnit = unit; }
    double Transparency() const override { return mTransparency; }
    void SetTransparency(double fraction) override { mTransparency = fraction; }
    bool Underline() const override { return mUnderline; }
    void SetUnderline(bool on) override { mUnderline = on; }
    int Width() const override { return mWidth; }

    // The calls of one name, in order.
    std::vector<DrawCall> CallsNamed(const std::string& name) const;

private:
    void Record(std::string name, std::vector<int> args, std::string text = {});

    int mWidth;
    int mHeight;
    platform::Colour mColour = 0;
    int mPen = 1;
    std::string mFont = "System";
    double mSize = 12;
    FontUnits mUnit = FontUnits::Default;
    double mTransparency = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
};

} // namespace testsupport
