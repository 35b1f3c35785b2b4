#include "album/model/Album.h"

#include "album/model/AlbumCover.h"
#include "album/model/AlbumSinglePage.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "platform/Encoding.h"
#include "platform/FolderItem.h"
#include "platform/MainThread.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

#include <algorithm>
#include <functional>

namespace {

constexpr std::size_t kCoverLineLength = 76;
constexpr const char* kLineBreak = "\r\n";

std::string Base64Lines(std::string_view bytes) {
    const std::string text = platform::EncodeBase64(bytes);
    std::string lines;
    lines.reserve(text.size() + text.size() / kCoverLineLength * 2);
    for (std::size_t at = 0; at < text.size(); at += kCoverLineLength) {
        if (at > 0)
            lines += kLineBreak;
        lines.append(text, at, kCoverLineLength);
    }
    return lines;
}

// The picture of Base64 lines; nothing when the text or its bytes are no picture.
std::shared_ptr<platform::Picture> PictureOfBase64Lines(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    const auto bytes = platform::DecodeBase64(text);
    if (!bytes || bytes->empty())
        return nullptr;
    return platform::Picture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

bool IsPageType(const AlbumPage& page, const char* type) {
    return EqualsIgnoringCase(page.PageType(), type);
}

// Every frame of every drop zone of the pages, in page, zone and frame order.
void ForEachFrame(const std::vector<std::shared_ptr<AlbumPage>>& pages,
                  const std::function<void(const ImageFrame&)>& visit) {
    for (const auto& page : pages) {
        if (!page)
            throw FException("The album lists a missing page");
        for (const auto& child : page->Children()) {
            if (child->CanvasItemType() != GlobalDefs::EnumCanvasItemType::DropZone)
                continue;
            const auto zone = std::dynamic_pointer_cast<DropZone>(child);
            if (!zone)
                continue;
            for (const auto& frame : zone->ImageFrames()) {
                if (!frame)
                    throw FException("A drop zone of the album lists a missing frame");
                visit(*frame);
            }
        }
    }
}

// A bleed in the size's units as inches; nothing for pixels at no resolution.
std::optional<double> InInches(double value, const PrintSize& size) {
    const auto& units = size.Units();
    if (EqualsIgnoringCase(units, "MM") || EqualsIgnoringCase(units, "Millimeters"))
        return value / 25.4;
    if (EqualsIgnoringCase(units, "Points"))
        return value / 72;
    if (EqualsIgnoringCase(units, "pixels")) {
        if (size.Dpi() <= 0)
            return std::nullopt;
        return value / size.Dpi();
    }
    return value;
}

} // namespace

Album::Album(PersistenceManager& engine) : Album(engine, Guid()) {}

Album::Album(PersistenceManager& engine, const Guid& id)
    : ProjectItem(engine, id, GlobalDefs::EnumSubProjects::Album, std::string()) {}

const Introspection::TypeInfo& Album::ClassInfo() {
    using namespace Introspection;
    using PageList = decltype(Album::Pages);
    // The pages a load or an undo sets are adopted as they arrive.
    static const TypeInfo info(
        "Album", &ProjectItem::ClassInfo(), {{"table", kTable}},
        {PropertyInfo(
            "Pages", ValueTraits<PageList>::Describe(),
            {{"childTable", "Page"}, {"parentIdColumn", "ProjectItem"}, {"sortColumn", "PageIndex"}},
            [](const Reflectable& o) {
                return ValueTraits<PageList>::ToVariant(static_cast<const Album&>(o).Pages);
            },
            [](Reflectable& o, const Variant& v) {
                auto& album = static_cast<Album&>(o);
                album.Pages = ValueTraits<PageList>::FromVariant(v);
                album.AdoptPages();
            })},
        StoredFactory<Album>());
    return info;
}

void Album::InsertPage(std::size_t at, std::shared_ptr<AlbumPage> page) {
    if (!page)
        throw FException("No page was given to insert into the album");
    page->SetParentAlbum(weak_from_this().lock());
    Pages.insert(Pages.begin() + static_cast<std::ptrdiff_t>(std::min(at, Pages.size())), std::move(page));
}

void Album::AdoptPages() {
    const auto self = weak_from_this().lock();
    if (!self)
        return;
    for (const auto& page : Pages)
        if (page && !page->ParentAlbum())
            page->SetParentAlbum(self);
}

std::string Album::CoverFileName() const {
    return GetItemData(kCoverFileNameKey, Variant(std::string())).ToText();
}

void Album::SetCoverFileName(const std::string& path) {
    SetItemData(kCoverFileNameKey, Variant(path));
}

std::shared_ptr<platform::Picture> Album::CoverImage() {
    if (mCoverImageInitialized || mCoverDecodeFailed)
        return mCoverImage;
    const Variant stored = GetItemData(kCoverImageKey, Variant());
    const auto* text = stored.Get<std::string>();
    // No picture is stored as the Boolean False, which reads back from the database as its text.
    if (!text || text->empty() || EqualsIgnoringCase(*text, "False"))
        return mCoverImage;
    std::shared_ptr<platform::Picture> picture;
    std::string failure = "The stored cover picture is not a picture";
    try {
        picture = PictureOfBase64Lines(*text);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!picture) {
        // Remembered, so a damaged picture is reported once rather than at every page size asked.
        AppLog::Error(this, failure);
        mCoverDecodeFailed = true;
        return mCoverImage;
    }
    mCoverImage = std::move(picture);
    mCoverImageInitialized = true;
    return mCoverImage;
}

void Album::SetCoverImage(std::shared_ptr<platform::Picture> picture) {
    if (picture) {
        const auto png = picture->Encode(platform::Picture::FileFormat::PNG);
        if (png.empty())
            throw FException("The cover picture could not be encoded");
        SetItemData(
            kCoverImageKey,
            Variant(Base64Lines(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))));
    } else {
        SetItemData(kCoverImageKey, Variant(false));
    }
    // What is held is what is stored: no decoding needed, and an earlier failure no longer holds.
    mCoverImage = std::move(picture);
    mCoverImageInitialized = true;
    mCoverDecodeFailed = false;
}

std::vector<std::shared_ptr<CanvasContent>> Album::GetPages() const {
    return {Pages.begin(), Pages.end()};
}

std::map<std::string, bool> Album::GetImageStats(const std::string& name) const {
    return ProjectItem::GetImageStats(name, GetPages());
}

int Album::GetImageRefCount(const std::shared_ptr<Image>& image) const {
    int count = 0;
    ForEachFrame(Pages, [&](const ImageFrame& frame) {
        if (image && frame.GetImage() == image)
            ++count;
    });
    return count;
}

void Album::UpdateUsedImages() {
    // The pages belong to the main thread; readers on other threads only ever see a whole record.
    if (!platform::IsMainThread())
        throw FException("The album's used images are worked out on the main thread only");
    auto used = std::make_shared<UsedImageMap>();
    ForEachFrame(Pages, [&](const ImageFrame& frame) {
        if (frame.ImageId().IsEmpty())
            return;
        auto image = frame.GetImage();
        if (image && image->IsPattern())
            return;
        (*used)[UsedImageKey(frame.ImageId())] = std::move(image);
    });
    mUsedImages.Publish(std::move(used));
}

std::shared_ptr<const Album::UsedImageMap> Album::UsedImages() const {
    return mUsedImages.Current();
}

bool Album::ImageIsUsed(const Guid& id) const {
    return mUsedImages.Contains(id);
}

int Album::UsedImageCount() const {
    return mUsedImages.Count();
}

void Album::SetPageIndexProperties() {
    for (std::size_t i = 0; i < Pages.size(); ++i)
        Pages[i]->SetPageIndex(static_cast<std::int32_t>(i));
}

bool Album::HasCover() {
    if (CoverImage())
        return true;
    const auto cover = CoverSize();
    return cover && cover->Width() > 0 && cover->Height() > 0;
}

void Album::Event_PrintSizeLoaded() {
    std::size_t first = 0;
    if (HasCover()) {
        if (Pages.empty() || !IsPageType(*Pages.front(), AlbumPage::kTypeCover))
            InsertPage(0, std::make_shared<AlbumCover>(Engine(), Id()));
        first = 1;
    } else if (!Pages.empty() && IsPageType(*Pages.front(), AlbumPage::kTypeCover)) {
        Pages.erase(Pages.begin());
    }
    // Reading the print size for the first time raises this handler again, nested; it leaves
    // the pages as this call would, so the checks below find them in line.
    const bool singles = PrintSize()->SingleFirstLast;
    const bool firstIsSingle = Pages.size() > first && IsPageType(*Pages[first], AlbumPage::kTypeSingle);
    if (singles) {
        if (Pages.size() < first + 2 || !firstIsSingle) {
            InsertPage(first, std::make_shared<AlbumSinglePage>(Engine(), Id()));
            InsertPage(Pages.size(), std::make_shared<AlbumSinglePage>(Engine(), Id()));
        }
    } else if (Pages.size() >= first + 2 && firstIsSingle) {
        Pages.erase(Pages.begin() + static_cast<std::ptrdiff_t>(first));
        // Only the matching single page goes: a spread the user designed at the end stays.
        if (IsPageType(*Pages.back(), AlbumPage::kTypeSingle))
            Pages.pop_back();
    }
    AdoptPages();
    SetPageIndexProperties();
}

void Album::UpdateAlbumFromWizard(const std::shared_ptr<::PrintSize>& size,
                                  const std::shared_ptr<::PrintSize>& coverSize, const std::string& coverFile,
                                  const std::string& name) {
    const PageWrite write;
    if (!size) {
        AppLog::Error(this, kNoAlbumSize);
        return;
    }
    Name = name;
    if (coverSize) {
        std::shared_ptr<platform::Picture> picture;
        if (Extensions::PathExists(coverFile))
            picture = platform::Picture::Open(platform::FolderItem(coverFile));
        SetCoverSize(coverSize);
        SetCoverImage(picture);
        SetCoverFileName(coverFile);
    } else {
        SetCoverSize(nullptr);
        SetCoverImage(nullptr);
        SetCoverFileName(std::string());
    }

    // A custom size that replaces a custom size keeps the photographer's own lines.
    if (!PrintSize()->VendorId.IsEmpty() || !size->VendorId.IsEmpty()) {
        const Album defaults(Engine());
        const auto trim = size->OuterBleed() == 0 ? std::nullopt : InInches(size->OuterBleed(), *size);
        const auto margin = size->InnerBleed() == 0 ? std::nullopt : InInches(size->InnerBleed(), *size);
        SetTrimLine(trim.value_or(defaults.TrimLine()));
        SetMarginLine(margin.value_or(defaults.MarginLine()));
        if (TrimLine() != 0)
            SetPageBuffer(std::max(0.5, MarginLine() - TrimLine()) * size->Dpi());
        // The height inside both trims, in pixels: the trim lines are inches, so they are turned
        // into pixels at the size's resolution before they are taken from the pixel height.
        const auto inside = platform::TruncateToInt32(size->PixelHeight() - TrimLine() * 2 * size->Dpi());
        if (PageBuffer() < inside / 20.0)
            SetPageBuffer(inside / 20.0);
    }

    SetPrintSize(size);
    // The pages' zones take their edges on guides and their lines as the pages print at this size.
    for (const auto& page : Pages)
        if (page)
            for (const auto& item : page->Children())
                if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
                    PagePlacement::ChooseForThePrint(zone, write);
    Save(false);
}
