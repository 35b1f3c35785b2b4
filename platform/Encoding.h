#pragma once
// Text encodings used on the wire: Base64 (RFC 4648 alphabet, "=" padding) and percent-encoding
// of URL components.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Base64 without line breaks.
std::string EncodeBase64(std::string_view bytes);
// Decodes Base64, skipping line breaks and blanks; stops at the first "=" or other character
// outside the alphabet.
std::string DecodeBase64(std::string_view text);

// Decodes Base64 given in pieces of any size (a file read in chunks).
class Base64Decoder {
public:
    // Appends the bytes decoded from `text` to `out`.
    void Feed(std::string_view text, std::string& out);
    // Appends the bytes of an unfinished last group (input without its "=" padding).
    void Finish(std::string& out);

private:
    std::uint32_t mBits = 0;
    int mCount = 0;
    bool mEnded = false;
};

// Every byte except the unreserved characters A-Z a-z 0-9 - _ . ~ as "%XX" (upper-case hex).
std::string EncodeURLComponent(std::string_view text);

} // namespace platform
