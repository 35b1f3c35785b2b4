#include "ProjectFileFixture.h"

#include "platform/db/SQLiteDatabase.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

namespace reliability {

namespace {

constexpr double kStep = 0.0001; // one generation's change of every zone's top edge

} // namespace

ProjectFileTest::ProjectFileTest() {
    DatabaseManager::ResetForTesting();
    AppConfig::SetEnvironment(AppConfig::kProduction);
    ProjectManager::Reset();
    RegisterPageModelClasses();
    std::filesystem::create_directories(ProjectFile().parent_path());
    const auto info = Info(ProjectFile());
    Manager().CreateProjectDatabase(info);
    EXPECT_TRUE(Manager().LoadProjectDatabase(&info));
}

ProjectFileTest::~ProjectFileTest() {
    platform::CloseAllDatabaseConnections();
    DatabaseManager::ResetForTesting();
    ProjectManager::Reset();
}

ProjectFileInfo ProjectFileTest::Info(const std::filesystem::path& file) const {
    ProjectFileInfo info;
    info.ProjectDbFile = platform::FolderItem(file);
    info.Name = "Smith wedding";
    info.Desc = "June";
    return info;
}

std::shared_ptr<CanvasContent> ProjectFileTest::MakePage(int zones) {
    auto page = std::make_shared<CanvasContent>();
    for (int i = 0; i < zones; ++i)
        page->Children.push_back(DropZone::Create(0.0005 * (i % 1000), 0, 0.0005, 0.0005, page->Id()));
    SetGeneration(*page, 0);
    return page;
}

void ProjectFileTest::SetGeneration(CanvasContent& page, int generation) {
    page.Width = 1000 + generation;
    for (const auto& child : page.Children)
        if (auto zone = std::dynamic_pointer_cast<DropZone>(child))
            zone->TopPercent = generation * kStep;
}

ProjectFileTest::Stored ProjectFileTest::StoredPage(const Guid& pageId) const {
    Stored stored;
    const auto db = Manager().GetProjectDatabase(platform::FolderItem(ProjectFile()));
    if (!db->Connect())
        return stored;
    auto width = db->SQLSelect("SELECT Width FROM Page WHERE Id = ?", {pageId.GuidString()});
    auto zones = db->SQLSelect("SELECT TopPercent FROM DropZone WHERE PageId = ?", {pageId.GuidString()});
    if (width == nullptr || zones == nullptr || width->AfterLastRow())
        return stored;
    const int generation = static_cast<int>(width->IdxField(1)->IntegerValue()) - 1000;
    bool agree = true;
    for (; !zones->AfterLastRow(); zones->MoveNext()) {
        ++stored.zones;
        agree = agree && std::lround(zones->IdxField(1)->DoubleValue() / kStep) == generation;
    }
    if (agree)
        stored.generation = generation;
    db->Close();
    return stored;
}

std::string ProjectFileTest::IntegrityCheck() const {
    const auto db = Manager().GetProjectDatabase(platform::FolderItem(ProjectFile()));
    if (!db->Connect())
        return "cannot connect: " + db->ErrorMessage();
    auto rows = db->SQLSelect("PRAGMA integrity_check");
    const std::string result =
        rows == nullptr || rows->AfterLastRow() ? db->ErrorMessage() : rows->IdxField(1)->StringValue();
    db->Close();
    return result;
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace reliability
