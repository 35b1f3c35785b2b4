#include "platform/Sha256.h"

#include <gtest/gtest.h>

namespace {

std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

} // namespace

TEST(Sha256, DigestsAreTheStandardOnes) {
    EXPECT_EQ(Hex(platform::Sha256({""})),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(platform::Sha256({"abc"})),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Parts are digested as the bytes they make together; bytes after a zero count.
    EXPECT_EQ(platform::Sha256({"a", "", "bc"}), platform::Sha256({"abc"}));
    EXPECT_NE(platform::Sha256({std::string("\0x", 2)}), platform::Sha256({std::string("\0y", 2)}));
}
