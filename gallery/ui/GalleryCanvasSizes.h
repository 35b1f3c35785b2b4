#pragma once
// Keeps a wall gallery's print choices consistent: the gallery has a lab, every wall a material
// the lab offers (compared ignoring letter case), and every wall the list of canvas sizes the lab
// offers in its material (only the ordering service's sizes for a gallery made for it), with each
// frame on one of them.
//
// A frame keeps its size while the list holds it, or takes the first size of the list whose front
// is exactly its own. When a frame of the wall shown matches no size, that wall's list is sorted by
// area (smallest first) and every unit of its frames (rows and columns of aligned frames, lone
// frames) is resized toward the bounds it had and re-centred on them; other walls are re-fitted
// when they are shown, with their own sizes.
//
// A wall whose lab and material give no sizes keeps the sizes it has (its frames only find their
// size objects there again); one that has none yet is
// offered common canvas sizes (DefaultCanvasSizes), so that photographs can be hung while the
// catalogue holds no wall-art sizes for it. The sizes are read from the open
// project's copy of the catalogue, which is filled from the catalogue when it has none of the
// lab's. Main thread only.
#include <memory>
#include <string>
#include <vector>

class Company;
class PersistenceManager;
class SettingsManager;

namespace GD::Data {
class CanvasSizeData;
class GalleryData;
class WallData;
} // namespace GD::Data

namespace GD::UI {

class GalleryCanvasSizes {
public:
    inline static constexpr const char* kDefaultMaterial = "Canvas";

    // A product the gallery's frames use that another lab does not offer, and how many frames use
    // it.
    struct LostProduct {
        std::string Name;
        int Frames = 0;
    };

    // The settings manager outlives the object.
    explicit GalleryCanvasSizes(SettingsManager& settings) : mSettings(settings) {}

    // The gallery's lab, given the first lab of the catalogue with wall-art sizes when it has
    // none; false when there is none to give.
    bool EnsureLab(Data::GalleryData& gallery);
    // The lab's materials in the database's order ({kDefaultMaterial} when it offers none); every
    // wall whose material is not among them (ignoring case) takes the first. Walls keep theirs
    // when the lab offers no material.
    std::vector<std::string> UpdateMaterials(Data::GalleryData& gallery);
    // What giving the gallery `lab` (its ordering-service sizes only when `direct`) would cost:
    // every product a frame uses that the lab's catalogue sizes do not hold, by Id or by exactly
    // its front, in the material the wall would take; in the order the frames first use them. A
    // lab without any wall-art size loses every frame's product.
    std::vector<LostProduct> ProductsLostTo(const Data::GalleryData& gallery, const Company& lab,
                                            bool direct);
    // Every wall's sizes and frames, `shown` re-fitted where needed (see the class comment). True
    // when a wall was given the common sizes.
    bool UpdateSizes(Data::GalleryData& gallery, const std::shared_ptr<Data::WallData>& shown);

    // Each frame of the wall on one of its AvailableSizes, in that list's order: its own size by
    // Id, else the first with exactly its front. False when a frame matched none (it keeps its
    // size for now).
    static bool MatchFrames(Data::WallData& wall);
    // Frames that lost their size object (undo and redo bring frames back as copies that name
    // their size by Id only) find it again among the wall's sizes; nothing else changes.
    static void RelinkFrames(Data::WallData& wall);
    // The wall's sizes sorted by area, every unit resized toward its bounds and re-centred.
    static void RefitFrames(Data::WallData& wall);

    // Common canvas wraps, 8 x 8 to 40 x 30 inches, portrait and landscape, in material
    // kDefaultMaterial; the same objects (with fixed Ids) at every call, so frames saved on them
    // find them again, made with the program's one engine when first asked for.
    static const std::vector<std::shared_ptr<Data::CanvasSizeData>>&
    DefaultCanvasSizes(PersistenceManager& engine);

private:
    std::vector<std::string> LabMaterials(Data::GalleryData& gallery);

    SettingsManager& mSettings;
};

} // namespace GD::UI
