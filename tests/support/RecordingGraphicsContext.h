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
    // Starts in the "System" font at size 12; the drawing state is the base's, set and read as on
    // any context.
    RecordingGraphicsContext();

    // Text measures.
    int ascent = 12;
    int lineHeight = 16;
    double advance = 10; // pixels per character
    int width = 200;
    int height = 200;
    bool canDrawPatterns = false;    // behaves as the OpenGL context when true
    mutable int stringsMeasured = 0; // StringWidth calls

    std::vector<RecordedDraw> draws; // picture and texture draws
    std::vector<DrawCall> calls;     // every drawing call
    // The contexts Clip made, in order, so what was drawn into them can be checked too.
    std::vector<std::shared_ptr<RecordingGraphicsContext>> clips;
    int VisibleDraws() const;
    // The calls of one name, in order.
    std::vector<DrawCall> CallsNamed(const std::string& name) const;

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
    int Height() const override { return height; }
    int StringHeight(const std::string&, int) const override { return lineHeight; }
    double StringWidth(const std::string& text) const override;
    int TextAscent() const override { return ascent; }
    int TextHeight() const override { return lineHeight; }
    int Width() const override { return width; }

    bool CanDrawPatterns() const override { return canDrawPatterns; }

private:
    void Record(std::string name, std::vector<int> args, std::string text = {}, const void* source = nullptr);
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
