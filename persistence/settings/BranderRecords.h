#pragma once
// The image brander's stored looks, their texts and the logos used before. A look lives in the
// project database as a style of a brander or collage sub-project, or in the application database
// as one of the user's personal styles; its texts are its child rows, and logos always live in the
// application database.
//
// Sizes and positions of a look's logo, colour bar and texts are in look units: canvas pixels
// divided by the look's scale factor (the brander layer computes it from the canvas that shows the
// look), so a look keeps its proportions at every zoom and at export. Colours are 0xTTRRGGBB, the
// top byte the transparency (0 opaque).
//
// Besides the stored values a look and its texts carry what the brander layer's last layout pass
// left (the areas on the canvas and the rendered logo and texts); none of it is stored or copied.
// The setters that change a rendering drop it. Main thread only.
#include "core/reflection/Variant.h"
#include "core/types/Color.h"
#include "core/types/Date.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Texture;

class BranderText : public PersistentObject {
public:
    inline static constexpr const char* kTable = "BranderText";
    // What a text says before its maker gives it its own words.
    inline static constexpr const char* kDefaultRawText = "\"Image: %NAME%\"";

    explicit BranderText(PersistenceManager& engine);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The area (a look anchor type) and the point of it the offsets count from.
    std::int32_t AnchorType = 1;
    std::int32_t Corner = 0;
    // 0 invisible to 1 opaque; whoever changes it drops the cache when the rendering must follow.
    double Opacity = 1.0;
    // The offsets of the text's box from its anchor point, in look units.
    double XPercent = 0.0;
    double YPercent = 0.0;
    std::string LookId;
    std::int32_t ItemIndex = 0;

    // Each setter stores a value that differs (texts compared exactly: a change of letter case is
    // a change) and drops the rendering; an equal value changes nothing.
    bool Bold() const { return mBold; }
    void SetBold(bool value);
    const std::string& Font() const { return mFont; }
    void SetFont(const std::string& value);
    bool Italic() const { return mItalic; }
    void SetItalic(bool value);
    // The drawn text's height, in look units.
    double LineHeightPercent() const { return mLineHeightPercent; }
    void SetLineHeightPercent(double value);
    // The words as typed; "(FILENAME)" stands for the page's image file name.
    const std::string& RawText() const { return mRawText; }
    void SetRawText(const std::string& value);
    // Degrees.
    double Rotation() const { return mRotation; }
    void SetRotation(double value);
    Color TextColor() const { return mTextColor; }
    void SetTextColor(Color value);

    // --- What the last layout pass left ------------------------------------------------------

    // The text as rendered last, ready to draw; nothing when it must be rendered again.
    const std::shared_ptr<Texture>& Cache() const { return mCache; }
    void SetCache(std::shared_ptr<Texture> cache) { mCache = std::move(cache); }
    // Where the text lies on the canvas that laid it out last; nothing before that.
    const std::optional<platform::Rect>& TextArea() const { return mTextArea; }
    void SetTextArea(std::optional<platform::Rect> area) { mTextArea = area; }
    // The words the last rendering drew, the file name put in.
    const std::string& LastProcessedText() const { return mLastProcessedText; }
    void SetLastProcessedText(std::string text) { mLastProcessedText = std::move(text); }

private:
    bool mBold = false;
    std::string mFont;
    bool mItalic = false;
    double mLineHeightPercent = 0.0;
    std::string mRawText = kDefaultRawText;
    double mRotation = 0.0;
    Color mTextColor{0x000000};

    std::shared_ptr<Texture> mCache;
    std::optional<platform::Rect> mTextArea;
    std::string mLastProcessedText;
};

class BranderLook : public PersistentObject {
public:
    inline static constexpr const char* kTable = "BranderLook";

    // The point of an area an item is aligned to.
    enum AnchorCorner : std::int32_t {
        TopLeft = 0,
        TopRight = 1,
        BottomLeft = 2,
        BottomRight = 3,
        TopCenter = 4,
        BottomCenter = 5,
        MiddleLeft = 6,
        MiddleRight = 7,
        Center = 8
    };
    // The area an item is anchored in.
    enum AnchorType : std::int32_t { ColorBar = 0, WorkArea = 1, ExtensionStrip = 2, WholeCanvas = 3 };
    // The side of the image the extension strip widens.
    enum Extension : std::int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    // The picture a new look carries as its logo (the program's white designer logo); registered
    // at start-up by the brander layer. Without one a new look has an empty logo.
    using DefaultLogoSource = std::function<Variant::PictureRef()>;
    static void SetDefaultLogoSource(DefaultLogoSource source);

    explicit BranderLook(PersistenceManager& engine); // a new Id
    BranderLook(PersistenceManager& engine, Guid id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // A new look under a new Id with every setting of this one, its own copy of the logo and new
    // texts copying these, each pointing at the copy. Nothing of the last layout is copied.
    std::shared_ptr<BranderLook> DeepCopy() const;
    // Whether the two looks are different designs; names, use dates and pins do not count.
    bool IsMeaningfullyDifferentFrom(const BranderLook& other) const;
    // A new random Id, which every text's LookId follows.
    void NewId();
    // Saves the look with its texts into the application database; the look and its texts are
    // project-database objects again afterwards, whether the save succeeded or raised.
    void SaveToAppDb();
    // Drops the rendered logo and every text's rendering.
    void Invalidate();

    Color BackgroundColor{0xFFFFFF};
    // The bar's colour; its top byte is the bar's transparency.
    Color BarColor{0xFFFFFF};
    // 0 and 1 pin the bar to the top of its outer rectangle, any other corner to the bottom.
    std::int32_t BarCorner = BottomLeft;
    double BarSize = 0.1;
    double BarY = 0.05;
    double DropShadowAmount = 0.0;
    double DropShadowBlur = 0.0;
    Color DropShadowColor{0x000000};
    double DropShadowDirection = 0.0;
    double DropShadowDistance = 0.0;
    // The strip's width as a fraction of the image's shorter side; 0 is no strip.
    double ExtensionAmount = 0.0;
    std::int32_t ExtensionSide = Bottom;
    Color KeylineColor{0x000000};
    double KeylineThickness = 0.0;
    std::int32_t LogoAnchorType = ColorBar;
    double LogoOpacity = 1.0;
    // The logo's offsets from its anchor, in look units.
    double LogoX = 0.0;
    double LogoY = 0.0;
    std::int32_t RecolorType = 8;
    bool ShowBar = false;
    bool ShowLogo = false;
    double Spacing = 0.0;
    std::string ProjectItemId;
    std::optional<Date> LastUsed;
    bool Pinned = false;
    std::int32_t ItemIndex = 0;
    std::string Name;
    double ImageSpacing = 0.003;
    bool SquareCanvas = false;
    double Contrast = 0.0;
    // The logo is the user's own (chosen in the logo picker): a built-in style chosen later keeps
    // it.
    bool PersonalLogo = false;
    std::vector<std::shared_ptr<BranderText>> Texts;

    // The logo picture; the setter keeps its own copy with transparency. A missing picture raises
    // FException and changes nothing. Changing it does not drop the rendered logo.
    const Variant::PictureRef& Logo() const { return mLogo; }
    void SetLogo(const Variant::PictureRef& picture);
    // These three drop the rendered logo, even when the value is the same.
    std::int32_t LogoCorner() const { return mLogoCorner; }
    void SetLogoCorner(std::int32_t corner);
    // Degrees.
    double LogoRotation() const { return mLogoRotation; }
    void SetLogoRotation(double degrees);
    // The unrotated logo's height, in look units.
    double LogoSize() const { return mLogoSize; }
    void SetLogoSize(double size);

    // The bar's transparency byte (0 opaque, 255 invisible) and its colour without it; each
    // setter keeps the other part.
    int BarColorAlpha() const { return static_cast<int>(BarColor.value >> 24); }
    void SetBarColorAlpha(int alpha);
    Color BarColorRGB() const { return Color(BarColor.value & 0x00FFFFFF); }
    void SetBarColorRGB(Color colour);

    // --- What the last layout pass left ------------------------------------------------------

    // The bar's rectangle, the part of the canvas outside the image and the logo's rectangle on
    // the canvas that laid the look out last; nothing before that.
    std::optional<platform::Rect> BarArea;
    std::optional<platform::Rect> ExtensionArea;
    std::optional<platform::Rect> LogoArea;
    // The logo scaled, turned and faded for the last scale factor; nothing when it must be made.
    Variant::PictureRef LogoCache;
    // The scale factor of the last layout pass; 0 before the first.
    int OldScaleFactor = 0;

private:
    Variant::PictureRef mLogo;
    std::int32_t mLogoCorner = BottomLeft;
    double mLogoRotation = 0.0;
    double mLogoSize = 0.1;
};

// A logo the user placed before, offered again by the logo picker.
class BranderLogo : public PersistentObject {
public:
    inline static constexpr const char* kTable = "Logo";

    explicit BranderLogo(PersistenceManager& engine); // a new Id, in the application database

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::optional<Date> LastUsed;
    Variant::PictureRef Pic;
};
