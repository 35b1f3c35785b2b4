#pragma once
// Stored classes shaped like the program's pages (an album of pages holding drop zones with
// image frames, and text items), the project records the project queries read, and a keyed
// project database holding their tables. Every write to the page tables is recorded, in order,
// in the table WriteLog.
#include "StoredFixtures.h"
#include "persistence/databases/ProjectModelAccess.h"
#include "persistence/engine/PersistenceManager.h"

namespace fixtures {

class StoredImage : public PersistentObject {
public:
    explicit StoredImage(PersistenceManager& engine = PersistenceManager::Instance())
        : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string mFileName;
    std::string mFolderPath;
    std::int32_t mRating = 0;
    Variant::PictureRef mThumb;
    Variant::PictureRef mProxy; // lazy
    std::vector<std::shared_ptr<PersistentObject>> mKeywords;
    std::vector<Guid> mGroups;
};

class ImageFrame : public PersistentObject {
public:
    explicit ImageFrame(PersistenceManager& engine = PersistenceManager::Instance())
        : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    Guid mDropzoneId{true};
    std::int32_t mIndex = 0;
    Guid mImageId{true};
    std::string mCaption;
    std::shared_ptr<StoredImage> mImage; // the image the frame shows; not the frame's to delete
};

// The element type of a page's items; its descriptor is the interface the loader resolves by table.
class CanvasItem : public PersistentObject {
public:
    explicit CanvasItem(PersistenceManager& engine = PersistenceManager::Instance())
        : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo();
};

class DropZone : public CanvasItem {
public:
    using CanvasItem::CanvasItem;
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    Guid mPageId{true};
    std::int32_t mIndex = -1;
    std::string mName;
    std::vector<std::shared_ptr<ImageFrame>> mFrames;
};

class CanvasText : public CanvasItem {
public:
    using CanvasItem::CanvasItem;
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    Guid mPageId{true};
    std::int32_t mIndex = -1;
    std::string mText;
};

// A page's single note: a child held by itself rather than in a list.
class PageNote : public PersistentObject {
public:
    explicit PageNote(PersistenceManager& engine = PersistenceManager::Instance())
        : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    Guid mPageId{true};
    std::string mText;
};

class Page : public PersistentObject {
public:
    explicit Page(PersistenceManager& engine = PersistenceManager::Instance()) : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    Guid mAlbumId{true};
    std::int32_t mIndex = -1;
    std::string mTitle;
    std::vector<std::shared_ptr<CanvasItem>> mItems;
    std::shared_ptr<PageNote> mNote;
};

// A sub-project: an album of pages, stored in ProjectItem.
class Album : public PersistentObject {
public:
    explicit Album(PersistenceManager& engine = PersistenceManager::Instance()) : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::int32_t mType = 0;
    std::string mName;
    std::string mDescription;
    std::vector<std::shared_ptr<Page>> mPages;
};

class Project : public PersistentObject {
public:
    explicit Project(PersistenceManager& engine = PersistenceManager::Instance())
        : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string mName;
    std::optional<Date> mLastModified;
    Variant::PictureRef mThumb;
    std::filesystem::path mProjectDbFile;
};

// The project model as the project queries see it, over the classes above.
class FixtureProjectModel : public IProjectModel {
public:
    std::shared_ptr<PersistentObject> NewProject(PersistenceManager& engine) override {
        return std::make_shared<Project>(engine);
    }
    std::shared_ptr<PersistentObject> NewProjectItem(PersistenceManager& engine) override {
        return std::make_shared<Album>(engine);
    }
    std::shared_ptr<PersistentObject> NewImage(PersistenceManager& engine) override {
        return std::make_shared<StoredImage>(engine);
    }
    std::filesystem::path ProjectDbFile(const PersistentObject& project) override;
    void SetProjectDbFile(PersistentObject& project, const std::filesystem::path& file) override;
    std::string ProjectName(const PersistentObject& project) override;
    std::optional<Date> ProjectLastModified(const PersistentObject& project) override;
    void SetImageKeywords(PersistentObject& image,
                          std::vector<std::shared_ptr<PersistentObject>> keywords) override;
    void SetImageGroups(PersistentObject& image, std::vector<Guid> groups) override;
};

inline constexpr const char* kProjectKey = "project-key-for-tests";

// The application database of TestDatabase plus project files in a projects folder. The first
// project file is the open project. Registers the page classes and the fixture model.
class TestProject : public TestDatabase {
public:
    TestProject();
    ~TestProject();

    const std::filesystem::path& ProjectFile() const { return mProjectFile; }
    std::filesystem::path ProjectFolder() const;
    // A new project file in the projects folder with every table; its Project row when `name`.
    std::filesystem::path CreateProjectFile(const std::string& fileName,
                                            const std::optional<std::string>& name,
                                            const std::optional<Date>& lastModified = {});
    // A connected object on a project file (the open one by default).
    std::shared_ptr<platform::SQLiteDatabase> OpenProject(const std::filesystem::path& file = {}) const;
    int CountRows(const std::string& table) const;
    // The recorded writes since the file was made: "INSERT DropZone 1" (table, position).
    std::vector<std::string> Writes() const;
    void Execute(const std::string& sql, const std::vector<platform::SqlValue>& values = {}) const;

private:
    std::filesystem::path mProjectFile;
};

// An album page: a drop zone with two frames at 0, a text at 1, a drop zone with one frame at 2;
// stored through the test program's engine.
std::shared_ptr<Page> MakePage(const std::string& title = "page",
                               PersistenceManager& engine = PersistenceManager::Instance());

inline PersistenceManager& Manager() {
    return PersistenceManager::Instance();
}

} // namespace fixtures
