#include "PageGenerationsFixture.h"

#include "model/page/PageWrite.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlKeyChange.h"
#include "support/ColumnValues.h"
#include "support/StorageWiring.h"

#include <cmath>
#include <set>
#include <thread>

namespace reliability {

namespace {

constexpr double kStep = 0.0001; // one generation's change of every zone's top edge

} // namespace

PageGenerationsTest::PageGenerationsTest() {
    RegisterPageModelClasses();
    std::filesystem::create_directories(ProjectFile().parent_path());
    const auto info = Info(ProjectFile());
    Manager().CreateProjectDatabase(info);
    EXPECT_TRUE(Manager().LoadProjectDatabase(&info));
}

PageGenerationsTest::~PageGenerationsTest() {
    testsupport::Connections()->CloseAllDatabaseConnections();
}

ProjectFileInfo PageGenerationsTest::Info(const std::filesystem::path& file) const {
    ProjectFileInfo info;
    info.ProjectDbFile = platform::FolderItem(file);
    info.Name = "Smith wedding";
    info.Desc = "June";
    return info;
}

std::shared_ptr<CanvasContent> PageGenerationsTest::MakePage(int zones) {
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    for (int i = 0; i < zones; ++i)
        page->AddChild(DropZone::Create(page->Engine(), 0.0005 * (i % 1000), 0, 0.0005, 0.0005, page->Id()),
                       {});
    SetGeneration(*page, 0);
    return page;
}

void PageGenerationsTest::SetGeneration(CanvasContent& page, int generation) {
    page.SetWidth(1000 + generation);
    for (const auto& child : page.Children())
        if (auto zone = std::dynamic_pointer_cast<DropZone>(child))
            zone->SetTopPercent(generation * kStep, {});
}

PageGenerationsTest::Stored PageGenerationsTest::StoredPage(const Guid& pageId) const {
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

std::string PageGenerationsTest::IntegrityCheck() const {
    const auto db = Manager().GetProjectDatabase(platform::FolderItem(ProjectFile()));
    if (!db->Connect())
        return "cannot connect: " + db->ErrorMessage();
    const std::string result = testsupport::FirstValue(*db, "PRAGMA integrity_check");
    db->Close();
    return result;
}

void PageGenerationsTest::WriteInOneKilobytePages(const std::filesystem::path& file) {
    testsupport::Connections()->CloseAllDatabaseConnections();
    const auto copy = file.string() + ".1k";
    platform::SqlStatus status;
    ASSERT_TRUE(platform::CopyInPageSize(*testsupport::Connections(), file,
                                         DatabaseKeys::Derived(DatabaseKeys::ProjectKey()), copy,
                                         platform::kLegacyDatabasePageSize, status))
        << status.message;
    std::filesystem::rename(copy, file);
    ASSERT_EQ(PageSize(file), platform::kLegacyDatabasePageSize);
}

int PageGenerationsTest::PageSize(const std::filesystem::path& file) {
    testsupport::Connections()->CloseAllDatabaseConnections();
    platform::SQLiteDatabase db(testsupport::Connections(), file,
                                DatabaseKeys::Derived(DatabaseKeys::ProjectKey()));
    const int size = db.Connect() ? db.PageSize() : 0;
    db.Close();
    testsupport::Connections()->CloseAllDatabaseConnections();
    return size;
}

std::unique_ptr<ChildProcess> PageGenerationsTest::SaveInChild(CanvasContent& page, int generation) {
    testsupport::Connections()->CloseAllDatabaseConnections();
    return std::make_unique<ChildProcess>([&page, generation](int toParent) {
        SetGeneration(page, generation);
        ChildProcess::Tell(toParent, "saving");
        page.Save(SaveFlags::None);
        ChildProcess::Tell(toParent, "saved");
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    });
}

std::chrono::duration<double, std::micro> PageGenerationsTest::TimedSaveInChild(CanvasContent& page,
                                                                                int generation) {
    const auto child = SaveInChild(page, generation);
    EXPECT_EQ(child->NextLine(), "saving");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(child->NextLine(), "saved");
    return std::chrono::steady_clock::now() - start;
}

std::optional<int> PageGenerationsTest::GenerationAfterKill(const Guid& pageId, int zones) const {
    const auto problem = Manager().ProjectFileProblem(platform::FolderItem(ProjectFile()));
    EXPECT_EQ(problem, "");
    const auto found = StoredPage(pageId);
    EXPECT_TRUE(found.generation.has_value()) << "rows of two saves in the file";
    EXPECT_EQ(found.zones, zones);
    if (!problem.empty() || found.zones != zones)
        return std::nullopt;
    return found.generation;
}

} // namespace reliability
