#include "platform/XMLDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(XMLDocument, ReadsElementsAttributesAndLocalNames) {
    const auto document = platform::ParseXML(R"(<?xml version="1.0"?>
<feed xmlns:u="urn:updates"><!-- note --><u:entry version="7.2" u:url="x">text<inner/></u:entry><b/></feed>)");
    EXPECT_TRUE(document.Name.empty());
    ASSERT_EQ(document.Children.size(), 1u);
    const auto& feed = document.Children[0];
    EXPECT_EQ(feed.LocalName, "feed");
    ASSERT_EQ(feed.Children.size(), 2u);
    const auto& entry = feed.Children[0];
    EXPECT_EQ(entry.Name, "u:entry");
    EXPECT_EQ(entry.LocalName, "entry");
    EXPECT_EQ(entry.GetAttribute("version"), "7.2");
    EXPECT_EQ(entry.GetAttribute("u:url"), "x");
    EXPECT_EQ(entry.GetAttribute("missing"), "");
    ASSERT_EQ(entry.Children.size(), 1u);
    EXPECT_EQ(entry.Children[0].LocalName, "inner");
    EXPECT_EQ(feed.Children[1].LocalName, "b");
}

TEST(XMLDocument, RefusesMalformedTextAndEveryDocumentType) {
    const char* refused[] = {
        "",
        "<a><b></a>",
        "<html><body>Not found</body>",
        "<!DOCTYPE a><a/>",
        R"(<?xml version="1.0"?><!DOCTYPE a [<!ENTITY e "x"><!ENTITY f "&e;&e;&e;&e;">]><a v="&f;"/>)",
        R"(<?xml version="1.0"?><!DOCTYPE a SYSTEM "file:///etc/passwd"><a/>)",
    };
    for (const char* text : refused)
        EXPECT_THROW(platform::ParseXML(text), platform::XMLException) << text;
}

TEST(XMLDocument, TheDocumentTypeIsNamedInTheRefusal) {
    try {
        platform::ParseXML("<!DOCTYPE a><a/>");
        FAIL();
    } catch (const platform::XMLException& e) {
        EXPECT_NE(std::string(e.what()).find("document type declaration"), std::string::npos);
    }
}

} // namespace
