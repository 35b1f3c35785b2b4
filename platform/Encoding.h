#pragma once
// Text encodings used on the wire: Base64 (RFC 4648 alphabet, "=" padding), percent-encoding
// of URL components, and UTF-8 for characters given by their code.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Appends the character of that code as UTF-8; a code beyond U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, std::uint32_t code);

// Base64 without line breaks.
std::string EncodeBase64(std::string_view bytes);
// The decoded bytes, or none when the text is not Base64: a character outside the alphabet,
// padding anywhere but at the end of the last group, or a last group of a single character.
// Line breaks are accepted only after the text (a file's final line break); a last group
// without its "=" padding is accepted.
std::optional<std::string> DecodeBase64(std::string_view text);

// Decodes Base64 given in pieces of any size (a file read in chunks), by the rules of
// DecodeBase64.
class Base64Decoder {
public:
    // Appends the bytes decoded from `text` to `out`; false once the text is known not to be
    // Base64 (nothing more is decoded then).
    bool Feed(std::string_view text, std::string& out);
    // Appends the bytes of an unpadded last group; false when the whole text was not Base64.
    bool Finish(std::string& out);

private:
    bool Fail();
    void Flush(std::string& out);

    std::uint32_t mBits = 0;
    int mCount = 0;          // characters of the alphabet in the current group
    int mPadding = 0;        // "=" characters in the current group
    bool mComplete = false;  // a padded group ended the text
    bool mAfterText = false; // a line break was read
    bool mFailed = false;
};

// Every byte except the unreserved characters A-Z a-z 0-9 - _ . ~ as "%XX" (upper-case hex).
std::string EncodeURLComponent(std::string_view text);

} // namespace platform
