#include "platform/Base64.h"

#include <gtest/gtest.h>

TEST(Base64, RoundTripsEveryByte) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    const std::string text = platform::Base64Encode(bytes);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(platform::Base64Decode(text), bytes);
    EXPECT_EQ(platform::Base64Encode("Man"), "TWFu");
    EXPECT_EQ(platform::Base64Decode(""), "");
}

TEST(Base64, RejectsTextThatIsNotBase64) {
    for (const char* text : {"\xFF\xD8\xFF\xE0", "TW*u", "TWFu\nTWFu", "T===", "TWFu=TWFu"})
        EXPECT_FALSE(platform::Base64Decode(text)) << text;
}
