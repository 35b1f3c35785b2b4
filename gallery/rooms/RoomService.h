#pragma once
// The one place where the project's own rooms are made, changed and forgotten: it asks for a
// JPEG photograph and runs the room wizard on it, runs the wizard on a stored room (asking first
// when walls of the project show it), and deletes a room no saved wall shows. RoomsModified tells
// the gallery module to rebuild its room list once a wizard has finished or a room has gone.
//
// Rooms arrive as the asset records of the room list, whose Id is the room template's. A room
// is looked up afresh for each request, so a cancelled wizard leaves the stored room as it was.
// The shipped rooms are never changed or deleted. A wizard is added to the `parent` given (the
// top-most object of the caller's interface tree) and lives there until it closes.
//
// Holds no state between requests. Main thread only; the questions are modal.
#include "core/types/Guid.h"
#include "ui/core/Delegates.h"

#include <filesystem>
#include <memory>

class FlatUIObject;
class Image;
class ProjectManager;
class SettingsManager;
namespace platform {
class Picture;
}

namespace GD::Data {
class WallTemplateData;
}

namespace GD::RoomWizard {
class RoomWizard;
}

namespace GD::Services {

class RoomService {
public:
    inline static constexpr const char* kDeleteRoomPrompt =
        "Would you would like to permanently remove this room from the project? This action cannot be "
        "undone.";
    inline static constexpr const char* kCantDeleteRoomInUse =
        "This room can’t be deleted because it is currently being used by one or more Zivurad Adaverov "
        "sessions within the current project.";
    inline static constexpr const char* kModifyRoomInUsePrompt =
        "This room is currently in use by at least one Zivurad Adaverov session within the current project. "
        "Modifying it will apply any changes you make to these designs. Would you like to continue?";
    inline static constexpr const char* kImportTitle = "Import Room Background";
    inline static constexpr const char* kRoomNotMeasured =
        "This room has no scale that wall art can be hung at: its measuring line is too short or has no "
        "length. Choose \"Edit this room\" in the room's menu and measure a stretch of its wall first.";
    // The longest side a room's photograph is read at; the wizard never keeps more.
    static constexpr int kDecodedLongSide = 2400;
    // A room photograph is stretched over the whole wall view: with fewer pixels than this on its
    // long side it shows blurred, and the photographer is warned before the wizard opens.
    static constexpr int kSharpLongSide = 1200;
    // {0} x {1}: the photograph's size in pixels.
    inline static constexpr const char* kSmallRoomPhoto =
        "This photograph is only {0} x {1} pixels: a room drawn from it looks blurred behind the wall "
        "art. A photograph of at least 1200 pixels on its long side shows the wall sharply.";
    inline static constexpr const char* kUseSmallRoom = "Use It Anyway";
    inline static constexpr const char* kCancelSmallRoom = "Cancel";

    // Works on the open project of `projects` and the rooms `settings` lists; both outlive it.
    RoomService(ProjectManager& projects, SettingsManager& settings);

    // The open dialog (JPEG files, from the Documents folder), then the file as below.
    void ImportRoom(FlatUIObject& parent);
    // The photograph, read at no more than kDecodedLongSide pixels on its long side, in a room
    // wizard on a new room; one under kSharpLongSide asks first (kSmallRoomPhoto), and its Cancel
    // changes nothing. A file that cannot be read as a JPEG photograph is logged and changes
    // nothing.
    void ImportRoom(FlatUIObject& parent, const std::filesystem::path& file);
    // The photograph read as above; nothing for a file that cannot be read.
    static std::shared_ptr<platform::Picture> ReadRoomPhotograph(const std::filesystem::path& file);
    // The stored room with that Id, to go behind a wall; nothing for a room not found, and nothing,
    // after saying kRoomNotMeasured, for one whose scale cannot be used (a wall there would show
    // no art).
    static std::shared_ptr<Data::WallTemplateData> RoomForWall(SettingsManager& settings, const Guid& id);
    // The wizard on the stored room of the asset; nothing for a room not found or built in.
    void ModifyRoom(const Image& room, FlatUIObject& parent);
    // Saves the open sub-project (its walls then count), then deletes the room unless a wall
    // shows it (refused with kCantDeleteRoomInUse) or it is built in.
    void DeleteRoom(const Image& room);

    Delegates<RoomService&>& RoomsModified() { return mRoomsModified; }

private:
    void Open(FlatUIObject& parent, const std::shared_ptr<RoomWizard::RoomWizard>& wizard);

    ProjectManager& mProjects;
    SettingsManager& mSettings;
    Delegates<RoomService&> mRoomsModified;
    // What a wizard's handler holds weakly: the service may go before a wizard it opened.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace GD::Services
