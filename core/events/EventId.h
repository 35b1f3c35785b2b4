#pragma once
// The id of an event on the bus: an integer fixed by a record class (or agreed by the posters
// and listeners of a plain record), or a text: the menu-command captions that the application
// routes to the active view and a few style and panel names. Texts compare ignoring letter
// case, as every text key of the program does; an integer never equals a text.
#include "core/types/TextCompare.h"

#include <cstdint>
#include <string>
#include <variant>

using EventId = std::variant<std::int32_t, std::string>;

struct EventIdLess {
    bool operator()(const EventId& a, const EventId& b) const {
        if (a.index() != b.index())
            return a.index() < b.index();
        if (const auto* text = std::get_if<std::string>(&a))
            return CompareIgnoringCase(*text, std::get<std::string>(b)) < 0;
        return std::get<std::int32_t>(a) < std::get<std::int32_t>(b);
    }
};

inline bool SameEventId(const EventId& a, const EventId& b) {
    return !EventIdLess()(a, b) && !EventIdLess()(b, a);
}

// "12" for an integer id, the text itself for a text id.
inline std::string EventIdText(const EventId& id) {
    if (const auto* text = std::get_if<std::string>(&id))
        return *text;
    return std::to_string(std::get<std::int32_t>(id));
}

// The ids in use. Records with a class of their own carry their id as `kId` as well; the ids
// below without a class are posted as plain EventObject records.
namespace EventIds {
inline constexpr std::int32_t kImageImported = 1;
inline constexpr std::int32_t kThemeLoaded = 2;
inline constexpr std::int32_t kModuleIsolate = 3;
inline constexpr std::int32_t kProjectLoaded = 4;
inline constexpr std::int32_t kImageImportComplete = 5;
inline constexpr std::int32_t kSubProjectLoaded = 6;
inline constexpr std::int32_t kFileNamesToggled = 7; // plain
inline constexpr std::int32_t kNavPanelResized = 8;
inline constexpr std::int32_t kCanvasSizeChanged = 9;
inline constexpr std::int32_t kImageEdited = 10;
inline constexpr std::int32_t kImageEditedComplete = 11;
inline constexpr std::int32_t kImageRefsChanged = 12; // plain
inline constexpr std::int32_t kExportStarted = 13;    // plain
inline constexpr std::int32_t kProjectUnloading = 14;
inline constexpr std::int32_t kDataSync = 15;
inline constexpr std::int32_t kAlbumSettingsConfirmed = 16; // plain
inline constexpr std::int32_t kWarningsToggled = 17;        // plain
inline constexpr std::int32_t kAlbumBackgroundSelected = 18;
inline constexpr std::int32_t kNewProjectSubItemRequested = 19;
inline constexpr std::int32_t kSubItemsChanged = 20;
inline constexpr std::int32_t kProjectsChanged = 21;
inline constexpr std::int32_t kPatternRemovedFromAllPages = 22; // plain
inline constexpr std::int32_t kGalleryRoomSelected = 23;
inline constexpr std::int32_t kProjectItemUpdated = 25;
inline constexpr std::int32_t kMetadataRead = 27;
inline constexpr std::int32_t kImportedImageLoaded = 28;
inline constexpr std::int32_t kImagesChanged = 29;
inline constexpr std::int32_t kImageFlagsChanged = 30; // posted with its class and plain
inline constexpr std::int32_t kUserDataImported = 31;
inline constexpr std::int32_t kKeywordsRefreshed = 32;
inline constexpr std::int32_t kImageGroupsChanged = 33;

inline constexpr const char* kStyleSelected = "StyleSelectedEvent";
// The gallery's size labels were switched on or off (the caption of the View menu's command).
inline constexpr const char* kViewSizes = "Toggle Visible Sizes";
inline constexpr const char* kPinStyle = "PinStyleEvent";
inline constexpr const char* kSaveStyle = "SaveStyleEvent";
inline constexpr const char* kOpenStylesPanel = "IBOpenStylesPanel";
inline constexpr const char* kOpenImagesPanel = "IBOpenImagesPanel";
inline constexpr const char* kOpenCollageImagesPanel = "BCOpenImagesPanel";
inline constexpr const char* kOpenDesignView = "IBOpenDesignView";
// The Edit menu's commands on the selected image frame, fired under these texts (the items' own
// untranslated captions) and heard by the open image-frame editor.
inline constexpr const char* kEditDeleteImage = "Delete Image";
inline constexpr const char* kEditImageExternally = "Edit Image Externally";
} // namespace EventIds
