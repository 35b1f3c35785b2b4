#pragma once
// A private home with the application database and the project model registered, in which tests
// create real project files through the project record and open them as the current project.
#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectModelServices.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/engine/ColumnAttributes.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/ColumnValues.h"
#include "support/FreshSingletons.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace projectfixtures {

// A stored sub-project row as far as the project listings read it.
class SubProjectRow : public PersistentObject {
public:
    explicit SubProjectRow(PersistenceManager& engine = PersistenceManager::Instance())
        : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo() {
        using namespace Introspection;
        static const TypeInfo info("projectfixtures.SubProjectRow", &PersistentObject::ClassInfo(),
                                   {{"table", "ProjectItem"}},
                                   {Property("Type", &SubProjectRow::Type, Column("Type")),
                                    Property("Name", &SubProjectRow::Name, Column("Name"))},
                                   Factory<SubProjectRow>());
        return info;
    }
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::int32_t Type = 0;
    std::string Name;
};

// An opaque picture of that size with a gradient, so that a decoded copy is a different object.
inline std::shared_ptr<platform::Picture> Photo(int width, int height) {
    auto picture = platform::Picture::Create(width, height, 32);
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 7)
            picture->SetPixel(x, y, static_cast<platform::Colour>((x * 255 / width) << 8));
    return picture;
}

// A project saved for the first time in the folder, which creates its file there.
inline std::shared_ptr<Project> NewProjectFile(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    auto project = std::make_shared<Project>(PersistenceManager::Instance(), name);
    project->ProjectDbFile = platform::FolderItem(folder / (name + ".osd"));
    project->Save(SaveFlags::None);
    return project;
}

class ProjectFileTest : public testing::Test {
protected:
    ProjectFileTest() {
        ProjectModelServices::Register(
            [](PersistenceManager& engine) { return std::make_shared<SubProjectRow>(engine); });
        std::filesystem::create_directories(Folder());
    }
    ~ProjectFileTest() override { ProjectModelServices::Unregister(); }

    std::filesystem::path Folder() const { return home.Documents() / "Shoots"; }

    // A project saved for the first time, which creates its file and makes it the open project.
    std::shared_ptr<Project> NewProjectFile(const std::string& name = "Smith wedding") const {
        return projectfixtures::NewProjectFile(Folder(), name);
    }

    // A connection on a project file, under the key form every new file uses.
    static std::unique_ptr<platform::SQLiteDatabase> OpenFile(const platform::FolderItem& file) {
        auto db = std::make_unique<platform::SQLiteDatabase>(
            testsupport::Connections(), file.NativePath(), DatabaseKeys::Derived(DatabaseKeys::ProjectKey()));
        EXPECT_TRUE(db->Connect()) << db->ErrorMessage();
        return db;
    }
    static std::string Text(const platform::FolderItem& file, const std::string& sql,
                            const std::vector<platform::SqlValue>& values = {}) {
        auto db = OpenFile(file);
        return testsupport::FirstValue(*db, sql, values);
    }
    static void Execute(const platform::FolderItem& file, const std::string& sql,
                        const std::vector<platform::SqlValue>& values = {}) {
        auto db = OpenFile(file);
        ASSERT_TRUE(db->SQLExecute(sql, values)) << sql << ": " << db->ErrorMessage();
    }

    static bool Logged(const std::string& text) {
        const auto lines = AppLog::Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database;
};

} // namespace projectfixtures
