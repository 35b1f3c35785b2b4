// The text item's drop-downs: the font list (sorted rows drawn in their fonts, cut to a scrolling
// window past 300 pixels, wheel and bar scrolling, picking) and the text entry panel (its field
// and the live reports of its text).
#include "core/types/FontChoice.h"
#include "support/FlatUIFixture.h"
#include "ui/minimenu/FontSubMenu.h"
#include "ui/minimenu/TextEntryPanel.h"

#include <gtest/gtest.h>

namespace {

class FontSubMenuTest : public FlatUIFixture {
protected:
    void TearDown() override { GlobalDefs::SetFontListSource(nullptr); }

    // A list of 240 pixels opened under a parent with `count` fonts installed, named so that
    // their order reversed is the sorted order.
    std::shared_ptr<FontSubMenu> OpenList(int count) {
        std::vector<std::string> names;
        for (int i = count - 1; i >= 0; --i)
            names.push_back("Font " + std::string(i < 10 ? "0" : "") + std::to_string(i));
        GlobalDefs::SetFontListSource([names] { return names; });
        auto list = std::make_shared<FontSubMenu>(false);
        list->SetIdString("Font");
        list->FontPicked().Add([this](const std::string& name) { picked.push_back(name); });
        list->SetWidth(240);
        parent->AddChild(list);
        return list;
    }
    static std::shared_ptr<FlatUIScrollbar> Bar(const FontSubMenu& list) {
        for (const auto& child : list.Children())
            if (auto bar = std::dynamic_pointer_cast<FlatUIScrollbar>(child))
                return bar;
        return nullptr;
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::vector<std::string> picked;
};

TEST_F(FontSubMenuTest, FifteenFontsFitWithoutABarAndEachRowIsDrawnInItsFont) {
    const auto list = OpenList(15);
    EXPECT_EQ(list->Height(), 284);
    EXPECT_EQ(Bar(*list), nullptr);
    EXPECT_FALSE(list->ConstrainChildren());
    ASSERT_EQ(list->Buttons().size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        const auto& row = list->Buttons()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row->Text(), (i < 10 ? "Font 0" : "Font ") + std::to_string(i));
        EXPECT_EQ(row->TextFont(), row->Text());
        EXPECT_EQ(row->Bounds(), (platform::Rect{0, 19 * static_cast<int>(i), 240, 18}));
        EXPECT_EQ(row->TextSize(), 12);
        EXPECT_FALSE(row->CenterText());
        EXPECT_TRUE(row->NeverBlockScrollWheel());
    }
    // Without a bar the wheel changes nothing and is declined.
    EXPECT_FALSE(list->MouseWheel({{20, 20}, 0, 3}));
    EXPECT_EQ(list->Buttons()[1]->Top(), 19);
}

TEST_F(FontSubMenuTest, SixteenFontsAreCutTo300PixelsWithANarrowBarBesideNarrowerRows) {
    const auto list = OpenList(16);
    EXPECT_EQ(list->Height(), 300);
    EXPECT_TRUE(list->ConstrainChildren());
    const auto bar = Bar(*list);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Bounds(), (platform::Rect{230, 0, 10, 300}));
    EXPECT_EQ(bar->Maximum(), 3);
    EXPECT_EQ(bar->PageSize(), 300);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->ScrollBarColor(), 0x40FFFFFFu);
    for (const auto& row : list->Buttons())
        EXPECT_EQ(row->Width(), 230);
}

TEST_F(FontSubMenuTest, TheWheelScrollsFivePixelsPerUnitWithinTheBarsRange) {
    const auto list = OpenList(20);
    const auto bar = Bar(*list);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Maximum(), 79);
    struct Case {
        int deltaX, deltaY, expected;
    };
    for (const Case c : {Case{0, 3, 15}, Case{0, 20, 79}, Case{4, 0, 79}, Case{0, -20, 0}}) {
        SCOPED_TRACE(c.deltaY);
        // The wheel over a row reaches the panel, which never claims it.
        EXPECT_FALSE(list->MouseWheel({{20, 20}, c.deltaX, c.deltaY}));
        EXPECT_EQ(bar->Value(), c.expected);
        EXPECT_EQ(list->Buttons()[3]->Top(), 57 - c.expected);
    }
}

TEST_F(FontSubMenuTest, TheBarMovesTheRowsUpByItsValue) {
    const auto list = OpenList(20);
    Bar(*list)->SetValue(57);
    for (std::size_t i = 0; i < list->Buttons().size(); ++i)
        EXPECT_EQ(list->Buttons()[i]->Top(), 19 * static_cast<int>(i) - 57);
    EXPECT_EQ(list->Height(), 300);
}

TEST_F(FontSubMenuTest, PressingARowReportsItsFontsName) {
    const auto list = OpenList(5);
    EXPECT_TRUE(list->MouseDown({{30, 19 * 2 + 5}}));
    EXPECT_TRUE(list->MouseDown({{30, 5}}));
    EXPECT_EQ(picked, (std::vector<std::string>{"Font 02", "Font 00"}));
}

TEST_F(FontSubMenuTest, OpenedAgainTheListIsBuiltAfresh) {
    const auto list = OpenList(20);
    parent->AddChild(list);
    EXPECT_EQ(list->Buttons().size(), 20u);
    EXPECT_EQ(list->Children().size(), 21u);
    EXPECT_EQ(Bar(*list)->Maximum(), 79);
}

class TextEntryPanelTest : public FlatUIFixture {};

TEST_F(TextEntryPanelTest, TheFieldFillsThePanelInsideItsBorderAndReportsEveryChange) {
    const auto panel = std::make_shared<TextEntryPanel>(false);
    EXPECT_EQ(panel->TextField(), nullptr);
    panel->SetIdString("EditText");
    panel->Reposition({0, 0, 500, 90});
    const auto parent = std::make_shared<FlatUIObject>();
    parent->AddChild(panel);
    const auto field = panel->TextField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Bounds(), (platform::Rect{4, 4, 492, 82}));
    EXPECT_TRUE(field->LiveUpdate());
    // The owner's own text is written before it listens, so it hears only the user's edits.
    field->SetText("Summer");
    std::vector<std::string> reported;
    panel->TextChanged().Add([&](const std::string& text) { reported.push_back(text); });
    field->SetHasFocus(true);
    field->SetSelStart(6);
    field->KeyDown(KeyEvent{"!", {}});
    EXPECT_EQ(reported, (std::vector<std::string>{"Summer!"}));
}

} // namespace
