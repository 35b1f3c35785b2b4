#pragma once
// A drawing context that draws nothing: it records every drawing call with its arguments and the
// colour in force, and measures text with a fixed advance per character, so layouts can be
// checked without fonts.
#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/Texture.h"

#include <string>
#include <vector>

namespace testsupport {

// A picture or texture draw.
struct RecordedDraw {
    bool texture = false;
    bool patternDrawing = false;
    int destX = 0, destY = 0, destWidth = 0, destHeight = 0;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    // Draws without area are recorded too; surfaces draw nothing for them.
    bool Visible() const { return destWidth > 0 && destHeight > 0; }
};

// Any drawing call.
struct DrawCall {
    std::string name;             // "FillRect", "DrawString", "DrawPicture", ...
    std::vector<int> args;        // the integer arguments in order
    platform::Colour colour = 0;  // ForeColor when the call was made
    std::string text;             // DrawString's text
    int pen = 1;                  // PenSize when the call was made
    double transparency = 0;      // Transparency when the call was made
    const void* source = nullptr; // the picture or texture of a picture draw
    bool operator==(const DrawCall&) const = default;
};

class RecordingGraphicsContext : public IGraphicsContext {
public:
    // Text settings reported as they are set here.
    std::string font = "System";
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    platform::Colour foreColor = 0;
    int penSize = 1;
    double transparency = 0;
    FontUnits unit = FontUnits::Default;
    int ascent = 12;
    int lineHeight = 16;
    double advance = 10; // pixels per character
    int width = 200;
    int height = 200;
    bool canDrawPatterns = false; // behaves as the OpenGL context when true

    std::vector<RecordedDraw> draws; // picture and texture draws
    std::vector<DrawCall> calls;     // every drawing call
    // The contexts Clip made, in order, so what was drawn into them can be checked too.
    std::vector<std::shared_ptr<RecordingGraphicsContext>> clips;
    int VisibleDraws() const;
    // The calls of one name, in order.
    std::vector<DrawCall> CallsNamed(const std::string& name) const;

    bool Bold() const override { return bold; }
    void SetBold(bool on) override { bold = on; }
    // A new recording context of the clip's size.
    std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) override;
    void DrawLine(int x1, int y1, int x2, int y2) override { Record("DrawLine", {x1, y1, x2, y2}); }
    void DrawOval(int x, int y, int w, int h) override { Record("DrawOval", {x, y, w, h}); }
    void DrawPicture(const LargePictureSource&, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    void DrawPicture(const platform::Picture&, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    void DrawPicture(const Texture&, int destX, int destY, int destWidth, int destHeight, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight) override;
    void DrawRect(int x, int y, int w, int h) override { Record("DrawRect", {x, y, w, h}); }
    void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) override {
        Record("DrawRoundRect", {x, y, w, h, arcWidth, arcHeight});
    }
    void DrawString(const std::string& text, int x, int y, int wrapWidth = 0, bool condense = false) override;
    void FillOval(int x, int y, int w, int h) override { Record("FillOval", {x, y, w, h}); }
    void FillRect(int x, int y, int w, int h) override { Record("FillRect", {x, y, w, h}); }
    platform::Colour ForeColor() const override { return foreColor; }
    void SetForeColor(platform::Colour colour) override { foreColor = colour; }
    int Height() const override { return height; }
    bool Italic() const override { return italic; }
    void SetItalic(bool on) override { italic = on; }
    int PenSize() const override { return penSize; }
    void SetPenSize(int pen) override { penSize = pen; }
    int StringHeight(const std::string&, int) const override { return lineHeight; }
    double StringWidth(const std::string& text) const override;
    int TextAscent() const override { return ascent; }
    std::string TextFont() const override { return font; }
    void SetTextFont(const std::string& name) override { font = name; }
    int TextHeight() const override { return lineHeight; }
    double TextSize() const override { return size; }
    void SetTextSize(double textSize) override { size = textSize; }
    FontUnits TextUnit() const override { return unit; }
    void SetTextUnit(FontUnits textUnit) override { unit = textUnit; }
    double Transparency() const override { return transparency; }
    void SetTransparency(double fraction) override { transparency = fraction; }
    bool Underline() const override { return underline; }
    void SetUnderline(bool on) override { underline = on; }
    int Width() const override { return width; }

    bool CanDrawPatterns() const override { return canDrawPatterns; }
    bool PatternDrawing() const override { return mPatternDrawing; }
    void SetPatternDrawing(bool on) override { mPatternDrawing = on; }

private:
    void Record(std::string name, std::vector<int> args, std::string text = {}, const void* source = nullptr);

    bool mPatternDrawing = false;
};

// A texture of a given size, for surfaces that only need its size.
class SizedTexture : public Texture {
public:
    SizedTexture(int width, int height) : mWidth(width), mHeight(height) {}
    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }

private:
    int mWidth;
    int mHeight;
};

} // namespace testsupport
