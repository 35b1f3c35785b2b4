#include "persistence/gallery/WallTemplateData.h"

#include "core/drawing/Texture.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "persistence/engine/ColumnAttributes.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/db/SQLiteDatabase.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace GD::Data {

namespace {

// The picture itself when its height, or its width, is at most `size`; else a copy whose short
// side is `size`, the long side in proportion with its fraction dropped.
std::shared_ptr<platform::Picture> ShrunkToShortSide(const std::shared_ptr<platform::Picture>& picture,
                                                     int size) {
    const int width = picture->Width();
    const int height = picture->Height();
    if (height <= size || width <= size)
        return picture;
    const bool tall = width < height;
    const int newWidth = tall ? size : static_cast<int>(static_cast<double>(size) / height * width);
    const int newHeight = tall ? static_cast<int>(static_cast<double>(size) / width * height) : size;
    auto copy = picture->HasAlphaChannel() ? platform::Picture::Create(newWidth, newHeight)
                                           : platform::Picture::Create(newWidth, newHeight, 32);
    copy->Graphics()->DrawPicture(*picture, 0, 0, newWidth, newHeight, 0, 0, width, height);
    return copy;
}

} // namespace

WallTemplateData::WallTemplateData(PersistenceManager& engine) : PersistentObject(engine, Guid()) {}

WallTemplateData::WallTemplateData(PersistenceManager& engine,
                                   std::shared_ptr<platform::Picture> backgroundImage,
                                   std::shared_ptr<platform::Picture> thumbnail, std::int32_t x1,
                                   std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                   std::int32_t segmentLength, double preferredAreaLeft,
                                   double preferredAreaRight, double preferredAreaTop,
                                   double preferredAreaBottom, const std::string& id)
    : PersistentObject(engine, Guid(id)) {
    SetBackgroundImage(std::move(backgroundImage));
    SetThumbnail(std::move(thumbnail));
    SetX1(x1);
    SetY1(y1);
    SetX2(x2);
    SetY2(y2);
    SetSegmentLength(segmentLength);
    PreferredAreaLeft = preferredAreaLeft;
    PreferredAreaRight = preferredAreaRight;
    PreferredAreaTop = preferredAreaTop;
    PreferredAreaBottom = preferredAreaBottom;
}

const Introspection::TypeInfo& WallTemplateData::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "GD.Data.WallTemplateData", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {Property(
             "BackgroundImage", &WallTemplateData::StoredBackgroundImage,
             &WallTemplateData::SetStoredBackgroundImage,
             {{"persist", "True"}, {"column", "BackgroundImage"}, {"lazy", "True"}, {"neverUpdate", "True"}}),
         Property("SegmentLength", &WallTemplateData::mSegmentLength, Column("SegmentLength")),
         Property("X1", &WallTemplateData::mX1, Column("X1")),
         Property("Y1", &WallTemplateData::mY1, Column("Y1")),
         Property("X2", &WallTemplateData::mX2, Column("X2")),
         Property("Y2", &WallTemplateData::mY2, Column("Y2")),
         Property("Units", &WallTemplateData::Units, Column("Units")),
         Property("PreferredAreaLeft", &WallTemplateData::PreferredAreaLeft, Column("PreferredLeft")),
         Property("PreferredAreaRight", &WallTemplateData::PreferredAreaRight, Column("PreferredRight")),
         Property("PreferredAreaTop", &WallTemplateData::PreferredAreaTop, Column("PreferredTop")),
         Property("PreferredAreaBottom", &WallTemplateData::PreferredAreaBottom, Column("PreferredBottom"))},
        StoredFactory<WallTemplateData>());
    return info;
}

std::shared_ptr<platform::Picture> WallTemplateData::BackgroundImage() {
    if (!mBackgroundImage && mSettings)
        HoldBackgroundImage(mSettings->LoadRoomFullImage(Id()));
    return mBackgroundImage;
}

void WallTemplateData::SetBackgroundImage(std::shared_ptr<platform::Picture> picture) {
    HoldBackgroundImage(std::move(picture));
    mScaleFactor = 0;
    mBackgroundImageTexture.reset();
}

void WallTemplateData::SetOwnPhotograph(std::shared_ptr<platform::Picture> picture,
                                        const std::vector<std::uint8_t>& file) {
    SetBackgroundImage(picture);
    if (!picture)
        return;
    const auto given = platform::Picture::Decode(file);
    bool asGiven = given && given->Width() == picture->Width() && given->Height() == picture->Height() &&
                   given->HasAlphaChannel() == picture->HasAlphaChannel();
    const std::uint32_t compared = picture->HasAlphaChannel() ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int y = 0; asGiven && y < picture->Height(); ++y)
        asGiven =
            std::equal(picture->Row(y), picture->Row(y) + picture->Width(), given->Row(y),
                       [compared](std::uint32_t a, std::uint32_t b) { return ((a ^ b) & compared) == 0; });
    SetStoredForm("BackgroundImage", picture,
                  asGiven ? file : picture->Encode(platform::Picture::FileFormat::PNG));
}

void WallTemplateData::LoadBackgroundImage() {
    if (mSettings)
        HoldBackgroundImage(mSettings->LoadRoomFullImage(Id()));
}

void WallTemplateData::HoldBackgroundImage(std::shared_ptr<platform::Picture> picture) {
    {
        const std::lock_guard lock(mBackgroundImageLock);
        mBackgroundImage = std::move(picture);
    }
    mPhotographWidth = mBackgroundImage ? mBackgroundImage->Width() : 0;
    mPhotographHeight = mBackgroundImage ? mBackgroundImage->Height() : 0;
}

void WallTemplateData::LetGoOfHeldImage() {
    std::shared_ptr<platform::Picture> held;
    const std::lock_guard lock(mBackgroundImageLock);
    held = std::exchange(mBackgroundImage, nullptr);
}

std::shared_ptr<platform::Picture> WallTemplateData::StoredBackgroundImage() const {
    const std::lock_guard lock(mBackgroundImageLock);
    return mSavedBackgroundImage ? mSavedBackgroundImage : mBackgroundImage;
}

void WallTemplateData::SetStoredBackgroundImage(std::shared_ptr<platform::Picture> picture) {
    HoldBackgroundImage(std::move(picture));
}

void WallTemplateData::LetGoOfBackgroundImage() {
    // Only a shipped room is had again for certain: a room's own photograph may not be stored yet.
    if (!mBackgroundImage || !mSettings || !mSettings->IsBuiltInGalleryWallTemplateId(Id()))
        return;
    // The stored row may have put it in place without a note of its size.
    HoldBackgroundImage(mBackgroundImage);
    LetGoOfHeldImage();
    mBackgroundImageTexture.reset();
}

std::shared_ptr<Texture> WallTemplateData::BackgroundImageTexture() {
    if (!mBackgroundImageTexture) {
        if (const auto picture = BackgroundImage())
            mBackgroundImageTexture = std::make_shared<Texture>(picture, true);
    }
    return mBackgroundImageTexture;
}

std::shared_ptr<platform::Picture> WallTemplateData::Thumbnail() {
    if (!mThumbnail) {
        const bool held = mBackgroundImage != nullptr;
        if (const auto picture = BackgroundImage()) {
            mThumbnail = ShrunkToShortSide(picture, kThumbnailShortSide);
            // Fetched from the settings manager for the thumbnail alone, it is had there again.
            if (!held)
                LetGoOfHeldImage();
        }
    }
    return mThumbnail;
}

bool WallTemplateData::SaveForWall(platform::SQLiteDatabase& db, bool forwardFlag) {
    bool stored = false;
    {
        const auto rs = db.SQLSelect("SELECT Id FROM GalleryWallTemplate WHERE Id = ?", {Id().GuidString()});
        stored = !db.Error() && rs != nullptr && !rs->AfterLastRow();
    }
    // The photograph is never written over a stored row: a save that fetched it would only hold it.
    if (stored) {
        Save(db, forwardFlag);
        return true;
    }
    // Run by a wall's background save on the save worker: the photograph is fetched for this
    // row alone, and what the window holds is left as it is.
    auto picture = StoredBackgroundImage();
    if (!picture && mSettings)
        picture = mSettings->LoadRoomFullImage(Id());
    if (!picture)
        return false;
    {
        const std::lock_guard lock(mBackgroundImageLock);
        mSavedBackgroundImage = std::move(picture);
    }
    // Let go of when the row is written, or its writing failed.
    struct LetGo {
        WallTemplateData& room;
        ~LetGo() {
            const std::lock_guard lock(room.mBackgroundImageLock);
            room.mSavedBackgroundImage.reset();
        }
    } letGo{*this};
    Save(db, forwardFlag);
    return true;
}

void WallTemplateData::SetX1(std::int32_t value) {
    mX1 = value;
    mScaleFactor = 0;
}

void WallTemplateData::SetY1(std::int32_t value) {
    mY1 = value;
    mScaleFactor = 0;
}

void WallTemplateData::SetX2(std::int32_t value) {
    mX2 = value;
    mScaleFactor = 0;
}

void WallTemplateData::SetY2(std::int32_t value) {
    mY2 = value;
    mScaleFactor = 0;
}

void WallTemplateData::SetSegmentLength(double value) {
    mSegmentLength = value;
    mScaleFactor = 0;
}

double WallTemplateData::SegmentPixels() const {
    const double dx = static_cast<double>(mX2) - mX1;
    const double dy = static_cast<double>(mY2) - mY1;
    return std::sqrt(dx * dx + dy * dy);
}

bool WallTemplateData::HasUsableScale() {
    return mSegmentLength > 0 && SegmentPixels() >= kMinSegmentPixels && ScaleFactor() > 0;
}

double WallTemplateData::ScaleFactor() {
    if (mScaleFactor == 0 && mSegmentLength != 0) {
        const double scale = SegmentPixels() / mSegmentLength;
        mScaleFactor = std::isfinite(scale) ? scale : 0;
    }
    return mScaleFactor;
}

double WallTemplateData::ToInches(int pixels) {
    const double scale = ScaleFactor();
    return scale > 0 ? pixels / scale : 0;
}

void WallTemplateData::NoteDeclaredSize() {
    if (mBackgroundImage || (mPhotographWidth > 0 && mPhotographHeight > 0) || !mSettings ||
        std::exchange(mDeclaredSizeAsked, true))
        return;
    if (const auto size = mSettings->RoomFullImageToDecode(Id()).DeclaredSize) {
        mPhotographWidth = size->Width;
        mPhotographHeight = size->Height;
    }
}

bool WallTemplateData::HasBackgroundImage() {
    NoteDeclaredSize();
    return mBackgroundImage || (mPhotographWidth > 0 && mPhotographHeight > 0);
}

std::function<std::shared_ptr<platform::Picture>()> WallTemplateData::BackgroundImageToDecode() {
    return mSettings ? mSettings->RoomFullImageToDecode(Id()).Decode : nullptr;
}

void WallTemplateData::TakeBackgroundImage(std::shared_ptr<platform::Picture> picture) {
    if (!mBackgroundImage && picture)
        HoldBackgroundImage(std::move(picture));
}

double WallTemplateData::Width() {
    NoteDeclaredSize();
    if (!mBackgroundImage && mPhotographWidth > 0)
        return ToInches(mPhotographWidth);
    const auto picture = BackgroundImage();
    return picture ? ToInches(picture->Width()) : 0;
}

double WallTemplateData::Height() {
    NoteDeclaredSize();
    if (!mBackgroundImage && mPhotographHeight > 0)
        return ToInches(mPhotographHeight);
    const auto picture = BackgroundImage();
    return picture ? ToInches(picture->Height()) : 0;
}

} // namespace GD::Data
