#pragma once
// The drop target for new room photographs at the left of the gallery film strip's rooms well.
// JPEG files dragged in from outside the program are handed, one at a time and in the drag's
// order, to the room importer (which opens the room wizard on each file it can read), whatever
// their number. While files are dragged over it the panel is tinted translucent blue for one to
// five files and translucent red for six or more; a drag whose first entry is a folder, or that
// carries no file, is neither tinted nor imported. Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <string>

class AddRoomDropPanel : public FlatUIObject {
public:
    inline static constexpr const char* kToolTip = "Drop room images here to add to room collection";
    static constexpr platform::Colour kFrameColor = 0xCCCCCC;
    static constexpr int kFrameInset = 4;
    static constexpr int kFramePen = 3;
    // A drag of more files than this shows the red tint.
    static constexpr int kManyFiles = 5;

    enum class DropState { None = 0, Few = 1, Many = 2 };

    // Imports the file as a new room, its wizard a child of `host`. Nothing happens without one.
    using RoomImporter = std::function<void(FlatUIObject& host, const std::string& file)>;

    // The panel is as wide as the add-room picture and 20 pixels more; its owner sets the height.
    explicit AddRoomDropPanel(RoomImporter importer);

    DropState State() const { return mDropState; }

protected:
    void Event_Open() override;
    bool Event_DragEnter(const DragEvent& e) override;
    void Event_DragExit(const DragEvent& e) override;
    bool Event_DropObject(const DropEvent& e) override;
    void Event_MouseExit() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    RoomImporter mImporter;
    DropState mDropState = DropState::None;
};
