#include "album/model/AlbumPage.h"

#include "album/model/Album.h"
#include "album/model/ZoneCopies.h"
#include "core/extensions/PictureExtensions.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/TextCompare.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedText.h"

#include <algorithm>
#include <string>

AlbumPage::AlbumPage(PersistenceManager& engine) : AlbumPage(engine, Guid()) {}

AlbumPage::AlbumPage(PersistenceManager& engine, const Guid& projectItemId) : CanvasContent(engine) {
    SetProjectItemId(projectItemId);
    SetPageType(kTypeSpread);
    SetBackgroundColor(kNoColor, PageWrite{});
}

const Introspection::TypeInfo& AlbumPage::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("AlbumPage", &CanvasContent::ClassInfo(), {{"table", "Page"}}, {},
                               StoredFactory<AlbumPage>());
    return info;
}

int AlbumPage::DPI() const {
    const auto album = ParentAlbum();
    if (!album)
        return CanvasContent::DPI();
    if (EqualsIgnoringCase(PageType(), kTypeCover))
        if (const auto cover = album->CoverSize(); cover && cover->Dpi() > 0)
            return cover->Dpi();
    return album->PrintSize()->Dpi();
}

int AlbumPage::GetWidth() const {
    const auto album = ParentAlbum();
    return album ? album->PrintSize()->PixelWidth() : CanvasContent::GetWidth();
}

int AlbumPage::GetHeight() const {
    const auto album = ParentAlbum();
    return album ? album->PrintSize()->PixelHeight() : CanvasContent::GetHeight();
}

double AlbumPage::GetTrimLine() const {
    const auto album = ParentAlbum();
    return album ? album->TrimLine() : CanvasContent::GetTrimLine();
}

double AlbumPage::GetMarginLine() const {
    const auto album = ParentAlbum();
    return album ? album->MarginLine() : CanvasContent::GetMarginLine();
}

double AlbumPage::GetKeyLineWidth() const {
    const auto album = ParentAlbum();
    return album ? album->KeyLineWidth() : CanvasContent::GetKeyLineWidth();
}

Color AlbumPage::GetKeyLineColor() const {
    const auto album = ParentAlbum();
    return album ? album->KeyLineColor() : CanvasContent::GetKeyLineColor();
}

// The album keeps spacing and buffer in pixels; zones and layouts want them as fractions of the
// page's shorter side. A page without a size has no side to divide by and keeps the plain page's
// fraction.
double AlbumPage::GetImageSpacing() const {
    const auto album = ParentAlbum();
    const int shorter = std::min(GetHeight(), GetWidth());
    if (!album || shorter <= 0)
        return CanvasContent::GetImageSpacing();
    return album->ImageSpacing() / shorter;
}

double AlbumPage::GetWhitespaceBuffer() const {
    const auto album = ParentAlbum();
    const int shorter = std::min(GetHeight(), GetWidth());
    if (!album || shorter <= 0)
        return CanvasContent::GetWhitespaceBuffer();
    return album->PageBuffer() / shorter;
}

Color AlbumPage::GetBackgroundColor() const {
    const Color own = CanvasContent::GetBackgroundColor();
    if (own != kNoColor)
        return own;
    const auto album = ParentAlbum();
    return album ? album->BackgroundColor() : own;
}

// A page that is not in its album's list is no last page, also when the list is empty.
bool AlbumPage::IsLastPageOfItsAlbum() const {
    const auto album = ParentAlbum();
    if (!album || album->Pages.empty())
        return false;
    return album->Pages.back().get() == this;
}

double AlbumPage::GetLeftTrim() const {
    if (EqualsIgnoringCase(PageType(), kTypeSingle) && ParentAlbum())
        return IsLastPageOfItsAlbum() ? GetTrimLine() : 0;
    return GetTrimLine();
}

double AlbumPage::GetRightTrim() const {
    if (EqualsIgnoringCase(PageType(), kTypeSingle) && ParentAlbum())
        return IsLastPageOfItsAlbum() ? 0 : GetTrimLine();
    return GetTrimLine();
}

double AlbumPage::GetCenterLine() const {
    const int width = GetWidth();
    if (width <= 0)
        return 0.5;
    return 0.5 + (GetLeftTrim() - GetRightTrim()) * DPI() / (2.0 * width);
}

namespace {

std::shared_ptr<PersistentObject> OfTheSameAlbum(std::shared_ptr<PersistentObject> copy,
                                                 const std::shared_ptr<Album>& album) {
    if (const auto page = std::dynamic_pointer_cast<AlbumPage>(copy))
        page->SetParentAlbum(album);
    return copy;
}

} // namespace

std::shared_ptr<PersistentObject> AlbumPage::Clone(bool newId) const {
    return OfTheSameAlbum(CanvasContent::Clone(newId), ParentAlbum());
}

std::shared_ptr<PersistentObject> AlbumPage::CloneDeep() const {
    return OfTheSameAlbum(CanvasContent::CloneDeep(), ParentAlbum());
}

void AlbumPage::MirrorCopy() {
    FlipSmart(PageWrite{});
}

std::shared_ptr<AlbumPage> AlbumPage::CopyPage() const {
    const PageWrite write;
    auto copy = std::dynamic_pointer_cast<AlbumPage>(Clone(false));
    if (!copy)
        throw FException("A copy of the album page could not be made");
    for (const auto& child : Children()) {
        const auto stored = std::dynamic_pointer_cast<PersistentObject>(child);
        if (!stored)
            continue;
        auto item = std::dynamic_pointer_cast<ICanvasItem>(stored->Clone(false));
        if (!item)
            throw FException("A copy of an item of the album page could not be made");
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(child)) {
            const auto zoneCopy = std::dynamic_pointer_cast<DropZone>(item);
            for (const auto& frame : zone->ImageFrames())
                zoneCopy->AppendFrame(DeepCopyOf(*frame, zoneCopy), write);
        }
        copy->AddChild(std::move(item), write);
    }
    return copy;
}

SpreadDescriptor AlbumPage::GetDescriptor(const PageDescriptorOptions& options,
                                          const std::vector<std::shared_ptr<PlacedItem>>& items) {
    SpreadDescriptor spread;
    spread.Width = GetWidth();
    spread.Height = GetHeight();
    spread.DPI = DPI();
    spread.Name = std::string(kPages) + " " + std::to_string(PageIndex());
    spread.Background = Extensions::ToHex(GetBackgroundColor().value);
    for (const auto& child : items) {
        if (const auto zone = std::dynamic_pointer_cast<PlacedZone>(child)) {
            // A zone without an area on the page has no layer to give.
            if (auto area = zone->GetDescriptor(options))
                spread.Areas.push_back(std::move(*area));
        } else if (const auto text = std::dynamic_pointer_cast<PlacedText>(child)) {
            spread.TextItems.push_back(text->GetDescriptor(options, *this));
        }
    }
    return spread;
}

std::vector<std::shared_ptr<DropZone>> AlbumPage::TakeZones() {
    std::vector<std::shared_ptr<DropZone>> zones;
    auto items = Children();
    for (auto i = items.size(); i-- > 0;) {
        if (items[i]->CanvasItemType() != GlobalDefs::EnumCanvasItemType::DropZone)
            continue;
        if (auto zone = std::dynamic_pointer_cast<DropZone>(items[i]))
            zones.push_back(std::move(zone));
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    SetChildren(std::move(items), PageWrite{});
    return zones;
}
