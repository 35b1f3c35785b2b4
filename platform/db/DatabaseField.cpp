#include "platform/db/DatabaseField.h"
#include "platform/Numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {

namespace {

template <class... F> struct Visitor : F... { using F::operator()...; };
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class... F> Visitor(F...) -> Visitor<F...>;

std::int64_t TextToInt64(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])) != 0)
        ++start;
    std::int64_t value = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

double TextToDouble(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])) != 0)
        ++start;
    double value = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

} // namespace

std::string DatabaseField::StringValue() const {
    return std::visit(Visitor{[](std::monostate) { return std::string(); },
                              [](std::int64_t v) { return std::to_string(v); },
                              [](double v) {
                                  char buffer[32];
                                  std::snprintf(buffer, sizeof buffer, "%.17g", v);
                                  return std::string(buffer);
                              },
                              [](const std::string& v) { return v; },
                              [](const SqlBlob& v) { return std::string(v.begin(), v.end()); }},
                      mValue);
}

std::int64_t DatabaseField::Int64Value() const {
    return std::visit(Visitor{[](std::monostate) { return std::int64_t{0}; },
                              [](std::int64_t v) { return v; }, [](double v) { return TruncateToInt64(v); },
                              [](const std::string& v) { return TextToInt64(v); },
                              [](const SqlBlob&) { return std::int64_t{0}; }},
                      mValue);
}

std::int32_t DatabaseField::IntegerValue() const {
    // Wraps like SQLite's own 32-bit column read.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Int64Value()));
}

double DatabaseField::DoubleValue() const {
    return std::visit(
        Visitor{[](std::monostate) { return 0.0; }, [](std::int64_t v) { return static_cast<double>(v); },
                [](double v) { return v; }, [](const std::string& v) { return TextToDouble(v); },
                [](const SqlBlob&) { return 0.0; }},
        mValue);
}

bool DatabaseField::BooleanValue() const {
    if (const auto* text = std::get_if<std::string>(&mValue)) {
        if (text->size() == 4 && std::tolower(static_cast<unsigned char>((*text)[0])) == 't' &&
            std::tolower(static_cast<unsigned char>((*text)[1])) == 'r' &&
            std::tolower(static_cast<unsigned char>((*text)[2])) == 'u' &&
            std::tolower(static_cast<unsigned char>((*text)[3])) == 'e')
            return true;
        return TextToDouble(*text) != 0.0;
    }
    return DoubleValue() != 0.0;
}

SqlBlob DatabaseField::BlobValue() const {
    if (const auto* bytes = std::get_if<SqlBlob>(&mValue))
        return *bytes;
    if (const auto* text = std::get_if<std::string>(&mValue))
        return SqlBlob(text->begin(), text->end());
    return {};
}

void DatabaseField::SetValue(SqlValue value) {
    mValue = std::move(value);
    mChanged = true;
}

} // namespace platform
