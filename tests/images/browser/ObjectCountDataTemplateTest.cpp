#include "images/browser/ObjectCountDataTemplate.h"

#include "BrowserFixture.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/theme/UITheme.h"

namespace {

// Paints the badge's own drawing (what its Paint hook draws) into a recording context.
class PaintedBadge : public ObjectCountDataTemplate {
public:
    using ObjectCountDataTemplate::ObjectCountDataTemplate;
    testsupport::RecordingGraphicsContext Painted() {
        testsupport::RecordingGraphicsContext g;
        HandlePaint(g);
        return g;
    }
};

using ObjectCountDataTemplateTest = BrowserFixture;

TEST_F(ObjectCountDataTemplateTest, DrawsTheLabelThenTheCountThreePixelsAfterIt) {
    const auto badge = std::make_shared<PaintedBadge>("Wedding", 0);
    EXPECT_EQ(badge->Width(), 140);
    EXPECT_EQ(badge->Height(), 20);
    const auto g = badge->Painted();
    const auto strings = g.CallsNamed("DrawString");
    ASSERT_EQ(strings.size(), 2u);
    // Text 16 high with ascent 12 centred in 20: baseline 10 - 8 + 12.
    EXPECT_EQ(strings[0].text, "Wedding");
    EXPECT_EQ(strings[0].args[0], 0);
    EXPECT_EQ(strings[0].args[1], 14);
    EXPECT_EQ(strings[0].colour, 0x000000u);
    EXPECT_EQ(strings[1].text, "(0)");
    EXPECT_EQ(strings[1].args[0], 70 + 3);
    EXPECT_EQ(strings[1].colour, UITheme::SecondaryTextColor);
    EXPECT_EQ(g.CallsNamed("FillRect").at(0).colour, 0xFF000000u);
}

TEST_F(ObjectCountDataTemplateTest, AnEmptyLabelPaintsOnlyTheFill) {
    const auto badge = std::make_shared<PaintedBadge>("", 7);
    const auto g = badge->Painted();
    EXPECT_TRUE(g.CallsNamed("DrawString").empty());
    EXPECT_EQ(g.CallsNamed("FillRect").size(), 1u);
}

TEST_F(ObjectCountDataTemplateTest, UppercaseShowsCapitalsAndKeepsTheLabelAsSet) {
    const auto badge = std::make_shared<PaintedBadge>("Used Images", 3);
    badge->SetUppercase(true);
    EXPECT_EQ(badge->Label(), "USED IMAGES");
    badge->SetLabel("Cover Photo");
    EXPECT_EQ(badge->Label(), "COVER PHOTO");
    EXPECT_EQ(badge->OriginalLabel(), "Cover Photo");
    badge->SetUppercase(false);
    EXPECT_EQ(badge->Label(), "Cover Photo");
    EXPECT_EQ(badge->Painted().CallsNamed("DrawString").at(1).text, "(3)");
}

} // namespace
