#include "gallery/ui/GalleryCanvasSizes.h"

#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/FrameGroupDetection.h"
#include "model/project/GallerySizes.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace GD::UI {

namespace {

constexpr const char* kLogSender = "GD.UI.MainView";

bool SameMaterial(const std::string& a, const std::string& b) {
    return EqualsIgnoringCase(a, b);
}

void TakeSize(Data::FrameData& frame, const std::shared_ptr<Data::CanvasSizeData>& size) {
    frame.SetSizeId(size->Id());
    if (const auto page = frame.Content())
        page->SetSize(size);
}

// "16 x 20 in", as the frame's size reads where no product names it.
std::string FormatFrameSize(double width, double height) {
    const auto number = [](double value) {
        std::ostringstream text;
        text << std::round(value * 100) / 100;
        return text.str();
    };
    return number(width) + " x " + number(height) + " in";
}

} // namespace

bool GalleryCanvasSizes::EnsureLab(Data::GalleryData& gallery) {
    const auto company = gallery.Company(mSettings);
    if (company && !company->Id().IsEmpty())
        return true;
    const auto labs = mSettings.GetCanvasPrintCompanies(false);
    if (labs.empty() || !labs.front())
        return false;
    gallery.SetCompany(labs.front());
    return true;
}

std::vector<std::string> GalleryCanvasSizes::LabMaterials(Data::GalleryData& gallery) {
    const auto company = gallery.Company(mSettings);
    if (!company)
        return {};
    auto materials = mSettings.GetCanvasMaterialsByCompany(*company, gallery.Direct(), true);
    if (!materials.empty())
        return materials;
    // The project holds none of the lab's sizes yet (a lab chosen here rather than in the gallery
    // wizard): it takes the lab's sizes from the catalogue.
    if (mSettings.GetCanvasMaterialsByCompany(*company, gallery.Direct(), false).empty())
        return {};
    GallerySizes::UpdateProjectGallerySizes(mSettings, *company, gallery.Direct());
    return mSettings.GetCanvasMaterialsByCompany(*company, gallery.Direct(), true);
}

std::vector<std::string> GalleryCanvasSizes::UpdateMaterials(Data::GalleryData& gallery) {
    auto materials = LabMaterials(gallery);
    if (materials.empty())
        return {kDefaultMaterial};
    for (const auto& wall : gallery.Walls) {
        if (!wall)
            continue;
        const bool offered =
            std::any_of(materials.begin(), materials.end(), [&](const std::string& material) {
                return SameMaterial(material, wall->SelectedMaterial());
            });
        if (!offered)
            wall->SetSelectedMaterial(materials.front());
    }
    return materials;
}

std::vector<GalleryCanvasSizes::LostProduct>
GalleryCanvasSizes::ProductsLostTo(const Data::GalleryData& gallery, const Company& lab, bool direct) {
    const auto materials = mSettings.GetCanvasMaterialsByCompany(lab, direct, false);
    std::vector<LostProduct> lost;
    const auto count = [&](const std::string& name) {
        const auto it = std::find_if(lost.begin(), lost.end(), [&](const auto& p) { return p.Name == name; });
        if (it == lost.end())
            lost.push_back({name, 1});
        else
            ++it->Frames;
    };
    for (const auto& wall : gallery.Walls) {
        if (!wall)
            continue;
        const auto material = std::find_if(materials.begin(), materials.end(), [&](const std::string& m) {
            return SameMaterial(m, wall->SelectedMaterial());
        });
        const auto offered =
            materials.empty()
                ? std::vector<std::shared_ptr<Data::CanvasSizeData>>{}
                : mSettings.GetCanvasSizes(
                      lab.Id(), material != materials.end() ? *material : materials.front(), direct, false);
        for (const auto& frame : wall->Children()) {
            if (!frame)
                continue;
            const Guid id = frame->SizeId();
            const bool kept = std::any_of(offered.begin(), offered.end(), [&](const auto& size) {
                return size && (size->Id() == id || (size->FrontWidthInches() == frame->Width() &&
                                                     size->FrontHeightInches() == frame->Height()));
            });
            if (kept)
                continue;
            const auto page = frame->Content();
            const auto used =
                page && page->CanvasSize() ? page->CanvasSize() : mSettings.GetCanvasSize(id, true);
            count(used && !used->Name.empty() ? used->Name
                                              : FormatFrameSize(frame->Width(), frame->Height()));
        }
    }
    return lost;
}

bool GalleryCanvasSizes::UpdateSizes(Data::GalleryData& gallery,
                                     const std::shared_ptr<Data::WallData>& shown) {
    const auto company = gallery.Company(mSettings);
    bool usedDefaults = false;
    for (const auto& wall : gallery.Walls) {
        if (!wall)
            continue;
        auto sizes = company ? mSettings.GetCanvasSizes(company->Id(), wall->SelectedMaterial(),
                                                        gallery.Direct(), true)
                             : std::vector<std::shared_ptr<Data::CanvasSizeData>>{};
        if (sizes.empty()) {
            if (!wall->AvailableSizes().empty()) {
                RelinkFrames(*wall);
                continue;
            }
            sizes = DefaultCanvasSizes(mSettings.Engine());
            usedDefaults = true;
        }
        wall->SetAvailableSizes(std::move(sizes));
        wall->AttachFrames();
        if (!MatchFrames(*wall) && wall == shown)
            RefitFrames(*wall);
    }
    if (usedDefaults)
        AppLog::Info(kLogSender, "No wall-art sizes for the lab and material: common canvas sizes offered");
    return usedDefaults;
}

bool GalleryCanvasSizes::MatchFrames(Data::WallData& wall) {
    bool allMatched = true;
    for (const auto& frame : wall.Children()) {
        if (!frame)
            continue;
        const Guid id = frame->SizeId();
        const double width = frame->Width();
        const double height = frame->Height();
        const auto match =
            std::find_if(wall.AvailableSizes().begin(), wall.AvailableSizes().end(), [&](const auto& size) {
                return size && (size->Id() == id ||
                                (size->FrontWidthInches() == width && size->FrontHeightInches() == height));
            });
        if (match == wall.AvailableSizes().end()) {
            allMatched = false;
            continue;
        }
        const auto page = frame->Content();
        if ((*match)->Id() != id || (page && !page->Size()))
            TakeSize(*frame, *match);
    }
    return allMatched;
}

void GalleryCanvasSizes::RelinkFrames(Data::WallData& wall) {
    for (const auto& frame : wall.Children()) {
        const auto page = frame ? frame->Content() : nullptr;
        if (!page || page->Size())
            continue;
        const Guid id = frame->SizeId();
        const auto it = std::find_if(wall.AvailableSizes().begin(), wall.AvailableSizes().end(),
                                     [&](const auto& size) { return size && size->Id() == id; });
        if (it != wall.AvailableSizes().end())
            page->SetSize(*it);
    }
}

void GalleryCanvasSizes::RefitFrames(Data::WallData& wall) {
    auto sizes = wall.AvailableSizes();
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a->Width() * a->Height() < b->Width() * b->Height();
    });
    wall.SetAvailableSizes(std::move(sizes));
    wall.AttachFrames();
    for (const auto& unit : Layout::FindFrameGroups(wall.Children())) {
        const auto before = unit->GetBounds();
        unit->BeginResize();
        unit->ResizeTo(before.Width, before.Height, wall, false);
        const auto after = unit->GetBounds();
        unit->MoveTo(before.X + before.Width / 2 - after.Width / 2,
                     before.Y + before.Height / 2 - after.Height / 2);
    }
}

const std::vector<std::shared_ptr<Data::CanvasSizeData>>&
GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager& engine) {
    struct Common {
        int width;
        int height;
        const char* id;
    };
    static constexpr std::array<Common, 16> kCommon{{
        {8, 8, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1001"},
        {8, 10, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1002"},
        {10, 8, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1003"},
        {11, 14, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1004"},
        {14, 11, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1005"},
        {12, 12, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1006"},
        {16, 16, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1007"},
        {16, 20, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1008"},
        {20, 16, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1009"},
        {20, 20, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1010"},
        {20, 30, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1011"},
        {30, 20, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1012"},
        {24, 36, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1013"},
        {36, 24, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1014"},
        {30, 40, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1015"},
        {40, 30, "5d0b7a34-2c1e-4f57-9a41-6a0d8e3c1016"},
    }};
    static const std::vector<std::shared_ptr<Data::CanvasSizeData>> sizes = [&engine] {
        std::vector<std::shared_ptr<Data::CanvasSizeData>> list;
        for (const auto& common : kCommon) {
            auto size = std::make_shared<Data::CanvasSizeData>(engine, common.width, common.height);
            size->SetId(Guid(common.id));
            size->ProductType = Data::CanvasSizeData::kCanvasProduct;
            size->GroupTag = kDefaultMaterial;
            size->Name = std::to_string(common.width) + "x" + std::to_string(common.height);
            size->Active = true;
            list.push_back(std::move(size));
        }
        return list;
    }();
    return sizes;
}

} // namespace GD::UI
