#include "platform/JSONItem.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {
namespace {

constexpr int kMaxDepth = 512;

class Parser {
public:
    explicit Parser(std::string_view text) : mText(text) {}

    JSONItem Document() {
        SkipBlanks();
        JSONItem value = ParseValue(0);
        SkipBlanks();
        if (mPos != mText.size())
            Fail("unexpected text after the value");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw JSONException("JSON parse error at offset " + std::to_string(mPos) + ": " + what);
    }

    void SkipBlanks() {
        while (mPos < mText.size() &&
               (mText[mPos] == ' ' || mText[mPos] == '\t' || mText[mPos] == '\n' || mText[mPos] == '\r'))
            ++mPos;
    }

    bool Consume(std::string_view word) {
        if (mText.substr(mPos, word.size()) != word)
            return false;
        mPos += word.size();
        return true;
    }

    JSONItem ParseValue(int depth) {
        if (depth > kMaxDepth)
            Fail("nested too deeply");
        if (mPos >= mText.size())
            Fail("value expected");
        const char c = mText[mPos];
        if (c == '{')
            return ParseObject(depth);
        if (c == '[')
            return ParseArray(depth);
        if (c == '"')
            return JSONItem(ParseString());
        if (Consume("true"))
            return JSONItem(true);
        if (Consume("false"))
            return JSONItem(false);
        if (Consume("null"))
            return JSONItem();
        if (c == '-' || (c >= '0' && c <= '9'))
            return ParseNumber();
        Fail("value expected");
    }

    JSONItem ParseObject(int depth) {
        ++mPos;
        JSONItem object = JSONItem::MakeObject();
        SkipBlanks();
        if (mPos < mText.size() && mText[mPos] == '}') {
            ++mPos;
            return object;
        }
        for (;;) {
            SkipBlanks();
            if (mPos >= mText.size() || mText[mPos] != '"')
                Fail("member name expected");
            std::string name = ParseString();
            SkipBlanks();
            if (mPos >= mText.size() || mText[mPos] != ':')
                Fail("':' expected");
            ++mPos;
            SkipBlanks();
            object.SetValue(name, ParseValue(depth + 1));
            SkipBlanks();
            if (mPos < mText.size() && mText[mPos] == ',') {
                ++mPos;
                continue;
            }
            if (mPos < mText.size() && mText[mPos] == '}') {
                ++mPos;
                return object;
            }
            Fail("',' or '}' expected");
        }
    }

    JSONItem ParseArray(int depth) {
        ++mPos;
        JSONItem array = JSONItem::MakeArray();
        SkipBlanks();
        if (mPos < mText.size() && mText[mPos] == ']') {
            ++mPos;
            return array;
        }
        for (;;) {
            SkipBlanks();
            array.Append(ParseValue(depth + 1));
            SkipBlanks();
            if (mPos < mText.size() && mText[mPos] == ',') {
                ++mPos;
                continue;
            }
            if (mPos < mText.size() && mText[mPos] == ']') {
                ++mPos;
                return array;
            }
            Fail("',' or ']' expected");
        }
    }

    unsigned ParseHex4() {
        if (mPos + 4 > mText.size())
            Fail("short \\u escape");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = mText[mPos++];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= unsigned(c - 'A' + 10);
            else
                Fail("bad \\u escape");
        }
        return value;
    }

    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    std::string ParseString() {
        ++mPos; // opening quote
        std::string out;
        for (;;) {
            if (mPos >= mText.size())
                Fail("unterminated string");
            const char c = mText[mPos++];
            if (c == '"')
                return out;
            if (static_cast<unsigned char>(c) < 0x20)
                Fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (mPos >= mText.size())
                Fail("unterminated escape");
            const char e = mText[mPos++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = ParseHex4();
                if (code >= 0xD800 && code < 0xDC00) {
                    if (!Consume("\\u"))
                        Fail("lone surrogate");
                    const unsigned low = ParseHex4();
                    if (low < 0xDC00 || low >= 0xE000)
                        Fail("bad surrogate pair");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code < 0xE000) {
                    Fail("lone surrogate");
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                Fail("bad escape");
            }
        }
    }

    JSONItem ParseNumber() {
        const std::size_t start = mPos;
        bool integral = true;
        if (mText[mPos] == '-')
            ++mPos;
        auto digits = [&] {
            const std::size_t from = mPos;
            while (mPos < mText.size() && mText[mPos] >= '0' && mText[mPos] <= '9')
                ++mPos;
            return mPos - from;
        };
        const std::size_t intStart = mPos;
        const std::size_t intDigits = digits();
        if (intDigits == 0)
            Fail("digit expected");
        if (intDigits > 1 && mText[intStart] == '0')
            Fail("leading zero");
        if (mPos < mText.size() && mText[mPos] == '.') {
            integral = false;
            ++mPos;
            if (digits() == 0)
                Fail("digit expected after '.'");
        }
        if (mPos < mText.size() && (mText[mPos] == 'e' || mText[mPos] == 'E')) {
            integral = false;
            ++mPos;
            if (mPos < mText.size() && (mText[mPos] == '+' || mText[mPos] == '-'))
                ++mPos;
            if (digits() == 0)
                Fail("digit expected in exponent");
        }
        const std::string_view number = mText.substr(start, mPos - start);
        if (integral) {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
            if (error == std::errc() && end == number.data() + number.size())
                return JSONItem(value);
        }
        // from_chars is independent of the locale, so "." is always the decimal point.
        double real = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), real);
        if (error != std::errc() && error != std::errc::result_out_of_range)
            Fail("bad number");
        (void)end;
        return JSONItem(real);
    }

    std::string_view mText;
    std::size_t mPos = 0;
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

JSONItem JSONItem::Parse(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return MakeObject();
    return Parser(text).Document();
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
