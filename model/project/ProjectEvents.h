#pragma once
// The records of the event bus that carry objects of the project model or its kinds. Each sets
// its own id (core/events/EventId.h); object payloads are owning references, so a record queued
// with FireAsync keeps them alive until it has been delivered.
#include "core/events/EventObject.h"
#include "model/project/ProjectKinds.h"

#include <cstdint>
#include <memory>

class Project;
class ProjectPreview;
class ProjectItem;
class Image;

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

class SubProjectLoadedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kSubProjectLoaded;
    explicit SubProjectLoadedEvent(GlobalDefs::EnumSubProjects subProjectType)
        : EventObject(kId), SubProjectType(subProjectType) {}
    GlobalDefs::EnumSubProjects SubProjectType;
};

// The page or wall size of a module's canvas changed.
class CanvasSizeChangedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kCanvasSizeChanged;
    explicit CanvasSizeChangedEvent(GlobalDefs::EnumModuleView moduleType)
        : EventObject(kId), ModuleType(moduleType) {}
    GlobalDefs::EnumModuleView ModuleType;
};

// The open project is about to be closed; listeners let go of what they hold of it.
class ProjectUnloadingEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kProjectUnloading;
    explicit ProjectUnloadingEvent(std::shared_ptr<::Project> project)
        : EventObject(kId), Project(std::move(project)) {}
    std::shared_ptr<::Project> Project;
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

// A sub-project was updated by a wizard.
class ProjectItemUpdatedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kProjectItemUpdated;
    explicit ProjectItemUpdatedEvent(GlobalDefs::EnumModuleView moduleType)
        : EventObject(kId), ModuleType(moduleType) {}
    GlobalDefs::EnumModuleView ModuleType;
};

// An imported image's record is now in the open project.
class ImportedImageLoadedEvent : public EventObject {
public:
    static constexpr std::int32_t kId = EventIds::kImportedImageLoaded;
    explicit ImportedImageLoadedEvent(std::shared_ptr<::Image> image)
        : EventObject(kId), Image(std::move(image)) {}
    std::shared_ptr<::Image> Image;
};
