#pragma once
// A message laid over an area whose content is missing, pending or finished, optionally with a
// picture under it, inside a thin frame. The picture is shown as its shape in one flat colour, in
// a square that shrinks (and stays shrunk) so it ends at least 5 pixels above the bottom edge. It
// takes no input and raises no events; every property setter repaints, also with the same value.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUIMessageOverlay : public FlatUIObject {
public:
    explicit FlatUIMessageOverlay(std::string text);
    FlatUIMessageOverlay(std::string text, std::shared_ptr<platform::Picture> image);

    // The message, wrapped to the overlay's width less 40.
    const std::string& Text() const { return mText; }
    void SetText(std::string text);
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour);
    // Used only when a font of that name is installed.
    const std::string& TextFont() const { return mTextFont; }
    void SetTextFont(std::string font);
    int TextSize() const { return mTextSize; }
    void SetTextSize(int size);
    // The message's top in pixels; below 0 centres the message (with the picture under it).
    int TextTop() const { return mTextTop; }
    void SetTextTop(int top) { mTextTop = top; }
    // The shape shown under the message; it is prepared at the first paint with a picture.
    const std::shared_ptr<platform::Picture>& Image() const { return mImage; }
    void SetImage(std::shared_ptr<platform::Picture> image);
    // The one colour the picture's shape is drawn in.
    platform::Colour OverlayColor() const { return mOverlayColor; }
    void SetOverlayColor(platform::Colour colour);
    // The side of the picture's square; it only ever decreases.
    int ImageHeightAndWidth() const { return mImageHeightAndWidth; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    void DrawBorder(IGraphicsContext& g);
    // Answers the picture's top, 20 pixels under the message.
    int DrawText(IGraphicsContext& g);
    void DrawImage(IGraphicsContext& g, int top);
    void PrepareText(IGraphicsContext& g);

    std::string mText;
    platform::Colour mTextColor = 0x000000;
    std::string mTextFont;
    int mTextSize = 24;
    int mTextTop = -1;
    std::shared_ptr<platform::Picture> mImage;
    platform::Colour mOverlayColor = 0xB3B3B3;
    platform::Colour mBorderColor = 0xAAAAAA;
    int mImageHeightAndWidth = 256;
    std::shared_ptr<platform::Picture> mCachedImage;
};
