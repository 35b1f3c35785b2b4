// The styles browser and the built-in styles: the fifteen styles with their values, the
// personal list pruned before it is shown (every pinned style and the 21 most recent others
// kept), a scroll range that ends at the last tile, deletion offered on the user's own styles
// only, and a pin made in the designer showing the personal list.
#include "BranderFixture.h"

#include "brander/styles/BranderStyleSamples.h"
#include "core/events/EventId.h"
#include "looks/styles/BuiltInStyles.h"
#include "looks/styles/StylePreview.h"
#include "looks/styles/StylesBrowserPanel.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "persistence/settings/StyleEvents.h"
#include "platform/MenuItem.h"
#include "support/FreshAppDatabase.h"
#include "support/SingletonSession.h"
#include "ui/assets/BrandPictures.h"
#include "ui/widgets/FlatUIScrollbar.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

using namespace branderfixtures;
using L = BranderLook;

TEST(BuiltInStylesTest, FifteenStylesWithTheirValues) {
    testsupport::TempHome home;
    BranderLookServices::Register();
    const auto styles = BuiltInStyles::Make(PersistenceManager::Instance());
    ASSERT_EQ(styles.size(), 15u);
    const auto white = AssetLibrary::ZudodaduLogoWhite();
    const auto black = AssetLibrary::ZudodaduLogoBlack();
    ASSERT_TRUE(white && black);
    struct Row {
        const char* name;
        bool whiteLogo;
        bool showBar;
        std::uint32_t barColor;
        int anchor, corner;
        double size, x, y, rotation, opacity;
        int side;
        double extension, spacing, imageSpacing, keyline, shadow;
        bool square;
    };
    const Row rows[] = {
        {"Simple", true, false, 0x80FFFFFF, 1, 2, 0.11, 0.032, 0.032, 0, 1.0, 1, 0, 0, 0.003, 0, 0, false},
        {"Framed", true, false, 0x80FFFFFF, 1, 2, 0.11, 0.046, 0.046, 0, 1.0, 1, 0, 0.027, 0.003, 0, 0,
         false},
        {"Framed with Stroke & Shadow", true, false, 0x80FFFFFF, 1, 2, 0.11, 0.042, 0.042, 0, 1.0, 1, 0, 0.02,
         0, 0.02, 0.35, false},
        {"Color Bar", false, true, 0x72FFFFFF, 0, 6, 0.1, 0.028, 0, 0, 1.0, 1, 0, 0, 0.003, 0, 0, false},
        {"Color Bar Framed", false, true, 0x72FFFFFF, 0, 6, 0.1, 0.028, 0, 0, 1.0, 1, 0, 0.027, 0.003, 0, 0,
         false},
        {"Color Bar Framed with Stroke & Shadow", false, true, 0x72FFFFFF, 0, 6, 0.1, 0.028, 0, 0, 1.0, 1, 0,
         0.02, 0, 0.02, 0.35, false},
        {"Below", false, false, 0x80FFFFFF, 2, 0, 0.07, 0.02, 0.01, 0, 1.0, 1, 0.07, 0.027, 0.003, 0, 0,
         false},
        {"Below with Stroke", false, false, 0x80FFFFFF, 2, 0, 0.07, 0.02, 0.01, 0, 1.0, 1, 0.07, 0.027, 0.003,
         0.02, 0, false},
        {"Below with Stroke & Shadow", false, false, 0x80FFFFFF, 2, 0, 0.07, 0.02, 0.01, 0, 1.0, 1, 0.07,
         0.027, 0, 0.02, 0.35, false},
        {"Left", false, false, 0x80FFFFFF, 2, 0, 0.09, 0.01, 0.02, 90, 1.0, 2, 0.09, 0.027, 0.003, 0, 0,
         false},
        {"Left with Stroke", false, false, 0x80FFFFFF, 2, 0, 0.09, 0.01, 0.02, 90, 1.0, 2, 0.09, 0.027, 0.003,
         0.02, 0, false},
        {"Left with Stroke & Shadow", false, false, 0x80FFFFFF, 2, 0, 0.09, 0.01, 0.02, 90, 1.0, 2, 0.09,
         0.027, 0, 0.02, 0.35, false},
        {"Watermark Logo", true, false, 0x80FFFFFF, 1, 8, 0.284, 0, 0, 0, 0.62, 1, 0, 0, 0.003, 0, 0, false},
        {"Mounted Look", true, false, 0x80FFFFFF, 1, 2, 0.11, 0.055, 0.055, 0, 1.0, 1, 0, 0.028, 0, 0.018,
         0.8, false},
        {"Instagram Ready", false, true, 0x72FFFFFF, 0, 6, 0.1, 0.028, 0, 0, 1.0, 1, 0, 0.027, 0.003, 0.005,
         0, true},
    };
    struct TextRow {
        int anchor, corner;
        double rotation;
        std::uint32_t colour;
        double lineHeight, offset, opacity;
    };
    const TextRow simpleText{1, 1, 90, 0xFFFFFF, 0.031, 0.024, 1.0};
    const TextRow barText{0, 3, 0, 0x000000, 0.025, 0.016, 0.87};
    const TextRow texts[] = {simpleText,
                             {1, 1, 90, 0xFFFFFF, 0.031, 0.044, 1.0},
                             {1, 1, 90, 0xFFFFFF, 0.031, 0.039, 1.0},
                             barText,
                             barText,
                             barText,
                             {1, 1, 90, 0xFFFFFF, 0.031, 0.044, 1.0},
                             {1, 1, 90, 0xFFFFFF, 0.031, 0.044, 1.0},
                             {1, 1, 90, 0xFFFFFF, 0.031, 0.044, 1.0},
                             {1, 3, 0, 0xFFFFFF, 0.031, 0.044, 1.0},
                             {1, 3, 0, 0xFFFFFF, 0.031, 0.044, 1.0},
                             {1, 3, 0, 0xFFFFFF, 0.031, 0.044, 1.0},
                             {1, 3, 0, 0xFFFFFF, 0.031, 0.024, 1.0},
                             {1, 1, 90, 0xFFFFFF, 0.031, 0.055, 1.0},
                             barText};
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const auto& look = *styles[i];
        const auto& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(look.Name, row.name);
        EXPECT_EQ(look.Logo()->Width(), (row.whiteLogo ? white : black)->Width());
        EXPECT_EQ(look.ShowBar, row.showBar);
        EXPECT_EQ(look.BarColor.value, row.barColor);
        EXPECT_EQ(look.LogoAnchorType, row.anchor);
        EXPECT_EQ(look.LogoCorner(), row.corner);
        EXPECT_DOUBLE_EQ(look.LogoSize(), row.size);
        EXPECT_DOUBLE_EQ(look.LogoX, row.x);
        EXPECT_DOUBLE_EQ(look.LogoY, row.y);
        EXPECT_DOUBLE_EQ(look.LogoRotation(), row.rotation);
        EXPECT_DOUBLE_EQ(look.LogoOpacity, row.opacity);
        EXPECT_EQ(look.ExtensionSide, row.side);
        EXPECT_DOUBLE_EQ(look.ExtensionAmount, row.extension);
        EXPECT_DOUBLE_EQ(look.Spacing, row.spacing);
        EXPECT_DOUBLE_EQ(look.ImageSpacing, row.imageSpacing);
        EXPECT_DOUBLE_EQ(look.KeylineThickness, row.keyline);
        EXPECT_DOUBLE_EQ(look.DropShadowAmount, row.shadow);
        EXPECT_EQ(look.SquareCanvas, row.square);
        EXPECT_TRUE(look.ShowLogo);
        EXPECT_FALSE(look.PersonalLogo);
        EXPECT_EQ(look.KeylineColor.value, i == 13 ? 0xFFFFFFu : 0x000000u);
        EXPECT_DOUBLE_EQ(look.DropShadowBlur, i == 13 ? 0.015 : 0.0125);
        EXPECT_DOUBLE_EQ(look.DropShadowDistance, i == 13 ? 0.0 : 0.009);
        EXPECT_DOUBLE_EQ(look.DropShadowDirection, i == 11 ? 2.3 : 0.9);
        ASSERT_EQ(look.Texts.size(), 1u);
        const auto& text = *look.Texts[0];
        const auto& expected = texts[i];
        EXPECT_EQ(text.LookId, look.Id().GuidString());
        EXPECT_EQ(text.RawText(), BuiltInStyles::kCopyright);
        EXPECT_EQ(text.Font(), "Arial");
        EXPECT_EQ(text.AnchorType, expected.anchor);
        EXPECT_EQ(text.Corner, expected.corner);
        EXPECT_DOUBLE_EQ(text.Rotation(), expected.rotation);
        EXPECT_EQ(text.TextColor().value, expected.colour);
        EXPECT_DOUBLE_EQ(text.LineHeightPercent(), expected.lineHeight);
        EXPECT_DOUBLE_EQ(text.XPercent, expected.offset);
        EXPECT_DOUBLE_EQ(text.YPercent, expected.offset);
        EXPECT_DOUBLE_EQ(text.Opacity, expected.opacity);
    }
    // A second visit: new looks, the same designs.
    const auto again = BuiltInStyles::Make(PersistenceManager::Instance());
    for (std::size_t i = 0; i < styles.size(); ++i) {
        EXPECT_NE(again[i]->Id(), styles[i]->Id());
        EXPECT_FALSE(again[i]->IsMeaningfullyDifferentFrom(*styles[i])) << i;
    }
    EXPECT_TRUE(styles[4]->IsMeaningfullyDifferentFrom(*styles[14]));
}

TEST(LookComparisonTest, ContrastAndTheLogosPixelsAreTheDesignNamesAndPinsAreNot) {
    testsupport::TempHome home;
    BranderLookServices::Register();
    const auto look = BuiltInStyles::Make(PersistenceManager::Instance()).front();
    auto other = look->DeepCopy();
    other->Name = "mine";
    other->Pinned = true;
    EXPECT_FALSE(look->IsMeaningfullyDifferentFrom(*other));
    other->Contrast = 0.2;
    EXPECT_TRUE(look->IsMeaningfullyDifferentFrom(*other));
    other->Contrast = look->Contrast;
    auto logo = platform::Picture::Create(look->Logo()->Width(), look->Logo()->Height());
    logo->SetPixel(0, 0, 0x00FF0000);
    other->SetLogo(logo);
    EXPECT_TRUE(look->IsMeaningfullyDifferentFrom(*other)) << "a changed logo is another style";
    other->SetLogo(look->Logo());
    EXPECT_FALSE(look->IsMeaningfullyDifferentFrom(*other)) << "the same pixels, another picture";
}

class StylesBrowserTest : public BranderTest {
protected:
    StylesBrowserTest() { parent->Reposition({0, 0, 1400, 900}); }

    // A personal style used `age` seconds after a fixed start.
    void StoreStyle(int age, bool pinned) {
        auto look = BuiltInStyles::Make(PersistenceManager::Instance())[static_cast<std::size_t>(age % 15)];
        look->Name = "style " + std::to_string(age);
        look->Pinned = pinned;
        look->LastUsed = Date::FromUnixSeconds(1'700'000'000 + age);
        look->SaveToAppDb();
    }
    std::shared_ptr<StylesBrowserPanel> Open() {
        auto panel = std::make_shared<StylesBrowserPanel>(
            testsupport::SingletonSession(), BranderStyleSamples(testsupport::SingletonSession().Projects()));
        panel->SetHeight(600);
        parent->AddChild(panel);
        panel->SetHeight(600);
        return panel;
    }
    std::vector<std::string> Names(const StylesBrowserPanel& panel) const {
        std::vector<std::string> names;
        for (const auto& tile : panel.Tiles())
            names.push_back(tile->Look()->Name);
        return names;
    }

    testsupport::FreshAppDatabase database;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(StylesBrowserTest, WithoutPersonalStylesItOpensOnTheFifteenBuiltInOnes) {
    const auto panel = Open();
    const auto tiles = panel->Tiles();
    ASSERT_EQ(tiles.size(), 15u);
    EXPECT_EQ(panel->Tray()->BackColor(), StylesBrowserPanel::kDefaultTabColor);
    EXPECT_FALSE(tiles.front()->Personal());
    EXPECT_EQ(panel->Tray()->Height(), 600 - 66 - 15);
    EXPECT_EQ(panel->Scrollbar()->Maximum(), 15 * 210 - panel->Tray()->Height())
        << "the last tile fully in view";
    // Its bar and track tinted a fifth of the way toward white and toward the panel's grey.
    for (const auto& [colour, grey] : {std::pair{panel->Scrollbar()->ScrollBarColor(), 0x5B},
                                       std::pair{panel->Scrollbar()->TrackColor(), 0xAD}})
        for (const int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((colour >> shift) & 0xFF), grey, 1) << std::hex << colour;

    platform::MenuItem menu;
    const auto tile = tiles.front();
    tile->ConstructContextualMenu(menu, {100, 100});
    EXPECT_TRUE(menu.Children().empty()) << "built-in styles are not deleted";
}

TEST_F(StylesBrowserTest, OldRecentStylesArePrunedBeforeTheyAreListed) {
    for (int age = 0; age < 25; ++age)
        StoreStyle(age, false);
    StoreStyle(100, true);
    StoreStyle(101, true);
    const auto panel = Open();
    const auto names = Names(*panel);
    ASSERT_EQ(names.size(), 23u) << "2 pinned and the 21 most recent";
    EXPECT_EQ(names[0], "style 101");
    EXPECT_EQ(names[1], "style 100");
    EXPECT_EQ(names[2], "style 24");
    EXPECT_EQ(names.back(), "style 4");
    EXPECT_EQ(SettingsManager::Instance().GetCustomLooks().size(), 23u)
        << "the four oldest are gone for good";
    EXPECT_EQ(panel->Tray()->BackColor(), StylesBrowserPanel::kPinnedTabColor);

    // A personal style can be deleted; the list is read again.
    const auto tile = panel->Tiles().front();
    platform::MenuItem menu;
    tile->ConstructContextualMenu(menu, {100, 100});
    ASSERT_EQ(menu.Children().size(), 1u);
    tile->ContextualMenuAction(menu.Children().front());
    EXPECT_EQ(Names(*panel).size(), 22u);
    EXPECT_EQ(Names(*panel).front(), "style 100");
}

TEST_F(StylesBrowserTest, APinInTheDesignerShowsThePersonalListAndAClosedPanelHearsNoMore) {
    const auto panel = Open();
    ASSERT_EQ(panel->Tiles().size(), 15u);
    StoreStyle(7, true);
    bus.FireEvent(std::make_shared<SaveStyleEvent>(nullptr, std::string(EventIds::kPinStyle)));
    EXPECT_EQ(Names(*panel), std::vector<std::string>{"style 7"});
    panel->ShowDefaultStyles();
    panel->Close();
    bus.FireEvent(std::make_shared<SaveStyleEvent>(nullptr, std::string(EventIds::kPinStyle)));
    EXPECT_TRUE(panel->Tiles().empty()) << "closed, it lists nothing again";
}

} // namespace

namespace {

using namespace branderfixtures;

TEST_F(BranderTest, ALookWhoseSaveFailsBelongsToTheProjectAgain) {
    // No application database here: the save cannot be made.
    auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    look->Texts.push_back(std::make_shared<BranderText>(PersistenceManager::Instance()));
    look->Texts.back()->SetProjectDb(true);
    EXPECT_ANY_THROW(look->SaveToAppDb());
    EXPECT_TRUE(look->ProjectDb());
    EXPECT_TRUE(look->Texts.back()->ProjectDb());
}

TEST_F(BranderTest, APhotographOfNoSizeCountsAsNone) {
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{-4, 300}, std::pair{300, 0}}) {
        const auto page = std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(),
                                                        Photo("IMG_0001.JPG", 1, 1));
        page->Img()->SetOriginalSize(width, height);
        EXPECT_EQ(page->GetWidth(), 1000) << width << " x " << height;
        EXPECT_EQ(page->GetHeight(), 1000);
    }
    EXPECT_EQ(
        std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(), Photo("A.JPG", 4999, 10))
            ->GetWidth(),
        9998);
    EXPECT_EQ(
        std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(), Photo("B.JPG", 5000, 10))
            ->GetWidth(),
        5000);
}

} // namespace

namespace {

using namespace branderfixtures;

TEST_F(BranderTest, TheBranderCountsEachImageItsPagesUseOnce) {
    const auto first = AddPage("IMG_0001.JPG", 600, 400);
    AddPage("IMG_0002.JPG", 600, 400);
    brander->Pages.push_back(
        std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(), first->Img()));
    brander->Pages.push_back(
        std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(), nullptr));
    EXPECT_FALSE(brander->ImageIsUsed(first->Img()->Id())) << "never gathered: nothing is used yet";
    EXPECT_EQ(brander->UsedImageCount(), 2);
    EXPECT_TRUE(brander->ImageIsUsed(first->Img()->Id()));
    brander->Pages.erase(brander->Pages.begin());
    EXPECT_EQ(brander->UsedImageCount(), 2) << "until gathered again";
    brander->Pages.erase(brander->Pages.begin() + 1);
    brander->UpdateUsedImages();
    EXPECT_EQ(brander->UsedImageCount(), 1);
    EXPECT_FALSE(brander->ImageIsUsed(first->Img()->Id()));
}

class PersonalTileTest : public BranderTest {
protected:
    PersonalTileTest() { parent->Reposition({0, 0, 300, 900}); }
    testsupport::FreshAppDatabase database;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(PersonalTileTest, APersonalTileRenamesAndPinsItsStoredStyle) {
    auto look = BuiltInStyles::Make(PersistenceManager::Instance()).front();
    look->Name.clear();
    look->SaveToAppDb();
    auto stored = SettingsManager::Instance().GetCustomLooks().front();
    const auto tile = std::make_shared<StylePreview>(stored, true);
    parent->AddChild(tile);
    EXPECT_EQ(tile->Width(), 300);
    ASSERT_TRUE(tile->NameField());
    EXPECT_EQ(tile->NameField()->Text(), StylePreview::kUnnamedStyle);
    tile->LookRenamed("Smith wedding");
    tile->TogglePin();
    const auto reread = SettingsManager::Instance().GetCustomLooks().front();
    EXPECT_EQ(reread->Name, "Smith wedding");
    EXPECT_TRUE(reread->Pinned);
    EXPECT_EQ(SettingsManager::Instance().GetCustomLooks().size(), 1u);

    int picked = 0;
    const auto token = std::make_shared<int>(0);
    bus.AddEventListener(EventListener(
                             std::string(EventIds::kStyleSelected),
                             [&](const std::shared_ptr<EventObject>& e) {
                                 const auto chosen = std::dynamic_pointer_cast<StyleSelectedEvent>(e);
                                 picked += chosen && chosen->Look == stored && chosen->Personal ? 1 : 0;
                             },
                             token),
                         false);
    tile->MouseDown({150, 150});
    EXPECT_EQ(picked, 1);
    ASSERT_TRUE(tile->CachedView() == nullptr);
    tile->RenderBranderView();
    ASSERT_TRUE(tile->CachedView());
    EXPECT_EQ(tile->CachedView()->Width(), 300);
    EXPECT_EQ(tile->CachedView()->Height(), StylePreview::kHeight);
}

} // namespace
