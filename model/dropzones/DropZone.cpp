#include "model/dropzones/DropZone.h"

#include "core/events/EventManager.h"
#include "core/reflection/PropertyDeclarations.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "persistence/engine/ColumnAttributes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

const Introspection::TypeInfo& DropZone::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "DropZone", &PersistentObject::ClassInfo(), {{"table", "DropZone"}},
        {Property("PageId", &DropZone::mPageId,
                  {{"persist", "True"}, {"column", "PageId"}, {"parentId", "True"}}),
         Property("Index", &DropZone::mIndex,
                  {{"persist", "True"}, {"column", "ItemIndex"}, {"sortIndex", "True"}}),
         Property("LeftPercent", &DropZone::mLeftPercent, Column("LeftPercent")),
         Property("TopPercent", &DropZone::mTopPercent, Column("TopPercent")),
         Property("WidthPercent", &DropZone::mWidthPercent, Column("WidthPercent")),
         Property("HeightPercent", &DropZone::mHeightPercent, Column("HeightPercent")),
         EnumProperty("LeftSnap", &DropZone::mLeftSnap, "GlobalDefs.EnumGuideType", Column("SnapLeft")),
         EnumProperty("TopSnap", &DropZone::mTopSnap, "GlobalDefs.EnumGuideType", Column("SnapTop")),
         EnumProperty("RightSnap", &DropZone::mRightSnap, "GlobalDefs.EnumGuideType", Column("SnapRight")),
         EnumProperty("BottomSnap", &DropZone::mBottomSnap, "GlobalDefs.EnumGuideType", Column("SnapBottom")),
         Property("Fill", &DropZone::mFill, Column("Fill")),
         Property("BackgroundDZ", &DropZone::mBackgroundDZ, Column("Background")),
         EnumProperty("mImageAspectRatio", &DropZone::mImageAspectRatio, "GlobalDefs.EnumAspectRatio",
                      Column("ImageAspectRatio")),
         EnumProperty("mImageAlignment", &DropZone::mImageAlignment, "GlobalDefs.EnumImageAlignment",
                      Column("ImageAlignment")),
         EnumProperty("mRecolorType", &DropZone::mRecolorType, "GlobalDefs.EnumRecolorType",
                      Column("RecolorType")),
         Property("LineCount", &DropZone::mLineCount, Column("LineCount")),
         EnumProperty("LineStyle", &DropZone::mLineStyle, "GlobalDefs.EnumLineStyles", Column("LineStyle")),
         Property("DynamicLineCount", &DropZone::mDynamicLineCount, Column("DynamicLineCount")),
         Property("RowSizeString", &DropZone::RowSizeString, &DropZone::TakeRowSizeString, Column("RowSize")),
         Property("MainImage", &DropZone::mMainImage, Column("MainImage")),
         Property("mImageBuffer", &DropZone::mImageBuffer, Column("ImageSpacing")),
         Property("mOuterBufferHorizontal", &DropZone::mOuterBufferHorizontal,
                  Column("OuterBufferHorizontal")),
         Property("mOuterBufferVertical", &DropZone::mOuterBufferVertical, Column("OuterBufferVertical")),
         Property("mBackgroundColor", &DropZone::mBackgroundColor, Column("BackgroundColor")),
         Property("mKeylineColor", &DropZone::mKeylineColor, Column("KeylineColor")),
         Property("mKeylineThickness", &DropZone::mKeylineThickness, Column("KeylineThickness")),
         Property("mDropShadowAmount", &DropZone::mDropShadowAmount, Column("DropShadowAmount")),
         Property("mDropShadowBlur", &DropZone::mDropShadowBlur, Column("DropShadowBlur")),
         Property("mDropShadowColor", &DropZone::mDropShadowColor, Column("DropShadowColor")),
         Property("DropShadowDirection", &DropZone::mDropShadowDirection, Column("DropShadowDirection")),
         Property("DropShadowDistance", &DropZone::mDropShadowDistance, Column("DropShadowDistance")),
         Property("Contrast", &DropZone::mContrast, Column("Contrast")),
         Property("Opacity", &DropZone::mOpacity, Column("Opacity")),
         Property(
             "ImageFrames", &DropZone::ImageFrames, &DropZone::TakeStoredFrames,
             {{"childTable", "ImageFrame"}, {"parentIdColumn", "DropzoneId"}, {"sortColumn", "FrameIndex"}})},
        StoredFactory<DropZone>());
    return info;
}

DropZone::DropZone(PersistenceManager& engine) : PersistentObject(engine) {
    // A snapshot of a zone is never drawn: a redraw has nothing to tell it.
    auto* bus = EventManager::Current();
    if (!bus || MakingSnapshot())
        return;
    for (const std::int32_t id : {EventIds::kFileNamesToggled, EventIds::kWarningsToggled})
        bus->AddEventListener(EventListener(
                                  id, [this](const std::shared_ptr<EventObject>& e) { OnRedrawNeeded(e); },
                                  mListenerToken.Weak(), EventListener::MethodKey(&DropZone::OnRedrawNeeded)),
                              false);
}

std::shared_ptr<DropZone> DropZone::Create(PersistenceManager& engine, double left, double top, double width,
                                           double height, const Guid& pageId) {
    auto zone = std::make_shared<DropZone>(engine);
    // A zone being made, on no page yet.
    const PageWrite made;
    zone->SetPageId(pageId, made);
    zone->Resize(left, top, std::max(width, 0.01), std::max(height, 0.01), made);
    return zone;
}

void DropZone::SetAspectRatio(GlobalDefs::EnumAspectRatio ratio, const PageWrite& write) {
    if (ratio == mImageAspectRatio)
        return;
    mImageAspectRatio = ratio;
    LayoutChanged();
    for (const auto& frame : mImageFrames)
        frame->SetAspectRatioSetting(ImageFrame::kFollowZone, write);
}

void DropZone::SetImageAlignment(GlobalDefs::EnumImageAlignment alignment, const PageWrite&) {
    mImageAlignment = alignment;
    Invalidate();
}

void DropZone::SetRecolorType(GlobalDefs::EnumRecolorType type, const PageWrite&) {
    if (type == mRecolorType)
        return;
    mRecolorType = type;
    PictureChanged();
}

namespace {
bool IsLandscape(const std::shared_ptr<Image>& image) {
    return image && image->Height() < image->Width();
}
} // namespace

std::shared_ptr<ImageFrame> DropZone::FirstEmptyFrame(bool landscape) const {
    std::shared_ptr<ImageFrame> firstEmpty;
    for (const auto& frame : mImageFrames) {
        if (frame->GetImage())
            continue;
        if ((frame->LastAspectRatio() > 1) == landscape)
            return frame;
        if (!firstEmpty)
            firstEmpty = frame;
    }
    return firstEmpty;
}

void DropZone::AddImage(const std::shared_ptr<Image>& image, const PageWrite& write) {
    if (mBackgroundDZ)
        RemoveAllImages(write);
    LayoutChanged();
    if (const auto chosen = FirstEmptyFrame(IsLandscape(image))) {
        chosen->SetImage(image, write);
        chosen->Invalidate();
        return;
    }
    mImageFrames.push_back(ImageFrame::Create(image, shared_from_this()));
}

void DropZone::TakeStoredFrames(std::vector<std::shared_ptr<ImageFrame>> frames) {
    mImageFrames = std::move(frames);
    const auto self = weak_from_this().lock();
    if (!self)
        return;
    for (const auto& frame : mImageFrames)
        if (frame && frame->ParentDZ() != self)
            frame->SetParentDZ(self, PageWrite{});
}

void DropZone::AddImageFrame(const std::shared_ptr<ImageFrame>& frame, const PageWrite& write) {
    if (mBackgroundDZ)
        RemoveAllImages(write);
    // The place of an empty frame of the photograph's orientation, as a photograph dropped is given.
    const auto image = frame->GetImage();
    const auto chosen = FirstEmptyFrame(image ? IsLandscape(image) : frame->LastAspectRatio() > 1);
    const auto at = std::find(mImageFrames.begin(), mImageFrames.end(), chosen);
    if (chosen && at != mImageFrames.end())
        *at = frame;
    else
        mImageFrames.push_back(frame);
    frame->SetId(Guid());
    frame->SetCachedCopy(nullptr);
    frame->SetParentDZ(shared_from_this(), write);
    LayoutChanged();
}

void DropZone::BulkAddImages(std::vector<std::shared_ptr<Image>> images, const PageWrite& write) {
    images.erase(std::remove(images.begin(), images.end(), nullptr), images.end());
    if (images.empty())
        return;
    if (mDynamicLineCount) {
        for (const auto& image : images)
            AddImage(image, write);
        return;
    }
    if (mBackgroundDZ) {
        AddImage(images.front(), write);
        return;
    }
    const bool hadNoFrames = mImageFrames.empty();
    FillEmptyFrames(images, write);
    if (!images.empty())
        SpreadOverLines(images, hadNoFrames);
}

void DropZone::FillEmptyFrames(std::vector<std::shared_ptr<Image>>& images, const PageWrite& write) {
    for (const auto& frame : mImageFrames) {
        if (images.empty())
            break;
        if (frame->GetImage())
            continue;
        const bool landscape = frame->LastAspectRatio() > 1;
        auto match = std::find_if(images.begin(), images.end(),
                                  [&](const auto& image) { return IsLandscape(image) == landscape; });
        if (match == images.end())
            match = images.begin();
        frame->SetImage(*match, write);
        images.erase(match);
    }
}

void DropZone::SpreadOverLines(const std::vector<std::shared_ptr<Image>>& images, bool hadNoFrames) {
    // A zone never laid out has no line sizes: it starts with one line.
    if (mRowSizes.empty()) {
        mRowSizes.push_back(static_cast<std::int32_t>(mImageFrames.size()));
        mRowSizeLocked.push_back(false);
    }
    const auto self = shared_from_this();
    std::vector<double> step(mRowSizes.size()), weight(mRowSizes.size());
    std::size_t placed = 0;
    for (std::size_t j = 0; j < mRowSizes.size(); ++j) {
        mRowSizes[j] = std::max(mRowSizes[j], 1);
        step[j] = 1.0 / mRowSizes[j];
        weight[j] = step[j];
        if (hadNoFrames && j < images.size()) {
            mRowSizes[j] = 1;
            mImageFrames.push_back(ImageFrame::Create(images[j], self));
            ++placed;
        }
    }
    for (std::size_t i = placed; i < images.size(); ++i) {
        std::size_t line = 0;
        double best = 10000.0;
        bool found = false;
        for (std::size_t j = 0; j < mRowSizes.size(); ++j) {
            if (weight[j] + step[j] < best) {
                best = weight[j] + step[j];
                line = j;
                found = true;
            }
        }
        if (found)
            weight[line] += step[line];
        else
            weight[line] = 10000.0;
        ++mRowSizes[line];
        std::int64_t end = 0;
        for (std::size_t j = 0; j <= line; ++j)
            end += mRowSizes[j];
        // Line sizes can count more frames than the zone holds (a locked line, removed frames).
        const auto index =
            std::clamp<std::int64_t>(end - 1, 0, static_cast<std::int64_t>(mImageFrames.size()));
        mImageFrames.insert(mImageFrames.begin() + index, ImageFrame::Create(images[i], self));
    }
}

void DropZone::RemoveImage(const std::shared_ptr<Image>& image, const PageWrite&) {
    const auto it = std::find_if(mImageFrames.begin(), mImageFrames.end(),
                                 [&](const auto& frame) { return frame->GetImage() == image; });
    if (it == mImageFrames.end())
        return;
    mImageFrames.erase(it);
    LayoutChanged();
}

void DropZone::RemoveAllImages(const PageWrite&) {
    mImageFrames.clear();
}

void DropZone::ReplaceImage(const std::shared_ptr<ImageFrame>& frame, const std::shared_ptr<Image>& image,
                            const PageWrite& write) {
    frame->SetImage(image, write);
    frame->Invalidate();
    LayoutChanged();
}

void DropZone::CommitImageBufferChanges(const PageWrite& write) {
    if (mTempImageBuffer < 0)
        return;
    SetImageBuffer(mTempImageBuffer, write);
    SetTempImageBuffer(-1, write);
}

double DropZone::ImageBuffer(const CanvasContent* shown) const {
    if (mTempImageBuffer >= 0)
        return mTempImageBuffer;
    return ImageBuffer(OwnStyle(), shown);
}

double DropZone::ImageBuffer(const ZoneStyle& style, const CanvasContent* shown) const {
    if (style.ImageBuffer >= 0)
        return style.ImageBuffer;
    if (shown)
        return std::min(shown->GetImageSpacing(), 0.25);
    if (const auto page = ListedPage())
        return std::min(page->GetImageSpacing(), 0.25);
    return 0;
}

void DropZone::SetImageBuffer(double value, const PageWrite& write) {
    if (value != mImageBuffer || mTempImageBuffer != -1) {
        mImageBuffer = value;
        SetTempImageBuffer(-1, write);
    }
}

void DropZone::SetTempImageBuffer(double value, const PageWrite&) {
    mTempImageBuffer = value;
    LayoutChanged();
}

void DropZone::SetOuterBufferHorizontal(double value, const PageWrite&) {
    if (value == mOuterBufferHorizontal)
        return;
    mOuterBufferHorizontal = value;
    LayoutChanged();
}

void DropZone::SetOuterBufferVertical(double value, const PageWrite&) {
    if (value == mOuterBufferVertical)
        return;
    mOuterBufferVertical = value;
    LayoutChanged();
}

std::string DropZone::RowSizeString() const {
    std::string text;
    for (std::size_t i = 0; i < mRowSizes.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(mRowSizes[i]);
        text += (i < mRowSizeLocked.size() && mRowSizeLocked[i]) ? "-T" : "-F";
    }
    return text;
}

void DropZone::SetRowSizeString(const std::string& text, const PageWrite&) {
    TakeRowSizeString(text);
}

void DropZone::TakeRowSizeString(const std::string& text) {
    mRowSizes.clear();
    mRowSizeLocked.clear();
    std::size_t pos = 0;
    while (pos <= text.size() && !text.empty()) {
        const auto comma = std::min(text.find(',', pos), text.size());
        const std::string piece = text.substr(pos, comma - pos);
        pos = comma + 1;
        const auto dash = piece.find('-');
        const std::string count = piece.substr(0, dash);
        char* end = nullptr;
        const long value = count.empty() ? 0 : std::strtol(count.c_str(), &end, 10);
        if (count.empty() || end == nullptr || *end != '\0')
            continue;
        const std::string lock = dash == std::string::npos ? std::string() : piece.substr(dash + 1);
        mRowSizes.push_back(static_cast<std::int32_t>(std::clamp<long>(value, 1, 1 << 20)));
        mRowSizeLocked.push_back(lock == "T");
    }
}

void DropZone::Unlock(const PageWrite&) {
    mDynamicLineCount = true;
    std::fill(mRowSizeLocked.begin(), mRowSizeLocked.end(), false);
    Invalidate();
}

void DropZone::Resize(double left, double top, double width, double height, const PageWrite&) {
    mLeftPercent = left;
    mTopPercent = top;
    mWidthPercent = width;
    mHeightPercent = mDynamicHeightMode ? 1 : height;
}

void DropZone::AllChanged() {
    LayoutChanged();
    PictureChanged();
    ShadowChanged();
    for (const auto& frame : mImageFrames)
        if (frame)
            frame->PictureChanged();
}

void DropZone::Invalidate() {
    AllChanged();
    if (const auto page = ListedPage())
        page->ItemChanged(*this);
}

void DropZone::OnRedrawNeeded(const std::shared_ptr<EventObject>&) {
    Invalidate();
    for (const auto& frame : mImageFrames)
        frame->Invalidate();
}

void DropZone::Lock(const PageWrite&) {
    mDynamicLineCount = false;
    std::fill(mRowSizeLocked.begin(), mRowSizeLocked.end(), true);
    Invalidate();
}

std::vector<std::shared_ptr<ImageFrame>> DropZone::GetImageFramesInRow(std::int32_t row) const {
    std::vector<std::shared_ptr<ImageFrame>> result;
    if (row < 0 || static_cast<std::size_t>(row) >= mRowSizes.size())
        return result;
    std::int64_t start = 0;
    for (std::int32_t i = 0; i < row; ++i)
        start += mRowSizes[i];
    for (std::int64_t j = 0; j < mRowSizes[row]; ++j) {
        const auto index = start + j;
        if (index >= 0 && static_cast<std::size_t>(index) < mImageFrames.size())
            result.push_back(mImageFrames[static_cast<std::size_t>(index)]);
    }
    return result;
}
