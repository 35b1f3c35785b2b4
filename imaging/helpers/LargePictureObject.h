#pragma once
// The program's picture for page-sized and larger pictures: pages and spreads rendered at export
// resolution, cached renderings of image frames, drop shadows. Pictures that fit in 104,857,600
// bytes live in memory, whatever their shape (a 7200 x 3600 spread does); larger ones in a
// private temporary file mapped a block at a time, so a picture may be far larger than memory or
// than a platform picture can be. Chunks (6000 x 4000) are how much is handed to a platform
// picture at a time.
//
// It is a drawing context: views and page renderers draw onto it with the calls they use on
// screen. Chunks and clips are views sharing its pixels, so what is drawn into them lands here.
// It carries no colour profile: callers keep the profile beside it. A render for an export into
// another profile than sRGB gives it the mapping of the program's colours into that profile
// (IGraphicsContext::ColourMapping), which its fills, lines, shapes and text apply; pictures
// drawn onto it are taken as they are.
//
// One thread at a time; nothing here locks.
#include "core/drawing/GraphicsForwardingContext.h"
#include "imaging/helpers/PixelStore.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ImageHelper {

class LargePictureObject : public GraphicsForwardingContext, public LargePictureSource {
public:
    static constexpr int kChunkWidth = 6000;
    static constexpr int kChunkHeight = 4000;
    static constexpr std::int64_t kMemoryLimit = 104857600;
    static constexpr int kPreviewLimit = 4000;

    inline static const std::string kInvalidImage = "CreateMBSPicture resulted in invalid image";
    inline static const std::string kInvalidClip = "ClipImage resulted in invalid image";
    inline static const std::string kNoTransparency = "Transparency is not supported on LargePictureObject";

    // A blank picture: white, and fully transparent with alpha (ImageFormatRGBA).
    LargePictureObject(int width, int height, int format);
    // A copy of the picture's colours, without alpha.
    explicit LargePictureObject(const platform::Picture& picture);
    // Over the pixels (shared, not copied); raises FException when there are none.
    explicit LargePictureObject(std::shared_ptr<PixelStore> pixels);
    // Over the rectangle of the pixels: the same pixels for the whole rectangle, else a view.
    LargePictureObject(const std::shared_ptr<PixelStore>& pixels, int x, int y, int width, int height);

    // A blank store by the memory rule (contents undefined). Raises FException kInvalidImage for
    // a size or format that cannot be made.
    static std::shared_ptr<PixelStore> CreateMBSPicture(int width, int height, int format);

    const std::shared_ptr<PixelStore>& MBSPicture() const { return mPixels; }
    bool HasAlphaChannel() const { return mPixels->HasAlpha(); }
    int ChunksWide() const { return (Width() + kChunkWidth - 1) / kChunkWidth; }
    int ChunksHigh() const { return (Height() + kChunkHeight - 1) / kChunkHeight; }
    // A new large picture over chunk (column, row), sharing these pixels.
    std::shared_ptr<LargePictureObject> GetChunk(int column, int row) const;

    // A new platform picture with these pixels (with alpha when the picture has it); raises the
    // platform's PictureError beyond what one platform picture holds.
    std::shared_ptr<platform::Picture> GetHostPicture() const;
    // GetHostPicture for pictures under kPreviewLimit on one side; nothing for larger ones.
    std::shared_ptr<platform::Picture> Preview() const;

    // Whole-picture effects, in place. Radii above kBoxBlurThreshold blur with three box passes
    // of radius / 3, smaller ones with a Gaussian of that radius; both read every pixel from the
    // unblurred picture, and work row by row on pictures of any size.
    static constexpr int kBoxBlurThreshold = 9;
    void Blur(int radius);
    // See EffectKernels.h for what the values do.
    void ContrastEffect(int value);
    void GrayscaleEffect(int grayscaleType);
    void SepiaEffect(int value);
    void HorizontalFlipEffect();
    // Every pixel's opacity set to value (255 opaque, 0 invisible; clamped to 0 ... 255). Raises
    // FException on a picture without alpha, changing nothing.
    void SetOpacity(int value);
    // A new picture: this one turned clockwise by the angle about its centre, just large enough
    // for the turned corners, `background` (0xTTRRGGBB) where no pixel of this one lands. This
    // picture is not changed.
    std::shared_ptr<LargePictureObject> Rotate(double angle, platform::Colour background) const;
    // A new picture with the colours converted between the profiles, the same format; with equal
    // or missing profiles a new picture sharing these pixels. A conversion that cannot be made
    // raises FException (see ColorConversion.h) and changes nothing.
    std::shared_ptr<LargePictureObject> ConvertColorProfile(const std::string& inputProfileData,
                                                            const std::string& outputProfileData) const;

    // The 1 x 1 picture whose graphics holds the text style and measures text. A picture set here
    // brings its graphics' text style.
    std::shared_ptr<platform::Picture> TextPic() const;
    void SetTextPic(std::shared_ptr<platform::Picture> picture);

    // The (mapped) colour mixed over the rectangle by its opacity; the transparency is left alone.
    void FillRectApply(int x, int y, int w, int h);

    // Draws a region of this picture into g. A scaled draw resamples into a temporary picture
    // (cubic while UseFullResolutionImages, else triangle); this picture is never changed. The
    // pixels reach g one chunk at a time.
    void DrawInto(IGraphicsContext& g, int destX, int destY, int destWidth, int destHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight) const override;

    // Raises FException kInvalidClip unless the rectangle lies inside the picture. The clip maps
    // colours as this picture does.
    std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) override;
    bool DrawCoverage(int x, int y, int width, int height,
                      const std::function<const std::uint8_t*(int row)>& coverage,
                      platform::Colour colour) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    // A picture without alpha resamples onto a large picture of its own, as onto this one.
    PictureFitter Fitter() const override;
    using GraphicsForwardingContext::DrawPicture;
    // The source region drawn into the destination rectangle, both cut to the pictures' edges (the
    // source in proportion when scaled): opaque sources are copied, sources with alpha laid over.
    void DrawPicture(const LargePictureSource& source, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    void DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight) override;
    // The colour laid over the rectangle by its opacity (source over).
    void FillRect(int x, int y, int w, int h) override;
    int Height() const override { return mPixels->Height(); }
    // Always 0; setting raises FException kNoTransparency.
    void SetTransparency(double fraction) override;
    int Width() const override { return mPixels->Width(); }

protected:
    // Takes the text style into TextPic, which measures text; refuses a transparency.
    void OnStateChanging(GraphicsState& next) override;
    platform::Graphics& TextGraphics() const override { return *TextPic()->Graphics(); }

private:
    void DrawPixels(const PixelStore& source, int destX, int destY, int destWidth, int destHeight,
                    int sourceX, int sourceY, int sourceWidth, int sourceHeight);

    std::shared_ptr<PixelStore> mPixels;
    mutable std::shared_ptr<platform::Picture> mTextPic;
};

// A new blank large picture: with alpha (white, fully transparent) or without (white).
std::shared_ptr<LargePictureObject> CreateLargePicture(int width, int height, bool withAlpha);
// A new large picture with the picture's colours.
std::shared_ptr<LargePictureObject> CreateLargePicture(const platform::Picture& picture);

// The pixels of a platform picture's rectangle as a new store with alpha when the picture has
// transparency (an alpha channel or a mask), else without.
std::shared_ptr<PixelStore> PixelsOfPicture(const platform::Picture& picture, int x, int y, int width,
                                            int height);

} // namespace ImageHelper
