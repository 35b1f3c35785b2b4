#include "GraphFixtures.h"

#include "core/types/InstanceFactory.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/db/DatabaseRecord.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

using namespace Introspection;

namespace fixtures {

namespace {

AttributeList ParentId(const char* name) {
    return {{"persist", "True"}, {"column", name}, {"parentId", "True"}};
}
AttributeList SortIndex(const char* name) {
    return {{"persist", "True"}, {"column", name}, {"sortIndex", "True"}};
}

// The page tables, with triggers that record every write in order. A frame captioned "fail"
// cannot be stored: the way tests make a write fail half-way through a graph.
constexpr const char* kProjectSchema = R"(
    CREATE TABLE Project (Id TEXT PRIMARY KEY, Name TEXT, Desc TEXT, CreatedBy TEXT, CreateDate TEXT,
        LastModified TEXT, Thumb BLOB);
    CREATE TABLE ProjectItem (Id TEXT PRIMARY KEY, Type INTEGER, Name TEXT, Desc TEXT, PrintSizeId TEXT,
        CoverSizeId TEXT);
    CREATE TABLE Page (Id TEXT PRIMARY KEY, ProjectItem TEXT, PageIndex INTEGER, Title TEXT);
    CREATE TABLE DropZone (Id TEXT PRIMARY KEY, PageId TEXT, ItemIndex INTEGER, Name TEXT);
    CREATE TABLE CanvasText (Id TEXT PRIMARY KEY, PageId TEXT, ItemIndex INTEGER, Text TEXT);
    CREATE TABLE ImageFrame (Id TEXT PRIMARY KEY, DropzoneId TEXT, FrameIndex INTEGER, ImageId TEXT,
        Caption TEXT);
    CREATE TABLE PageNote (Id TEXT PRIMARY KEY, PageId TEXT, Text TEXT);
    CREATE TABLE Images (Id TEXT PRIMARY KEY, FileName TEXT, FolderPath TEXT, CaptureDate TEXT,
        LastModified TEXT, Height INTEGER, Width INTEGER, ReviewStatus INTEGER, Rating INTEGER, Thumb BLOB,
        Proxy BLOB);
    CREATE TABLE ProjectItemKeywords (ProjectItemId TEXT, KeywordId TEXT);
    CREATE TABLE ImageGroupImages (GroupId TEXT, ImageId TEXT);
    CREATE TABLE WriteLog (Seq INTEGER PRIMARY KEY AUTOINCREMENT, Entry TEXT);
    CREATE TRIGGER FailingFrame BEFORE INSERT ON ImageFrame WHEN NEW.Caption = 'fail'
        BEGIN SELECT RAISE(ABORT, 'frame refused'); END;
)";

std::string LogTriggers(const std::string& table, const std::string& position) {
    std::string sql;
    for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
        const std::string row = std::string(op) == "DELETE" ? "OLD" : "NEW";
        sql += "CREATE TRIGGER Log" + table + op + " AFTER " + op + " ON " + table +
               " BEGIN INSERT INTO WriteLog " + "(Entry) VALUES ('" + op + " " + table + " ' || " +
               (position.empty() ? std::string("''") : "ifnull(" + row + "." + position + ", '')") +
               "); END;\n";
    }
    return sql;
}

} // namespace

const TypeInfo& ImageFrame::ClassInfo() {
    static const TypeInfo info(
        "ImageFrame", &PersistentObject::ClassInfo(), {{"table", "ImageFrame"}},
        {Property("DropzoneId", &ImageFrame::mDropzoneId, ParentId("DropzoneId")),
         Property("Index", &ImageFrame::mIndex, SortIndex("FrameIndex")),
         Property("ImageId", &ImageFrame::mImageId, Column("ImageId")),
         Property("Caption", &ImageFrame::mCaption, Column("Caption")),
         Property("Image", &ImageFrame::mImage,
                  {{"childTable", "Images"}, {"parentIdColumn", "ImageId"}, {"imageParent", "True"}})},
        Factory<ImageFrame>());
    return info;
}

const TypeInfo& CanvasItem::ClassInfo() {
    static const TypeInfo info = TypeInfo::Interface("ICanvasItem");
    return info;
}

const TypeInfo& DropZone::ClassInfo() {
    static const TypeInfo info(
        "DropZone", &PersistentObject::ClassInfo(), {{"table", "DropZone"}},
        {Property("PageId", &DropZone::mPageId, ParentId("PageId")),
         Property("Index", &DropZone::mIndex, SortIndex("ItemIndex")),
         Property("Name", &DropZone::mName, Column("Name")),
         Property(
             "ImageFrames", &DropZone::mFrames,
             {{"childTable", "ImageFrame"}, {"parentIdColumn", "DropzoneId"}, {"sortColumn", "FrameIndex"}})},
        Factory<DropZone>());
    return info;
}

const TypeInfo& CanvasText::ClassInfo() {
    static const TypeInfo info("CanvasText", &PersistentObject::ClassInfo(), {{"table", "CanvasText"}},
                               {Property("PageId", &CanvasText::mPageId, ParentId("PageId")),
                                Property("Index", &CanvasText::mIndex, SortIndex("ItemIndex")),
                                Property("Text", &CanvasText::mText, Column("Text"))},
                               Factory<CanvasText>());
    return info;
}

const TypeInfo& PageNote::ClassInfo() {
    static const TypeInfo info("PageNote", &PersistentObject::ClassInfo(), {{"table", "PageNote"}},
                               {Property("PageId", &PageNote::mPageId, ParentId("PageId")),
                                Property("Text", &PageNote::mText, Column("Text"))},
                               Factory<PageNote>());
    return info;
}

const TypeInfo& Page::ClassInfo() {
    static const TypeInfo info(
        "Page", &PersistentObject::ClassInfo(), {{"table", "Page"}},
        {Property("AlbumId", &Page::mAlbumId, ParentId("ProjectItem")),
         Property("Index", &Page::mIndex, SortIndex("PageIndex")),
         Property("Title", &Page::mTitle, Column("Title")),
         Property("Children", &Page::mItems,
                  {{"childTable", "DropZone,CanvasText"},
                   {"parentIdColumn", "PageId"},
                   {"sortColumn", "ItemIndex"}}),
         Property("Note", &Page::mNote, {{"childTable", "PageNote"}, {"parentIdColumn", "PageId"}})},
        Factory<Page>());
    return info;
}

const TypeInfo& Album::ClassInfo() {
    static const TypeInfo info(
        "Album", &PersistentObject::ClassInfo(), {{"table", "ProjectItem"}},
        {Property("ItemType", &Album::mType, Column("Type")), Property("Name", &Album::mName, Column("Name")),
         Property("Description", &Album::mDescription, Column("Desc")),
         Property("Pages", &Album::mPages,
                  {{"childTable", "Page"}, {"parentIdColumn", "ProjectItem"}, {"sortColumn", "PageIndex"}})},
        Factory<Album>());
    return info;
}

const TypeInfo& Project::ClassInfo() {
    static const TypeInfo info("Project", &PersistentObject::ClassInfo(), {{"table", "Project"}},
                               {Property("Name", &Project::mName, Column("Name")),
                                Property("LastModified", &Project::mLastModified, Column("LastModified")),
                                Property("Thumb", &Project::mThumb, Column("Thumb"))},
                               Factory<Project>());
    return info;
}

const TypeInfo& StoredImage::ClassInfo() {
    static const TypeInfo info("Image", &PersistentObject::ClassInfo(), {{"table", "Images"}},
                               {Property("FileName", &StoredImage::mFileName, Column("FileName")),
                                Property("FolderPath", &StoredImage::mFolderPath, Column("FolderPath")),
                                Property("Rating", &StoredImage::mRating, Column("Rating")),
                                Property("Thumb", &StoredImage::mThumb, Column("Thumb")),
                                Property("Proxy", &StoredImage::mProxy,
                                         {{"persist", "True"}, {"column", "Proxy"}, {"lazy", "True"}})},
                               Factory<StoredImage>());
    return info;
}

std::filesystem::path FixtureProjectModel::ProjectDbFile(const PersistentObject& project) {
    return dynamic_cast<const Project&>(project).mProjectDbFile;
}

void FixtureProjectModel::SetProjectDbFile(PersistentObject& project, const std::filesystem::path& file) {
    dynamic_cast<Project&>(project).mProjectDbFile = file;
}

std::string FixtureProjectModel::ProjectName(const PersistentObject& project) {
    return dynamic_cast<const Project&>(project).mName;
}

std::optional<Date> FixtureProjectModel::ProjectLastModified(const PersistentObject& project) {
    return dynamic_cast<const Project&>(project).mLastModified;
}

void FixtureProjectModel::SetImageKeywords(PersistentObject& image,
                                           std::vector<std::shared_ptr<PersistentObject>> keywords) {
    dynamic_cast<StoredImage&>(image).mKeywords = std::move(keywords);
}

void FixtureProjectModel::SetImageGroups(PersistentObject& image, std::vector<Guid> groups) {
    dynamic_cast<StoredImage&>(image).mGroups = std::move(groups);
}

TestProject::TestProject() {
    std::filesystem::create_directories(ProjectFolder());
    mProjectFile = CreateProjectFile("Open.osp", "Open project");
    Access()->SetProjectDatabase(mProjectFile, kProjectKey);
    Access()->SetProjectDataFolder(ProjectFolder());
    for (const auto* type : {&DropZone::ClassInfo(), &CanvasText::ClassInfo()})
        GlobalDefs::RegisterClass(*type);
    SetProjectModel(std::make_shared<FixtureProjectModel>());
}

TestProject::~TestProject() {
    SetProjectModel(nullptr);
    SetKeywordTranslator({});
    GlobalDefs::UnregisterClass("DropZone");
    GlobalDefs::UnregisterClass("CanvasText");
}

std::filesystem::path TestProject::ProjectFolder() const {
    return File().parent_path() / "Projects";
}

std::filesystem::path TestProject::CreateProjectFile(const std::string& fileName,
                                                     const std::optional<std::string>& name,
                                                     const std::optional<Date>& lastModified) {
    const auto file = ProjectFolder() / fileName;
    platform::SQLiteDatabase db(testsupport::Connections(), file, kProjectKey);
    EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
    const std::string schema = kProjectSchema + LogTriggers("ProjectItem", "") +
                               LogTriggers("Page", "PageIndex") + LogTriggers("DropZone", "ItemIndex") +
                               LogTriggers("CanvasText", "ItemIndex") +
                               LogTriggers("ImageFrame", "FrameIndex") + LogTriggers("PageNote", "");
    EXPECT_TRUE(db.SQLExecute(schema)) << db.ErrorMessage();
    if (name) {
        Project project(PersistenceManager::Instance());
        project.mName = *name;
        project.mLastModified = lastModified;
        platform::DatabaseRecord record;
        project.ToRecord(record);
        EXPECT_TRUE(db.InsertRecord("Project", record)) << db.ErrorMessage();
    }
    db.Close();
    return file;
}

std::shared_ptr<platform::SQLiteDatabase> TestProject::OpenProject(const std::filesystem::path& file) const {
    auto db = std::make_shared<platform::SQLiteDatabase>(testsupport::Connections(),
                                                         file.empty() ? mProjectFile : file, kProjectKey);
    EXPECT_TRUE(db->Connect()) << db->ErrorMessage();
    return db;
}

int TestProject::CountRows(const std::string& table) const {
    auto db = OpenProject();
    auto rs = db->SQLSelect("SELECT count(*) AS n FROM " + platform::QuoteSqlIdentifier(table));
    return rs ? rs->Field("n")->IntegerValue() : -1;
}

std::vector<std::string> TestProject::Writes() const {
    std::vector<std::string> writes;
    auto db = OpenProject();
    auto rs = db->SQLSelect("SELECT Entry FROM WriteLog ORDER BY Seq");
    for (; rs && !rs->AfterLastRow(); rs->MoveNext())
        writes.push_back(rs->Field("Entry")->StringValue());
    return writes;
}

void TestProject::Execute(const std::string& sql, const std::vector<platform::SqlValue>& values) const {
    auto db = OpenProject();
    EXPECT_TRUE(db->SQLExecute(sql, values)) << db->ErrorMessage();
}

std::shared_ptr<Page> MakePage(const std::string& title, PersistenceManager& engine) {
    auto page = std::make_shared<Page>(engine);
    page->mTitle = title;
    auto zone = [&](const std::string& name, int frames) {
        auto dropZone = std::make_shared<DropZone>(PersistenceManager::Instance());
        dropZone->mName = name;
        dropZone->mPageId = page->Id();
        for (int i = 0; i < frames; ++i) {
            auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
            frame->mDropzoneId = dropZone->Id();
            frame->mCaption = name + " frame " + std::to_string(i);
            dropZone->mFrames.push_back(frame);
        }
        return dropZone;
    };
    auto text = std::make_shared<CanvasText>(PersistenceManager::Instance());
    text->mPageId = page->Id();
    text->mText = "caption";
    page->mItems = {zone("left", 2), text, zone("right", 1)};
    return page;
}

} // namespace fixtures
