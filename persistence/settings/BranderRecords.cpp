#include "persistence/settings/BranderRecords.h"

#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "persistence/engine/ColumnAttributes.h"
#include "platform/Picture.h"

#include <algorithm>
#include <array>
#include <mutex>

using namespace Introspection;

namespace {

#define ORVIX_COLUMN(Class, Name) Property(#Name, &Class::Name, Column(#Name))

// Settings that say nothing about how a look appears.
bool IsBookkeeping(const std::string& name) {
    static const std::array<const char*, 8> names = {"Id",   "ProjectItemId", "LastUsed", "Pinned",
                                                     "Name", "ItemIndex",     "LookId",   "Texts"};
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

bool SamePicture(const Variant::PictureRef& a, const Variant::PictureRef& b) {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return a->Encode(platform::Picture::FileFormat::PNG) == b->Encode(platform::Picture::FileFormat::PNG);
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

} // namespace

BranderText::BranderText() : PersistentObject(Guid()) {
    SetProjectDb(false);
}

const TypeInfo& BranderText::ClassInfo() {
    static const TypeInfo info("BranderText", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {ORVIX_COLUMN(BranderText, AnchorType), ORVIX_COLUMN(BranderText, Bold),
                                ORVIX_COLUMN(BranderText, Corner), ORVIX_COLUMN(BranderText, Font),
                                ORVIX_COLUMN(BranderText, Italic),
                                ORVIX_COLUMN(BranderText, LineHeightPercent),
                                ORVIX_COLUMN(BranderText, Opacity), ORVIX_COLUMN(BranderText, RawText),
                                ORVIX_COLUMN(BranderText, Rotation), ORVIX_COLUMN(BranderText, TextColor),
                                ORVIX_COLUMN(BranderText, XPercent), ORVIX_COLUMN(BranderText, YPercent),
                                Property("LookId", &BranderText::LookId, ParentIdColumn("LookId")),
                                Property("ItemIndex", &BranderText::ItemIndex, SortIndexColumn("ItemIndex"))},
                               Factory<BranderText>());
    return info;
}

BranderLook::BranderLook() : BranderLook(Guid()) {}

BranderLook::BranderLook(Guid id) : PersistentObject(std::move(id)) {
    RegisterChildClasses();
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
         ORVIX_COLUMN(BranderLook, Logo),
         ORVIX_COLUMN(BranderLook, LogoAnchorType),
         ORVIX_COLUMN(BranderLook, LogoCorner),
         ORVIX_COLUMN(BranderLook, LogoOpacity),
         ORVIX_COLUMN(BranderLook, LogoRotation),
         ORVIX_COLUMN(BranderLook, LogoSize),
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
         Property(
             "Texts", &BranderLook::Texts,
             {{"childTable", "BranderText"}, {"parentIdColumn", "LookId"}, {"sortColumn", "ItemIndex"}})},
        Factory<BranderLook>());
    return info;
}

std::shared_ptr<BranderLook> BranderLook::DeepCopy() const {
    auto copy = std::static_pointer_cast<BranderLook>(CloneDeep());
    copy->SetProjectDb(ProjectDb());
    copy->Pinned = Pinned;
    copy->LastUsed = LastUsed;
    copy->PersonalLogo = PersonalLogo;
    for (auto& text : copy->Texts) {
        text->LookId = copy->Id().GuidString();
        text->SetProjectDb(ProjectDb());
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

void BranderLook::SaveToAppDb() {
    const auto setProjectDb = [this](bool value) {
        for (auto& text : Texts)
            text->SetProjectDb(value);
        SetProjectDb(value);
    };
    setProjectDb(false);
    try {
        Save(false, false);
    } catch (...) {
        setProjectDb(true);
        throw;
    }
    setProjectDb(true);
}

BranderLogo::BranderLogo() : PersistentObject(Guid()) {
    SetProjectDb(false);
}

const TypeInfo& BranderLogo::ClassInfo() {
    static const TypeInfo info("BranderLogo", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {ORVIX_COLUMN(BranderLogo, LastUsed), ORVIX_COLUMN(BranderLogo, Pic)},
                               Factory<BranderLogo>());
    return info;
}

#undef ORVIX_COLUMN
