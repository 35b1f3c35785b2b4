#pragma once
// Thumbnail grids, image grids and asset grids alike, over small image records: an application
// database for the image grid's shared sort preference, settings and a catalogue of image groups
// of the fixture's own that its grids are given, an event bus whose asset events the test hears,
// the catalogue's groups set by the test and no modifier key held unless a test holds one.
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/types/Date.h"
#include "images/assets/AssetDataTemplate.h"
#include "images/assets/AssetGridControl.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Desktop.h"
#include "platform/Picture.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/FreshSingletons.h"
#include "support/GridClicks.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gridfixture {

using ImageList = ThumbnailGridControl::ImageList;
using CellList = ThumbnailGridControl::CellList;
using CellRef = ThumbnailGridControl::CellRef;
using ThumbRef = std::shared_ptr<GridThumbnailDataTemplate>;
using SortField = GlobalDefs::EnumImageSortField;
using SelectionMode = GlobalDefs::EnumListSelectionMode;

// Either configuration of the grid, for the rules they share.
enum class GridKind { Images, Assets };
inline std::string GridKindName(const ::testing::TestParamInfo<GridKind>& info) {
    return info.param == GridKind::Images ? "Images" : "Assets";
}

// A catalogue of image groups of the test's own, its groups set by the test.
class OwnCatalogue : public ImageGroupManager {
public:
    OwnCatalogue() : ImageGroupManager(PersistenceManager::Instance()) {}
};

class GridTest : public ::testing::Test {
protected:
    GridTest() {
        std::string error;
        EXPECT_TRUE(ApplicationSchema::WriteSeed(testsupport::Connections(), appFile, kKey, error)) << error;
        PersistenceManager::Instance().UseAccess(std::make_shared<FileDatabaseAccess>(
            PersistenceManager::Instance(), testsupport::Connections(), appFile, kKey));
        catalogue.Initialized = true;
        platform::SetHeldModifierKeysForTesting(platform::ModifierKeys{});
        for (const std::int32_t id : {std::int32_t(EventIds::kAlbumBackgroundSelected),
                                      std::int32_t(EventIds::kPatternRemovedFromAllPages),
                                      std::int32_t(EventIds::kGalleryRoomSelected)})
            bus.AddEventListener(
                EventListener(
                    id, [this](const std::shared_ptr<EventObject>& e) { events.push_back(e); }, token),
                false);
    }
    ~GridTest() override {
        platform::SetHeldModifierKeysForTesting(std::nullopt);
        PersistenceManager::Instance().UseAccess(nullptr);
        testsupport::Connections()->CloseAllDatabaseConnections();
    }

    // --- Images and assets -----------------------------------------------------------------------

    // An image named `name`, taken `seconds` after the epoch.
    static std::shared_ptr<Image> MakeImage(const std::string& name, std::int64_t seconds,
                                            std::int32_t rating = 0) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance());
        image->SetFileName(name);
        image->SetCaptureDate(Date::FromUnixSeconds(seconds));
        image->SetRating(rating);
        return image;
    }
    // Images "a", "b", ... taken one second apart in that order.
    static ImageList MakeImages(int count) {
        ImageList images;
        for (int i = 0; i < count; ++i)
            images.push_back(MakeImage(std::string(1, static_cast<char>('a' + i)), 1000 + i));
        return images;
    }
    // An asset named `name` with an 8 x 6 thumbnail, of the id given or a new one.
    static std::shared_ptr<Image> MakeAsset(const std::string& name, std::optional<Guid> id = std::nullopt) {
        auto image = id ? std::make_shared<Image>(PersistenceManager::Instance(), *id)
                        : std::make_shared<Image>(PersistenceManager::Instance());
        image->SetFileName(name);
        image->SetThumb(platform::Picture::Create(8, 6));
        return image;
    }
    // Assets "a", "b", ...
    static ImageList MakeAssets(int count) {
        ImageList images;
        for (int i = 0; i < count; ++i)
            images.push_back(MakeAsset(std::string(1, static_cast<char>('a' + i))));
        return images;
    }
    // A group known to the catalogue, at the end of its list, holding the images.
    Guid AddGroup(const ImageList& members) {
        auto group = std::make_shared<ImageGroup>(PersistenceManager::Instance());
        group->Index = static_cast<std::int32_t>(catalogue.Groups.size());
        catalogue.Groups.push_back(group);
        for (const auto& image : members) {
            auto groups = image->Groups();
            groups.push_back(group->Id());
            image->SetGroups(groups);
        }
        return group->Id();
    }
    void StorePreference(std::int32_t field) {
        settings.SetPreference(ImageGridControl::kSortModeSettingsKey, Variant(field));
    }
    // Read from the database, not from the grids' settings' cache.
    static Variant StoredPreference() {
        SettingsManager stored(PersistenceManager::Instance());
        return stored.GetPreference(ImageGridControl::kSortModeSettingsKey);
    }

    // --- Grids -----------------------------------------------------------------------------------

    // An image grid of the size over the images, sorted by the field (stored as the preference
    // first).
    std::shared_ptr<ImageGridControl> MakeGrid(ImageList images, int width = 1000, int height = 600,
                                               SortField field = SortField::Date) {
        StorePreference(static_cast<std::int32_t>(field));
        auto grid = ImageGridControl::Create(settings, catalogue, std::move(images));
        grid->SetWidth(width);
        grid->SetHeight(height);
        grid->Sort();
        return grid;
    }
    // An asset grid of that size over the assets, laid out at that size.
    std::shared_ptr<AssetGridControl> MakeAssetGrid(ImageList images, int width = 700, int height = 600,
                                                    std::int32_t layoutMode = 0) {
        auto grid = AssetGridControl::Create(settings, std::move(images));
        grid->LayoutMode = layoutMode;
        grid->SetWidth(width);
        grid->SetHeight(height);
        grid->UpdateUI();
        return grid;
    }

    static ImageList MakeImagesOf(GridKind kind, int count) {
        return kind == GridKind::Images ? MakeImages(count) : MakeAssets(count);
    }
    // A grid of the kind over the images, `columns` cells a row (1 to 4).
    std::shared_ptr<ThumbnailGridControl> MakeGridOf(GridKind kind, ImageList images, int columns = 4) {
        // Widths at which both layouts fit that many columns of their shrunk cells.
        static constexpr int kWidths[] = {300, 420, 720, 840};
        const int width = kWidths[static_cast<std::size_t>(columns - 1)];
        if (kind == GridKind::Images)
            return MakeGrid(std::move(images), width);
        return MakeAssetGrid(std::move(images), width);
    }

    // --- Reading a grid --------------------------------------------------------------------------

    // The names of the images, in order.
    static std::string Names(const ImageList& images) {
        std::string names;
        for (const auto& image : images)
            names += image->FileName();
        return names;
    }
    static std::string Names(const CellList& cells) {
        std::string names;
        for (const auto& cell : cells)
            names += cell->Image()->FileName();
        return names;
    }
    // The names of the cells shown, in placement order.
    static std::string Shown(const ThumbnailGridControl& grid) {
        std::string names;
        for (const auto& child : grid.ScrollPanel()->Children())
            names += std::static_pointer_cast<GridCell>(child)->Image()->FileName();
        return names;
    }
    // The names of the cells shown that are marked selected, in placement order.
    static std::string Marked(const ThumbnailGridControl& grid) {
        std::string names;
        for (const auto& child : grid.ScrollPanel()->Children())
            if (const auto cell = std::static_pointer_cast<GridCell>(child); cell->Selected())
                names += cell->Image()->FileName();
        return names;
    }
    static CellRef CellOf(ThumbnailGridControl& grid, const std::shared_ptr<Image>& image) {
        return grid.ImageContainers().at(image.get());
    }
    // The cell of the image named `name` among those shown.
    static CellRef Cell(const ThumbnailGridControl& grid, char name) {
        for (const auto& child : grid.ScrollPanel()->Children()) {
            auto cell = std::static_pointer_cast<GridCell>(child);
            if (cell->Image()->FileName() == std::string(1, name))
                return cell;
        }
        return nullptr;
    }
    // The same as an image grid's thumbnail.
    static ThumbRef AsThumb(const CellRef& cell) {
        return std::dynamic_pointer_cast<GridThumbnailDataTemplate>(cell);
    }

    // --- Acting on a grid ------------------------------------------------------------------------

    // A press and a release in the middle of the cell, with the keys held.
    static void Click(const CellRef& cell, platform::ModifierKeys held = {}) {
        testsupport::ClickCell(*cell, held);
    }
    static platform::ModifierKeys Command() {
        platform::ModifierKeys held;
        held.Command = true;
        return held;
    }
    static platform::ModifierKeys Control() {
        platform::ModifierKeys held;
        held.Control = true;
        return held;
    }
    static platform::ModifierKeys Shift() {
        platform::ModifierKeys held;
        held.Shift = true;
        return held;
    }

    // Every SelectionsChanged of the grid, as the names of the cells it reported.
    struct SelectionLog {
        std::vector<std::string> reports;
        void Attach(ThumbnailGridControl& grid) {
            grid.SelectionsChanged().Add(
                [this](ThumbnailGridControl&, const CellList& cells) { reports.push_back(Names(cells)); });
        }
    };

    static constexpr const char* kKey = "grid-test-key";
    testsupport::TempHome home;
    std::filesystem::path appFile = home.Root() / "ApplicationDb.osa";
    EventManager bus;
    // What the grids are given: settings over the test's application database, and the catalogue.
    SettingsManager settings{PersistenceManager::Instance()};
    OwnCatalogue catalogue;
    std::shared_ptr<int> token = std::make_shared<int>(0);
    // The asset events heard on the bus, in order.
    std::vector<std::shared_ptr<EventObject>> events;
    testsupport::FreshSingletons singletons;
};

} // namespace gridfixture
