#include "platform/JSONItem.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

// Reading goes through nlohmann's parser (its lexer checks numbers, escapes, surrogates and UTF-8)
// with a handler that builds JSONItem values directly. Its own ordered document type is not
// used: adding a member searches the members before it, so an object of 80,000 members took
// 5.5 s to read (JSONItem's index makes it linear), and values would be built twice. Writing
// stays here: stored files and requests rely on reals in fixed notation and on text bytes
// written as they are, which that library's writer does not produce.

namespace platform {
namespace {

// Receives the parser's events and assembles the value, holding the open arrays and objects.
class ItemBuilder {
public:
    using number_integer_t = std::int64_t;
    using number_unsigned_t = std::uint64_t;
    using number_float_t = double;
    using string_t = std::string;
    using binary_t = nlohmann::json::binary_t;

    explicit ItemBuilder(const JSONLimits& limits) : mLimits(limits) {}

    JSONItem TakeRoot() { return std::move(mRoot); }
    const std::string& Error() const { return mError; }

    bool null() { return Add(JSONItem()); }
    bool boolean(bool value) { return Add(JSONItem(value)); }
    bool number_integer(std::int64_t value) { return Add(JSONItem(value)); }
    bool number_unsigned(std::uint64_t value) {
        // Beyond the 64-bit integers a whole number is kept as a real.
        if (value <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return Add(JSONItem(std::int64_t(value)));
        return Add(JSONItem(double(value)));
    }
    bool number_float(double value, const std::string&) { return Add(JSONItem(value)); }
    bool string(std::string& value) { return Add(JSONItem(std::move(value))); }
    bool binary(binary_t&) { return Fail("binary value"); }

    bool start_object(std::size_t) { return Open(JSONItem::MakeObject()); }
    bool key(std::string& name) {
        mNames.push_back(std::move(name));
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JSONItem::MakeArray()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& error) {
        mError = "JSON parse error at offset " + std::to_string(position) + ": " + error.what();
        return false;
    }

private:
    bool Fail(const std::string& what) {
        mError = "JSON parse error: " + what;
        return false;
    }

    bool Add(JSONItem value) {
        if (mOpen.empty()) {
            mRoot = std::move(value);
        } else if (mOpen.back().IsArray()) {
            mOpen.back().Append(std::move(value));
        } else {
            mOpen.back().SetValue(mNames.back(), std::move(value));
            mNames.pop_back();
        }
        return true;
    }

    bool Open(JSONItem container) {
        if (int(mOpen.size()) >= mLimits.MaxDepth)
            return Fail("nested deeper than " + std::to_string(mLimits.MaxDepth));
        mOpen.push_back(std::move(container));
        return true;
    }

    bool Close() {
        JSONItem closed = std::move(mOpen.back());
        mOpen.pop_back();
        return Add(std::move(closed));
    }

    const JSONLimits& mLimits;
    JSONItem mRoot;
    std::vector<JSONItem> mOpen;
    std::vector<std::string> mNames; // of the members whose value is being read
    std::string mError;
};

void WriteString(std::string& out, std::string_view text, bool escapeSlashes) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '/':
            if (escapeSlashes)
                out += '\\';
            out += '/';
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

std::string RealText(double value) {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 15);
    if (error != std::errc())
        return "0.0";
    std::string text(buffer, end);
    // Keep at least one digit after the point.
    const auto point = text.find('.');
    std::size_t last = text.find_last_not_of('0');
    if (last == point)
        ++last;
    text.erase(last + 1);
    if (text == "-0.0")
        text = "0.0";
    return text;
}

bool FiniteInt64(double value) {
    return std::isfinite(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}

} // namespace

JSONItem JSONItem::MakeObject() {
    JSONItem item;
    item.mKind = Kind::Object;
    return item;
}

JSONItem JSONItem::MakeArray() {
    JSONItem item;
    item.mKind = Kind::Array;
    return item;
}

JSONItem JSONItem::Parse(std::string_view text, const JSONLimits& limits) {
    if (text.size() > limits.MaxBytes)
        throw JSONException("JSON text of " + std::to_string(text.size()) + " bytes is larger than " +
                            std::to_string(limits.MaxBytes));
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return MakeObject();
    ItemBuilder builder(limits);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder))
        throw JSONException(builder.Error());
    return builder.TakeRoot();
}

bool JSONItem::HasName(std::string_view name) const {
    return Find(name) != nullptr;
}

std::vector<std::string> JSONItem::Names() const {
    std::vector<std::string> names;
    names.reserve(mObject.size());
    for (const auto& member : mObject)
        names.push_back(member.first);
    return names;
}

const JSONItem* JSONItem::Find(std::string_view name) const {
    if (mKind != Kind::Object)
        return nullptr;
    if (!mIndex.empty()) {
        const auto found = mIndex.find(name);
        return found == mIndex.end() ? nullptr : &mObject[found->second].second;
    }
    for (const auto& member : mObject)
        if (member.first == name)
            return &member.second;
    return nullptr;
}

JSONItem* JSONItem::Find(std::string_view name) {
    return const_cast<JSONItem*>(std::as_const(*this).Find(name));
}

const JSONItem& JSONItem::Value(std::string_view name) const {
    if (mKind != Kind::Object)
        throw JSONException("JSON value is not an object");
    if (const JSONItem* value = Find(name))
        return *value;
    throw JSONException("JSON object has no member \"" + std::string(name) + "\"");
}

void JSONItem::SetValue(std::string_view name, JSONItem value) {
    if (mKind != Kind::Object)
        throw JSONException("JSON value is not an object");
    if (JSONItem* existing = Find(name)) {
        *existing = std::move(value);
        return;
    }
    mObject.emplace_back(std::string(name), std::move(value));
    // Without an index, reading an object of n members compares names n * n / 2 times.
    if (!mIndex.empty()) {
        mIndex.emplace(mObject.back().first, mObject.size() - 1);
    } else if (mObject.size() >= kIndexedMembers) {
        for (std::size_t i = 0; i < mObject.size(); ++i)
            mIndex.emplace(mObject[i].first, i);
    }
}

std::size_t JSONItem::Count() const {
    if (mKind == Kind::Array)
        return mArray.size();
    if (mKind == Kind::Object)
        return mObject.size();
    return 0;
}

const JSONItem& JSONItem::At(std::size_t index) const {
    if (mKind != Kind::Array)
        throw JSONException("JSON value is not an array");
    if (index >= mArray.size())
        throw JSONException("JSON array index out of range");
    return mArray[index];
}

void JSONItem::Append(JSONItem value) {
    if (mKind != Kind::Array)
        throw JSONException("JSON value is not an array");
    mArray.push_back(std::move(value));
}

bool JSONItem::ToBoolean() const {
    switch (mKind) {
    case Kind::Null:
        return false;
    case Kind::Boolean:
        return mBoolean;
    case Kind::Integer:
        return mInteger != 0;
    case Kind::Real:
        return mReal != 0.0;
    case Kind::Text:
        return mText == "true" || mText == "True" || mText == "TRUE" || mText == "1";
    default:
        throw JSONException("JSON value is not a Boolean");
    }
}

std::int64_t JSONItem::ToInt64() const {
    switch (mKind) {
    case Kind::Null:
        return 0;
    case Kind::Boolean:
        return mBoolean ? 1 : 0;
    case Kind::Integer:
        return mInteger;
    case Kind::Real:
        return FiniteInt64(mReal) ? static_cast<std::int64_t>(mReal) : 0;
    case Kind::Text: {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(mText.data(), mText.data() + mText.size(), value);
        if (error == std::errc())
            return value;
        return 0;
    }
    default:
        throw JSONException("JSON value is not a number");
    }
}

std::int32_t JSONItem::ToInt32() const {
    if (mKind == Kind::Real) {
        const double truncated = std::trunc(mReal);
        if (!std::isfinite(truncated) || truncated < std::numeric_limits<std::int32_t>::min() ||
            truncated > std::numeric_limits<std::int32_t>::max())
            return 0;
        return static_cast<std::int32_t>(truncated);
    }
    // Wraps like the platform's integer conversion: the low 32 bits.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ToInt64()));
}

double JSONItem::ToDouble() const {
    switch (mKind) {
    case Kind::Null:
        return 0.0;
    case Kind::Boolean:
        return mBoolean ? 1.0 : 0.0;
    case Kind::Integer:
        return static_cast<double>(mInteger);
    case Kind::Real:
        return mReal;
    case Kind::Text: {
        double value = 0;
        const auto [end, error] = std::from_chars(mText.data(), mText.data() + mText.size(), value);
        return error == std::errc() ? value : 0.0;
    }
    default:
        throw JSONException("JSON value is not a number");
    }
}

std::string JSONItem::ToText() const {
    switch (mKind) {
    case Kind::Null:
        return {};
    case Kind::Boolean:
        return mBoolean ? "True" : "False";
    case Kind::Integer:
        return std::to_string(mInteger);
    case Kind::Real:
        return RealText(mReal);
    case Kind::Text:
        return mText;
    default:
        throw JSONException("JSON value is not a text");
    }
}

std::string JSONItem::ToString(bool escapeSlashes) const {
    std::string out;
    Write(out, escapeSlashes);
    return out;
}

void JSONItem::Write(std::string& out, bool escapeSlashes) const {
    switch (mKind) {
    case Kind::Null:
        out += "null";
        break;
    case Kind::Boolean:
        out += mBoolean ? "true" : "false";
        break;
    case Kind::Integer:
        out += std::to_string(mInteger);
        break;
    case Kind::Real:
        out += std::isfinite(mReal) ? RealText(mReal) : "null";
        break;
    case Kind::Text:
        WriteString(out, mText, escapeSlashes);
        break;
    case Kind::Array: {
        out += '[';
        bool first = true;
        for (const auto& element : mArray) {
            if (!first)
                out += ',';
            first = false;
            element.Write(out, escapeSlashes);
        }
        out += ']';
        break;
    }
    case Kind::Object: {
        out += '{';
        bool first = true;
        for (const auto& [name, value] : mObject) {
            if (!first)
                out += ',';
            first = false;
            WriteString(out, name, escapeSlashes);
            out += ':';
            value.Write(out, escapeSlashes);
        }
        out += '}';
        break;
    }
    }
}

bool JSONItem::operator==(const JSONItem& other) const {
    if (mKind != other.mKind)
        return false;
    switch (mKind) {
    case Kind::Null:
        return true;
    case Kind::Boolean:
        return mBoolean == other.mBoolean;
    case Kind::Integer:
        return mInteger == other.mInteger;
    case Kind::Real:
        return mReal == other.mReal;
    case Kind::Text:
        return mText == other.mText;
    case Kind::Array:
        return mArray == other.mArray;
    case Kind::Object:
        return mObject == other.mObject;
    }
    return false;
}

} // namespace platform
