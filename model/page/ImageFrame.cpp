#include "model/page/ImageFrame.h"

#include "core/extensions/TextExtensions.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ProjectContext.h"
#include "persistence/engine/ColumnAttributes.h"

#include <algorithm>
#include <cstdio>

using Introspection::AttributeList;

const Introspection::TypeInfo& ImageFrame::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "ImageFrame", &PersistentObject::ClassInfo(), {{"table", "ImageFrame"}},
        {Property("DropzoneId", &ImageFrame::mDropzoneId,
                  {{"persist", "True"}, {"column", "DropzoneId"}, {"parentId", "True"}}),
         Property("ImageId", &ImageFrame::mImageId, Column("ImageId")),
         Property("CenterX", &ImageFrame::mCenterX, Column("CenterX")),
         Property("CenterY", &ImageFrame::mCenterY, Column("CenterY")),
         Property("Scale", &ImageFrame::mScale, Column("Scale")),
         Property("Index", &ImageFrame::mIndex,
                  {{"persist", "True"}, {"column", "FrameIndex"}, {"sortIndex", "True"}}),
         Property("Opacity", &ImageFrame::mOpacity, Column("Opacity")),
         Property("Tilt", &ImageFrame::mTilt, Column("Tilt")),
         Property("FlipHorizontally", &ImageFrame::mFlipHorizontally, Column("FlipHorizontal")),
         EnumProperty("RecolorType", &ImageFrame::mRecolorType, "GlobalDefs.EnumRecolorType",
                      Column("RecolorType")),
         Property("LastAspectRatio", &ImageFrame::mLastAspectRatio, Column("LastAspectRatio")),
         Property("mAspectRatioSetting", &ImageFrame::mAspectRatioSetting, Column("AspectRatioSetting")),
         Property("Contrast", &ImageFrame::mContrast, Column("Contrast"))},
        StoredFactory<ImageFrame>());
    return info;
}

std::shared_ptr<ImageFrame> ImageFrame::Create(const std::shared_ptr<Image>& image,
                                               const std::shared_ptr<DropZone>& zone) {
    return Create(image, Guid(), zone);
}

std::shared_ptr<ImageFrame> ImageFrame::Create(const std::shared_ptr<Image>& image, const Guid& id,
                                               const std::shared_ptr<DropZone>& zone) {
    if (!image)
        throw FException("An image frame needs an image");
    if (!zone)
        throw FException("An image frame needs a drop zone");
    // A frame being made, in no zone's list yet.
    const PageWrite made;
    auto frame = std::make_shared<ImageFrame>(zone->Engine());
    frame->SetImage(image, made);
    frame->SetParentDZ(zone, made);
    frame->SetId(id);
    return frame;
}

std::shared_ptr<ImageFrame> ImageFrame::Create(PersistenceManager& engine,
                                               const std::shared_ptr<Image>& image) {
    auto frame = std::make_shared<ImageFrame>(engine);
    frame->SetImage(image, PageWrite{});
    return frame;
}

std::shared_ptr<Image> ImageFrame::GetImage() const {
    if (!mImage)
        if (auto* project = ProjectContext::Current())
            mImage = project->GetImage(mImageId);
    return mImage;
}

void ImageFrame::SetImage(const std::shared_ptr<Image>& image, const PageWrite&) {
    mImageId = image ? image->Id() : Guid(true);
    mImage = image;
}

void ImageFrame::SetParentDZ(const std::shared_ptr<DropZone>& zone, const PageWrite&) {
    if (!zone)
        throw FException("An image frame cannot be given an empty drop zone");
    mParentDZ = zone;
    mDropzoneId = zone->Id();
}

GlobalDefs::EnumAspectRatio ImageFrame::AspectRatioSetting() const {
    if (mAspectRatioSetting != kFollowZone)
        return static_cast<GlobalDefs::EnumAspectRatio>(mAspectRatioSetting);
    if (const auto zone = ParentDZ())
        return zone->AspectRatio();
    return GlobalDefs::EnumAspectRatio::Original;
}

void ImageFrame::Invalidate() {
    PictureChanged();
    const auto zone = ParentDZ();
    if (!zone)
        return;
    zone->PictureChanged();
    if (const auto page = zone->ListedPage())
        page->ItemChanged(*zone);
}

std::shared_ptr<ICanvasItemControl> ImageFrame::GetUiControls() {
    const auto image = GetImage();
    if (image && image->IsPattern())
        return nullptr;
    return CanvasItemControls::Make(shared_from_this());
}

double ImageFrame::Enlargement(const Image& image, double width, double height) {
    const double ow = image.OriginalWidth();
    const double oh = image.OriginalHeight();
    if (ow <= 0 || oh <= 0)
        return 1;
    return std::max(width / ow, height / oh);
}

std::string ImageFrame::EnlargedPhotoText(const std::string& fileName, double times) {
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", times);
    return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kEnlargedPhoto, "{0}", fileName), "{1}", number);
}

std::pair<double, double> ImageFrame::SharpFrame(const Image& image, double width, double height) {
    const double enlargement = Enlargement(image, width, height);
    if (enlargement <= 0)
        return {width, height};
    const double factor = kSharpEnlargement / enlargement;
    return {width * factor, height * factor};
}
