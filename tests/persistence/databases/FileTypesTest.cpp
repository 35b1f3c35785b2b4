#include "persistence/databases/FileTypes.h"

#include <gtest/gtest.h>

TEST(FileTypes, MembersHaveTheirSettingsAfterInit) {
    FileTypes::Init();
    struct Case {
        const FileType* type;
        std::string name, extensions, macType, macCreator;
    };
    const std::vector<Case> cases = {
        {FileTypes::Jpeg(), "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
        {FileTypes::Png(), "image/png", ".png", "PNGf", "ogle"},
        {FileTypes::CommaSeparated(), "Comma Separated", ".csv", "????", "????"},
        {FileTypes::ProjectFile(), "OSD", "osd", "????", "????"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.type, nullptr) << c.name;
        EXPECT_EQ(c.type->Name, c.name);
        EXPECT_EQ(c.type->Extensions, c.extensions);
        EXPECT_EQ(c.type->MacType, c.macType);
        EXPECT_EQ(c.type->MacCreator, c.macCreator);
    }
}

TEST(FileTypes, FilesAreRecognisedByExtension) {
    FileTypes::Init();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.jpe", "image/jpeg"}, {"b.JFIF", "image/jpeg"}, {"c.jpeg", "image/jpeg"},
        {"d.jpg", "image/jpeg"}, {"e.png", "image/png"},   {"list.csv", "Comma Separated"},
        {"Wedding.osd", "OSD"},  {"notes.txt", ""},        {"jpg", ""},
        {"archive.jpg.zip", ""}, {"x.osdx", ""},
    };
    for (const auto& [file, typeName] : cases)
        EXPECT_EQ(FileTypes::TypeNameOf(file), typeName) << file;
}

TEST(FileTypes, AJoinedFilterAcceptsEveryExtensionOfItsTypes) {
    FileTypes::Init();
    const FileTypeFilter pictures{FileTypes::Jpeg(), FileTypes::Png()};
    for (const char* file : {"a.jfif", "a.jpe", "a.jpeg", "a.jpg", "a.png"})
        EXPECT_TRUE(pictures.Accepts(file)) << file;
    for (const char* file : {"a.csv", "a.osd", "a.gif"})
        EXPECT_FALSE(pictures.Accepts(file)) << file;
}
