#include "platform/Encoding.h"

#include <gtest/gtest.h>

namespace {

// Decodes `text` fed to the streaming decoder one character at a time.
std::optional<std::string> DecodeInPieces(std::string_view text) {
    std::string out;
    platform::Base64Decoder decoder;
    for (const char c : text)
        decoder.Feed(std::string_view(&c, 1), out);
    if (!decoder.Finish(out))
        return std::nullopt;
    return out;
}

} // namespace

TEST(Base64, RoundTripsEveryByte) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    const std::string text = platform::EncodeBase64(bytes);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(platform::DecodeBase64(text), bytes);
    EXPECT_EQ(platform::EncodeBase64("Man"), "TWFu");
    EXPECT_EQ(platform::DecodeBase64(""), "");
}

TEST(Base64, DecodesInPiecesOfAnySize) {
    const std::string bytes("\x00\xff\x10 binary/+ data\r\n", 19);
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const std::string part = bytes.substr(0, length);
        const std::string text = platform::EncodeBase64(part);
        EXPECT_EQ(platform::DecodeBase64(text), part);
        EXPECT_EQ(DecodeInPieces(text), part);
    }
}

TEST(Base64, AcceptsAFinalLineBreakAndAnUnpaddedLastGroup) {
    const std::pair<const char*, const char*> cases[] = {
        {"TWFu\n", "Man"}, {"TWFu\r\n", "Man"}, {"TWE=\r\n\r\n", "Ma"}, {"TWE", "Ma"}, {"TQ", "M"}};
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(platform::DecodeBase64(text), bytes) << text;
        EXPECT_EQ(DecodeInPieces(text), bytes) << text;
    }
}

TEST(Base64, RejectsTextThatIsNotBase64) {
    for (const char* text : {"\xFF\xD8\xFF\xE0", "TW*u", "TWFu\nTWFu", "TW\r\nFu", " TWFu",
                             "T===", "TWFu=TWFu", "TW=u", "TWE==", "TW=", "T", "TWFuT"}) {
        EXPECT_FALSE(platform::DecodeBase64(text)) << text;
        EXPECT_FALSE(DecodeInPieces(text)) << text;
    }
}

TEST(Encoding, URLComponentEncodesAllButUnreserved) {
    EXPECT_EQ(platform::EncodeURLComponent("a b&c=d+e/f?g#h~i._-"), "a%20b%26c%3Dd%2Be%2Ff%3Fg%23h~i._-");
    EXPECT_EQ(platform::EncodeURLComponent("\xC3\xA9"), "%C3%A9");
}
