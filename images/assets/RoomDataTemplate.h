#pragma once
// The cell of one room template in the gallery film strip's rooms well. A double-click puts the
// room behind the wall being designed (GalleryRoomSelectedEvent on the program's event bus); the
// context menu asks for a new room and, for a room the user added, for editing or forgetting it,
// through RoomServiceRequest, which the film strip passes to the gallery's room service.
// The cell's image carries the template's id and thumbnail; the settings it is given tell the
// shipped rooms and outlive the cell. Main thread only.
#include "images/assets/AssetDataTemplate.h"

#include <cstdint>
#include <memory>
#include <utility>

class SettingsManager;

class RoomDataTemplate : public AssetDataTemplate {
public:
    inline static constexpr const char* kAddRoom = "Add custom room";
    inline static constexpr const char* kModifyRoom = "Edit this room";
    inline static constexpr const char* kDeleteRoom = "Forget this room";

    enum class RoomRequest : std::int32_t { Add = 0, Modify = 1, Delete = 2 };

    RoomDataTemplate(SettingsManager& settings, std::shared_ptr<::Image> image, int size)
        : AssetDataTemplate(std::move(image), size), mSettings(settings) {}

    // The request and the room it is about (none for Add).
    Delegates<RoomDataTemplate&, RoomRequest, const std::shared_ptr<::Image>&>& RoomServiceRequest() {
        return mRoomServiceRequest;
    }

protected:
    void HandleContextMenuConstruction(platform::MenuItem& base, platform::Point point) override;
    void HandleContextualMenuAction(const std::shared_ptr<platform::MenuItem>& chosen) override;
    void Event_DoubleClicked() override;

private:
    SettingsManager& mSettings;
    Delegates<RoomDataTemplate&, RoomRequest, const std::shared_ptr<::Image>&> mRoomServiceRequest;
};
