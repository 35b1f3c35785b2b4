#pragma once
// A drawing context that records every drawing call with its arguments and the drawing state in
// force, and measures text with a fixed advance per character, so layouts and paints can be
// checked without fonts or pixels.
#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/Texture.h"

#include <string>
#include <vector>

namespace testsupport {

struct RecordedDraw {
    bool texture = false;
    const void* source = nullptr; // the picture or texture drawn
    bool patternDrawing = false;
    int destX = 0, destY = 0, destWidth = 0, destHeight = 0;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    // Draws without area are recorded too; surfaces draw nothing for them.
    bool Visible() const { return destWidth > 0 && destHeight > 0; }
};

// One drawing call of any kind, in the order made: "FillRect", "DrawRect", "DrawPicture",
// "DrawTexture", with its integer arguments and the colour, pen and transparency in force.
struct DrawCall {
    std::string name;
    std::vector<int> args;
    platform::Colour colour = 0;
    int pen = 1;
    double transparency = 0;
    const void* source = nullptr; // the picture or texture of a picture draw
};

class RecordingGraphicsContext : public IGraphicsContext {
public:
    // Text settings reported as they are set here.
    std::string font = "System";
    double size = 12;
    bool bold = false;
    bool italic = false;
    platform::Colour foreColor = 0;
    int ascent = 12;
    int lineHeight = 16;
    double advance = 10; // pixels per character
    int width = 200;
    bool canDrawPatterns = false; // behaves as the OpenGL context when true

    int height = 200;

    std::vector<RecordedDraw> draws; // picture and texture draws only
    std::vector<DrawCall> calls;     // every drawing call
    int VisibleDraws() const;
    // The calls of one name, in order.
    std::vector<DrawCall> CallsNamed(const std::string& name) const;

    std::string TextFont() const override { return font; }
    double TextSize() const override { return size; }
    bool Bold() const override { return bold; }
    bool Italic() const override { return italic; }
    platform::Colour ForeColor() const override { return foreColor; }
    int TextAscent() const override { return ascent; }
    int TextHeight() const override { return lineHeight; }
    double StringWidth(const std::string& text) const override;
    int Width() const override { return width; }
    int Height() const override { return height; }
    void SetForeColor(platform::Colour colour) override { foreColor = colour; }
    int PenSize() const override { return pen; }
    void SetPenSize(int size) override { pen = size; }
    double Transparency() const override { return transparency; }
    void SetTransparency(double fraction) override { transparency = fraction; }
    void FillRect(int x, int y, int w, int h) override { Record("FillRect", {x, y, w, h}); }
    void DrawRect(int x, int y, int w, int h) override { Record("DrawRect", {x, y, w, h}); }

    void DrawPicture(const platform::Picture&, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    void DrawPicture(const Texture&, int destX, int destY, int destWidth, int destHeight, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight) override;

    bool CanDrawPatterns() const override { return canDrawPatterns; }
    bool PatternDrawing() const override { return mPatternDrawing; }
    void SetPatternDrawing(bool on) override { mPatternDrawing = on; }

    int pen = 1;
    double transparency = 0;

private:
    void Record(std::string name, std::vector<int> args, const void* source = nullptr);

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
