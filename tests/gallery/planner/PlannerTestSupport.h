#pragma once
// A catalogue kept in memory for the planner's and the actual-size view's tests: one print lab
// with wall-art materials and sizes, room templates, saved wall layouts and preferences, served
// through the settings manager's own interface.
#include "../GalleryFixture.h"

#include "core/reflection/Variant.h"
#include "gallery/data/GalleryData.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/LayoutTemplateData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plannertestsupport {

class MemoryCatalogue : public SettingsManager {
public:
    MemoryCatalogue() : SettingsManager(PersistenceManager::Instance()) {}
    std::shared_ptr<Company> lab = std::make_shared<Company>(PersistenceManager::Instance());
    std::vector<std::string> materials;
    std::map<std::string, std::vector<std::shared_ptr<GD::Data::CanvasSizeData>>> sizes;
    std::vector<std::shared_ptr<GD::Data::WallTemplateData>> rooms;
    std::vector<std::shared_ptr<GD::Data::LayoutTemplateData>> layouts;
    std::map<std::string, Variant> preferences;
    int preferenceWrites = 0;

    std::shared_ptr<Company> GetPrintCompany(const std::optional<Guid>&) override { return lab; }
    std::vector<std::string> GetCanvasMaterialsByCompany(const Company&, bool, bool) override {
        return materials;
    }
    std::vector<std::shared_ptr<GD::Data::CanvasSizeData>>
    GetCanvasSizes(const std::optional<Guid>&, const std::string& material, bool, bool) override {
        const auto found = sizes.find(material);
        return found == sizes.end() ? std::vector<std::shared_ptr<GD::Data::CanvasSizeData>>{}
                                    : found->second;
    }
    std::vector<std::shared_ptr<GD::Data::WallTemplateData>> GetGalleryWallTemplates() override {
        return rooms;
    }
    std::shared_ptr<GD::Data::WallTemplateData>
    GetGalleryWallTemplate(const std::optional<Guid>& id) override {
        for (const auto& room : rooms)
            if (id && room->Id() == *id)
                return room;
        return nullptr;
    }
    std::vector<std::shared_ptr<GD::Data::LayoutTemplateData>> GetGalleryLayoutTemplates() override {
        return layouts;
    }
    Variant GetPreference(const std::string& key) override {
        const auto found = preferences.find(key);
        return found == preferences.end() ? Variant() : found->second;
    }
    void SetPreference(const std::string& key, const Variant& value) override {
        preferences[key] = value;
        ++preferenceWrites;
    }
};

// A gallery of the lab with walls in the room, each a frame of 20 x 16 inches at (10, 10).
inline std::shared_ptr<GD::Data::GalleryData>
GalleryOfWalls(MemoryCatalogue& catalogue, const std::shared_ptr<GD::Data::WallTemplateData>& room,
               int walls) {
    auto gallery =
        std::make_shared<GD::Data::GalleryData>(PersistenceManager::Instance(), Guid(), "Smith living room");
    gallery->SetCompany(catalogue.lab);
    for (int i = 0; i < walls; ++i) {
        auto wall = galleryfixtures::WallIn(room);
        wall->SetParentGalleryID(gallery->Id());
        galleryfixtures::Hang(wall, galleryfixtures::Size(20, 16), 10, 10);
        gallery->Walls.push_back(wall);
    }
    return gallery;
}

} // namespace plannertestsupport
