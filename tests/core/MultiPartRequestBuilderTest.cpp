#include "core/types/MultiPartRequestBuilder.h"
#include "core/types/FException.h"
#include "platform/Encoding.h"
#include "platform/RequestBody.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <set>

using GlobalDefs::MultiPartRequestBuilder;

namespace {

class MultiPartBody : public testing::Test {
protected:
    testsupport::TempHome home;

    // A page file as the order export writes it: the JPEG bytes as Base64 text.
    platform::FolderItem PageFile(const std::string& name, const std::string& bytes) const {
        const auto path = home.Root() / name;
        testsupport::WriteFile(path, platform::EncodeBase64(bytes));
        return platform::FolderItem(path);
    }
    platform::FolderItem Missing(const std::string& name) const {
        return platform::FolderItem(home.Root() / name);
    }

    static std::string FilePart(const std::string& encodedName, const std::string& bytes) {
        return "Content-Disposition: form-data; name=\"file\"; filename=\"" + encodedName +
               "\"\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(bytes.size()) +
               "\r\nContent-Transfer-Encoding: binary\r\n\r\n" + bytes + "\r\n";
    }
    static std::string FieldPart(const std::string& name, const std::string& value) {
        return "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
};

} // namespace

TEST_F(MultiPartBody, FilePartsThenFieldPartsWithOneCloseDelimiterAtTheEnd) {
    const std::string jpeg("\xFF\xD8\xFF\xE0\0\r\nJFIF", 11);
    MultiPartRequestBuilder builder;
    builder.Boundary = "XyZ";
    builder.Files.push_back(PageFile("page 1.jpg", jpeg));
    builder.SetFormField("orderId", "A-17");
    builder.SetFormField("pageNumber", 3);

    const std::string expected =
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"file\"; filename=\"page%201.jpg\"\r\n"
        "Content-Type: image/jpeg\r\n"
        "Content-Length: 11\r\n"
        "Content-Transfer-Encoding: binary\r\n"
        "\r\n" +
        jpeg +
        "\r\n"
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"orderId\"\r\n"
        "\r\n"
        "A-17\r\n"
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"pageNumber\"\r\n"
        "\r\n"
        "3\r\n"
        "--XyZ--\r\n";
    EXPECT_EQ(builder.BuildForm(), expected);
    EXPECT_EQ(builder.Boundary, "XyZ");
}

TEST_F(MultiPartBody, MissingFilesAreLeftOutAndTheLastWrittenPartCloses) {
    const auto first = PageFile("a.jpg", "first");
    const auto third = PageFile("c.jpg", "third");
    const auto missing = Missing("b.jpg");
    const struct {
        std::vector<platform::FolderItem> files;
        bool field;
        std::string parts;
    } cases[] = {
        {{first, missing, third}, false, FilePart("a.jpg", "first") + "--B\r\n" + FilePart("c.jpg", "third")},
        {{first, missing, third},
         true,
         FilePart("a.jpg", "first") + "--B\r\n" + FilePart("c.jpg", "third") + "--B\r\n" +
             FieldPart("id", "7")},
        {{first, missing}, false, FilePart("a.jpg", "first")},
        {{}, true, FieldPart("id", "7")},
    };
    for (const auto& c : cases) {
        MultiPartRequestBuilder builder;
        builder.Boundary = "B";
        builder.Files = c.files;
        if (c.field)
            builder.SetFormField("id", "7");
        EXPECT_EQ(builder.BuildForm(), "--B\r\n" + c.parts + "--B--\r\n");
    }
}

TEST_F(MultiPartBody, ContentLengthCountsTheDecodedBytes) {
    std::string bytes(3000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    const auto file = PageFile("big.jpg", bytes);
    ASSERT_EQ(file.Length(), 4000);
    MultiPartRequestBuilder builder;
    builder.Boundary = "OrvixFormData";
    builder.Files.push_back(file);
    const std::string body = builder.BuildForm();
    EXPECT_NE(body.find("Content-Length: 3000\r\n"), std::string::npos);
    EXPECT_NE(body.find("binary\r\n\r\n" + bytes + "\r\n--OrvixFormData--"), std::string::npos);
}

TEST_F(MultiPartBody, FileNamesArePercentEncoded) {
    MultiPartRequestBuilder builder;
    builder.Boundary = "B";
    builder.Files.push_back(PageFile("Seite \xC3\xBC-1.jpg", "x"));
    EXPECT_NE(builder.BuildForm().find("filename=\"Seite%20%C3%BC-1.jpg\""), std::string::npos);
}

TEST_F(MultiPartBody, BoundariesAreRandomAndNeverOccurInTheContent) {
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        const MultiPartRequestBuilder builder;
        EXPECT_EQ(builder.Boundary.rfind(MultiPartRequestBuilder::kBoundaryPrefix, 0), 0u);
        seen.insert(builder.Boundary);
    }
    EXPECT_EQ(seen.size(), 5u);

    // Content that holds the boundary would end its part early: the body gets another one.
    MultiPartRequestBuilder builder;
    builder.Boundary = "Clash";
    builder.Files.push_back(PageFile("p.jpg", "before\r\n--Clash\r\nafter"));
    builder.SetFormField("note", "Clash");
    const std::string body = builder.BuildForm();
    EXPECT_NE(builder.Boundary, "Clash");
    EXPECT_NE(body.find("before\r\n--Clash\r\nafter"), std::string::npos);
    EXPECT_EQ(body.rfind("--" + builder.Boundary + "\r\n", 0), 0u);
    EXPECT_TRUE(body.ends_with("--" + builder.Boundary + "--\r\n"));
    // The boundary shows only on the three delimiter lines.
    std::size_t count = 0;
    for (auto at = body.find(builder.Boundary); at != std::string::npos;
         at = body.find(builder.Boundary, at + 1))
        ++count;
    EXPECT_EQ(count, 3u);
}

TEST_F(MultiPartBody, ContentThatIsNotBase64IsAnError) {
    const auto path = home.Root() / "raw.jpg";
    testsupport::WriteFile(path, std::string("\xFF\xD8\xFF\xE0 raw jpeg", 13));
    MultiPartRequestBuilder builder;
    builder.Boundary = "Kept";
    builder.Files.push_back(PageFile("good.jpg", "fine"));
    builder.Files.push_back(platform::FolderItem(path));
    builder.SetFormField("id", "1");
    EXPECT_THROW(builder.BuildForm(), FException);
    EXPECT_EQ(builder.Boundary, "Kept");
    EXPECT_EQ(builder.Files.size(), 2u);
}

TEST_F(MultiPartBody, TheStreamedBodyHasTheAnnouncedSizeAndTheSameBytes) {
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 131 + (i >> 8));
    MultiPartRequestBuilder builder;
    builder.Files.push_back(PageFile("big.jpg", bytes));
    builder.SetFormField("id", "7");
    const std::string whole = builder.BuildForm();
    const auto body = builder.BuildFormBody();
    EXPECT_EQ(body->Size(), whole.size());
    std::string streamed;
    char buffer[1000];
    while (const std::size_t got = body->Read(buffer, sizeof buffer))
        streamed.append(buffer, got);
    EXPECT_EQ(streamed, whole);
}

TEST_F(MultiPartBody, AFileChangedAfterItWasSizedIsAnErrorWhileSending) {
    // Shorter, longer, no longer Base64: the announced Content-Length would be a lie.
    const std::string replacements[] = {platform::EncodeBase64(std::string(2999, 'a')),
                                        platform::EncodeBase64(std::string(3003, 'a')), "\xFF\xD8"};
    for (const auto& replacement : replacements) {
        const auto file = PageFile("page.jpg", std::string(3000, 'a'));
        MultiPartRequestBuilder builder;
        builder.Files.push_back(file);
        const auto body = builder.BuildFormBody();
        testsupport::WriteFile(file.NativePath(), replacement);
        char buffer[512];
        const auto readAll = [&] {
            while (body->Read(buffer, sizeof buffer) > 0) {
            }
        };
        EXPECT_THROW(readAll(), FException);
    }
}

TEST_F(MultiPartBody, AFolderInPlaceOfAFileIsAnError) {
    MultiPartRequestBuilder builder;
    builder.Files.push_back(platform::FolderItem(home.Root()));
    EXPECT_THROW(builder.BuildForm(), FException);
}

TEST(MultiPartFields, ValuesAreWrittenAsPlainText) {
    MultiPartRequestBuilder builder;
    builder.SetFormField("x", 0.1);
    builder.SetFormField("tiny", 1e-7);
    builder.SetFormField("whole", 12.0);
    builder.SetFormField("big", std::int64_t{1} << 40);
    builder.SetFormField("X", -2.5); // the same field, whatever the letter case
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"x", "-2.5"}, {"tiny", "0.0000001"}, {"whole", "12"}, {"big", "1099511627776"}};
    EXPECT_EQ(builder.FormFields, expected);
}
