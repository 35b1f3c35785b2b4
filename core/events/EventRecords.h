#pragma once
// The record classes of the event bus, one per id that carries a payload or a class of its
// own. Each sets its own id; object payloads are owning references, so a record queued with
// FireAsync keeps them alive until it has been delivered.
#include "core/events/EventObject.h"
#include "core/types/GlobalDefs.h"
#include "core/types/Guid.h"

#include <cstdint>
#include <memory>
#include <string>

class Project;
class ProjectPreview;
class ProjectItem;
class Image;
class BranderLook;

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

// One module becomes the visible one.
class ModuleIsolateEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kModuleIsolate;
    explicit ModuleIsolateEvent(GlobalDefs::EnumModuleView moduleType)
        : EventObject(kId), ModuleType(moduleType) {}
    GlobalDefs::EnumModuleView ModuleType;
};

// A project was created or opened.
class ProjectLoadedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kProjectLoaded;
    explicit ProjectLoadedEvent(std::shared_ptr<::Project> project)
        : EventObject(kId), Project(std::move(project)) {}
    std::shared_ptr<::Project> Project;
};

// An import run ended. The poster fills in the fields after construction.
class ImageImportCompleteEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kImageImportComplete;
    ImageImportCompleteEvent() : EventObject(kId) {}
    bool Cancelled = false;
    std::int32_t Count = 0;
};

class SubProjectLoadedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kSubProjectLoaded;
    explicit SubProjectLoadedEvent(GlobalDefs::EnumSubProjects subProjectType)
        : EventObject(kId), SubProjectType(subProjectType) {}
    GlobalDefs::EnumSubProjects SubProjectType;
};

// The navigation panel's width changed, in layout units.
class NavPanelResizedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kNavPanelResized;
    explicit NavPanelResizedEvent(std::int32_t menuWidth) : EventObject(kId), MenuWidth(menuWidth) {}
    std::int32_t MenuWidth;
};

// The page or wall size of a module's canvas changed.
class CanvasSizeChangedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kCanvasSizeChanged;
    explicit CanvasSizeChangedEvent(GlobalDefs::EnumModuleView moduleType)
        : EventObject(kId), ModuleType(moduleType) {}
    GlobalDefs::EnumModuleView ModuleType;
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

// The open project is about to be closed; listeners let go of what they hold of it.
class ProjectUnloadingEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kProjectUnloading;
    explicit ProjectUnloadingEvent(std::shared_ptr<::Project> project)
        : EventObject(kId), Project(std::move(project)) {}
    std::shared_ptr<::Project> Project;
};

// A catalogue synchronisation started or finished.
class DataSyncEvent : public EventObject {
public:
    enum class DataTypeEnum : std::int32_t { SyncStarted = 0, SyncFinished = 1 };
    static constexpr std::int32_t kId = EventIds::kDataSync;
    explicit DataSyncEvent(DataTypeEnum syncType) : EventObject(kId), SyncType(syncType) {}
    DataTypeEnum SyncType;
};

// A background pattern was chosen for the album.
class AlbumBackgroundSelectedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kAlbumBackgroundSelected;
    explicit AlbumBackgroundSelectedEvent(std::shared_ptr<Image> backgroundImage)
        : EventObject(kId), BackgroundImage(std::move(backgroundImage)) {}
    std::shared_ptr<Image> BackgroundImage;
};

// The user asked for a new sub-project.
class NewProjectSubItemRequestedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kNewProjectSubItemRequested;
    NewProjectSubItemRequestedEvent(GlobalDefs::EnumSubProjects subProjectType,
                                    std::shared_ptr<ProjectPreview> project)
        : EventObject(kId), SubProjectType(subProjectType), Project(std::move(project)) {}
    GlobalDefs::EnumSubProjects SubProjectType;
    std::shared_ptr<ProjectPreview> Project;
};

// A sub-project was added to or deleted from a project.
class SubItemsChangedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kSubItemsChanged;
    SubItemsChangedEvent(GlobalDefs::EnumSubProjects subProjectType, GlobalDefs::EnumChangeType changeType,
                         std::shared_ptr<::Project> parent, std::shared_ptr<ProjectItem> item)
        : EventObject(kId), SubProjectType(subProjectType), ChangeType(changeType), Parent(std::move(parent)),
          Item(std::move(item)) {}
    GlobalDefs::EnumSubProjects SubProjectType;
    GlobalDefs::EnumChangeType ChangeType;
    std::shared_ptr<::Project> Parent;
    std::shared_ptr<ProjectItem> Item;
};

// A project was added or deleted.
class ProjectsChangedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kProjectsChanged;
    ProjectsChangedEvent(GlobalDefs::EnumChangeType changeType, std::shared_ptr<::Project> item)
        : EventObject(kId), ChangeType(changeType), Item(std::move(item)) {}
    GlobalDefs::EnumChangeType ChangeType;
    std::shared_ptr<::Project> Item;
};

// A room template was chosen.
class GalleryRoomSelectedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kGalleryRoomSelected;
    explicit GalleryRoomSelectedEvent(Guid templateId)
        : EventObject(kId), TemplateId(std::move(templateId)) {}
    Guid TemplateId;
};

// A sub-project was updated by a wizard.
class ProjectItemUpdatedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kProjectItemUpdated;
    explicit ProjectItemUpdatedEvent(GlobalDefs::EnumModuleView moduleType)
        : EventObject(kId), ModuleType(moduleType) {}
    GlobalDefs::EnumModuleView ModuleType;
};

// The metadata of the project's images was read from their files.
class MetadataReadEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kMetadataRead;
    MetadataReadEvent() : EventObject(kId) {}
};

// An imported image's record is now in the open project.
class ImportedImageLoadedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kImportedImageLoaded;
    explicit ImportedImageLoadedEvent(std::shared_ptr<::Image> image)
        : EventObject(kId), Image(std::move(image)) {}
    std::shared_ptr<::Image> Image;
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

// A style was picked in the styles browser.
class StyleSelectedEvent : public EventObject {
public:
    StyleSelectedEvent(std::shared_ptr<BranderLook> look, bool personal)
        : EventObject(std::string(EventIds::kStyleSelected)), Look(std::move(look)), Personal(personal) {}
    std::shared_ptr<BranderLook> Look;
    bool Personal;
};

// A look was saved as a style: posted under EventIds::kPinStyle or EventIds::kSaveStyle.
class SaveStyleEvent : public EventObject {
public:
    SaveStyleEvent(std::shared_ptr<BranderLook> look, std::string eventType)
        : EventObject(std::move(eventType)), Look(std::move(look)) {}
    std::shared_ptr<BranderLook> Look;
};
