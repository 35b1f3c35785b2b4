#pragma once
// The software drawing context: every operation goes to one platform graphics (a window's back
// buffer or a picture's), which it keeps for its lifetime. It holds no drawing state of its own
// beyond the font unit: two contexts over one graphics share colour, pen, font and transparency.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Graphics.h"

#include <memory>

class HostGraphicsContext : public IGraphicsContext {
public:
    // Raises FException when the graphics is missing.
    explicit HostGraphicsContext(std::shared_ptr<platform::Graphics> graphics);

    const std::shared_ptr<platform::Graphics>& Graphics() const { return mGraphics; }

    bool Bold() const override { return mGraphics->Bold(); }
    void SetBold(bool on) override { mGraphics->SetBold(on); }
    std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) override;
    void DrawLine(int x1, int y1, int x2, int y2) override { mGraphics->DrawLine(x1, y1, x2, y2); }
    void DrawOval(int x, int y, int w, int h) override { mGraphics->DrawOval(x, y, w, h); }
    // The large picture draws itself, handing platform pictures back to this context.
    void DrawPicture(const LargePictureSource& source, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    void DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    // A software surface has no textures: it draws the picture the texture was made from.
    void DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight) override;
    void DrawRect(int x, int y, int w, int h) override;
    void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) override {
        mGraphics->DrawRoundRect(x, y, w, h, arcWidth, arcHeight);
    }
    void DrawString(const std::string& text, int x, int y, int wrapWidth = 0,
                    bool condense = false) override {
        mGraphics->DrawString(text, x, y, wrapWidth, condense);
    }
    void FillOval(int x, int y, int w, int h) override { mGraphics->FillOval(x, y, w, h); }
    void FillRect(int x, int y, int w, int h) override { mGraphics->FillRect(x, y, w, h); }
    platform::Colour ForeColor() const override { return mGraphics->ForeColor(); }
    void SetForeColor(platform::Colour colour) override { mGraphics->SetForeColor(colour); }
    int Height() const override { return mGraphics->Height(); }
    bool Italic() const override { return mGraphics->Italic(); }
    void SetItalic(bool on) override { mGraphics->SetItalic(on); }
    int PenSize() const override { return mGraphics->PenWidth(); }
    void SetPenSize(int size) override { mGraphics->SetPenWidth(size); }
    int StringHeight(const std::string& text, int wrapWidth) const override;
    double StringWidth(const std::string& text) const override { return mGraphics->StringWidth(text); }
    int TextAscent() const override { return mGraphics->TextAscent(); }
    std::string TextFont() const override { return mGraphics->TextFont(); }
    void SetTextFont(const std::string& name) override { mGraphics->SetTextFont(name); }
    int TextHeight() const override { return mGraphics->TextHeight(); }
    double TextSize() const override { return mGraphics->TextSize(); }
    void SetTextSize(double size) override { mGraphics->SetTextSize(size); }
    FontUnits TextUnit() const override { return mTextUnit; }
    void SetTextUnit(FontUnits unit) override { mTextUnit = unit; }
    // The graphics counts transparency in percent.
    double Transparency() const override { return mGraphics->Transparency() / 100.0; }
    void SetTransparency(double fraction) override { mGraphics->SetTransparency(fraction * 100.0); }
    bool Underline() const override { return mGraphics->Underline(); }
    void SetUnderline(bool on) override { mGraphics->SetUnderline(on); }
    int Width() const override { return mGraphics->Width(); }

private:
    std::shared_ptr<platform::Graphics> mGraphics;
    FontUnits mTextUnit = FontUnits::Default;
};
