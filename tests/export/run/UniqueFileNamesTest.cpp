// Names handed out by one export run: unique per folder, and only single path components.
#include "export/run/UniqueFileNames.h"

#include <gtest/gtest.h>

namespace {

TEST(UniqueFileNames, ATakenNameIsNumberedBeforeItsExtensionPerFolder) {
    UniqueFileNames names;
    const platform::FolderItem jpg("/export/jpg-80-2048px");
    const platform::FolderItem png("/export/png-1024px");
    const std::vector<std::pair<std::string, std::string>> claims = {
        {"a.jpg", "a.jpg"},     {"a.jpg", "a (2).jpg"},
        {"a.jpg", "a (3).jpg"}, {"a (2).jpg", "a (2) (2).jpg"},
        {"README", "README"},   {"README", "README (2)"},
        {".hidden", ".hidden"}, {".hidden", ".hidden (2)"},
    };
    for (const auto& [asked, given] : claims) {
        const auto file = names.Claim(jpg, asked);
        ASSERT_TRUE(file) << asked;
        EXPECT_EQ(file->Name(), given) << asked;
    }
    EXPECT_EQ(names.Claim(png, "a.jpg")->Name(), "a.jpg") << "each folder has names of its own";
}

TEST(UniqueFileNames, NamesThatAreNoSingleComponentAreRefused) {
    UniqueFileNames names;
    const platform::FolderItem folder("/export");
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "../a.jpg", "a/b.jpg", std::string("a\0b", 3)})
        EXPECT_FALSE(names.Claim(folder, bad)) << bad;
}

} // namespace
