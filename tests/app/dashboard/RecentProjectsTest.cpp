#include "app/dashboard/RecentProjects.h"

#include "core/reflection/Variant.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/JSONItem.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The preferences as the application database keeps them, in memory.
class StoredPreferences final : public SettingsManager {
public:
    StoredPreferences() : SettingsManager(PersistenceManager::Instance()) {}
    Variant GetPreference(const std::string& key) override {
        const auto found = values.find(key);
        return found == values.end() ? Variant() : found->second;
    }
    void SetPreference(const std::string& key, const Variant& value) override {
        values[key] = value;
        ++writes;
    }

    std::map<std::string, Variant> values;
    int writes = 0;
};

class RecentProjectsTest : public testing::Test {
protected:
    platform::FolderItem Project(const std::string& name) {
        const auto path = home.Root() / "Projects" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "project";
        return RecentProjects::Canonical(platform::FolderItem(path));
    }
    void Store(const std::string& text) {
        settings.values[RecentProjects::kRecentProjectsSettingsKey] = Variant(text);
    }
    std::string Stored() { return settings.values[RecentProjects::kRecentProjectsSettingsKey].ToText(); }
    static std::string Json(const std::vector<platform::FolderItem>& files) {
        auto list = platform::JSONItem::MakeArray();
        for (const auto& file : files)
            list.Append(file.NativePathText());
        return list.ToString();
    }
    static std::vector<std::string> Names(const RecentProjects& recent) {
        std::vector<std::string> names;
        for (const auto& file : recent.RecentFiles())
            names.push_back(file.Name());
        return names;
    }

    testsupport::TempHome home;
    StoredPreferences settings;
};

TEST_F(RecentProjectsTest, StoredListLoadsInOrderAndIsWrittenBackWithoutMissingFiles) {
    const auto a = Project("A.osd"), b = Project("B.osd"), c = Project("C.osd");
    Store(Json({a, b, c}));
    EXPECT_EQ(Names(RecentProjects(settings)), (std::vector<std::string>{"A.osd", "B.osd", "C.osd"}));
    EXPECT_EQ(Stored(), Json({a, b, c}));

    auto gone = b;
    ASSERT_TRUE(gone.Delete());
    EXPECT_EQ(Names(RecentProjects(settings)), (std::vector<std::string>{"A.osd", "C.osd"}));
    EXPECT_EQ(Stored(), Json({a, c}));
}

TEST_F(RecentProjectsTest, EarlierBarJoinedListIsReadAndStoredAsJson) {
    const auto a = Project("A.osd"), b = Project("B.osd");
    Store(a.NativePathText() + "|relative/C.osd|" + b.NativePathText() + "|");
    RecentProjects recent(settings);
    EXPECT_EQ(Names(recent), (std::vector<std::string>{"A.osd", "B.osd"}));
    EXPECT_EQ(Stored(), Json({a, b}));
}

TEST_F(RecentProjectsTest, PathsWithTheSeparatorOfTheEarlierFormSurvive) {
    const auto odd = Project("Smith | Jones.osd");
    RecentProjects(settings).AddFile(odd);
    EXPECT_EQ(Names(RecentProjects(settings)), (std::vector<std::string>{"Smith | Jones.osd"}));
}

TEST_F(RecentProjectsTest, MissingOrEmptyListLoadsEmptyAndIsStoredAsEmptyArray) {
    for (const auto* text : {static_cast<const char*>(nullptr), "", "[]"}) {
        settings.values.clear();
        if (text)
            Store(text);
        EXPECT_TRUE(RecentProjects(settings).RecentFiles().empty());
        EXPECT_EQ(Stored(), "[]");
    }
}

TEST_F(RecentProjectsTest, AddingMovesAFileFirstWithoutDuplicates) {
    const auto a = Project("A.osd"), b = Project("B.osd");
    RecentProjects recent(settings);
    recent.AddFile(a);
    recent.AddFile(b);
    // The same file reached through "..", as the desktop may hand it over.
    recent.AddFile(platform::FolderItem(home.Root() / "Projects" / ".." / "Projects" / "A.osd"));
    EXPECT_EQ(Names(recent), (std::vector<std::string>{"A.osd", "B.osd"}));
    EXPECT_EQ(Stored(), Json({a, b}));
}

TEST_F(RecentProjectsTest, NamesDifferingOnlyInLetterCaseAreTwoFiles) {
    const auto upper = Project("Wedding.osd"), lower = Project("wedding.osd");
    RecentProjects recent(settings);
    recent.AddFile(upper);
    recent.AddFile(lower);
    EXPECT_EQ(Names(recent), (std::vector<std::string>{"wedding.osd", "Wedding.osd"}));
    recent.RemoveFile(lower);
    EXPECT_EQ(Names(recent), (std::vector<std::string>{"Wedding.osd"}));
}

TEST_F(RecentProjectsTest, TheSixteenthFilePushesTheOldestOut) {
    RecentProjects recent(settings);
    for (int i = 0; i < 16; ++i)
        recent.AddFile(Project("P" + std::to_string(i) + ".osd"));
    ASSERT_EQ(recent.RecentFiles().size(), RecentProjects::kDefaultMaxFiles);
    EXPECT_EQ(recent.RecentFiles().front().Name(), "P15.osd");
    EXPECT_EQ(recent.RecentFiles().back().Name(), "P1.osd");
    EXPECT_EQ(platform::JSONItem::Parse(Stored()).Count(), 15u);
}

TEST_F(RecentProjectsTest, RemovingStoresNothingUntilSaved) {
    const auto a = Project("A.osd"), b = Project("B.osd");
    RecentProjects recent(settings);
    recent.AddFile(a);
    recent.AddFile(b);
    const int writes = settings.writes;
    recent.RemoveFile(a);
    recent.RemoveFile(Project("Other.osd"));
    EXPECT_EQ(settings.writes, writes);
    EXPECT_EQ(Stored(), Json({b, a}));
    recent.SaveRecentFiles();
    EXPECT_EQ(Stored(), Json({b}));
}

TEST_F(RecentProjectsTest, LoadingWritesTheListOnce) {
    Store(Json({Project("A.osd"), Project("B.osd"), Project("C.osd")}));
    RecentProjects recent(settings);
    EXPECT_EQ(settings.writes, 1);
}

} // namespace
