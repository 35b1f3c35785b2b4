#include "platform/Encoding.h"

namespace platform {

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code >= 0x110000)
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t bits = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                                   (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) |
                                   std::uint32_t(std::uint8_t(bytes[i + 2]));
        out += kAlphabet[(bits >> 18) & 63];
        out += kAlphabet[(bits >> 12) & 63];
        out += kAlphabet[(bits >> 6) & 63];
        out += kAlphabet[bits & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t bits = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2)
            bits |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(bits >> 18) & 63];
        out += kAlphabet[(bits >> 12) & 63];
        out += rest == 2 ? kAlphabet[(bits >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64Decoder::Fail() {
    mFailed = true;
    return false;
}

// Writes the bytes of the current group (2, 3 or 4 characters of the alphabet).
void Base64Decoder::Flush(std::string& out) {
    const std::uint32_t bits = mBits << (6 * (4 - mCount));
    out += char((bits >> 16) & 0xFF);
    if (mCount >= 3)
        out += char((bits >> 8) & 0xFF);
    if (mCount == 4)
        out += char(bits & 0xFF);
    mBits = 0;
    mCount = 0;
}

bool Base64Decoder::Feed(std::string_view text, std::string& out) {
    for (const char c : text) {
        if (mFailed)
            return false;
        if (c == '\r' || c == '\n') {
            mAfterText = true;
            continue;
        }
        if (mAfterText || mComplete)
            return Fail();
        if (c == '=') {
            // One "=" after two or three characters, a second only after two.
            if (mCount < 2)
                return Fail();
            if (mCount + ++mPadding == 4) {
                Flush(out);
                mComplete = true;
            }
            continue;
        }
        const int value = Sextet(c);
        if (value < 0 || mPadding > 0)
            return Fail();
        mBits = (mBits << 6) | std::uint32_t(value);
        if (++mCount == 4)
            Flush(out);
    }
    return !mFailed;
}

bool Base64Decoder::Finish(std::string& out) {
    if (mFailed)
        return false;
    if (mComplete)
        return true;
    if (mPadding > 0 || mCount == 1)
        return Fail();
    if (mCount >= 2)
        Flush(out);
    mComplete = true;
    return true;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    Base64Decoder decoder;
    if (!decoder.Feed(text, out) || !decoder.Finish(out))
        return std::nullopt;
    return out;
}

std::string EncodeURLComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

} // namespace platform
