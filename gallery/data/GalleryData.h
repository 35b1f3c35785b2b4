#pragma once
// A wall gallery: the sub-project of the gallery module. It holds its walls (each a room with its
// frames, stored as "GalleryWall" rows of the gallery, in their order), the print lab whose
// catalogue gives the wall-art sizes and whether the gallery is made for the online ordering
// service (both kept in the sub-project's named values "CompanyId" and "Direct"), and the record of
// the project images its canvases use. It names new rooms and refuses a room name already taken.
//
// Main thread only, except ImageIsUsed and UsedImageCount, which any thread may call.
#include "model/project/ProjectItem.h"
#include "model/project/UsedImageRecord.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Company;
class SettingsManager;

namespace GD::Data {

class WallData;
class WallTemplateData;

class GalleryData : public ProjectItem {
public:
    inline static constexpr const char* kRoomNameExists =
        "A room with that name already exists in this Gallery.  Please choose a unique room name.";
    inline static constexpr const char* kCompanyIdKey = "CompanyId";
    inline static constexpr const char* kDirectKey = "Direct";
    // The named values that keep the rooms' file numbers: one per room ("RoomFileNumber " + the
    // wall's Id) and the number the next new room takes.
    inline static constexpr const char* kRoomFileNumberKey = "RoomFileNumber ";
    inline static constexpr const char* kNextRoomFileNumberKey = "NextRoomFileNumber";
    inline static constexpr const char* kRoomNamePrefix = "Room ";

    // A new Id, no name: the object undo and copies are made in.
    explicit GalleryData(PersistenceManager& engine);
    // The record a stored gallery is loaded into: no wall, no lab, nothing used.
    GalleryData(PersistenceManager& engine, Guid id, std::string name);
    // A new gallery of that Id with one unnamed wall in the default room, taken from `rooms` (the
    // catalogue's room templates). Loading the gallery replaces its walls by the stored ones.
    GalleryData(PersistenceManager& engine, Guid id, std::string name,
                const std::vector<std::shared_ptr<WallTemplateData>>& rooms);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::vector<std::shared_ptr<WallData>> Walls;

    // The print lab, looked up in the catalogue by the stored "CompanyId" (no lab stored looks up
    // the empty Id) on first read and kept; a lab not found is looked up again at the next read.
    std::shared_ptr<::Company> Company(SettingsManager& settings);
    // Stores the lab's Id text ("" for none) and keeps the lab.
    void SetCompany(const std::shared_ptr<::Company>& company);
    // Made for the online ordering service; false when never stored.
    bool Direct() const;
    void SetDirect(bool direct);

    // A free name for a room: "Room " followed by the number its files carry, so that a room's
    // name and its files' number agree (a room added after one was deleted is not named as the
    // deleted one, whose files carry another number); the number is the room's own, or for a new
    // room (nothing given) the one NumberRooms will give it. While that name is taken, the next
    // number.
    std::string GenerateRoomName(const WallData* room = nullptr) const;
    // Gives each wall its file number (WallData::FileNumber): the one the gallery keeps for it,
    // or for a room it has not numbered the next the gallery has never given; a gallery of an
    // earlier release numbers its rooms by their places, as their files were named so far.
    // Kept in the gallery's named values, saved with it.
    void NumberRooms();
    // Empty when the name is free, else kRoomNameExists. Names compare ignoring letter case only
    // (blanks count); the wall being renamed, when given, is not compared with.
    std::string ValidateRoomName(const std::string& name, const WallData* renamed = nullptr) const;

    // Main thread: builds the record of the images that the frames' canvases show afresh and then
    // publishes it whole.
    void UpdateUsedImages();
    // Any thread: answers from the record the last UpdateUsedImages published (none before).
    bool ImageIsUsed(const Guid& imageId) const;
    int UsedImageCount() const;
    std::shared_ptr<const UsedImageRecord::Map> UsedImages() const { return mUsedImages.Current(); }

    // The content pages of every frame of every wall, wall by wall in frame order.
    std::vector<std::shared_ptr<CanvasContent>> GetPages() const override;
    std::map<std::string, bool> GetImageStats(const std::string& field) const override;
    using ProjectItem::GetImageStats;

    using ProjectItem::Save;
    // Gives every wall the gallery's Id (walls added in memory join it), then saves as a
    // sub-project does: its named values, its walls with their frames and rooms, its row.
    void Save(platform::SQLiteDatabase& db, bool forwardFlag) override;

private:
    // The file number the gallery keeps for the wall; 0 when it has kept none.
    std::int32_t KeptFileNumber(const WallData& wall) const;

    std::shared_ptr<::Company> mCompany;
    UsedImageRecord mUsedImages;
};

// The content pages of the walls' frames, wall by wall in frame order; frames without a page give
// none. Other threads get a turn after each frame.
std::vector<std::shared_ptr<CanvasContent>> WallPages(const std::vector<std::shared_ptr<WallData>>& walls);
// The image files the walls' frames show that are not on disk, each path once, as stored.
std::vector<std::string> CheckGalleryPaths(const std::vector<std::shared_ptr<WallData>>& walls);

} // namespace GD::Data
