#include "model/page/CanvasContent.h"

#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/ImageBucket.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ProjectContext.h"
#include "persistence/engine/ClassMapping.h"
#include "persistence/engine/ColumnAttributes.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/PrintSize.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using GlobalDefs::EnumGuideType;

namespace {

EnumGuideType HorizontalMirror(EnumGuideType guide) {
    switch (guide) {
    case EnumGuideType::CutLeft:
        return EnumGuideType::CutRight;
    case EnumGuideType::CutRight:
        return EnumGuideType::CutLeft;
    case EnumGuideType::SafeLeft:
        return EnumGuideType::SafeRight;
    case EnumGuideType::SafeRight:
        return EnumGuideType::SafeLeft;
    case EnumGuideType::SafeSpineLeft:
        return EnumGuideType::SafeSpineRight;
    case EnumGuideType::SafeSpineRight:
        return EnumGuideType::SafeSpineLeft;
    case EnumGuideType::Spine:
        return EnumGuideType::Spine;
    case EnumGuideType::LeftPageCenter:
        return EnumGuideType::RightPageCenter;
    case EnumGuideType::RightPageCenter:
        return EnumGuideType::LeftPageCenter;
    default:
        return EnumGuideType::None;
    }
}

EnumGuideType VerticalMirror(EnumGuideType guide) {
    switch (guide) {
    case EnumGuideType::CutTop:
        return EnumGuideType::CutBottom;
    case EnumGuideType::CutBottom:
        return EnumGuideType::CutTop;
    case EnumGuideType::SafeTop:
        return EnumGuideType::SafeBottom;
    case EnumGuideType::SafeBottom:
        return EnumGuideType::SafeTop;
    case EnumGuideType::HorizontalCenter:
        return EnumGuideType::HorizontalCenter;
    default:
        return EnumGuideType::None;
    }
}

// The child as a drop zone when it reports itself as one.
std::shared_ptr<DropZone> ZoneOf(const std::shared_ptr<ICanvasItem>& item) {
    if (!item || item->CanvasItemType() != GlobalDefs::EnumCanvasItemType::DropZone)
        return nullptr;
    return std::dynamic_pointer_cast<DropZone>(item);
}

} // namespace

CanvasContent::CanvasContent(PersistenceManager& engine)
    : PersistentObject(engine), mBucket(std::make_shared<ImageBucket>()) {}

CanvasContent::CanvasContent(StoredNowhere nowhere)
    : PersistentObject(nowhere), mBucket(std::make_shared<ImageBucket>()) {}

CanvasContent::CanvasContent(PersistenceManager& engine, Guid id)
    : PersistentObject(engine, std::move(id)), mBucket(std::make_shared<ImageBucket>()) {}

const Introspection::TypeInfo& CanvasContent::CanvasItemInfo() {
    static const auto info = Introspection::TypeInfo::Interface("ICanvasItem");
    return info;
}

// Drop zones and text items in one list: loading makes each row's class by its table.
Introspection::PropertyInfo CanvasContent::ChildrenProperty() {
    using namespace Introspection;
    return PropertyInfo(
        "Children", TypeDescription{TypeKind::Array, "", &CanvasContent::CanvasItemInfo},
        {{"childTable", "DropZone,CanvasText"}, {"parentIdColumn", "PageId"}, {"sortColumn", "ItemIndex"}},
        [](const Reflectable& o) {
            Variant::Array array;
            for (auto& child : static_cast<const CanvasContent&>(o).StoredChildren())
                array.emplace_back(std::move(child));
            return Variant(std::move(array));
        },
        [](Reflectable& o, const Variant& v) {
            std::vector<std::shared_ptr<PersistentObject>> children;
            if (const auto* array = v.Get<Variant::Array>())
                for (const auto& item : *array)
                    if (auto child = std::dynamic_pointer_cast<PersistentObject>(item.ToObject()))
                        children.push_back(std::move(child));
            static_cast<CanvasContent&>(o).SetStoredChildren(std::move(children));
        });
}

void RegisterPageModelClasses() {
    for (const auto* type : {&DropZone::ClassInfo(), &CanvasText::ClassInfo(), &ImageFrame::ClassInfo(),
                             &CanvasContent::ClassInfo()})
        GlobalDefs::RegisterClass(*type);
}

const Introspection::TypeInfo& CanvasContent::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "CanvasContent", &PersistentObject::ClassInfo(), {{"table", "Page"}},
        {Property("ProjectItemId", &CanvasContent::mProjectItemId,
                  {{"persist", "True"}, {"column", "ProjectItem"}, {"parentId", "True"}}),
         Property("PageIndex", &CanvasContent::mPageIndex,
                  {{"persist", "True"}, {"column", "PageIndex"}, {"sortIndex", "True"}}),
         Property("PageType", &CanvasContent::mPageType, Column("PageType")),
         Property("Width", &CanvasContent::mWidth, Column("Width")),
         Property("Height", &CanvasContent::mHeight, Column("Height")),
         Property("mBackgroundColor", &CanvasContent::mBackgroundColor, Column("BackgroundColor")),
         Property("LookId", &CanvasContent::mLookId, Column("LookId")),
         Property("GalleryFrameId", &CanvasContent::mGalleryFrameId, Column("GalleryFrameId")),
         // Stored with the sub-project; an undo of the page takes back what was done to its look.
         Property("Look", &CanvasContent::mLook, {{"historyChild", "True"}}), ChildrenProperty()},
        StoredFactory<CanvasContent>());
    return info;
}

void CanvasContent::DropZoneCaches() const {
    for (const auto& item : mChildren)
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
            zone->AllChanged();
}

std::vector<std::shared_ptr<PersistentObject>> CanvasContent::StoredChildren() const {
    std::vector<std::shared_ptr<PersistentObject>> stored;
    stored.reserve(mChildren.size());
    for (const auto& child : mChildren)
        if (auto* object = child ? AsStoredObject(*child) : nullptr)
            stored.emplace_back(child, object);
    return stored;
}

void CanvasContent::SetStoredChildren(std::vector<std::shared_ptr<PersistentObject>> children) {
    mChildren.clear();
    for (auto& child : children)
        if (auto item = std::dynamic_pointer_cast<ICanvasItem>(child)) {
            List(item.get());
            mChildren.push_back(std::move(item));
        }
    ZonesChanged();
}

std::shared_ptr<BranderLook> CanvasContent::Look() {
    const bool standInForThisId = mLook && !mMissingLookId.IsEmpty() && mMissingLookId == mLookId;
    const bool load =
        !standInForThisId && ((!mLook && !mLookId.IsEmpty()) || (mLook && mLook->Id() != mLookId));
    if (!load)
        return mLook;
    const auto* project = ProjectContext::Current();
    mLook = project ? project->GetLook(mProjectItemId, mLookId) : nullptr;
    mMissingLookId = Guid(true);
    if (!mLook) {
        AppLog::Error(this,
                      "Unable to load a Look that is promised to exist. Making an empty one up on the fly.");
        mLook = std::make_shared<BranderLook>(Engine());
        mMissingLookId = mLookId;
    }
    return mLook;
}

void CanvasContent::SetLook(const std::shared_ptr<BranderLook>& look) {
    mLook = look;
    mMissingLookId = Guid(true);
    if (!look) {
        mLookId = Guid(true);
        return;
    }
    mLookId = look->Id();
    if (mProjectItemId.IsEmpty())
        return;
    if (auto* project = ProjectContext::Current())
        project->AddLook(mProjectItemId, look);
}

void CanvasContent::ClearLookCache() {
    mLook = nullptr;
    mMissingLookId = Guid(true);
}

Guid CanvasContent::SizeId() const {
    return mSize ? mSize->Id() : Guid(true);
}

void CanvasContent::SetSizeId(const Guid& id) {
    auto* project = ProjectContext::Current();
    mSize = project ? project->GetPrintSize(id) : nullptr;
}

void CanvasContent::List(ICanvasItem* item) {
    auto* zone = dynamic_cast<DropZone*>(item);
    if (!zone)
        return;
    zone->mListedBy.Set(weak_from_this());
}

void CanvasContent::Unlist(ICanvasItem* item) {
    auto* zone = dynamic_cast<DropZone*>(item);
    // A zone another page lists meanwhile stays that page's.
    if (zone && zone->ListedPage().get() == this)
        zone->mListedBy.Set({});
}

void CanvasContent::SetChildren(std::vector<std::shared_ptr<ICanvasItem>> items, const PageWrite&) {
    for (const auto& child : mChildren)
        if (std::find(items.begin(), items.end(), child) == items.end())
            Unlist(child.get());
    mChildren = std::move(items);
    for (const auto& child : mChildren)
        List(child.get());
    ZonesChanged();
}

void CanvasContent::AddChild(std::shared_ptr<ICanvasItem> item, const PageWrite&) {
    List(item.get());
    mChildren.push_back(std::move(item));
    ZonesChanged();
}

bool CanvasContent::RemoveChild(const std::shared_ptr<ICanvasItem>& item, const PageWrite&) {
    const auto at = std::find(mChildren.begin(), mChildren.end(), item);
    if (at == mChildren.end())
        return false;
    mChildren.erase(at);
    if (std::find(mChildren.begin(), mChildren.end(), item) == mChildren.end())
        Unlist(item.get());
    ZonesChanged();
    return true;
}

void CanvasContent::InsertChild(std::size_t place, std::shared_ptr<ICanvasItem> item, const PageWrite&) {
    List(item.get());
    mChildren.insert(mChildren.begin() + static_cast<std::ptrdiff_t>(std::min(place, mChildren.size())),
                     std::move(item));
    ZonesChanged();
}

std::shared_ptr<void> CanvasContent::ListenToItems(ItemListener listener) {
    return mItemListeners.Add(std::move(listener));
}

void CanvasContent::ItemChanged(ICanvasItem& item) {
    mThumbnail = nullptr;
    // The listeners are the interface's: a page drawn on a worker (an export's render) tells none.
    if (!platform::IsMainThread())
        return;
    mItemListeners.Tell(item);
}

std::shared_ptr<void> CanvasContent::ListenToZones(ZonesListener listener) {
    return mZonesListeners.Add(std::move(listener));
}

void CanvasContent::ZonesChanged() {
    // The page drawn before shows items it no longer has, or lacks new ones.
    mThumbnail = nullptr;
    if (platform::IsMainThread())
        mZonesListeners.Tell();
}

void CanvasContent::OrderChild(const std::shared_ptr<ICanvasItem>& item, int offset, const PageWrite&) {
    const auto at = std::find(mChildren.begin(), mChildren.end(), item);
    if (at == mChildren.end())
        return;
    const auto index = static_cast<long long>(at - mChildren.begin());
    const long long target = index + offset;
    if (target < 0 || target >= static_cast<long long>(mChildren.size()))
        return;
    std::swap(mChildren[static_cast<std::size_t>(index)], mChildren[static_cast<std::size_t>(target)]);
}

void CanvasContent::FlipHorizontally(const PageWrite& write) {
    for (const auto& child : mChildren) {
        const auto zone = ZoneOf(child);
        if (!zone)
            continue;
        zone->SetLeftPercent(1 - (zone->LeftPercent() + zone->WidthPercent()), write);
        const auto left = zone->LeftSnap();
        const auto right = zone->RightSnap();
        zone->SetRightSnap(HorizontalMirror(left), write);
        zone->SetLeftSnap(HorizontalMirror(right), write);
        const auto alignment = zone->ImageAlignment();
        if (alignment == GlobalDefs::EnumImageAlignment::Left ||
            alignment == GlobalDefs::EnumImageAlignment::Right)
            zone->SetImageAlignment(GlobalDefs::Mirrored(alignment), write);
    }
    ZonesChanged();
}

void CanvasContent::FlipVertically(const PageWrite& write) {
    for (const auto& child : mChildren) {
        const auto zone = ZoneOf(child);
        if (!zone)
            continue;
        zone->SetTopPercent(1 - (zone->TopPercent() + zone->HeightPercent()), write);
        const auto top = zone->TopSnap();
        const auto bottom = zone->BottomSnap();
        zone->SetBottomSnap(VerticalMirror(top), write);
        zone->SetTopSnap(VerticalMirror(bottom), write);
    }
    ZonesChanged();
}

void CanvasContent::FlipSmart(const PageWrite& write) {
    // Decided on the zones' fractions of the page, not on a view's pixels, so a page no view has
    // placed (a layout candidate of the picker) flips as the page shown does. Only zones move in a
    // flip; a zone whose left edge stays where it was looks the same mirrored.
    constexpr double kSameEdge = 1e-6;
    std::vector<std::optional<double>> before;
    before.reserve(mChildren.size());
    for (const auto& child : mChildren) {
        const auto zone = ZoneOf(child);
        before.push_back(zone ? std::optional(zone->LeftPercent()) : std::nullopt);
    }
    FlipHorizontally(write);
    bool moved = false;
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        const auto zone = ZoneOf(mChildren[i]);
        if (!zone || !before[i])
            continue;
        if (std::abs(zone->LeftPercent() - *before[i]) > kSameEdge)
            moved = true;
    }
    if (!moved)
        FlipVertically(write);
}

std::shared_ptr<CanvasContent>
CanvasContent::ShowingPhotographs(PersistenceManager& engine,
                                  const std::vector<std::shared_ptr<Image>>& images, Color background) {
    // A page being made, shown by no view yet.
    const PageWrite made;
    auto page = std::make_shared<CanvasContent>(engine);
    page->SetBackgroundColor(background, made);
    auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
    page->AddChild(zone, made);
    zone->SetFill(true, made);
    zone->SetAspectRatio(GlobalDefs::EnumAspectRatio::ThreeTwo, made);
    for (const auto& image : images)
        zone->AddImage(image, made);
    return page;
}

std::shared_ptr<DropZone> CanvasContent::BackgroundZone() {
    for (const auto& child : mChildren)
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(child); zone && zone->BackgroundDZ())
            return zone;
    // A zone being made, on no page yet.
    const PageWrite made;
    auto zone = DropZone::Create(Engine(), 0, 0, 1, 1, Id());
    zone->SetBackgroundDZ(true, made);
    zone->SetFill(true, made);
    InsertChild(0, zone, made);
    return zone;
}

void CanvasContent::SetBackgroundImage(const std::shared_ptr<Image>& image, const PageWrite& write) {
    BackgroundZone()->AddImage(image, write);
}

void CanvasContent::SetBackgroundImage(const std::shared_ptr<ImageFrame>& frame, const PageWrite& write) {
    BackgroundZone()->AddImageFrame(frame, write);
}

void CanvasContent::RemoveBackgroundImage(const std::shared_ptr<DropZone>& zone, const PageWrite&) {
    RemoveChild(zone, PageWrite{});
}

void CanvasContent::SetDropZoneFills(bool fill, const PageWrite& write) {
    for (const auto& child : mChildren)
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(child))
            if (fill || zone->ImageFrames().size() != 1)
                zone->SetFill(fill, write);
}

void CanvasContent::SetDropZoneRatios(GlobalDefs::EnumAspectRatio ratio, const PageWrite& write) {
    for (const auto& child : mChildren)
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(child))
            zone->SetAspectRatio(ratio, write);
}

void CanvasContent::MarshallImages(std::vector<std::shared_ptr<Image>>& images) const {
    for (const auto& child : mChildren)
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(child))
            for (const auto& frame : zone->ImageFrames())
                if (auto image = frame->GetImage())
                    images.push_back(std::move(image));
}

int CanvasContent::GetImageCount() const {
    int count = 0;
    for (const auto& child : mChildren)
        if (const auto zone = ZoneOf(child))
            count += static_cast<int>(zone->ImageFrames().size());
    return count;
}
