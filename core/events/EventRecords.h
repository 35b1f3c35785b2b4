#pragma once
// The record classes of the event bus that carry nothing of a higher layer, one per id that
// carries a payload or a class of its own. Each sets its own id. A record that carries an object
// of a higher layer sits beside the subsystem that owns that object.
#include "core/events/EventObject.h"
#include "core/types/Guid.h"

#include <cstdint>
#include <string>
#include <vector>

// One image file was imported: its record is in the project database.
class ImageImportedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kImageImported;
    explicit ImageImportedEvent(Guid imageId) : EventObject(kId), ImageId(std::move(imageId)) {}
    Guid ImageId;
};

class ThemeLoadedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kThemeLoaded;
    ThemeLoadedEvent() : EventObject(kId) {}
};

// An import run ended. The poster fills in the fields after construction.
class ImageImportCompleteEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kImageImportComplete;
    ImageImportCompleteEvent() : EventObject(kId) {}
    bool Cancelled = false;
    std::int32_t Count = 0;
    // For telling the user: the files that could not be read as photographs, and those read
    // with damage (part of the picture made up by the decoder), by name.
    std::vector<std::string> UnreadableFiles;
    std::vector<std::string> DamagedFiles;
    // Files passed over because the project holds another photograph of the same name.
    std::vector<std::string> SkippedFiles;
};

// The navigation panel's width changed, in layout units.
class NavPanelResizedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kNavPanelResized;
    explicit NavPanelResizedEvent(std::int32_t menuWidth) : EventObject(kId), MenuWidth(menuWidth) {}
    std::int32_t MenuWidth;
};

// The image file at the path was edited.
class ImageEditedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kImageEdited;
    explicit ImageEditedEvent(std::string imageNativePath)
        : EventObject(kId), ImageNativePath(std::move(imageNativePath)) {}
    std::string ImageNativePath;
};

// Image files were changed on disk, replaced or reloaded.
class ImageEditedCompleteEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kImageEditedComplete;
    ImageEditedCompleteEvent() : EventObject(kId) {}
};

// A catalogue synchronisation started or finished.
class DataSyncEvent : public EventObject {
public:
    enum class DataTypeEnum : std::int32_t { SyncStarted = 0, SyncFinished = 1 };
    static constexpr std::int32_t kId = EventIds::kDataSync;
    explicit DataSyncEvent(DataTypeEnum syncType) : EventObject(kId), SyncType(syncType) {}
    DataTypeEnum SyncType;
};

// A room template was chosen.
class GalleryRoomSelectedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kGalleryRoomSelected;
    explicit GalleryRoomSelectedEvent(Guid templateId)
        : EventObject(kId), TemplateId(std::move(templateId)) {}
    Guid TemplateId;
};

// The metadata of the project's images was read from their files.
class MetadataReadEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kMetadataRead;
    MetadataReadEvent() : EventObject(kId) {}
};

class ImagesChangedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kImagesChanged;
    ImagesChangedEvent() : EventObject(kId) {}
};

// Flags of images changed. The id is also posted as a plain record; listeners read no payload.
class ImageFlagsChangedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kImageFlagsChanged;
    ImageFlagsChangedEvent() : EventObject(kId) {}
};

// Announced once after each successful import of a user-data backup.
class UserDataImportedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kUserDataImported;
    UserDataImportedEvent() : EventObject(kId) {}
};

class KeywordsRefreshedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kKeywordsRefreshed;
    KeywordsRefreshedEvent() : EventObject(kId) {}
};

class ImageGroupsChangedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kImageGroupsChanged;
    ImageGroupsChangedEvent() : EventObject(kId) {}
};
