#include "online/service/RawJSONParser.h"

#include "core/types/FException.h"
#include "platform/Encoding.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

using platform::JSONItem;

namespace RawJSONParser {

namespace {

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1; // a stray continuation byte counts as one character
}

// Counted the way the reader steps through the text, stray continuation bytes and cut sequences
// included, so that no position it reports passes the total.
std::int64_t CountCharacters(std::string_view text) {
    std::int64_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        pos += std::min(SequenceLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
    return count;
}

bool StartsWithIgnoringCase(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) != word[i])
            return false;
    return true;
}

bool IsNumberCharacter(char c) {
    return c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' || (c >= '0' && c <= '9');
}

// The leading number of the text, 0 when there is none; independent of the locale.
double LeadingNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

} // namespace

std::optional<JSONItem> JSONParser::Parse(std::string_view text) {
    mText = text;
    mPos = 0;
    mIndex = 1;
    mDepth = 0;
    mTotalLen = CountCharacters(text);
    if (mTotalLen < 1)
        return std::nullopt;
    SkipWhitespace();
    if (NextByte() == '{')
        return ParseObject();
    if (NextByte() == '[')
        return ParseArray();
    return std::nullopt;
}

std::string_view JSONParser::NextCharacter() const {
    if (AtEnd())
        return {};
    std::size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(mText[mPos])), mText.size() - mPos);
    return mText.substr(mPos, length);
}

void JSONParser::AdvanceIndex() {
    if (AtEnd()) {
        ++mIndex;
        return;
    }
    mPos += NextCharacter().size();
    ++mIndex;
}

void JSONParser::SkipWhitespace() {
    while (!AtEnd()) {
        char c = mText[mPos];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            break;
        ++mPos;
        ++mIndex;
    }
}

void JSONParser::Fail(std::string_view expected) const {
    throw FException("JSON Parse Error: Expected '" + std::string(expected) + "' character, '" +
                     std::string(NextCharacter()) + "' found instead");
}

void JSONParser::AssertNextCharacterIs(char expected) {
    if (AtEnd() || std::tolower(static_cast<unsigned char>(mText[mPos])) !=
                       std::tolower(static_cast<unsigned char>(expected)))
        Fail(std::string_view(&expected, 1));
    AdvanceIndex();
}

JSONItem JSONParser::ParseValue() {
    SkipWhitespace();
    if (StartsWithIgnoringCase(mText, mPos, "true")) {
        for (int i = 0; i < 4; ++i)
            AdvanceIndex();
        SkipWhitespace();
        return JSONItem(true);
    }
    if (StartsWithIgnoringCase(mText, mPos, "fals")) {
        for (int i = 0; i < 5 && !AtEnd(); ++i)
            AdvanceIndex();
        SkipWhitespace();
        return JSONItem(false);
    }
    if (StartsWithIgnoringCase(mText, mPos, "null")) {
        for (int i = 0; i < 4; ++i)
            AdvanceIndex();
        SkipWhitespace();
        return JSONItem();
    }
    switch (NextByte()) {
    case '"':
        return JSONItem(ParseString());
    case '{':
        return ParseObject();
    case '[':
        return ParseArray();
    default:
        return JSONItem(ParseNumber());
    }
}

JSONItem JSONParser::ParseObject() {
    if (mDepth >= kMaxDepth)
        throw FException("JSON Parse Error: nesting deeper than " + std::to_string(kMaxDepth));
    ++mDepth;
    JSONItem item = JSONItem::MakeObject();
    if (UpdateCB)
        UpdateCB(mIndex, mTotalLen);
    SkipWhitespace();
    AssertNextCharacterIs('{');
    SkipWhitespace();
    while (NextByte() != '}' || AtEnd()) {
        std::string key = ParseString();
        SkipWhitespace();
        AssertNextCharacterIs(':');
        SkipWhitespace();
        JSONItem value = ParseValue();
        SkipWhitespace();
        item.SetValue(key, std::move(value));
        if (NextByte() == ',' && !AtEnd())
            AdvanceIndex();
        SkipWhitespace();
    }
    AdvanceIndex();
    SkipWhitespace();
    --mDepth;
    return item;
}

JSONItem JSONParser::ParseArray() {
    if (mDepth >= kMaxDepth)
        throw FException("JSON Parse Error: nesting deeper than " + std::to_string(kMaxDepth));
    ++mDepth;
    std::vector<JSONItem> elements;
    SkipWhitespace();
    AssertNextCharacterIs('[');
    SkipWhitespace();
    while (AtEnd() || NextByte() != ']') {
        // An element that begins no value would consume nothing and loop for ever.
        if (AtEnd())
            Fail("]");
        std::size_t before = mPos;
        elements.push_back(ParseValue());
        if (mPos == before)
            Fail("]");
        SkipWhitespace();
        if (NextByte() == ',' && !AtEnd())
            AdvanceIndex();
        SkipWhitespace();
    }
    AdvanceIndex();
    SkipWhitespace();
    --mDepth;
    // An array without elements reads as an empty item that is not an array.
    if (elements.empty())
        return JSONItem::MakeObject();
    JSONItem item = JSONItem::MakeArray();
    for (auto& element : elements)
        item.Append(std::move(element));
    return item;
}

std::uint32_t JSONParser::ReadHex4() {
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
        char c = NextByte();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            Fail("hexadecimal digit");
        code = code * 16 + static_cast<std::uint32_t>(digit);
        AdvanceIndex();
    }
    return code;
}

std::string JSONParser::ParseString() {
    SkipWhitespace();
    AssertNextCharacterIs('"');
    std::string text;
    for (;;) {
        if (AtEnd())
            Fail("\"");
        char c = mText[mPos];
        if (c == '"')
            break;
        if (c != '\\') {
            text += NextCharacter();
            AdvanceIndex();
            continue;
        }
        AdvanceIndex();
        if (AtEnd())
            Fail("\"");
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(mText[mPos])));
        switch (letter) {
        case '"':
        case '\\':
        case '/':
            text += letter;
            break;
        case 'b':
            text += '\b';
            break;
        case 'f':
            text += '\f';
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        case 'u': {
            AdvanceIndex();
            std::uint32_t code = ReadHex4();
            if (code >= 0xD800 && code <= 0xDBFF && StartsWithIgnoringCase(mText, mPos, "\\u")) {
                std::size_t savedPos = mPos;
                std::int64_t savedIndex = mIndex;
                AdvanceIndex();
                AdvanceIndex();
                std::uint32_t low = ReadHex4();
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else {
                    mPos = savedPos;
                    mIndex = savedIndex;
                }
            }
            // A lone half of a surrogate pair is no character of its own.
            if (code >= 0xD800 && code <= 0xDFFF)
                code = 0xFFFD;
            platform::AppendUtf8(text, code);
            continue; // the four digits are consumed already
        }
        default:
            break; // unknown escapes are dropped
        }
        AdvanceIndex();
    }
    AdvanceIndex();
    SkipWhitespace();
    return text;
}

double JSONParser::ParseNumber() {
    SkipWhitespace();
    std::size_t start = mPos;
    while (!AtEnd() && IsNumberCharacter(mText[mPos])) {
        ++mPos;
        ++mIndex;
    }
    double value = LeadingNumber(mText.substr(start, mPos - start));
    SkipWhitespace();
    return value;
}

std::optional<JSONItem> Parse(std::string_view text, JSONProgressCallback progress) {
    JSONParser parser;
    if (progress)
        parser.UpdateCB = std::move(progress);
    return parser.Parse(text);
}

} // namespace RawJSONParser
