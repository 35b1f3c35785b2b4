// Module switching: the active module is recorded first and then announced on the event bus.
#include "model/project/ModuleManager.h"
#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "model/project/ProjectEvents.h"
#include "support/FreshSingletons.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Module = GlobalDefs::EnumModuleView;
using Kind = GlobalDefs::EnumSubProjects;

namespace {

class ModuleManagerTest : public ::testing::Test {
protected:
    ModuleManagerTest() {
        bus.AddEventListener(EventListener(
                                 EventIds::kModuleIsolate,
                                 [this](const std::shared_ptr<EventObject>& e) {
                                     const auto isolate = EventAs<ModuleIsolateEvent>(e);
                                     announced.push_back(isolate->ModuleType);
                                     activeWhenAnnounced.push_back(Manager().ActiveModule());
                                 },
                                 listener),
                             false);
        bus.AddEventListener(EventListener(
                                 EventIds::kThemeLoaded,
                                 [this](const std::shared_ptr<EventObject>& e) {
                                     EventAs<ThemeLoadedEvent>(e);
                                     ++themes;
                                 },
                                 listener),
                             false);
    }

    static ModuleManager& Manager() { return ModuleManager::Instance(); }

    EventManager bus;
    std::shared_ptr<int> listener = std::make_shared<int>(0);
    std::vector<Module> announced;
    std::vector<Module> activeWhenAnnounced;
    int themes = 0;
    testsupport::FreshSingletons singletons;
};

TEST_F(ModuleManagerTest, IsolatingRecordsTheModuleBeforeAnnouncingItEveryTime) {
    EXPECT_EQ(&ModuleManager::Instance(), &Manager());
    EXPECT_EQ(Manager().ActiveModule(), Module::AlbumZudodadu);
    Manager().IsolateModule(Module::ProjectHome);
    Manager().IsolateModule(Module::ProjectHome);
    Manager().IsolateModule(Module::GetStarted);
    const std::vector<Module> expected = {Module::ProjectHome, Module::ProjectHome, Module::GetStarted};
    EXPECT_EQ(announced, expected);
    EXPECT_EQ(activeWhenAnnounced, expected) << "listeners already see the new module";
    EXPECT_EQ(Manager().ActiveModule(), Module::GetStarted);
}

TEST_F(ModuleManagerTest, ASubProjectKindOpensItsModuleAndAnyOtherValueTheAlbumDesigner) {
    const struct {
        Kind kind;
        Module module;
    } cases[] = {
        {Kind::Album, Module::AlbumZudodadu},          {Kind::BlogCollage, Module::BlogCollage},
        {Kind::ImageBrander, Module::ImageBrander},    {Kind::Gallery, Module::GalleryZudodadu},
        {static_cast<Kind>(3), Module::AlbumZudodadu}, {static_cast<Kind>(-1), Module::AlbumZudodadu}};
    for (const auto& c : cases) {
        Manager().IsolateModule(Module::ProjectHome);
        Manager().IsolateModule(c.kind);
        EXPECT_EQ(Manager().ActiveModule(), c.module) << static_cast<int>(c.kind);
        EXPECT_EQ(announced.back(), c.module) << static_cast<int>(c.kind);
    }
}

TEST_F(ModuleManagerTest, WritingTheActiveModuleAnnouncesNothing) {
    Manager().SetActiveModule(Module::ImageBrander);
    EXPECT_EQ(Manager().ActiveModule(), Module::ImageBrander);
    EXPECT_TRUE(announced.empty());
}

TEST_F(ModuleManagerTest, ThemeIsAnnouncedWithoutChangingTheModule) {
    Manager().IsolateModule(Module::BlogCollage);
    Manager().LoadTheme();
    EXPECT_EQ(themes, 1);
    EXPECT_EQ(Manager().ActiveModule(), Module::BlogCollage);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ModuleManagerTest, ActiveModuleViewIsAskedOfTheMainWindowForTheActiveModule) {
    EXPECT_EQ(Manager().GetActiveModule(), nullptr) << "no main window yet";
    std::vector<Module> asked;
    Manager().SetModuleViewLookup([&](Module module) {
        asked.push_back(module);
        return std::shared_ptr<IModuleView>();
    });
    Manager().GetActiveModule();
    Manager().IsolateModule(Module::ProjectHome);
    Manager().GetActiveModule();
    EXPECT_EQ(asked, (std::vector<Module>{Module::AlbumZudodadu, Module::ProjectHome}))
        << "the album designer before any switch";
}

} // namespace
