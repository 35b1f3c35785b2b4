#pragma once
// One room wall of a wall gallery: a room template (a photograph scaled to real size with the area
// where wall art may hang), the frames hanging there, and the wall's choices of product material
// and wrap. A "GalleryWall" row of the project, a child of its gallery and the parent of its frames
// (its Children), which it saves with its room template.
//
// Everything on a wall is in inches: origin at the room photograph's top-left corner, x to the
// right, y downwards; the wall is Width x Height. The centre of the preferred area cut to whole
// inches (CenterX, CenterY) is the origin of the frames' stored places, so frames keep their place
// in the preferred area when the room changes.
//
// The room, its size, preferred area and centre, and the excluded frames need a room template:
// without one they give 0 and empty areas. The placement operations (WallArrangement.cpp) work on
// AvailableSizes, the canvas sizes that may be used on the wall, which the wall's owner fills (the
// wall view, from the catalogue, sorted by area, smallest first); the wall never loads sizes
// itself, and they are neither saved nor part of undo. Main thread only.
#include "core/math/AABB.h"
#include "core/types/Color.h"
#include "gallery/layout/IFrameGroup.h"
#include "model/project/ImageKinds.h"
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Image;
class Random;
namespace platform {
class Picture;
}

namespace GD::Data {

class CanvasData;
class CanvasSizeData;
class FrameData;
class WallTemplateData;

class WallData : public PersistentObject, public std::enable_shared_from_this<WallData> {
public:
    inline static constexpr const char* kTable = "GalleryWall";
    // The built-in room a new wall takes.
    inline static constexpr const char* kDefaultRoomId = "1100cb07-0fe7-437e-941f-64ed942c4e9b";
    inline static constexpr const char* kNoRoomToSave =
        "Saving a wall without its room template: the wall and its frames are saved, the room is not";
    inline static constexpr const char* kNoAvailableSizes =
        "Wall asked for best size, but there are no available sizes";

    // The placement constants, in inches (and square inches for the first).
    inline static constexpr double kFarthestSize = 1'000'000'000.0;
    inline static constexpr double kNoMaximum = 1'000'000'000'000.0;
    inline static constexpr double kGapBetweenPieces = 0.5;
    inline static constexpr double kGapOfSinglePiece = 2.0;

    // A new Id and nothing else: the record a stored wall is loaded into.
    explicit WallData(PersistenceManager& engine);
    // A new wall of the gallery: the room among `rooms` (the catalogue's room templates) with the
    // default room's Id becomes its room, with its photograph loaded; none when no room has it.
    WallData(PersistenceManager& engine, Guid galleryId, std::string name,
             const std::vector<std::shared_ptr<WallTemplateData>>& rooms);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // ---- Stored --------------------------------------------------------------------------------

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Description() const { return mDescription; }
    void SetDescription(std::string description) { mDescription = std::move(description); }
    // The wall's place in its gallery's list, written when the gallery saves its walls.
    std::int32_t Index() const { return mIndex; }
    void SetIndex(std::int32_t index) { mIndex = index; }
    // The number the room's exported files carry ("Wall" + number), from 1: the room's own for
    // its gallery's life, kept by the gallery (GalleryData::NumberRooms), so that a room added
    // between two, or moved, takes no number another room's files carry. 0: not numbered yet.
    std::int32_t FileNumber() const { return mFileNumber; }
    void SetFileNumber(std::int32_t number) { mFileNumber = number; }
    // The file number of each wall of a gallery's list, in its order: its own, or for a wall
    // not numbered yet the next after the highest of the list, in the list's order (what the
    // gallery gives a new room when it has numbered no room it no longer holds).
    static std::vector<std::int32_t> FileNumbers(const std::vector<std::shared_ptr<WallData>>& walls);
    const Guid& ParentGalleryID() const { return mParentGalleryID; }
    void SetParentGalleryID(Guid id) { mParentGalleryID = std::move(id); }
    GlobalDefs::EnumReviewStatus ReviewStatus() const { return mReviewStatus; }
    void SetReviewStatus(GlobalDefs::EnumReviewStatus status) { mReviewStatus = status; }
    // The catalogue group tag of the product material chosen for the wall's pieces.
    const std::string& SelectedMaterial() const { return mSelectedMaterial; }
    void SetSelectedMaterial(std::string material) { mSelectedMaterial = std::move(material); }
    // True: canvas sides show ColorWrapColor; false: the picture continues round the sides.
    bool ColorWrap() const { return mColorWrap; }
    void SetColorWrap(bool colorWrap) { mColorWrap = colorWrap; }
    Color ColorWrapColor() const { return mColorWrapColor; }
    void SetColorWrapColor(Color color) { mColorWrapColor = color; }

    // The frames, in the order loaded or added, the last drawn on top. The tools change them
    // through the wall's edits (WallEdits).
    const std::vector<std::shared_ptr<FrameData>>& Children() const { return mChildren; }
    // The frames as loaded, restored or designed, kept as they are.
    void SetChildren(std::vector<std::shared_ptr<FrameData>> frames) { mChildren = std::move(frames); }
    // Puts the frame on top of the others and gives it this wall (nothing for a wall not held by a
    // shared_ptr).
    void AddChild(std::shared_ptr<FrameData> frame);
    // Takes the frame off the wall; answers whether the wall held it.
    bool RemoveChild(const std::shared_ptr<FrameData>& frame);

    // ---- Not stored ----------------------------------------------------------------------------

    const std::vector<std::shared_ptr<CanvasSizeData>>& AvailableSizes() const { return mAvailableSizes; }
    void SetAvailableSizes(std::vector<std::shared_ptr<CanvasSizeData>> sizes) {
        mAvailableSizes = std::move(sizes);
    }

    // ---- The room ------------------------------------------------------------------------------

    // The room template, fetched from the open project by WallTemplateId on first read (tried
    // again at the next read when none is found). Setting one leaves WallTemplateId to follow it.
    std::shared_ptr<WallTemplateData> WallTemplate();
    void SetWallTemplate(std::shared_ptr<WallTemplateData> room) { mWallTemplate = std::move(room); }
    const std::shared_ptr<WallTemplateData>& HeldWallTemplate() const { return mWallTemplate; }
    // The held room's Id, else the one stored. Setting another Id drops the held room; setting
    // the held room's own Id keeps it.
    Guid WallTemplateId() const;
    void SetWallTemplateId(Guid id);

    // The room's real size in inches, and its preferred area as fractions of it.
    double Width();
    double Height();
    double PreferredAreaLeft();
    double PreferredAreaRight();
    double PreferredAreaTop();
    double PreferredAreaBottom();
    // The centre of the preferred area in inches, the fraction dropped.
    std::int32_t CenterX();
    std::int32_t CenterY();
    // The room photograph.
    std::shared_ptr<platform::Picture> BackgroundImage();
    // Whether the room has a photograph, known without decoding it.
    bool HasBackgroundImage();

    // The preferred area in wall inches; or scaled to a wall drawn width x height (any unit).
    Math::AABB ComputePreferredAreaAABB();
    Math::AABB ComputePreferredAreaAABB(double width, double height);
    // The frames, or the rectangles, that do not overlap the preferred area at all (touching its
    // edge is not overlapping), in their order.
    std::vector<std::shared_ptr<FrameData>> GetExcludedFrames();
    std::vector<Math::AABB> GetExcludedRects(const std::vector<Math::AABB>& rects);

    // The content page of each frame, in order (nullptr for a frame without one).
    std::vector<std::shared_ptr<CanvasData>> Canvases() const;
    // A deep copy (new Ids throughout) of each frame's page, in order, sharing the original's
    // canvas size; frames without a page are left out. The wall keeps its own pages.
    std::vector<std::shared_ptr<CanvasData>> CopyCanvases() const;

    // Gives every frame this wall, so that it can be placed (nothing for a wall not held by a
    // shared_ptr). The wall's operations on its frames' places do it themselves.
    void AttachFrames();

    // ---- Placement (WallArrangement.cpp) -----------------------------------------------------------

    // The offered size nearest to width x height: of the wanted shape (portrait, landscape), then
    // square, then the other shape, among the sizes within the maxima (0 is no maximum); the
    // maxima are dropped when nothing fits them. A square request takes the nearest size of any
    // shape and size. nullptr, logged, without offered sizes.
    std::shared_ptr<CanvasSizeData> BestSize(double width, double height, double maxWidth, double maxHeight);
    // A place for each item, in item order, for new pieces set in a column (left, right) or a row
    // (top, bottom) along a side of the reference, each the front of an offered size: every piece
    // has an equal share of the side, with 0.5 inch between pieces, and takes the largest size
    // within its share (the tallest for a column, the widest for a row) of its own item's
    // orientation, then square, then the other orientation, nearest its item's shape among sizes
    // of equal measure (a square item, or one of no height, takes the largest of any shape).
    // The first piece lines up with the reference's top (left) edge and the last with its bottom
    // (right) edge, the gaps equal, each piece's near edge that far off the reference; a single
    // piece stands 2 inches off, centred on the side. Empty without items or when no offered size
    // fits the share.
    std::vector<Math::AABB> ArrangeBesideFrame(const std::vector<Math::AABB>& items,
                                               const Math::AABB& reference, Layout::Side side) const;
    // Over the fronts of the pages' canvas sizes, the frames' bounds, or the images' pixel sizes.
    std::vector<Math::AABB> ArrangeBesideFrame(const std::vector<std::shared_ptr<CanvasData>>& pages,
                                               const Math::AABB& reference, Layout::Side side) const;
    std::vector<Math::AABB> ArrangeBesideFrame(const std::vector<std::shared_ptr<FrameData>>& frames,
                                               const Math::AABB& reference, Layout::Side side) const;
    std::vector<Math::AABB> ArrangeBesideFrame(const std::vector<std::shared_ptr<Image>>& images,
                                               const Math::AABB& reference, Layout::Side side) const;
    // The frames change places at random (drawn from `random`) among those whose photographs share
    // an orientation (ShapeFitting), so that no photograph leaves a place of its own shape for one
    // of another: each takes another's place and the offered size nearest to that one's size; a
    // frame without such a size keeps its own.
    void Shuffle(Random& random);

    // ---- Storage ---------------------------------------------------------------------------------

    using PersistentObject::Save;
    // Gives every frame the wall's Id, saves the frames (with their pages; rows of frames no longer
    // held are deleted) and the wall, then the room template into the same database. A wall
    // without a room logs kNoRoomToSave and saves the rest; a room saved for the first time is
    // written with its photograph, which is fetched for it.
    void Save(platform::SQLiteDatabase& db, bool forwardFlag) override;

private:
    // The nearest size of the list to width x height (squared distance of the fronts; the earlier
    // of equals); nullptr for an empty list or none nearer than kFarthestSize.
    static std::shared_ptr<CanvasSizeData>
    BestInList(double width, double height, const std::vector<std::shared_ptr<CanvasSizeData>>& sizes);

    // A preferred-area fraction of the room; 0 without a room.
    double RoomFraction(double WallTemplateData::*fraction);

    std::string mName;
    std::string mDescription;
    std::int32_t mIndex = 0;
    std::int32_t mFileNumber = 0;
    Guid mParentGalleryID{true};
    GlobalDefs::EnumReviewStatus mReviewStatus = GlobalDefs::EnumReviewStatus::NotReviewed;
    std::string mSelectedMaterial;
    bool mColorWrap = false;
    Color mColorWrapColor{0x00FFFFFF};
    std::vector<std::shared_ptr<FrameData>> mChildren;
    std::vector<std::shared_ptr<CanvasSizeData>> mAvailableSizes;
    std::shared_ptr<WallTemplateData> mWallTemplate;
    mutable Guid mWallTemplateId{true};
};

} // namespace GD::Data
