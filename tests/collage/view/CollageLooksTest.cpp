// The look over the collage shown: drawn on the collage's canvas as the window paints it, and
// edited through the image brander's styles browser and logo picker opened from the collage.
#include "BlogCollageViewFixture.h"

#include "looks/controls/BranderColorBarControl.h"
#include "looks/drawing/BranderLookServices.h"
#include "looks/logos/IBLogoOverlay.h"
#include "looks/styles/StylePreview.h"
#include "looks/styles/StylesBrowserPanel.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "support/Colours.h"
#include "support/FreshAppDatabase.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

namespace collage_looks_test {

using namespace viewfixtures;

// An opaque colour no photograph's proxy, background or style of the program carries.
constexpr std::uint32_t kBarColour = 0xD02090;
constexpr std::uint32_t kLogoColour = 0x10C040;

// How many pixels of the rectangle (clipped to the picture) are near the colour, and how many
// were looked at.
std::pair<int, int> PixelsNear(const platform::Picture& picture, const platform::Rect& area,
                               std::uint32_t colour) {
    int near = 0;
    int seen = 0;
    for (int y = std::max(0, area.Top); y < std::min(picture.Height(), area.Top + area.Height); ++y)
        for (int x = std::max(0, area.Left); x < std::min(picture.Width(), area.Left + area.Width); ++x) {
            ++seen;
            near += testsupport::Near(picture.Pixel(x, y) & 0xFFFFFF, colour, 8) ? 1 : 0;
        }
    return {near, seen};
}

int PixelsNear(const platform::Picture& picture, std::uint32_t colour) {
    return PixelsNear(picture, {0, 0, picture.Width(), picture.Height()}, colour).first;
}

class CollageLooksTest : public BlogCollageViewTest {
protected:
    CollageLooksTest() {
        // As at start-up: the look painter of every design canvas, and the personal styles in
        // the application database of the test's home.
        BranderLookServices::Register();
        DatabaseManager::Instance();
        view = MakeView();
    }
    ~CollageLooksTest() override {
        if (view)
            view->Close();
        view = nullptr;
    }

    // The look of the collage shown with its bar made visible by the colour bar button: an
    // invisible bar of kBarColour becomes opaque.
    BranderLook& ShowBar() {
        auto& look = *view->CollageShown()->Look();
        look.BarColor = Color(0xFF000000 | kBarColour);
        look.ShowBar = false;
        view->ColorBarBtnPressed();
        return look;
    }

    // The window as it paints.
    std::shared_ptr<const platform::Picture> Screen() { return root->Event_Paint({{0, 0, 1400, 900}}, 1.0); }

    // A rectangle of the canvas in window coordinates.
    platform::Rect OnScreen(const platform::Rect& r) const {
        const auto& canvas = view->Canvas();
        return {canvas->AbsoluteLeft() + r.Left, canvas->AbsoluteTop() + r.Top, r.Width, r.Height};
    }

    std::shared_ptr<StylesBrowserPanel> StylesPanel() const {
        return std::dynamic_pointer_cast<StylesBrowserPanel>(view->RightPopupPanel());
    }

    std::shared_ptr<IBLogoOverlay> LogoOverlay() const {
        for (const auto& child : view->Children())
            if (auto overlay = std::dynamic_pointer_cast<IBLogoOverlay>(child); overlay && !overlay->Closed())
                return overlay;
        return nullptr;
    }

    // A press and release at the middle of the window's rectangle, or of the object, as the user
    // clicks it.
    void Click(const platform::Rect& area) {
        const platform::Point at{area.Left + area.Width / 2, area.Top + area.Height / 2};
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    }
    void Click(const FlatUIObject& object) {
        Click({object.AbsoluteLeft(), object.AbsoluteTop(), object.Width(), object.Height()});
    }

    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
};

TEST_F(CollageLooksTest, TheColourBarButtonShowsAndHidesTheBarOverTheCollageOnTheScreen) {
    OpenView(1, 1);
    auto& look = ShowBar();
    auto screen = Screen();
    ASSERT_TRUE(look.BarArea);
    const auto bar = OnScreen(*look.BarArea);
    ASSERT_GT(bar.Width, 100);
    ASSERT_GT(bar.Height, 5);
    const auto [near, seen] = PixelsNear(*screen, bar, kBarColour);
    EXPECT_GT(seen, 0);
    EXPECT_EQ(near, seen) << "the bar lies over the photographs, whole and opaque";

    // A click on the bar picks it for editing, as on the brander's canvas.
    Click(bar);
    EXPECT_TRUE(std::dynamic_pointer_cast<BranderColorBarControl>(view->Canvas()->ChildControls()));
    view->Canvas()->DeselectAll();

    view->ColorBarBtnPressed();
    screen = Screen();
    EXPECT_EQ(PixelsNear(*screen, bar, kBarColour).first, 0) << "the second press hides it";
}

TEST_F(CollageLooksTest, TheCollagePictureForSharingCarriesItsLook) {
    OpenView(1, 1);
    ShowBar();
    const auto picture = view->GetSpreadAsImage();
    ASSERT_TRUE(picture);
    EXPECT_GT(PixelsNear(*picture, kBarColour), picture->Width() * 5);
}

TEST_F(CollageLooksTest, TheStylesButtonTogglesTheCollageStylesBrowserAndAPickedStyleBecomesTheLook) {
    OpenView(1, 1);
    const auto before = view->CollageShown()->Look();
    before->SetLogo(platform::Picture::Create(6, 6, 32));
    before->PersonalLogo = true;

    view->LaunchStylesPanel();
    const auto panel = StylesPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Parent(), root->FlatUI()) << "above everything in the window";
    EXPECT_EQ(panel->ProjectType(), GlobalDefs::EnumSubProjects::BlogCollage);
    ASSERT_TRUE(panel->SampleVertical());
    EXPECT_EQ(panel->SampleVertical()->OriginalWidth(), 200);
    EXPECT_EQ(panel->SampleVertical()->OriginalHeight(), 300);
    EXPECT_FALSE(panel->SampleHorizontal());
    const auto tiles = panel->Tiles();
    ASSERT_EQ(tiles.size(), 15u) << "no personal styles yet: the built-in ones";
    EXPECT_EQ(tiles.front()->ProjectType(), GlobalDefs::EnumSubProjects::BlogCollage);

    // The user clicks the first tile; the collage takes a copy of its style and keeps its logo.
    Screen();
    Click(*tiles.front());
    const auto after = view->CollageShown()->Look();
    EXPECT_EQ(view->LastLoadedLook(), tiles.front()->Look());
    EXPECT_NE(after, tiles.front()->Look()) << "a copy, never the tile's own look";
    EXPECT_EQ(after->Name, tiles.front()->Look()->Name);
    ASSERT_TRUE(after->Logo());
    EXPECT_EQ(after->Logo()->Width(), 6) << "a built-in style keeps the user's own logo";
    EXPECT_EQ(std::dynamic_pointer_cast<CollageCanvas>(view->Canvas())->Look(), after);

    view->LaunchStylesPanel();
    EXPECT_EQ(view->RightPopupPanel(), nullptr) << "a second press closes it";
    EXPECT_TRUE(panel->Closed());

    // The export panel takes the browser's place.
    view->LaunchStylesPanel();
    const auto again = StylesPanel();
    ASSERT_TRUE(again);
    auto exportPanel = std::make_shared<FlatUIObject>();
    exportPanel->SetWidth(250);
    exportPanels = [&](const ProjectSession&) { return exportPanel; };
    view->LaunchExportPanel(*view->TopBar(), GlobalDefs::EnumSubProjects::BlogCollage);
    EXPECT_TRUE(again->Closed());
    EXPECT_EQ(view->RightPopupPanel(), exportPanel);
}

TEST_F(CollageLooksTest, APinnedCollageStyleLeadsTheBrowserRenderedOverTheCollageAndComesBackWhenPicked) {
    OpenView(1, 1);
    auto& look = ShowBar();
    const auto id = look.Id();
    view->LaunchStylesPanel();
    const auto panel = StylesPanel();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Tiles().size(), 15u);

    view->PinStyleButton();
    EXPECT_EQ(view->CollageShown()->Look()->Id(), id) << "pinning leaves the collage's look as it is";
    auto tiles = panel->Tiles();
    ASSERT_EQ(tiles.size(), 1u) << "the open browser shows the personal list";
    const auto pinned = tiles.front();
    EXPECT_TRUE(pinned->Personal());
    EXPECT_TRUE(pinned->Look()->Pinned);
    ASSERT_TRUE(pinned->NameField());
    EXPECT_EQ(pinned->NameField()->Text(), BlogCollageView::kPinnedCollageStyle);
    EXPECT_TRUE(pinned->PinButton());

    // Its tile shows the collage with the pinned bar; the collage itself is untouched by it.
    const auto zone = view->CollageShown()->DZ();
    const auto frames = zone->ImageFrames();
    Screen();
    ASSERT_TRUE(pinned->CachedView());
    EXPECT_GT(PixelsNear(*pinned->CachedView(), kBarColour), 100);
    EXPECT_EQ(view->CollageShown()->DZ(), zone);
    EXPECT_EQ(zone->ImageFrames(), frames);

    // Pinning again without a change keeps one style.
    view->PinStyleButton();
    EXPECT_EQ(SettingsManager::Instance().GetCustomLooks().size(), 1u);
    tiles = panel->Tiles();
    ASSERT_EQ(tiles.size(), 1u);

    // As in the brander, the tile renames and unpins its stored style.
    tiles.front()->LookRenamed("Blog bar");
    tiles.front()->TogglePin();
    const auto stored = SettingsManager::Instance().GetCustomLooks().front();
    EXPECT_EQ(stored->Name, "Blog bar");
    EXPECT_FALSE(stored->Pinned);

    // The bar switched off on the collage comes back with the style picked.
    view->ColorBarBtnPressed();
    EXPECT_FALSE(view->CollageShown()->Look()->ShowBar);
    Later();
    Screen();
    Click(*tiles.front());
    EXPECT_TRUE(view->CollageShown()->Look()->ShowBar);
    EXPECT_EQ(view->CollageShown()->Look()->BarColor.value, kBarColour);
    EXPECT_NE(view->CollageShown()->Look()->Id(), id);
}

TEST_F(CollageLooksTest, TheLogoButtonCoversTheViewWithThePickerAndThePickedLogoShowsOnTheCollage) {
    OpenView(1, 1);
    const auto look = view->CollageShown()->Look();
    view->LogoBtnPressed();
    const auto overlay = LogoOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->Look(), look);
    EXPECT_EQ(overlay->Width(), view->Width());
    EXPECT_EQ(overlay->Height(), view->Height());
    ASSERT_FALSE(overlay->LogoBoxes().empty()) << "at least the box that imports a logo";

    auto logo = platform::Picture::Create(60, 60, 32);
    logo->Graphics()->SetForeColor(kLogoColour);
    logo->Graphics()->FillRect(0, 0, 60, 60);
    overlay->OnLogoSelected(*overlay->LogoBoxes().front(), logo);
    EXPECT_TRUE(overlay->Closed());
    EXPECT_TRUE(look->PersonalLogo);
    const auto screen = Screen();
    ASSERT_TRUE(look->LogoArea);
    const auto [near, seen] = PixelsNear(*screen, OnScreen(*look->LogoArea), kLogoColour);
    EXPECT_GT(seen, 0);
    EXPECT_GT(near, seen * 9 / 10) << "the logo lies over the collage";
}

} // namespace collage_looks_test
