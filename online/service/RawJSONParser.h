#pragma once
// A JSON reader for large replies that reports, while it reads, how far into the text it has
// got. Positions and lengths count characters (UTF-8 sequences), not bytes, and are 1-based.
//
// It is lenient where the service's replies have been seen to be sloppy: separators may be left
// out or doubled before a closing bracket, keywords ignore letter case, and unknown escapes are
// dropped. Every number is read as a real. Text whose root is not an object or array gives
// nothing. Malformed structure raises FException with "JSON Parse Error: ...".
#include "platform/JSONItem.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace RawJSONParser {

// (position of an object's "{", total characters); called on the parsing thread.
using JSONProgressCallback = std::function<void(std::int64_t, std::int64_t)>;

// Deeper nesting raises instead of exhausting the stack.
inline constexpr int kMaxDepth = 512;

class JSONParser {
public:
    JSONParser() = default;
    virtual ~JSONParser() = default;

    virtual std::optional<platform::JSONItem> Parse(std::string_view text);

    JSONProgressCallback UpdateCB;

    // The 1-based character position of the next character to read.
    std::int64_t Index() const { return mIndex; }
    std::int64_t TotalLen() const { return mTotalLen; }

private:
    platform::JSONItem ParseValue();
    platform::JSONItem ParseObject();
    platform::JSONItem ParseArray();
    std::string ParseString();
    double ParseNumber();
    void SkipWhitespace();
    // The character at the position as its UTF-8 bytes; empty past the end.
    std::string_view NextCharacter() const;
    void AdvanceIndex();
    void AssertNextCharacterIs(char expected);
    [[noreturn]] void Fail(std::string_view expected) const;
    char NextByte() const { return mPos < mText.size() ? mText[mPos] : '\0'; }
    bool AtEnd() const { return mPos >= mText.size(); }
    std::uint32_t ReadHex4();

    std::string_view mText;
    std::size_t mPos = 0;
    std::int64_t mIndex = 1;
    std::int64_t mTotalLen = 0;
    int mDepth = 0;
};

// Parses with a parser of its own; `progress` may be empty.
std::optional<platform::JSONItem> Parse(std::string_view text, JSONProgressCallback progress = {});

} // namespace RawJSONParser
