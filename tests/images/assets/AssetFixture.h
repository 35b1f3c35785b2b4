#pragma once
// Asset grids and cells over small image records with thumbnails, an event bus whose events the
// test hears, and no modifier key held unless a test holds one.
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "images/assets/AssetDataTemplate.h"
#include "images/assets/AssetGridControl.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "platform/Desktop.h"
#include "platform/Picture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace assetfixture {

using ImageList = AssetGridControl::ImageList;
using CellList = AssetGridControl::CellList;
using CellRef = AssetGridControl::CellRef;
using SelectionMode = GlobalDefs::EnumListSelectionMode;

class AssetTest : public ::testing::Test {
protected:
    AssetTest() {
        ProjectManager::Reset();
        platform::SetHeldModifierKeysForTesting(platform::ModifierKeys{});
        for (const std::int32_t id : {std::int32_t(EventIds::kAlbumBackgroundSelected),
                                      std::int32_t(EventIds::kPatternRemovedFromAllPages),
                                      std::int32_t(EventIds::kGalleryRoomSelected)})
            bus.AddEventListener(
                EventListener(
                    id, [this](const std::shared_ptr<EventObject>& e) { events.push_back(e); }, token),
                false);
    }
    ~AssetTest() override {
        platform::SetHeldModifierKeysForTesting(std::nullopt);
        ProjectManager::Reset();
    }

    // An image named `name` with an 8 x 6 thumbnail, of the id given or a new one.
    static std::shared_ptr<Image> MakeImage(const std::string& name, std::optional<Guid> id = std::nullopt) {
        auto image = id ? std::make_shared<Image>(*id) : std::make_shared<Image>();
        image->SetFileName(name);
        image->SetThumb(platform::Picture::Create(8, 6));
        return image;
    }
    // Images "a", "b", ...
    static ImageList MakeImages(int count) {
        ImageList images;
        for (int i = 0; i < count; ++i)
            images.push_back(MakeImage(std::string(1, static_cast<char>('a' + i))));
        return images;
    }
    // A grid of that size over the images, laid out at that size.
    static std::shared_ptr<AssetGridControl> MakeGrid(ImageList images, int width = 700, int height = 600,
                                                      std::int32_t layoutMode = 0) {
        auto grid = AssetGridControl::Create(std::move(images));
        grid->LayoutMode = layoutMode;
        grid->SetWidth(width);
        grid->SetHeight(height);
        grid->UpdateUI();
        return grid;
    }
    static std::string Names(const CellList& cells) {
        std::string names;
        for (const auto& cell : cells)
            names += cell->Image()->FileName();
        return names;
    }
    // The cell of the image named `name` among those shown.
    static CellRef Cell(const AssetGridControl& grid, char name) {
        for (const auto& child : grid.ScrollPanel()->Children()) {
            auto cell = std::static_pointer_cast<AssetDataTemplate>(child);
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
        void Attach(AssetGridControl& grid) {
            grid.SelectionsChanged().Add(
                [this](AssetGridControl&, const CellList& cells) { reports.push_back(Names(cells)); });
        }
    };

    testsupport::TempHome home;
    EventManager bus;
    std::shared_ptr<int> token = std::make_shared<int>(0);
    std::vector<std::shared_ptr<EventObject>> events;
};

} // namespace assetfixture
