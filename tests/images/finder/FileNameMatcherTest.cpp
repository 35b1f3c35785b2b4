// A file name contains any of the search terms, letter case ignored: checked by a table, and against
// the program's plain containment test over many generated names and lists.
#include "images/finder/FileNameMatcher.h"

#include "core/types/TextCompare.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(FileNameMatcher, FindsAnyTermInsideANameIgnoringCase) {
    struct Case {
        std::vector<std::string> terms;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {{"img_12"}, "IMG_1234.JPG", true},
        {{"1234"}, "A1234.jpeg", true},
        {{"IMG_0001.jpg"}, "img_0001.JPG", true},
        {{"IMG_0001.jpg"}, "IMG_0001.JPG.xmp", true},
        {{"IMG_0001.jpg"}, "IMG_0001.JPEG", false},
        // A term that fails part-way must not hide one that starts inside it.
        {{"abcd", "bcx"}, "zabcx", true},
        {{"aab"}, "aaab", true},
        {{"1234", "5678"}, "IMG_5678.JPG", true},
        {{"1234", "5678"}, "IMG_1235.JPG", false},
        // Letters outside A to Z compare exactly.
        {{"été"}, "ÉTÉ.jpg", false},
        {{"été"}, "Photo été.jpg", true},
        {{}, "IMG_0001.JPG", false},
        {{""}, "IMG_0001.JPG", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameMatcher(c.terms).Matches(c.name), c.matches) << c.name;
}

TEST(FileNameMatcher, AgreesWithThePlainContainmentTest) {
    std::mt19937 random(80);
    const std::string letters = "aAbBcC_.1";
    const auto text = [&](int longest) {
        std::string made(std::uniform_int_distribution<int>(1, longest)(random), ' ');
        for (auto& c : made)
            c = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
        return made;
    };
    for (int list = 0; list < 200; ++list) {
        std::vector<std::string> terms;
        for (int i = std::uniform_int_distribution<int>(1, 6)(random); i > 0; --i)
            terms.push_back(text(4));
        const FileNameMatcher matcher(terms);
        for (int n = 0; n < 50; ++n) {
            const std::string name = text(12);
            bool expected = false;
            for (const auto& term : terms)
                expected = expected || FindIgnoringCase(name, term) != std::string::npos;
            ASSERT_EQ(matcher.Matches(name), expected) << name;
        }
    }
}
