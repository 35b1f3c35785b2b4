#include "model/project/ProjectItem.h"

#include "core/extensions/TextExtensions.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "core/types/InstanceFactory.h"
#include "core/types/TextCompare.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectContext.h"
#include "persistence/engine/ColumnAttributes.h"
#include "platform/JSONItem.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

using namespace Introspection;

namespace {

constexpr const char* kPrintSizeKey = "PrintSize";
constexpr const char* kCoverSizeKey = "CoverSize";

std::string JsonCopy(const PrintSize& size) {
    return size.ToJsonItem().ToString();
}

std::shared_ptr<PrintSize> FromJsonCopy(PersistenceManager& engine, const std::string& copy) {
    auto size = std::make_shared<PrintSize>(engine);
    size->FromJsonItem(platform::JSONItem::Parse(copy));
    return size;
}

// The image's value of the named property as text; none when the image has no such property.
std::optional<std::string> ImagePropertyText(const Image& image, const std::string& field) {
    if (EqualsIgnoringCase(field, "FolderPath"))
        return image.FolderPath();
    if (EqualsIgnoringCase(field, "FileName"))
        return image.FileName();
    if (const auto* described = dynamic_cast<const Reflectable*>(&image)) {
        if (const auto* property = described->GetTypeInfo().FindProperty(field))
            return property->Value(*described).ToText();
    }
    return std::nullopt;
}

} // namespace

void RegisterProjectItemClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto* type : {&ProjectItem::ClassInfo(), &ProjectItemData::ClassInfo(),
                                 &BranderLook::ClassInfo(), &BranderText::ClassInfo()})
            GlobalDefs::RegisterClass(*type);
    });
}

ProjectItemData::ProjectItemData(PersistenceManager& engine) : PersistentObject(engine, Guid()) {}

ProjectItemData::ProjectItemData(PersistenceManager& engine, Guid id, Guid itemId, std::string name,
                                 Variant value)
    : PersistentObject(engine, std::move(id)), ItemId(std::move(itemId)), Name(std::move(name)),
      Value(std::move(value)) {}

ProjectItemData::ProjectItemData(PersistenceManager& engine, Guid itemId, std::string name, Variant value)
    : ProjectItemData(engine, Guid(), std::move(itemId), std::move(name), std::move(value)) {}

const TypeInfo& ProjectItemData::ClassInfo() {
    static const TypeInfo info("ProjectItemData", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("ItemId", &ProjectItemData::ItemId, ParentIdColumn("ItemId")),
                                Property("Name", &ProjectItemData::Name, Column("Name")),
                                Property("Value", &ProjectItemData::Value, Column("Value"))},
                               StoredFactory<ProjectItemData>());
    return info;
}

ProjectItem::ProjectItem(PersistenceManager& engine)
    : ProjectItem(engine, Guid(), GlobalDefs::EnumSubProjects::Album) {}

ProjectItem::ProjectItem(PersistenceManager& engine, GlobalDefs::EnumSubProjects type, std::string name)
    : ProjectItem(engine, Guid(), type, std::move(name)) {}

ProjectItem::ProjectItem(PersistenceManager& engine, Guid id, GlobalDefs::EnumSubProjects type,
                         std::string name)
    : PersistentObject(engine, std::move(id)), ItemType(type), Name(std::move(name)) {
    RegisterProjectItemClasses();
}

const TypeInfo& ProjectItem::ClassInfo() {
    static const TypeInfo info(
        "ProjectItem", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {Property("CoverSizeId", &ProjectItem::CoverSizeId, Column("CoverSizeId")),
         Property("Description", &ProjectItem::Description, Column("Desc")),
         Property("ItemData", &ProjectItem::ItemData,
                  {{"childTable", ProjectItemData::kTable}, {"parentIdColumn", "ItemId"}}),
         EnumProperty("ItemType", &ProjectItem::ItemType, "GlobalDefs.EnumSubProjects", Column("Type")),
         Property("Looks", &ProjectItem::Looks,
                  {{"childTable", BranderLook::kTable}, {"parentIdColumn", "ProjectItemId"}}),
         Property("Name", &ProjectItem::Name, Column("Name")),
         Property("PrintSizeId", &ProjectItem::PrintSizeId, Column("PrintSizeId"))},
        StoredFactory<ProjectItem>());
    return info;
}

Variant ProjectItem::GetItemData(const std::string& name, const Variant& defaultValue) const {
    for (const auto& row : ItemData)
        if (EqualsIgnoringCase(row->Name, name))
            return row->Value;
    return defaultValue;
}

void ProjectItem::SetItemData(const std::string& name, const Variant& value) {
    for (const auto& row : ItemData) {
        if (EqualsIgnoringCase(row->Name, name)) {
            row->Value = value;
            return;
        }
    }
    ItemData.push_back(std::make_shared<ProjectItemData>(Engine(), Id(), name, value));
}

double ProjectItem::DoubleSetting(const char* key, const Variant& defaultValue) const {
    return GetItemData(key, defaultValue).ToDouble();
}

Color ProjectItem::ColorSetting(const char* key, Color defaultValue) const {
    return GetItemData(key, Variant(defaultValue)).ToColor().value_or(Color());
}

Color ProjectItem::BackgroundColor() const {
    return ColorSetting("BackgroundColor", Color(0xFFFFFF));
}
void ProjectItem::SetBackgroundColor(Color value) {
    SetItemData("BackgroundColor", Variant(value));
}
double ProjectItem::ImageSpacing() const {
    return DoubleSetting("ImageSpacing", Variant(std::int32_t{15}));
}
void ProjectItem::SetImageSpacing(double value) {
    SetItemData("ImageSpacing", Variant(value));
}
Color ProjectItem::KeyLineColor() const {
    return ColorSetting("KeyLineColor", Color(0x000000));
}
void ProjectItem::SetKeyLineColor(Color value) {
    SetItemData("KeyLineColor", Variant(value));
}
double ProjectItem::KeyLineWidth() const {
    return DoubleSetting("KeyLineWidth", Variant(std::int32_t{0}));
}
void ProjectItem::SetKeyLineWidth(double value) {
    SetItemData("KeyLineWidth", Variant(value));
}
double ProjectItem::MarginLine() const {
    return DoubleSetting("MarginLine", Variant(0.5));
}
void ProjectItem::SetMarginLine(double value) {
    SetItemData("MarginLine", Variant(value));
}
double ProjectItem::PageBuffer() const {
    return DoubleSetting("PageBuffer", Variant(std::int32_t{150}));
}
void ProjectItem::SetPageBuffer(double value) {
    SetItemData("PageBuffer", Variant(value));
}
double ProjectItem::TrimLine() const {
    return DoubleSetting("TrimLine", Variant(0.125));
}
void ProjectItem::SetTrimLine(double value) {
    SetItemData("TrimLine", Variant(value));
}

std::shared_ptr<PrintSize> ProjectItem::CatalogueSize(const Guid& id) {
    auto* project = ProjectContext::Current();
    if (id.IsEmpty() || !project)
        return nullptr;
    return project->GetPrintSize(id);
}

std::shared_ptr<PrintSize> ProjectItem::PrintSize() {
    if (mPrintSize)
        return mPrintSize;
    // The sub-project's own copy wins, so a catalogue that changes or drops the size later does
    // not change a design made for it.
    const std::string copy = GetItemData(kPrintSizeKey, Variant()).ToText();
    if (!copy.empty()) {
        mPrintSize = FromJsonCopy(Engine(), copy);
    } else {
        mPrintSize = CatalogueSize(PrintSizeId);
        if (!mPrintSize)
            mPrintSize = std::make_shared<::PrintSize>(Engine());
    }
    SetItemData(kPrintSizeKey, Variant(JsonCopy(*mPrintSize)));
    PrintSizeId = mPrintSize->Id();
    Event_PrintSizeLoaded();
    return mPrintSize;
}

void ProjectItem::SetPrintSize(const std::shared_ptr<::PrintSize>& size) {
    if (!size)
        throw FException("A sub-project's print size cannot be set to nothing");
    mPrintSize = size;
    SetItemData(kPrintSizeKey, Variant(JsonCopy(*size)));
    PrintSizeId = size->Id();
    Event_PrintSizeLoaded();
}

std::shared_ptr<PrintSize> ProjectItem::CoverSize() {
    if (mCoverSize)
        return mCoverSize;
    // The catalogue's cover of the page size is taken only by a sub-project that has never had
    // a cover of its own (no "CoverSize" row, not even an emptied one); from then on its copy
    // decides. The catalogue itself is shared by every project and is only read here.
    const bool hasOwnCover = std::any_of(ItemData.begin(), ItemData.end(), [](const auto& row) {
        return EqualsIgnoringCase(row->Name, kCoverSizeKey);
    });
    if (!hasOwnCover) {
        // Width and height queries ask for the cover again and again; a catalogue that has no
        // cover for the page size is not asked again until it changes.
        auto* project = ProjectContext::Current();
        const CoverMiss lookup{PrintSizeId, project ? project->CatalogueGeneration() : 0};
        if (mCoverMiss != lookup) {
            const auto page = CatalogueSize(PrintSizeId);
            if (page && page->CoverId && !page->CoverId->IsEmpty()) {
                if (auto cover = CatalogueSize(*page->CoverId)) {
                    mCoverSize = cover;
                    CoverSizeId = cover->Id();
                    SetItemData(kCoverSizeKey, Variant(JsonCopy(*cover)));
                    Event_PrintSizeLoaded();
                }
            }
            if (!mCoverSize)
                mCoverMiss = lookup;
        }
    }
    const std::string copy = GetItemData(kCoverSizeKey, Variant()).ToText();
    if (!copy.empty()) {
        mCoverSize = FromJsonCopy(Engine(), copy);
        Event_PrintSizeLoaded();
    }
    return mCoverSize;
}

void ProjectItem::SetCoverSize(const std::shared_ptr<::PrintSize>& size) {
    mCoverSize = size;
    if (size) {
        CoverSizeId = size->Id();
        SetItemData(kCoverSizeKey, Variant(JsonCopy(*size)));
    } else {
        CoverSizeId = Guid(true);
        SetItemData(kCoverSizeKey, Variant());
    }
    Event_PrintSizeLoaded();
}

void ProjectItem::AddLook(const std::shared_ptr<BranderLook>& look) {
    if (!look)
        throw FException("A sub-project cannot add a missing look");
    if (GetLook(look->Id()))
        return;
    look->ProjectItemId = Id().GuidString();
    Looks.push_back(look);
}

std::shared_ptr<BranderLook> ProjectItem::GetLook(const Guid& id) const {
    for (const auto& look : Looks)
        if (look->Id() == id)
            return look;
    return nullptr;
}

void ProjectItem::UpdateLooks() {
    const auto pages = GetPages();
    for (const auto& page : pages)
        if (const auto look = page->Look())
            AddLook(look);
    std::map<std::string, int> uses;
    for (const auto& look : Looks)
        uses[look->Id().GuidString()] = 0;
    for (const auto& page : pages)
        if (!page->LookId().IsEmpty())
            ++uses[page->LookId().GuidString()];
    // A dropped look's row goes at the next save, as a child row no longer held.
    std::erase_if(Looks, [&](const auto& look) { return uses[look->Id().GuidString()] == 0; });
}

std::vector<std::shared_ptr<CanvasContent>> ProjectItem::GetPages() const {
    return {};
}

std::map<std::string, bool> ProjectItem::GetImageStats(const std::string&) const {
    throw FException(kGetImageStatsMissing);
}

std::map<std::string, bool>
ProjectItem::GetImageStats(const std::string& field,
                           const std::vector<std::shared_ptr<CanvasContent>>& pages) const {
    return PageImageStats(field, pages);
}

std::map<std::string, bool> PageImageStats(const std::string& field,
                                           const std::vector<std::shared_ptr<CanvasContent>>& pages) {
    std::map<std::string, bool> stats;
    for (const auto& page : pages) {
        for (const auto& item : page->Children()) {
            if (item->CanvasItemType() != GlobalDefs::EnumCanvasItemType::DropZone)
                continue;
            const auto zone = std::dynamic_pointer_cast<DropZone>(item);
            if (!zone)
                continue;
            for (const auto& frame : zone->ImageFrames()) {
                if (frame->ImageId().IsEmpty())
                    continue;
                const auto image = frame->GetImage();
                if (!image)
                    continue;
                if (auto value = ImagePropertyText(*image, field))
                    stats.try_emplace(std::move(*value), true);
            }
        }
    }
    return stats;
}

std::string ProjectItem::ChangeDescription() const {
    using Kind = GlobalDefs::EnumSubProjects;
    const char* const kind = ItemType == Kind::BlogCollage    ? kTheBlogCollage
                             : ItemType == Kind::ImageBrander ? kTheImageBrander
                             : ItemType == Kind::Gallery      ? kTheGallery
                                                              : kTheAlbum;
    return Extensions::ReplaceFirst(kind, "{0}", Name);
}

WriteOutcome ProjectItem::Save(bool deep) {
    UpdateLooks();
    return PersistentObject::Save(deep ? SaveFlags::Forward : SaveFlags::None);
}
