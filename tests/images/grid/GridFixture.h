#pragma once
// A grid over small image records, with an application database for the shared sort preference,
// an event bus, the group manager's groups set by the test and no modifier key held unless a
// test holds one.
#include "core/events/EventManager.h"
#include "core/types/Date.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Desktop.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gridfixture {

using ImageList = ImageGridControl::ImageList;
using CellList = ImageGridControl::CellList;
using CellRef = ImageGridControl::CellRef;
using SortField = GlobalDefs::EnumImageSortField;
using SelectionMode = GlobalDefs::EnumListSelectionMode;

class GridTest : public ::testing::Test {
protected:
    GridTest() {
        std::string error;
        EXPECT_TRUE(ApplicationSchema::WriteSeed(appFile, kKey, error)) << error;
        SetDatabaseAccess(std::make_shared<FileDatabaseAccess>(appFile, kKey));
        SettingsManager::ResetForTesting();
        ProjectManager::Reset();
        ImageGroupManager::ResetInstance();
        ImageGroupManager::Instance().Initialized = true;
        platform::SetHeldModifierKeysForTesting(platform::ModifierKeys{});
    }
    ~GridTest() override {
        platform::SetHeldModifierKeysForTesting(std::nullopt);
        ImageGroupManager::ResetInstance();
        ProjectManager::Reset();
        SettingsManager::ResetForTesting();
        SetDatabaseAccess(nullptr);
        platform::CloseAllDatabaseConnections();
    }

    // An image named `name`, taken `seconds` after the epoch.
    static std::shared_ptr<Image> MakeImage(const std::string& name, std::int64_t seconds,
                                            std::int32_t rating = 0) {
        auto image = std::make_shared<Image>();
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
    // A group known to the manager, at the end of its list, holding the images.
    static Guid AddGroup(const ImageList& members) {
        auto group = std::make_shared<ImageGroup>();
        auto& manager = ImageGroupManager::Instance();
        group->Index = static_cast<std::int32_t>(manager.Groups.size());
        manager.Groups.push_back(group);
        for (const auto& image : members) {
            auto groups = image->Groups();
            groups.push_back(group->Id());
            image->SetGroups(groups);
        }
        return group->Id();
    }
    static void StorePreference(std::int32_t field) {
        SettingsManager::Instance().SetPreference(ImageGridControl::kSortModeSettingsKey, Variant(field));
    }
    static Variant StoredPreference() {
        SettingsManager::ResetForTesting(); // read from the database, not the cache
        return SettingsManager::Instance().GetPreference(ImageGridControl::kSortModeSettingsKey);
    }
    // A grid of the size over the images, sorted by the field (stored as the preference first).
    static std::shared_ptr<ImageGridControl> MakeGrid(ImageList images, int width = 1000, int height = 600,
                                                      SortField field = SortField::Date) {
        StorePreference(static_cast<std::int32_t>(field));
        auto grid = ImageGridControl::Create(std::move(images));
        grid->SetWidth(width);
        grid->SetHeight(height);
        grid->Sort();
        return grid;
    }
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
    static std::string Shown(const ImageGridControl& grid) {
        std::string names;
        for (const auto& child : grid.ScrollPanel()->Children())
            names += std::static_pointer_cast<GridThumbnailDataTemplate>(child)->Image()->FileName();
        return names;
    }
    static CellRef CellOf(ImageGridControl& grid, const std::shared_ptr<Image>& image) {
        return grid.ImageContainers().at(image.get());
    }
    // The cell of the image named `name` among those shown.
    static CellRef Cell(const ImageGridControl& grid, char name) {
        for (const auto& child : grid.ScrollPanel()->Children()) {
            auto cell = std::static_pointer_cast<GridThumbnailDataTemplate>(child);
            if (cell->Image()->FileName() == std::string(1, name))
                return cell;
        }
        return nullptr;
    }
    // A press and a release in the middle of the cell, with the keys held.
    static void Click(const CellRef& cell, platform::ModifierKeys held = {}) {
        platform::SetHeldModifierKeysForTesting(held);
        cell->MouseDown({{5, 5}});
        cell->MouseUp({{5, 5}});
        platform::SetHeldModifierKeysForTesting(platform::ModifierKeys{});
    }
    static platform::ModifierKeys Command() {
        platform::ModifierKeys held;
        held.Command = true;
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
        void Attach(ImageGridControl& grid) {
            grid.SelectionsChanged().Add(
                [this](ImageGridControl&, const CellList& cells) { reports.push_back(Names(cells)); });
        }
    };

    static constexpr const char* kKey = "grid-test-key";
    testsupport::TempHome home;
    std::filesystem::path appFile = home.Root() / "ApplicationDb.osa";
    EventManager bus;
};

} // namespace gridfixture
