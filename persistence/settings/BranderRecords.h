#pragma once
// The image brander's stored looks, their texts and the logos used before, as the settings
// manager keeps them among the user's personal assets in the application database.
#include "core/reflection/Variant.h"
#include "core/types/Color.h"
#include "core/types/Date.h"
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BranderText : public PersistentObject {
public:
    inline static constexpr const char* kTable = "BranderText";

    BranderText();

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::int32_t AnchorType = 0;
    bool Bold = false;
    std::int32_t Corner = 0;
    std::string Font;
    bool Italic = false;
    double LineHeightPercent = 0.0;
    double Opacity = 0.0;
    std::string RawText;
    double Rotation = 0.0;
    Color TextColor;
    double XPercent = 0.0;
    double YPercent = 0.0;
    std::string LookId;
    std::int32_t ItemIndex = 0;
};

class BranderLook : public PersistentObject {
public:
    inline static constexpr const char* kTable = "BranderLook";

    BranderLook(); // a new Id
    explicit BranderLook(Guid id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // A new look under a new Id with every setting of this one and copies of its texts.
    std::shared_ptr<BranderLook> DeepCopy() const;
    // Whether the two looks are different designs; names, use dates and pins do not count.
    bool IsMeaningfullyDifferentFrom(const BranderLook& other) const;
    // Saves the look with its texts into the application database.
    void SaveToAppDb();

    Color BackgroundColor;
    Color BarColor;
    std::int32_t BarCorner = 0;
    double BarSize = 0.0;
    double BarY = 0.0;
    double DropShadowAmount = 0.0;
    double DropShadowBlur = 0.0;
    Color DropShadowColor;
    double DropShadowDirection = 0.0;
    double DropShadowDistance = 0.0;
    double ExtensionAmount = 0.0;
    std::int32_t ExtensionSide = 0;
    Color KeylineColor;
    double KeylineThickness = 0.0;
    Variant::PictureRef Logo;
    std::int32_t LogoAnchorType = 0;
    std::int32_t LogoCorner = 0;
    double LogoOpacity = 0.0;
    double LogoRotation = 0.0;
    double LogoSize = 0.0;
    double LogoX = 0.0;
    double LogoY = 0.0;
    std::int32_t RecolorType = 0;
    bool ShowBar = false;
    bool ShowLogo = false;
    double Spacing = 0.0;
    std::string ProjectItemId;
    std::optional<Date> LastUsed;
    bool Pinned = false;
    std::int32_t ItemIndex = 0;
    std::string Name;
    double ImageSpacing = 0.0;
    bool SquareCanvas = false;
    double Contrast = 0.0;
    // The logo is the user's own (chosen in the logo picker): a built-in style chosen later keeps
    // it.
    bool PersonalLogo = false;
    std::vector<std::shared_ptr<BranderText>> Texts;
};

// A logo the user placed before, offered again by the logo overlay.
class BranderLogo : public PersistentObject {
public:
    inline static constexpr const char* kTable = "Logo";

    BranderLogo(); // a new Id, in the application database

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::optional<Date> LastUsed;
    Variant::PictureRef Pic;
};
