#pragma once
// The software drawing context: forwards every operation to a picture's graphics, which it keeps
// for its lifetime.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Graphics.h"

#include <memory>

class HostGraphicsContext : public IGraphicsContext {
public:
    // Raises FException when the graphics is missing.
    explicit HostGraphicsContext(std::shared_ptr<platform::Graphics> graphics);

    const std::shared_ptr<platform::Graphics>& Graphics() const { return mGraphics; }

    std::string TextFont() const override { return mGraphics->TextFont(); }
    double TextSize() const override { return mGraphics->TextSize(); }
    bool Bold() const override { return mGraphics->Bold(); }
    bool Italic() const override { return mGraphics->Italic(); }
    platform::Colour ForeColor() const override { return mGraphics->ForeColor(); }
    int TextAscent() const override { return mGraphics->TextAscent(); }
    int TextHeight() const override { return mGraphics->TextHeight(); }
    double StringWidth(const std::string& text) const override { return mGraphics->StringWidth(text); }
    int Width() const override { return mGraphics->Width(); }
    int Height() const override { return mGraphics->Height(); }
    void SetForeColor(platform::Colour colour) override { mGraphics->SetForeColor(colour); }
    int PenSize() const override { return mGraphics->PenWidth(); }
    void SetPenSize(int size) override { mGraphics->SetPenWidth(size); }
    // The graphics counts transparency in percent.
    double Transparency() const override { return mGraphics->Transparency() / 100.0; }
    void SetTransparency(double fraction) override { mGraphics->SetTransparency(fraction * 100.0); }
    void FillRect(int x, int y, int w, int h) override { mGraphics->FillRect(x, y, w, h); }
    void DrawRect(int x, int y, int w, int h) override { mGraphics->DrawRect(x, y, w, h); }

    void DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    // Textures live on the GPU; a software surface has none to draw, so nothing is drawn.
    void DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight) override;

private:
    std::shared_ptr<platform::Graphics> mGraphics;
};
