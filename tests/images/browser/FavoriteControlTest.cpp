#include "images/browser/FavoriteControl.h"

#include "BrowserFixture.h"
#include "images/browser/BrowserPictures.h"
#include "imaging/drawing/TextureManager.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <vector>

namespace {

class FavoriteControlTest : public BrowserFixture {
protected:
    // A control opened under a parent, recording its announcements.
    std::shared_ptr<FavoriteControl> Opened(bool isFavorite = false, int size = 0) {
        auto control = std::make_shared<FavoriteControl>(isFavorite, size);
        control->SetStatusChanged([this](FavoriteControl&, bool value) { announced.push_back(value); });
        parent->AddChild(control);
        return control;
    }
    // Whether the button shows the texture of that picture.
    static bool Shows(const FavoriteControl& control, const std::shared_ptr<platform::Picture>& picture) {
        return control.FavoriteButton()->IconTexture() ==
               TextureManager::GetTexture(picture, 0xFF000000, -1, -1);
    }
    void Click(FavoriteControl& control) {
        control.FavoriteButton()->Clicked().Raise(*control.FavoriteButton());
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::vector<bool> announced;
};

TEST_F(FavoriteControlTest, StaysEmptyUntilOpenedThenShowsItsStateQuietly) {
    auto control = std::make_shared<FavoriteControl>(true, 0);
    EXPECT_EQ(control->Width(), 0);
    EXPECT_EQ(control->Height(), 0);
    control->SetStatusChanged([this](FavoriteControl&, bool value) { announced.push_back(value); });
    parent->AddChild(control);
    const auto filled = AssetLibrary::FavoriteSFill();
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(control->Height(), filled->Height() + 4);
    EXPECT_EQ(control->Width(), control->Height());
    EXPECT_EQ(control->FavoriteButton()->Bounds(), (platform::Rect{2, 2, filled->Width(), filled->Height()}));
    EXPECT_TRUE(Shows(*control, filled));
    EXPECT_TRUE(announced.empty());
}

TEST_F(FavoriteControlTest, ClicksToggleAndAnnounceEachNewState) {
    auto control = Opened();
    Click(*control);
    EXPECT_TRUE(control->IsFavorite());
    EXPECT_TRUE(Shows(*control, AssetLibrary::FavoriteSFill()));
    Click(*control);
    EXPECT_TRUE(Shows(*control, AssetLibrary::FavoriteSLine()));
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST_F(FavoriteControlTest, CodeChangesAnnounceOnlyRealChangesAndClearValueIsQuiet) {
    auto control = Opened();
    control->SetIsFavorite(false);
    EXPECT_TRUE(announced.empty());
    control->SetIsFavorite(true);
    control->ClearValue();
    EXPECT_FALSE(control->IsFavorite());
    EXPECT_TRUE(Shows(*control, AssetLibrary::FavoriteSLine()));
    Click(*control);
    EXPECT_EQ(announced, (std::vector<bool>{true, true}));
}

TEST_F(FavoriteControlTest, SizesPickTheirPicturesAndResizeTheSquare) {
    struct Case {
        int size;
        std::shared_ptr<platform::Picture> line;
        std::shared_ptr<platform::Picture> fill;
    };
    const std::vector<Case> cases = {{0, AssetLibrary::FavoriteSLine(), AssetLibrary::FavoriteSFill()},
                                     {1, AssetLibrary::FavoriteMLine(), AssetLibrary::FavoriteMFill()},
                                     {2, AssetLibrary::FavoriteLLine(), AssetLibrary::FavoriteLFill()},
                                     {5, AssetLibrary::FavoriteLLine(), AssetLibrary::FavoriteLFill()},
                                     {-1, AssetLibrary::FavoriteLLine(), AssetLibrary::FavoriteLFill()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        auto control = Opened(false, c.size == 0 ? 1 : 0);
        control->SetSize(c.size);
        EXPECT_TRUE(Shows(*control, c.line));
        EXPECT_EQ(control->Height(), c.fill->Height() + 4);
        EXPECT_EQ(control->Width(), control->Height());
        control->SetIsFavorite(true);
        EXPECT_TRUE(Shows(*control, c.fill));
    }
    EXPECT_EQ(announced.size(), cases.size());
}

} // namespace
