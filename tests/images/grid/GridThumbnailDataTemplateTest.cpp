// The thumbnail cell on its own: its layout by size, clicks and selection, the favourite toggle
// and stars acting on its image, what it paints, and its context menu over the grid's selection.
#include "images/grid/GridThumbnailDataTemplate.h"

#include "ThumbnailGridFixture.h"
#include "core/drawing/RenderSettings.h"
#include "core/events/EventId.h"
#include "core/events/EventRecords.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "images/browser/FavoriteControl.h"
#include "images/browser/RatingControl.h"
#include "model/catalogue/Keyword.h"
#include "model/page/DamagedBadge.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/FileTimes.h"
#include "platform/FolderItem.h"
#include "platform/GuiSession.h"
#include "platform/MainThread.h"
#include "platform/MenuItem.h"
#include "platform/Picture.h"
#include "platform/db/SqlValue.h"
#include "support/RecordingGraphicsContext.h"
#include "support/RecordingImageActions.h"
#include "support/media/JpegFiles.h"

#include <algorithm>
#include <chrono>
#include <map>

using namespace gridfixture;

namespace {

using Thumb = GridThumbnailDataTemplate;
using RecordingActions = testsupport::RecordingImageActions;

class CellTest : public GridTest {
protected:
    // The cells stand in view of their parent, as the cells of a grid's panel that are shown.
    CellTest() {
        platform::EnsureGuiApplication();
        parent->Reposition({0, 0, 1000, 1000});
    }
    ~CellTest() override { Extensions::SetManagedKeywordLookup(nullptr); }

    // A cell whose menu runs the commands given, else the recording ones.
    std::shared_ptr<Thumb> Made(const std::shared_ptr<Image>& image, int size = 120,
                                IImageActions* commands = nullptr) {
        auto cell = std::make_shared<Thumb>(settings, image, size, false, commands ? commands : &actions);
        cell->PropertyChanged().Add([this](Thumb&) { ++propertyChanges; });
        cell->SelectedChanged().Add([this](GridCell&) { ++selectionChanges; });
        cell->Clicked().Add([this](GridCell&) { ++clicks; });
        parent->AddChild(cell);
        return cell;
    }
    // Cells whose grid reports the given cells as selected. The report holds the cells weakly, as
    // the grid's does: a cell holding itself would never be freed.
    static void ReportSelection(const std::vector<std::shared_ptr<Thumb>>& cells,
                                const std::vector<std::shared_ptr<Thumb>>& selected) {
        const std::vector<std::weak_ptr<Thumb>> held(selected.begin(), selected.end());
        for (const auto& cell : cells)
            cell->SetGetSelectedSiblings([held] {
                Thumb::CellList list;
                for (const auto& weak : held)
                    if (auto selectedCell = weak.lock())
                        list.push_back(std::move(selectedCell));
                return list;
            });
    }
    static std::vector<std::string> Menu(Thumb& cell, std::vector<bool>* enabled = nullptr) {
        platform::MenuItem base;
        cell.ConstructContextualMenu(base, {5, 5});
        std::vector<std::string> captions;
        for (const auto& item : base.Children()) {
            captions.push_back(item->Text());
            if (enabled)
                enabled->push_back(item->Enabled());
        }
        return captions;
    }
    static void Choose(Thumb& cell, const char* name, const std::string& caption = {}) {
        cell.ContextualMenuAction(
            std::make_shared<platform::MenuItem>(name, caption.empty() ? name : caption));
    }
    static std::shared_ptr<Image> Favourite(std::shared_ptr<Image> image) {
        image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
        return image;
    }
    // What the cell painted.
    static testsupport::RecordingGraphicsContext Painted(Thumb& cell) {
        testsupport::RecordingGraphicsContext g;
        g.width = g.height = 400;
        cell.Paint(PaintEvent{g, {}, 0, {}, {}});
        return g;
    }
    static std::vector<testsupport::DrawCall> Calls(const testsupport::RecordingGraphicsContext& g,
                                                    const std::string& name) {
        return g.clips.empty() ? std::vector<testsupport::DrawCall>{} : g.clips[0]->CallsNamed(name);
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    RecordingActions actions;
    int propertyChanges = 0;
    int selectionChanges = 0;
    int clicks = 0;
    testsupport::TempHome home;
};

TEST_F(CellTest, ControlsGrowAbove140PixelsAndSitInTheBottomBand) {
    for (const int size : {140, 141}) {
        SCOPED_TRACE(size);
        const auto cell = Made(MakeImage("a.jpg", 0), size);
        const int expected = size > 140 ? 1 : 0;
        const auto& stars = cell->ImageRatingControl();
        const auto& heart = cell->ImageFavoriteControl();
        EXPECT_EQ(stars->Size(), expected);
        EXPECT_EQ(heart->Size(), expected);
        EXPECT_EQ(stars->Width(), 5 * stars->Height() + 12);
        EXPECT_EQ(stars->Top(), size - stars->Height() - 10);
        EXPECT_EQ(stars->Left(), static_cast<int>(size / 2.0 - stars->Width() / 2.0));
        EXPECT_EQ(heart->Top(), size - heart->Height() - 10);
        EXPECT_EQ(heart->Left(), size - heart->Width() - 8);
        EXPECT_EQ(cell->BottomIconPanelHeight(), stars->Height() + 20);
    }
}

TEST_F(CellTest, AClickTogglesTheSelectionUnlessTheSelectedCellKeepsIt) {
    const auto cell = Made(MakeImage("a.jpg", 0));
    // Releases outside the cell (its edges are inside) do nothing.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 5}, {5, 121}})
        cell->MouseUp(MouseEvent{{x, y}});
    EXPECT_EQ(clicks, 0);
    cell->MouseUp(MouseEvent{{120, 120}});
    EXPECT_TRUE(cell->Selected());
    EXPECT_EQ(selectionChanges, 1);
    // Selected, ClickDeselects off (the cell's default): only Clicked.
    cell->MouseUp(MouseEvent{{5, 5}});
    EXPECT_TRUE(cell->Selected());
    EXPECT_EQ(selectionChanges, 1);
    EXPECT_EQ(clicks, 2);
    cell->SetClickDeselects(true);
    cell->MouseUp(MouseEvent{{5, 5}});
    EXPECT_FALSE(cell->Selected());
    EXPECT_EQ(selectionChanges, 2);
    // SelectItem marks quietly.
    cell->SelectItem();
    EXPECT_TRUE(cell->IsItemSelected());
    EXPECT_EQ(selectionChanges, 2);
}

TEST_F(CellTest, TheToggleAndTheStarsChangeTheImageAndImageChangesOnlyRefresh) {
    const auto image = Favourite(MakeImage("a.jpg", 0));
    const auto cell = Made(image);
    EXPECT_TRUE(cell->ImageFavoriteControl()->IsFavorite());
    EXPECT_EQ(propertyChanges, 0) << "making the cell writes nothing";

    cell->ImageFavoriteControl()->SetIsFavorite(false); // as a click on the heart does
    EXPECT_EQ(image->ReviewStatus(), GlobalDefs::EnumReviewStatus::NotFavorite);
    cell->ImageFavoriteControl()->SetIsFavorite(true);
    EXPECT_EQ(image->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite);
    cell->ImageRatingControl()->RatingButtonClicked(4);
    EXPECT_EQ(image->Rating(), 4);
    EXPECT_EQ(propertyChanges, 3);

    // Changes made elsewhere (a key in another view) show in the cell without writing back.
    image->SetRating(2);
    image->SetReviewStatus(GlobalDefs::EnumReviewStatus::NotFavorite);
    EXPECT_EQ(cell->ImageRatingControl()->Rating(), 2);
    EXPECT_FALSE(cell->ImageFavoriteControl()->IsFavorite());
    EXPECT_EQ(propertyChanges, 3);
}

TEST_F(CellTest, PaintsTheDesignKeywordMarkOrTheirCount) {
    std::map<Extensions::ManagedKeyword, std::shared_ptr<Keyword>> keywords;
    for (const auto kind : {Extensions::ManagedKeyword::Cover, Extensions::ManagedKeyword::MainImage,
                            Extensions::ManagedKeyword::Panorama})
        keywords[kind] = std::make_shared<Keyword>(PersistenceManager::Instance());
    Extensions::SetManagedKeywordLookup(
        [&](Extensions::ManagedKeyword kind) -> std::optional<Guid> { return keywords[kind]->Id(); });
    const auto withKeywords = [&](std::vector<Extensions::ManagedKeyword> kinds) {
        auto image = MakeImage("a.jpg", 0);
        image->SetThumb(platform::Picture::Create(60, 40, 32));
        std::vector<std::shared_ptr<PersistentObject>> list;
        for (const auto kind : kinds)
            list.push_back(keywords[kind]);
        image->SetKeywords(list);
        return image;
    };
    {
        const auto cell =
            Made(withKeywords({Extensions::ManagedKeyword::Cover, Extensions::ManagedKeyword::Panorama}));
        const auto g = Painted(*cell);
        const auto texts = Calls(g, "DrawString");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "+2");
        EXPECT_EQ(texts[0].colour, Thumb::kCountColor);
        EXPECT_EQ(texts[0].args[0], 8);
        EXPECT_EQ(texts[0].args[1], 120 - 12);
    }
    {
        const auto cell = Made(withKeywords({Extensions::ManagedKeyword::MainImage}));
        const auto g = Painted(*cell);
        EXPECT_TRUE(Calls(g, "DrawString").empty());
        const auto textures = Calls(g, "DrawTexture");
        ASSERT_EQ(textures.size(), 2u); // the thumbnail, the mark
        EXPECT_EQ(textures[0].args[0], 4);
        EXPECT_EQ(textures[0].args[1], 5);
        EXPECT_EQ(textures[1].args[0], 4);
        EXPECT_EQ(textures[1].args[1], cell->ImageRatingControl()->Top());
    }
}

namespace {

// A photograph that counts its looks at its file.
class LookedAtImage : public Image {
public:
    using Image::Image;
    bool FileExists() const override {
        ++looks;
        return Image::FileExists();
    }
    bool FileCurrent() const override {
        ++looks;
        return Image::FileCurrent();
    }
    mutable int looks = 0;
};

} // namespace

// The mark shows what the file check found off the main thread: a paint never looks at the disk,
// where a drive that does not answer would hold every paint of the grid.
TEST_F(CellTest, AFileFoundMissingIsMarkedAndNamedInTheTooltipAndNoPaintLooksAtTheFile) {
    const auto image = std::make_shared<LookedAtImage>(PersistenceManager::Instance());
    image->SetFileName("gone.jpg");
    image->SetThumb(platform::Picture::Create(60, 40, 32));
    image->SetFolderPath((home.Root() / "gone.jpg").string());
    const auto cell = Made(image);
    cell->SelectItem();
    int changes = 0;
    const auto life = std::make_shared<int>(0);
    image->AddPropertySubscriber(
        Image::kFileMissingProperty, [&](const std::string&) { ++changes; }, life);
    image->SetFileSeenCurrent(false);
    platform::RunPostedWork();
    EXPECT_EQ(changes, 1) << "what shows the photograph is told";
    const auto g = Painted(*cell);
    EXPECT_EQ(cell->ToolTip(), "gone.jpg is out of date or cannot be located on disk.");
    const auto textures = Calls(g, "DrawTexture");
    ASSERT_FALSE(textures.empty());
    EXPECT_EQ(textures.back().args[0], 120 - 16);
    EXPECT_EQ(textures.back().args[1], 0);
    const auto fills = Calls(g, "FillRect");
    ASSERT_EQ(fills.size(), 2u); // the white ground, then the selection tint
    EXPECT_EQ(fills[1].colour, 0x9A63A7C1u);

    // Found there and current, the tooltip is the file name again; the file itself is as it was,
    // missing, since a paint shows what was found.
    image->SetFileSeenCurrent(true);
    Painted(*cell);
    EXPECT_EQ(cell->ToolTip(), "gone.jpg");
    EXPECT_EQ(Calls(Painted(*cell), "DrawTexture").size(), 1u) << "only the thumbnail";
    EXPECT_EQ(image->looks, 0) << "a paint looked at the photograph's file";
}

// A photograph imported from a damaged file is marked so on its cell, and its tooltip says
// what is wrong and what to do; a sound one is not.
TEST_F(CellTest, ADamagedPhotographIsMarkedAndItsTooltipSaysWhy) {
    testsupport::WriteFixtureJpeg(home.Root() / "cut.jpg", {});
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        const auto image = MakeImage("cut.jpg", 0);
        image->SetThumb(platform::Picture::Create(60, 40, 32));
        image->SetFolderPath((home.Root() / "cut.jpg").string());
        image->SetLastModified(Image::FileDate(image->FolderPath()));
        if (damaged)
            image->SetDamage("Premature end of JPEG file");
        const auto cell = Made(image);
        const auto g = Painted(*cell);
        const auto strings = Calls(g, "DrawString");
        const bool marked = std::any_of(strings.begin(), strings.end(),
                                        [](const auto& call) { return call.text == DamagedBadge::kMark; });
        EXPECT_EQ(marked, damaged);
        if (damaged)
            EXPECT_EQ(
                cell->ToolTip(),
                "cut.jpg is damaged: part of its picture could not be read from the file and is shown "
                "grey. Copy the photograph from the camera's card again, then Update it. (Premature end "
                "of JPEG file)");
        else
            EXPECT_EQ(cell->ToolTip(), "cut.jpg");
    }
    // The mark is the photographer's: a picture drawn for a file does not carry it.
    const auto image = MakeImage("cut.jpg", 0);
    image->SetDamage("Premature end of JPEG file");
    const RenderSettings::DeliveryScope delivery;
    testsupport::RecordingGraphicsContext g;
    EXPECT_FALSE(DamagedBadge::DrawIfDamaged(g, image, 0, 0));
    EXPECT_TRUE(g.calls.empty());
}

TEST_F(CellTest, FileNamesShowOnceTheViewMenuTurnsThemOn) {
    const auto image = MakeImage("a.jpg", 0);
    image->SetThumb(platform::Picture::Create(60, 40, 32));
    const auto cell = Made(image);
    EXPECT_FALSE(cell->ShowFileNames());
    settings.SetPreference("ViewFileNames", true);
    cell->FileNamesSettingChanged(); // as its grid tells it when the menu turns them on
    EXPECT_TRUE(cell->ShowFileNames());
    const auto g = Painted(*cell);
    const auto texts = Calls(g, "DrawString");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "a.jpg");
    // Cells made later start with it on.
    EXPECT_TRUE(Made(image)->ShowFileNames());
}

TEST_F(CellTest, CellsCompareByCaptureDateOrByCaseSensitiveName) {
    const auto early = Made(MakeImage("b.jpg", 10));
    const auto late = Made(MakeImage("B.jpg", 20));
    const auto undated = Made(MakeImage("a.jpg", 0));
    undated->Image()->SetCaptureDate(std::nullopt);
    EXPECT_EQ(early->Compare(*early, *late, 1), -1);
    EXPECT_EQ(early->Compare(*late, *early, 1), 1);
    EXPECT_EQ(early->Compare(*early, *early, 1), 0);
    EXPECT_EQ(early->Compare(*undated, *early, 1), -1);
    for (const int field : {0, 2, 3}) {
        EXPECT_EQ(early->Compare(*late, *early, field), -1) << "'B' sorts before 'b'";
        EXPECT_EQ(early->Compare(*undated, *early, field), -1);
    }
}

TEST_F(CellTest, TheMenuDescribesTheSelection) {
    const auto photo = home.Root() / "a.jpg";
    testsupport::WriteFixtureJpeg(photo, {});
    auto a = MakeImage("a.jpg", 0);
    a->SetFolderPath(photo.string());
    auto b = Favourite(MakeImage("b.jpg", 1));
    auto c = MakeImage("c.jpg", 2);
    const auto cellA = Made(a);
    const auto cellB = Made(b);
    const auto cellC = Made(c);
    const std::vector<std::shared_ptr<Thumb>> all{cellA, cellB, cellC};
    const std::vector<std::string> metadata{Thumb::KWriteMetadata, Thumb::KReadMetadata};
    const auto with = [&](std::vector<std::string> items) {
        items.insert(items.end(), metadata.begin(), metadata.end());
        return items;
    };
    struct Case {
        std::vector<std::shared_ptr<Thumb>> selected;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases{
        {{cellA},
         with({"Edit Image", "Update Image", "Re-Sync Image", "Replace Image", "Delete Image",
               "Make Favorite"})},
        {{cellB},
         with({"Edit Image", "Update Image", "Re-Sync Image", "Replace Image", "Delete Image",
               "Remove Favorite"})},
        {{cellA, cellC},
         with({"Edit Images", "Update Images", "Re-Sync Images", "Delete Images", "Add To Favorites"})},
        {{cellA, cellB},
         with({"Edit Images", "Update Images", "Re-Sync Images", "Delete Images", "Add To Favorites",
               "Remove From Favorites"})},
        {{}, metadata},
    };
    for (const auto& c : cases) {
        ReportSelection(all, c.selected);
        cellA->SelectItem();
        EXPECT_EQ(Menu(*cellA), c.items) << c.selected.size();
    }
    // The metadata items follow the clicked image's own file.
    ReportSelection(all, {cellA, cellB});
    std::vector<bool> enabled;
    Menu(*cellB, &enabled);
    EXPECT_FALSE(enabled[enabled.size() - 1]);
    enabled.clear();
    Menu(*cellA, &enabled);
    EXPECT_TRUE(enabled[enabled.size() - 1]);
    // A group item for the clicked image in a group.
    AddGroup({b});
    EXPECT_EQ(Menu(*cellB).back(), Thumb::kRemoveFromGroup);
    EXPECT_EQ(Menu(*cellA).back(), Thumb::KReadMetadata);
}

TEST_F(CellTest, ARightClickOnAnUnselectedCellSelectsItFirst) {
    const auto cell = Made(MakeImage("a.jpg", 0));
    std::vector<std::shared_ptr<Thumb>> selected;
    cell->SelectedChanged().Add([&](GridCell& changed) {
        if (changed.Selected())
            selected = {cell};
    });
    cell->SetGetSelectedSiblings([&] { return Thumb::CellList(selected.begin(), selected.end()); });
    EXPECT_EQ(Menu(*cell).front(), Thumb::kEditImage);
    EXPECT_TRUE(cell->Selected());
}

TEST_F(CellTest, ChoicesRunTheirCommandOnTheSelectionByTheItemsName) {
    auto a = MakeImage("a.jpg", 0);
    auto b = MakeImage("b.jpg", 1);
    const auto cellA = Made(a);
    const auto cellB = Made(b);
    ReportSelection({cellA, cellB}, {cellA, cellB});
    int groupChanges = 0;
    for (const auto& cell : {cellA, cellB})
        cell->GroupStatusChanged().Add([&](Thumb&) { ++groupChanges; });
    const std::vector<std::pair<const char*, std::string>> table{
        {Thumb::kDeleteImages, "Delete"},
        {Thumb::kEditImage, "Edit"},
        {Thumb::kUpdateImages, "Update"},
        {Thumb::kReSynchImage, "Resync"},
        {Thumb::kMakeFavorite, "Favorite"},
        {Thumb::kRemoveFromFavorites, "UnFavorite"},
        {Thumb::KWriteMetadata, "WriteMetaData"},
        {Thumb::KReadMetadata, "ReadMetaData"},
        {Thumb::kRemoveFromGroup, "RemoveFromGroups"},
    };
    for (const auto& [name, command] : table) {
        actions.calls.clear();
        // A translation that gives two items one caption still runs each item's own command.
        Choose(*cellB, name, "Same caption");
        ASSERT_EQ(actions.calls.size(), 1u) << name;
        EXPECT_EQ(actions.calls[0].first, command);
        EXPECT_EQ(actions.calls[0].second, (std::vector<std::string>{"a.jpg", "b.jpg"}));
    }
    EXPECT_EQ(groupChanges, 2);

    // Replace acts on the clicked image alone.
    actions.calls.clear();
    Choose(*cellB, Thumb::kReplaceImage);
    ASSERT_EQ(actions.calls.size(), 1u);
    EXPECT_EQ(actions.calls[0].second, std::vector<std::string>{"b.jpg"});

    // Without a selection nothing runs.
    actions.calls.clear();
    ReportSelection({cellA, cellB}, {});
    Choose(*cellB, Thumb::kDeleteImage);
    EXPECT_TRUE(actions.calls.empty());
}

TEST_F(CellTest, ChoicesRefreshTheSelectedCells) {
    auto a = MakeImage("a.jpg", 0);
    // The command changes the image behind the cell's back, as the image service's store does
    // for images whose changes are not announced.
    struct Rater : RecordingActions {
        std::shared_ptr<Image> image;
        void Favorite(const ImageList&) override {
            image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
        }
    } rater;
    rater.image = a;
    const auto cell = Made(a, 120, &rater);
    ReportSelection({cell}, {cell});
    Choose(*cell, Thumb::kMakeFavorite);
    EXPECT_TRUE(cell->ImageFavoriteControl()->IsFavorite());
    EXPECT_EQ(propertyChanges, 0) << "a refresh writes nothing back";
}

} // namespace

// A project's stored thumbnail is held as the file holds it: the cell draws nothing in its place
// while it is decoded on a worker, and the picture once it has arrived.
TEST_F(CellTest, AStoredThumbnailIsDrawnOnceItsDecodeArrives) {
    auto red = platform::Picture::Create(60, 40, 32);
    {
        const auto graphics = red->Graphics();
        graphics->SetForeColor(0xFF0000);
        graphics->FillRect(0, 0, 60, 40);
    }
    auto image = MakeImage("a.jpg", 0);
    image->SetStoredThumb(
        std::make_shared<const platform::SqlBlob>(red->Encode(platform::Picture::FileFormat::JPEG, 95)));
    const auto cell = Made(image);

    EXPECT_TRUE(Calls(Painted(*cell), "DrawTexture").empty()) << "the frame does not wait for the decode";
    EXPECT_EQ(cell->Thumb(), nullptr);
    ASSERT_TRUE(
        platform::RunEventsUntil([&] { return image->DecodedThumb() != nullptr; }, std::chrono::seconds(10)));

    const auto g = Painted(*cell);
    ASSERT_NE(cell->Thumb(), nullptr);
    const auto textures = Calls(g, "DrawTexture");
    ASSERT_FALSE(textures.empty());
    EXPECT_EQ(textures[0].source, cell->Thumb().get());
    const auto drawn = cell->Thumb()->Picture();
    const auto centre = drawn->Pixel(drawn->Width() / 2, drawn->Height() / 2);
    EXPECT_GT((centre >> 16) & 0xFF, 0xF0u);
    EXPECT_LT((centre >> 8) & 0xFF, 0x10u);
    EXPECT_LT(centre & 0xFF, 0x10u);
}
