#pragma once
// Helpers that write PropertyInfo entries of descriptor tables from members and accessors; the
// member's C++ type gives the property's type description and its conversions.
//   Property("Name", &Keyword::mName, {{"column", "Name"}})
//   Property("Index", &DropZone::Index, &DropZone::SetIndex, {{"sortIndex", "True"}})
//   EnumProperty("Ratio", &PrintSize::mRatio, "GlobalDefs.EnumAspectRatio", {{"column", "Ratio"}})
#include "core/reflection/TypeInfo.h"
#include "core/types/FException.h"

#include <concepts>
#include <type_traits>

namespace Introspection {

// How a C++ type is described, read into a Variant and taken back from one.
template <class T> struct ValueTraits;

#define ORVIX_PRIMITIVE_TRAITS(Type, Name, Convert)                                                          \
    template <> struct ValueTraits<Type> {                                                                   \
        static TypeDescription Describe() { return {TypeKind::Primitive, Name}; }                            \
        static Variant ToVariant(const Type& value) { return Variant(value); }                               \
        static Type FromVariant(const Variant& value) { return Convert; }                                    \
    };
ORVIX_PRIMITIVE_TRAITS(bool, "Boolean", value.ToBoolean())
ORVIX_PRIMITIVE_TRAITS(std::int32_t, "Int32", value.ToInt32())
ORVIX_PRIMITIVE_TRAITS(std::int64_t, "Int64", value.ToInt64())
ORVIX_PRIMITIVE_TRAITS(double, "Double", value.ToDouble())
ORVIX_PRIMITIVE_TRAITS(Currency, "Currency", value.ToCurrency())
ORVIX_PRIMITIVE_TRAITS(Color, "Color", value.ToColor().value_or(Color()))
ORVIX_PRIMITIVE_TRAITS(std::string, "String", value.ToText())
#undef ORVIX_PRIMITIVE_TRAITS

template <> struct ValueTraits<Guid> {
    static TypeDescription Describe() { return {TypeKind::Class, "Guid"}; }
    static Variant ToVariant(const Guid& value) { return Variant(value); }
    static Guid FromVariant(const Variant& value) {
        if (const auto* id = value.Get<Guid>())
            return *id;
        return Guid(value.ToText());
    }
};

template <> struct ValueTraits<Date> {
    static TypeDescription Describe() { return {TypeKind::Class, "Date"}; }
    static Variant ToVariant(const Date& value) { return Variant(value); }
    static Date FromVariant(const Variant& value) {
        if (const auto* date = value.Get<Date>())
            return *date;
        if (value.IsText())
            return Date::FromSQLDateTimeUtc(value.ToText()).value_or(Date());
        return Date();
    }
};

// A date that may be missing.
template <> struct ValueTraits<std::optional<Date>> {
    static TypeDescription Describe() { return {TypeKind::Class, "Date"}; }
    static Variant ToVariant(const std::optional<Date>& value) { return value ? Variant(*value) : Variant(); }
    static std::optional<Date> FromVariant(const Variant& value) {
        if (value.IsNil())
            return std::nullopt;
        return ValueTraits<Date>::FromVariant(value);
    }
};

template <> struct ValueTraits<Variant::PictureRef> {
    static TypeDescription Describe() { return {TypeKind::Class, "Picture"}; }
    static Variant ToVariant(const Variant::PictureRef& value) { return Variant(value); }
    static Variant::PictureRef FromVariant(const Variant& value) { return value.ToPicture(); }
};

template <> struct ValueTraits<Variant> {
    static TypeDescription Describe() { return {TypeKind::Variant, "Variant"}; }
    static Variant ToVariant(const Variant& value) { return value; }
    static Variant FromVariant(const Variant& value) { return value; }
};

// The described class of a reference; the class must declare `static const TypeInfo& ClassInfo()`.
template <class C>
concept Described = std::is_base_of_v<Reflectable, C> && requires {
    { C::ClassInfo() } -> std::same_as<const TypeInfo&>;
};

// A nil value gives nullptr; a value that is no object, or an object of another class, raises.
template <Described C> std::shared_ptr<C> CastObject(const Variant& value) {
    if (value.IsNil())
        return nullptr;
    const auto object = value.ToObject();
    auto cast = std::dynamic_pointer_cast<C>(object);
    if (!cast)
        throw FException("Illegal cast: " + (object ? object->GetTypeInfo().FullName() : value.ToText()) +
                         " is not a " + C::ClassInfo().FullName());
    return cast;
}

template <Described C> struct ValueTraits<std::shared_ptr<C>> {
    static TypeDescription Describe() { return {TypeKind::Class, "", &C::ClassInfo}; }
    static Variant ToVariant(const std::shared_ptr<C>& value) { return Variant(value); }
    static std::shared_ptr<C> FromVariant(const Variant& value) { return CastObject<C>(value); }
};

template <Described C> struct ValueTraits<std::vector<std::shared_ptr<C>>> {
    static TypeDescription Describe() { return {TypeKind::Array, "", &C::ClassInfo}; }
    static Variant ToVariant(const std::vector<std::shared_ptr<C>>& items) {
        Variant::Array array;
        array.reserve(items.size());
        for (const auto& item : items)
            array.emplace_back(item);
        return Variant(std::move(array));
    }
    static std::vector<std::shared_ptr<C>> FromVariant(const Variant& value) {
        std::vector<std::shared_ptr<C>> items;
        if (const auto* array = value.Get<Variant::Array>()) {
            items.reserve(array->size());
            for (const auto& item : *array)
                items.push_back(CastObject<C>(item));
        }
        return items;
    }
};

template <class T> struct IsObjectReference : std::false_type {};
template <Described C> struct IsObjectReference<std::shared_ptr<C>> : std::true_type {};

// Arrays of plain values (ids, texts, numbers).
template <class T>
requires(!IsObjectReference<T>::value) struct ValueTraits<std::vector<T>> {
    static TypeDescription Describe() { return {TypeKind::Array, ValueTraits<T>::Describe().fullName}; }
    static Variant ToVariant(const std::vector<T>& items) {
        Variant::Array array;
        array.reserve(items.size());
        for (const auto& item : items)
            array.push_back(ValueTraits<T>::ToVariant(item));
        return Variant(std::move(array));
    }
    static std::vector<T> FromVariant(const Variant& value) {
        std::vector<T> items;
        if (const auto* array = value.Get<Variant::Array>()) {
            for (const auto& item : *array)
                items.push_back(ValueTraits<T>::FromVariant(item));
        }
        return items;
    }
};

// The plain types whose values a property reads without a Variant (PropertyInfo::ScalarAt).
template <class M>
concept PlainScalar = std::is_same_v<M, bool> || std::is_same_v<M, std::int32_t> ||
    std::is_same_v<M, std::int64_t> || std::is_same_v<M, double>;

namespace detail {
template <class T> const T& Self(const Reflectable& object) {
    return static_cast<const T&>(object);
}
template <class T> T& Self(Reflectable& object) {
    return static_cast<T&>(object);
}
} // namespace detail

// A data member, read and written directly.
template <class T, class M>
PropertyInfo Property(std::string name, M T::*member, AttributeList attributes = {}) {
    PropertyInfo property(
        std::move(name), ValueTraits<M>::Describe(), std::move(attributes),
        [member](const Reflectable& o) { return ValueTraits<M>::ToVariant(detail::Self<T>(o).*member); },
        [member](Reflectable& o, const Variant& v) {
            detail::Self<T>(o).*member = ValueTraits<M>::FromVariant(v);
        },
        [member](const Reflectable& from, Reflectable& to) {
            detail::Self<T>(to).*member = detail::Self<T>(from).*member;
        });
    if constexpr (std::is_same_v<M, Guid>)
        property.SetGuidReader([member](const Reflectable& o) { return &(detail::Self<T>(o).*member); });
    if constexpr (PlainScalar<M>)
        property.SetScalarReader(
            [member](const Reflectable& o) { return PropertyInfo::Scalar(detail::Self<T>(o).*member); });
    if constexpr (std::is_same_v<M, std::string>)
        property.SetScalarReader(
            [member](const Reflectable& o) { return PropertyInfo::Scalar(&(detail::Self<T>(o).*member)); });
    return property;
}

// A getter and a setter (which may raise a change notification).
template <class T, class G, class S>
PropertyInfo Property(std::string name, G (T::*getter)() const, void (T::*setter)(S),
                      AttributeList attributes = {}) {
    using M = std::remove_cvref_t<G>;
    PropertyInfo property(
        std::move(name), ValueTraits<M>::Describe(), std::move(attributes),
        [getter](const Reflectable& o) { return ValueTraits<M>::ToVariant((detail::Self<T>(o).*getter)()); },
        [setter](Reflectable& o, const Variant& v) {
            (detail::Self<T>(o).*setter)(ValueTraits<M>::FromVariant(v));
        },
        [getter, setter](const Reflectable& from, Reflectable& to) {
            M value = (detail::Self<T>(from).*getter)();
            (detail::Self<T>(to).*setter)(std::move(value));
        });
    // Only a getter that returns the id by reference tells where the object keeps it.
    if constexpr (std::is_same_v<M, Guid> && std::is_reference_v<G>)
        property.SetGuidReader([getter](const Reflectable& o) { return &(detail::Self<T>(o).*getter)(); });
    if constexpr (PlainScalar<M>)
        property.SetScalarReader(
            [getter](const Reflectable& o) { return PropertyInfo::Scalar((detail::Self<T>(o).*getter)()); });
    // A text only where the object keeps it: one returned by value would be gone once read.
    if constexpr (std::is_same_v<M, std::string> && std::is_reference_v<G>)
        property.SetScalarReader(
            [getter](const Reflectable& o) { return PropertyInfo::Scalar(&(detail::Self<T>(o).*getter)()); });
    return property;
}

// A property that can only be read.
template <class T, class G>
PropertyInfo ReadOnlyProperty(std::string name, G (T::*getter)() const, AttributeList attributes = {}) {
    using M = std::remove_cvref_t<G>;
    return PropertyInfo(
        std::move(name), ValueTraits<M>::Describe(), std::move(attributes),
        [getter](const Reflectable& o) { return ValueTraits<M>::ToVariant((detail::Self<T>(o).*getter)()); },
        {});
}

// An enumeration member, held as its 32-bit value; `fullName` is the enumeration's name as the
// tables refer to it ("GlobalDefs.EnumAspectRatio").
template <class T, class E>
requires std::is_enum_v<E> PropertyInfo EnumProperty(std::string name, E T::*member,
                                                     std::string_view fullName,
                                                     AttributeList attributes = {}) {
    PropertyInfo property(
        std::move(name), TypeDescription{TypeKind::Enumeration, fullName}, std::move(attributes),
        [member](const Reflectable& o) {
            return Variant(static_cast<std::int32_t>(detail::Self<T>(o).*member));
        },
        [member](Reflectable& o, const Variant& v) {
            detail::Self<T>(o).*member = static_cast<E>(v.ToInt32());
        },
        [member](const Reflectable& from, Reflectable& to) {
            detail::Self<T>(to).*member = detail::Self<T>(from).*member;
        });
    property.SetScalarReader([member](const Reflectable& o) {
        return PropertyInfo::Scalar(static_cast<std::int32_t>(detail::Self<T>(o).*member));
    });
    return property;
}

// The parameterless constructor of a class, for TypeInfo.
template <class T> TypeInfo::Factory Factory() {
    return {[] { return std::static_pointer_cast<Reflectable>(std::make_shared<T>()); }, {}};
}

} // namespace Introspection
