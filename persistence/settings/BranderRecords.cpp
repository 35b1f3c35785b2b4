#include "persistence/settings/BranderRecords.h"

#include "core/drawing/Texture.h"
#include "core/extensions/PictureExtensions.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "core/types/InstanceFactory.h"
#include "persistence/engine/ColumnAttributes.h"
#include "platform/Picture.h"

#include <algorithm>
#include <array>
#include <mutex>

using namespace Introspection;

namespace {

#define ORVIX_COLUMN(Class, Name) Property(#Name, &Class::Name, Column(#Name))
#define ORVIX_HELD_COLUMN(Class, Name) Property(#Name, &Class::m##Name, Column(#Name))

// Settings that say nothing about how a look appears.
bool IsBookkeeping(const std::string& name) {
    static const std::array<const char*, 9> names = {
        "Id", "ProjectItemId", "LastUsed", "Pinned", "Name", "ItemIndex", "LookId", "Texts", "PersonalLogo"};
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// A hash of the picture's pixels (FNV-1a over its rows): logos that look the same hash the same,
// whatever file they were read from.
std::uint64_t PixelHash(const platform::Picture& picture) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < picture.Height(); ++y) {
        const auto* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            hash ^= row[x];
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

bool SamePicture(const Variant::PictureRef& a, const Variant::PictureRef& b) {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return a->Width() == b->Width() && a->Height() == b->Height() && PixelHash(*a) == PixelHash(*b);
}

// Whether any stored design setting of the two objects of one class differs.
bool DesignDiffers(const PersistentObject& a, const PersistentObject& b) {
    for (const auto* property : a.GetTypeInfo().GetProperties()) {
        if (!PersistentObject::ContainsAttribute(property->GetAttributes(), "persist") ||
            IsBookkeeping(property->Name()))
            continue;
        const Variant left = property->Value(a);
        const Variant right = property->Value(b);
        if (property->PropertyType().fullName == "Picture") {
            if (!SamePicture(left.ToPicture(), right.ToPicture()))
                return true;
        } else if (!left.ExactlyEquals(right)) {
            return true;
        }
    }
    return false;
}

void RegisterChildClasses() {
    static std::once_flag once;
    std::call_once(once, [] { GlobalDefs::RegisterClass(BranderText::ClassInfo()); });
}

BranderLook::DefaultLogoSource& DefaultLogoSlot() {
    static BranderLook::DefaultLogoSource source;
    return source;
}

// Stores a changed value and drops the text's rendering.
template <typename T> void Change(T& field, const T& value, BranderText& text) {
    if (field == value)
        return;
    field = value;
    text.SetCache(nullptr);
}

} // namespace

// --- Texts --------------------------------------------------------------------------------------

BranderText::BranderText(PersistenceManager& engine) : PersistentObject(engine, Guid()) {
    SetProjectDb(false);
}

const TypeInfo& BranderText::ClassInfo() {
    static const TypeInfo info(
        "BranderText", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {ORVIX_COLUMN(BranderText, AnchorType), ORVIX_HELD_COLUMN(BranderText, Bold),
         ORVIX_COLUMN(BranderText, Corner), ORVIX_HELD_COLUMN(BranderText, Font),
         ORVIX_HELD_COLUMN(BranderText, Italic), ORVIX_HELD_COLUMN(BranderText, LineHeightPercent),
         ORVIX_COLUMN(BranderText, Opacity), ORVIX_HELD_COLUMN(BranderText, RawText),
         ORVIX_HELD_COLUMN(BranderText, Rotation), ORVIX_HELD_COLUMN(BranderText, TextColor),
         ORVIX_COLUMN(BranderText, XPercent), ORVIX_COLUMN(BranderText, YPercent),
         Property("LookId", &BranderText::LookId, ParentIdColumn("LookId")),
         Property("ItemIndex", &BranderText::ItemIndex, SortIndexColumn("ItemIndex"))},
        StoredFactory<BranderText>());
    return info;
}

void BranderText::SetBold(bool value) {
    Change(mBold, value, *this);
}

void BranderText::SetFont(const std::string& value) {
    Change(mFont, value, *this);
}

void BranderText::SetItalic(bool value) {
    Change(mItalic, value, *this);
}

void BranderText::SetLineHeightPercent(double value) {
    Change(mLineHeightPercent, value, *this);
}

void BranderText::SetRawText(const std::string& value) {
    Change(mRawText, value, *this);
}

void BranderText::SetRotation(double value) {
    Change(mRotation, value, *this);
}

void BranderText::SetTextColor(Color value) {
    Change(mTextColor, value, *this);
}

// --- Looks --------------------------------------------------------------------------------------

void BranderLook::SetDefaultLogoSource(DefaultLogoSource source) {
    DefaultLogoSlot() = std::move(source);
}

BranderLook::BranderLook(PersistenceManager& engine) : BranderLook(engine, Guid()) {}

BranderLook::BranderLook(PersistenceManager& engine, Guid id) : PersistentObject(engine, std::move(id)) {
    RegisterChildClasses();
    if (const auto& source = DefaultLogoSlot())
        if (const auto picture = source())
            SetLogo(picture);
}

const TypeInfo& BranderLook::ClassInfo() {
    static const TypeInfo info(
        "BranderLook", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {ORVIX_COLUMN(BranderLook, BackgroundColor),
         ORVIX_COLUMN(BranderLook, BarColor),
         ORVIX_COLUMN(BranderLook, BarCorner),
         ORVIX_COLUMN(BranderLook, BarSize),
         ORVIX_COLUMN(BranderLook, BarY),
         ORVIX_COLUMN(BranderLook, DropShadowAmount),
         ORVIX_COLUMN(BranderLook, DropShadowBlur),
         ORVIX_COLUMN(BranderLook, DropShadowColor),
         ORVIX_COLUMN(BranderLook, DropShadowDirection),
         ORVIX_COLUMN(BranderLook, DropShadowDistance),
         ORVIX_COLUMN(BranderLook, ExtensionAmount),
         ORVIX_COLUMN(BranderLook, ExtensionSide),
         ORVIX_COLUMN(BranderLook, KeylineColor),
         ORVIX_COLUMN(BranderLook, KeylineThickness),
         ORVIX_HELD_COLUMN(BranderLook, Logo),
         ORVIX_COLUMN(BranderLook, LogoAnchorType),
         ORVIX_HELD_COLUMN(BranderLook, LogoCorner),
         ORVIX_COLUMN(BranderLook, LogoOpacity),
         ORVIX_HELD_COLUMN(BranderLook, LogoRotation),
         ORVIX_HELD_COLUMN(BranderLook, LogoSize),
         ORVIX_COLUMN(BranderLook, LogoX),
         ORVIX_COLUMN(BranderLook, LogoY),
         ORVIX_COLUMN(BranderLook, RecolorType),
         ORVIX_COLUMN(BranderLook, ShowBar),
         ORVIX_COLUMN(BranderLook, ShowLogo),
         ORVIX_COLUMN(BranderLook, Spacing),
         ORVIX_COLUMN(BranderLook, ProjectItemId),
         ORVIX_COLUMN(BranderLook, LastUsed),
         ORVIX_COLUMN(BranderLook, Pinned),
         ORVIX_COLUMN(BranderLook, ItemIndex),
         ORVIX_COLUMN(BranderLook, Name),
         ORVIX_COLUMN(BranderLook, ImageSpacing),
         ORVIX_COLUMN(BranderLook, SquareCanvas),
         ORVIX_COLUMN(BranderLook, Contrast),
         ORVIX_COLUMN(BranderLook, PersonalLogo),
         Property(
             "Texts", &BranderLook::Texts,
             {{"childTable", "BranderText"}, {"parentIdColumn", "LookId"}, {"sortColumn", "ItemIndex"}})},
        StoredFactory<BranderLook>());
    return info;
}

void BranderLook::SetLogo(const Variant::PictureRef& picture) {
    if (!picture)
        throw FException("BranderLook: a look's logo needs a picture");
    mLogo = Extensions::CopyPicture(picture);
}

void BranderLook::SetLogoCorner(std::int32_t corner) {
    mLogoCorner = corner;
    LogoCache = nullptr;
}

void BranderLook::SetLogoRotation(double degrees) {
    mLogoRotation = degrees;
    LogoCache = nullptr;
}

void BranderLook::SetLogoSize(double size) {
    mLogoSize = size;
    LogoCache = nullptr;
}

void BranderLook::SetBarColorAlpha(int alpha) {
    const auto byte = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255));
    BarColor = Color((BarColor.value & 0x00FFFFFF) | (byte << 24));
}

void BranderLook::SetBarColorRGB(Color colour) {
    BarColor = Color((BarColor.value & 0xFF000000) | (colour.value & 0x00FFFFFF));
}

std::shared_ptr<BranderLook> BranderLook::DeepCopy() const {
    auto copy = std::make_shared<BranderLook>(Engine());
    copy->SetProjectDb(ProjectDb());
    copy->ProjectItemId = ProjectItemId;
    copy->BarColor = BarColor;
    copy->BarCorner = BarCorner;
    copy->BarSize = BarSize;
    copy->BarY = BarY;
    copy->ShowBar = ShowBar;
    copy->DropShadowAmount = DropShadowAmount;
    copy->DropShadowBlur = DropShadowBlur;
    copy->DropShadowColor = DropShadowColor;
    copy->DropShadowDirection = DropShadowDirection;
    copy->DropShadowDistance = DropShadowDistance;
    copy->ExtensionAmount = ExtensionAmount;
    copy->ExtensionSide = ExtensionSide;
    copy->KeylineColor = KeylineColor;
    copy->KeylineThickness = KeylineThickness;
    copy->LastUsed = LastUsed;
    if (mLogo)
        copy->SetLogo(mLogo);
    copy->SetLogoCorner(mLogoCorner);
    copy->LogoAnchorType = LogoAnchorType;
    copy->SetLogoRotation(mLogoRotation);
    copy->SetLogoSize(mLogoSize);
    copy->LogoX = LogoX;
    copy->LogoY = LogoY;
    copy->LogoOpacity = LogoOpacity;
    copy->PersonalLogo = PersonalLogo;
    copy->Pinned = Pinned;
    copy->ShowLogo = ShowLogo;
    copy->RecolorType = RecolorType;
    copy->BackgroundColor = BackgroundColor;
    copy->Spacing = Spacing;
    copy->ImageSpacing = ImageSpacing;
    copy->Name = Name;
    copy->SquareCanvas = SquareCanvas;
    copy->Contrast = Contrast;
    for (const auto& text : Texts) {
        auto made = std::make_shared<BranderText>(Engine());
        made->SetProjectDb(text->ProjectDb());
        made->LookId = copy->Id().GuidString();
        made->Corner = text->Corner;
        made->AnchorType = text->AnchorType;
        made->SetBold(text->Bold());
        made->SetFont(text->Font());
        made->SetItalic(text->Italic());
        made->SetLineHeightPercent(text->LineHeightPercent());
        made->SetRawText(text->RawText());
        made->SetRotation(text->Rotation());
        made->SetTextColor(text->TextColor());
        made->XPercent = text->XPercent;
        made->YPercent = text->YPercent;
        made->Opacity = text->Opacity;
        copy->Texts.push_back(std::move(made));
    }
    return copy;
}

bool BranderLook::IsMeaningfullyDifferentFrom(const BranderLook& other) const {
    if (DesignDiffers(*this, other) || Texts.size() != other.Texts.size())
        return true;
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        if (DesignDiffers(*Texts[i], *other.Texts[i]))
            return true;
    }
    return false;
}

void BranderLook::NewId() {
    SetId(Guid());
    for (const auto& text : Texts)
        text->LookId = Id().GuidString();
}

void BranderLook::Invalidate() {
    LogoCache = nullptr;
    for (const auto& text : Texts)
        text->SetCache(nullptr);
}

void BranderLook::SaveToAppDb() {
    const auto setProjectDb = [this](bool value) {
        for (auto& text : Texts)
            text->SetProjectDb(value);
        SetProjectDb(value);
    };
    setProjectDb(false);
    try {
        Save(SaveFlags::None);
    } catch (...) {
        setProjectDb(true);
        throw;
    }
    setProjectDb(true);
}

BranderLogo::BranderLogo(PersistenceManager& engine) : PersistentObject(engine, Guid()) {
    SetProjectDb(false);
}

const TypeInfo& BranderLogo::ClassInfo() {
    static const TypeInfo info("BranderLogo", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {ORVIX_COLUMN(BranderLogo, LastUsed), ORVIX_COLUMN(BranderLogo, Pic)},
                               StoredFactory<BranderLogo>());
    return info;
}

#undef ORVIX_HELD_COLUMN
#undef ORVIX_COLUMN
