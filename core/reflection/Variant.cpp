#include "core/reflection/Variant.h"
#include "core/types/TextCompare.h"
#include "platform/Numbers.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

template <class... F> struct Visitor : F... { using F::operator()...; };
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class... F> Visitor(F...) -> Visitor<F...>;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
        text.remove_suffix(1);
    return text;
}

double TextToDouble(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string DoubleText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    // Fifteen digits give the short form people expect; keep the exact one when it loses bits.
    if (TextToDouble(buffer) != value)
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

} // namespace

std::string Variant::ToText() const {
    return std::visit(
        Visitor{[](std::monostate) { return std::string(); },
                [](bool v) { return std::string(v ? "True" : "False"); },
                [](std::int32_t v) { return std::to_string(v); },
                [](std::int64_t v) { return std::to_string(v); }, [](double v) { return DoubleText(v); },
                [](Currency v) { return v.ToText(); }, [](Color v) { return v.ToText(); },
                [](const std::string& v) { return v; }, [](const Guid& v) { return v.GuidString(); },
                [](Date v) { return v.SQLDateTimeUtc(); }, [](const PictureRef&) { return std::string(); },
                [](const ObjectRef&) { return std::string(); }, [](const Array&) { return std::string(); }},
        mValue);
}

double Variant::ToDouble() const {
    return std::visit(
        Visitor{[](std::monostate) { return 0.0; }, [](bool v) { return v ? 1.0 : 0.0; },
                [](std::int32_t v) { return static_cast<double>(v); },
                [](std::int64_t v) { return static_cast<double>(v); }, [](double v) { return v; },
                [](Currency v) { return v.ToDouble(); }, [](Color v) { return static_cast<double>(v.value); },
                [](const std::string& v) { return TextToDouble(v); }, [](const Guid&) { return 0.0; },
                [](Date v) { return v.TotalSeconds(); }, [](const PictureRef&) { return 0.0; },
                [](const ObjectRef&) { return 0.0; }, [](const Array&) { return 0.0; }},
        mValue);
}

std::int64_t Variant::ToInt64() const {
    if (const auto* v = Get<std::int64_t>())
        return *v;
    if (const auto* v = Get<std::int32_t>())
        return *v;
    if (const auto* v = Get<Color>())
        return v->value;
    if (const auto* text = Get<std::string>()) {
        // Whole numbers are read exactly, beyond what a double holds.
        auto trimmed = Trimmed(*text);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
        if (error == std::errc() && end == trimmed.data() + trimmed.size())
            return value;
    }
    return platform::TruncateToInt64(ToDouble());
}

std::int32_t Variant::ToInt32() const {
    if (const auto* v = Get<std::int32_t>())
        return *v;
    if (const auto* v = Get<Color>())
        return static_cast<std::int32_t>(v->value);
    // Wider integers keep their low 32 bits, as a 32-bit assignment does.
    if (Is<std::int64_t>() || Is<std::string>())
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(ToInt64()));
    return platform::TruncateToInt32(ToDouble());
}

bool Variant::ToBoolean() const {
    if (const auto* v = Get<bool>())
        return *v;
    if (const auto* text = Get<std::string>())
        return EqualsIgnoringCase(Trimmed(*text), "True") || TextToDouble(*text) != 0.0;
    if (Is<PictureRef>() || Is<ObjectRef>())
        return true;
    return ToDouble() != 0.0;
}

Currency Variant::ToCurrency() const {
    if (const auto* v = Get<Currency>())
        return *v;
    if (Is<std::int64_t>() || Is<std::int32_t>())
        return Currency{ToInt64() * 10000};
    return Currency::FromDouble(ToDouble());
}

std::optional<Color> Variant::ToColor() const {
    if (const auto* v = Get<Color>())
        return *v;
    if (const auto* text = Get<std::string>()) {
        if (auto color = Color::FromText(Trimmed(*text)))
            return color;
        const auto trimmed = Trimmed(*text);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
        if (error == std::errc() && end == trimmed.data() + trimmed.size() && !trimmed.empty())
            return Color(static_cast<std::uint32_t>(value));
        return std::nullopt;
    }
    if (IsNumber())
        return Color(static_cast<std::uint32_t>(ToInt64()));
    return std::nullopt;
}

Variant::PictureRef Variant::ToPicture() const {
    if (const auto* v = Get<PictureRef>())
        return *v;
    return nullptr;
}

Variant::ObjectRef Variant::ToObject() const {
    if (const auto* v = Get<ObjectRef>())
        return *v;
    return nullptr;
}

bool Variant::Equals(const Variant& other, bool exactText) const {
    if (IsNil() || other.IsNil())
        return IsNil() && other.IsNil();
    const bool numeric = IsNumber() || Is<bool>();
    const bool otherNumeric = other.IsNumber() || other.Is<bool>();
    if (numeric && otherNumeric) {
        if (Is<Currency>() || other.Is<Currency>())
            return ToCurrency() == other.ToCurrency();
        if (Is<double>() || other.Is<double>())
            return ToDouble() == other.ToDouble();
        return ToInt64() == other.ToInt64();
    }
    if (IsText() && other.IsText())
        return exactText ? *Get<std::string>() == *other.Get<std::string>()
                         : EqualsIgnoringCase(*Get<std::string>(), *other.Get<std::string>());
    if (mValue.index() != other.mValue.index())
        return false;
    if (const auto* items = Get<Array>()) {
        const auto& others = *other.Get<Array>();
        if (items->size() != others.size())
            return false;
        for (std::size_t i = 0; i < items->size(); ++i) {
            if (!(*items)[i].Equals(others[i], exactText))
                return false;
        }
        return true;
    }
    return mValue == other.mValue; // ids, dates, colours by value; pictures and objects by identity
}
