#pragma once
// What the maker of a wall view the photographer works on hands it: the installation's settings,
// where a room dragged from the rooms well is looked up among the stored room templates, and how a
// new room name is asked for. A view that only draws a wall (exports, thumbnails, the actual-size
// display) needs neither: without settings a dragged room is found nowhere, so it is not previewed
// and its drop keeps the wall's room; without an asker "Rename Room" asks nothing. Main thread only.
#include <functional>
#include <optional>
#include <string>

class SettingsManager;

namespace GD::UI {

struct WallViewServices {
    // Asks for a new room name titled `prompt`: the text confirmed, nothing when cancelled.
    using RoomNameAsker = std::function<std::optional<std::string>(const std::string& prompt)>;

    // Outlives the view; nothing for a view that takes no drags.
    SettingsManager* Settings = nullptr;
    RoomNameAsker AskRoomName;
};

} // namespace GD::UI
