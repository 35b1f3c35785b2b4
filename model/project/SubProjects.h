#pragma once
// The sub-projects of the open project: the one being edited in a designer module, and every
// one of them listed by kind. It keeps the lists and makes sub-project objects of the right
// class, each stored through the engine the lists were made with; the project manager opens,
// adds, copies and deletes sub-projects through it.
#include "core/types/Guid.h"
#include "model/project/ProjectKinds.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ModuleManager;
class PendingWrites;
class PersistenceManager;
class ProjectItem;

class SubProjects {
public:
    // The sub-projects are stored through `engine` (which outlives the lists), whose writes kept
    // for a busy file tell which sub-projects the file still lacks; `modules` tells which module
    // is active, and outlives the lists too.
    SubProjects(PersistenceManager& engine, const ModuleManager& modules);
    // Sub-projects by the integer value of their kind, each list in the order read or added.
    using Mapping = std::map<std::int32_t, std::vector<std::shared_ptr<ProjectItem>>>;
    // What a sub-project object is made for: a new sub-project, which a kind may start with
    // content of its own (a gallery its first wall, in the default room), or one its stored
    // content is loaded into, which starts with nothing the load would replace.
    enum class MadeFor { New, Loading };
    // A sub-project object of the kind's class (a new one with a fresh Id, or one to load), stored
    // through `engine`.
    using Factory = std::function<std::shared_ptr<ProjectItem>(
        PersistenceManager& engine, GlobalDefs::EnumSubProjects kind, const Guid& id, const std::string& name,
        MadeFor madeFor)>;

    // The sub-project open in a designer module; nullptr when none.
    const std::shared_ptr<ProjectItem>& Current() const { return mCurrent; }
    void SetCurrent(std::shared_ptr<ProjectItem> item) { mCurrent = std::move(item); }
    // The current sub-project when it is of that kind, else nullptr.
    std::shared_ptr<ProjectItem> CurrentOfKind(GlobalDefs::EnumSubProjects kind) const;
    // The current sub-project when its Id is `id`; nullptr otherwise.
    std::shared_ptr<ProjectItem> CurrentWithId(const Guid& id) const;
    // The current sub-project when it is of the kind the active design module edits; nullptr in
    // the other modules.
    std::shared_ptr<ProjectItem> ActiveModuleSubproject() const;

    // The lists; an empty mapping, kept from then on, when none is held.
    Mapping& Map();
    // A new project's lists: the sub-projects kept unsaved go.
    void SetMap(std::shared_ptr<Mapping> map) {
        mMap = std::move(map);
        mUnsaved.clear();
    }
    // The listed sub-project of that kind and Id; nullptr when none is listed.
    std::shared_ptr<ProjectItem> Find(GlobalDefs::EnumSubProjects kind, const Guid& id) const;
    // Takes every listed sub-project of the item's kind and Id off its list.
    void Forget(const ProjectItem& item);
    // The name, free among the listed sub-projects of its kind: the name itself, else the name
    // followed by `separator` and 1, 2, 3... (letter case ignored).
    std::string UniqueName(GlobalDefs::EnumSubProjects kind, const std::string& name,
                           const std::string& separator);

    // Each kind's library registers its class; without one a plain sub-project record is made.
    void SetFactory(Factory factory) { mFactory = std::move(factory); }
    const Factory& GetFactory() const { return mFactory; }
    // Stored through the lists' engine. Raises FException when the factory makes nothing.
    std::shared_ptr<ProjectItem> Make(GlobalDefs::EnumSubProjects kind, const Guid& id,
                                      const std::string& name, MadeFor madeFor = MadeFor::New) const;
    // A fresh object of the item's kind read from the project database with all its children.
    std::shared_ptr<ProjectItem> LoadStored(const ProjectItem& item) const;
    // A sub-project left while its save waits for the file is kept here as it is, and opened again
    // from here (TakeUnsaved) while the file still lacks it: a load would read what the file held
    // before. Those the file has taken are let go.
    void KeepUnsaved(std::shared_ptr<ProjectItem> item);
    // The kept sub-project of the item's Id, taken out; nullptr when none is kept or the file has it.
    std::shared_ptr<ProjectItem> TakeUnsaved(const ProjectItem& item);

private:
    // Whether a save of the item waits for the file.
    bool Unsaved(const ProjectItem& item) const;

    std::shared_ptr<ProjectItem> mCurrent;
    std::shared_ptr<Mapping> mMap;
    PersistenceManager& mEngine;
    PendingWrites& mKept;
    const ModuleManager& mModules;
    std::vector<std::shared_ptr<ProjectItem>> mUnsaved;
    Factory mFactory;
};
