#pragma once
// A sub-project of a project (an album, a blog collage, a set of branded images or a wall
// gallery) as one row of "ProjectItem", with its named settings ("ProjectItemData" rows) and the
// brander looks its pages use. The four kinds derive from it; a plain ProjectItem is what listing
// a project's sub-projects gives before one of them is loaded as its kind.
#include "core/reflection/Variant.h"
#include "core/types/Color.h"
#include "core/types/Guid.h"
#include "model/project/ProjectKinds.h"
#include "persistence/engine/PersistentObject.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/PrintSize.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CanvasContent;

// One named value of a sub-project.
class ProjectItemData : public PersistentObject {
public:
    inline static constexpr const char* kTable = "ProjectItemData";

    explicit ProjectItemData(PersistenceManager& engine); // a new Id
    ProjectItemData(PersistenceManager& engine, Guid id, Guid itemId, std::string name, Variant value);
    ProjectItemData(PersistenceManager& engine, Guid itemId, std::string name, Variant value); // a new Id

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    Guid ItemId{true};
    std::string Name;
    // Stored as its text form; reads back as the database returns it (text or a number), which
    // the typed settings of ProjectItem convert.
    Variant Value;
};

class ProjectItem : public PersistentObject {
public:
    inline static constexpr const char* kTable = "ProjectItem";
    inline static constexpr const char* kTheAlbum = "the album \"{0}\"";
    inline static constexpr const char* kTheBlogCollage = "the blog collage \"{0}\"";
    inline static constexpr const char* kTheImageBrander = "the image brander \"{0}\"";
    inline static constexpr const char* kTheGallery = "the wall gallery \"{0}\"";
    inline static constexpr const char* kGetImageStatsMissing =
        "All ProjectItem subclasses must implement GetImageStates(field); unimplemented base class "
        "method called instead";

    explicit ProjectItem(PersistenceManager& engine); // a new Id, kind 0 and no name
    ProjectItem(PersistenceManager& engine, GlobalDefs::EnumSubProjects type, std::string name); // a new Id
    ProjectItem(PersistenceManager& engine, Guid id, GlobalDefs::EnumSubProjects type, std::string name = {});

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    // "the album "Smith Wedding"", by its kind.
    std::string ChangeDescription() const override;

    // Stored columns.
    GlobalDefs::EnumSubProjects ItemType = GlobalDefs::EnumSubProjects::Album;
    std::string Name;
    std::string Description;
    Guid PrintSizeId{true}; // the empty Guid when not set
    Guid CoverSizeId{true};
    // Child rows.
    std::vector<std::shared_ptr<ProjectItemData>> ItemData;
    std::vector<std::shared_ptr<BranderLook>> Looks;

    // The value of the first row named `name` (letter case ignored), also when it is nil;
    // `defaultValue` when no row has the name. Never adds a row.
    virtual Variant GetItemData(const std::string& name, const Variant& defaultValue) const;
    // Gives the first row of that name the value, or appends a new row. Writes nothing.
    virtual void SetItemData(const std::string& name, const Variant& value);

    // Page-layout defaults kept as item data. Setters neither notify nor save.
    Color BackgroundColor() const;
    void SetBackgroundColor(Color value);
    double ImageSpacing() const;
    void SetImageSpacing(double value);
    Color KeyLineColor() const;
    void SetKeyLineColor(Color value);
    double KeyLineWidth() const;
    void SetKeyLineWidth(double value);
    double MarginLine() const;
    void SetMarginLine(double value);
    double PageBuffer() const;
    void SetPageBuffer(double value);
    double TrimLine() const;
    void SetTrimLine(double value);

    // The page print size: the sub-project's own JSON copy, else the catalogue's size of
    // PrintSizeId, else a new default size; whichever it is becomes the copy and the id. Raises
    // platform::JSONException for a copy that cannot be read.
    std::shared_ptr<::PrintSize> PrintSize();
    // `size` must not be null.
    void SetPrintSize(const std::shared_ptr<::PrintSize>& size);
    // The cover print size, or nullptr when the sub-project has none.
    std::shared_ptr<::PrintSize> CoverSize();
    // nullptr removes the cover.
    void SetCoverSize(const std::shared_ptr<::PrintSize>& size);

    // Ignored when a look with the same Id is already held; otherwise the look becomes ours.
    virtual void AddLook(const std::shared_ptr<BranderLook>& look);
    // The first look with that Id; nullptr when none.
    virtual std::shared_ptr<BranderLook> GetLook(const Guid& id) const;
    // Adds the looks the pages show and drops the looks no page names any more.
    virtual void UpdateLooks();

    // The sub-project's pages; none for the base.
    virtual std::vector<std::shared_ptr<CanvasContent>> GetPages() const;
    // The distinct values of the image property `field` over the images the pages show, each
    // mapped to true. The base raises FException: every kind supplies it over its own pages.
    // Values are compared exactly: on this system two paths that differ in letter case are two
    // files.
    virtual std::map<std::string, bool> GetImageStats(const std::string& field) const;
    virtual std::map<std::string, bool>
    GetImageStats(const std::string& field, const std::vector<std::shared_ptr<CanvasContent>>& pages) const;

    using PersistentObject::Save;
    // Brings the looks up to date, then saves the record with all its child rows, waiting for
    // the database; a save the file refuses is kept (see PersistentObject::Save).
    virtual WriteOutcome Save(bool deep);

    // The print sizes as last read or set, without reading or raising anything.
    const std::shared_ptr<::PrintSize>& HeldPrintSize() const { return mPrintSize; }
    const std::shared_ptr<::PrintSize>& HeldCoverSize() const { return mCoverSize; }

protected:
    // Raised whenever the page or cover print size is set or rebuilt, after its cache is filled.
    virtual void Event_PrintSizeLoaded() {}

private:
    double DoubleSetting(const char* key, const Variant& defaultValue) const;
    Color ColorSetting(const char* key, Color defaultValue) const;
    // The catalogue's print size of that id; nullptr for the empty id or an unknown one.
    static std::shared_ptr<::PrintSize> CatalogueSize(const Guid& id);

    std::shared_ptr<::PrintSize> mPrintSize;
    std::shared_ptr<::PrintSize> mCoverSize;
    // The page size and catalogue generation for which the catalogue was found to hold no cover.
    struct CoverMiss {
        Guid pageSizeId{true};
        std::uint64_t generation = 0;
        bool operator==(const CoverMiss&) const = default;
    };
    std::optional<CoverMiss> mCoverMiss;
};

// Makes the sub-project's child classes known to the loader of object graphs.
void RegisterProjectItemClasses();

// The distinct values of the image property `field` over the images the pages' drop zones show,
// each mapped to true (what ProjectItem::GetImageStats gives over pages).
std::map<std::string, bool> PageImageStats(const std::string& field,
                                           const std::vector<std::shared_ptr<CanvasContent>>& pages);
