#pragma once
// A room template: a photograph of a wall, made measurable by a scale segment (a line between two
// points of the photograph and its real length in inches, which give the photograph's pixels per
// inch and so the wall's real size) and by the preferred area, the part of the photograph where
// frames are designed, as fractions of the photograph.
//
// The photograph, its texture, its thumbnail and the scale are made on first read and kept (a
// shipped room's photograph until a view that drew it lets go of it; a photograph fetched only to
// make the thumbnail or to store the row is let go at once); the setters of what they depend on
// drop them. Filling the record from a stored row writes the stored
// fields directly and drops nothing: whoever reloads a template that was read before calls
// RecalculateScale. The photograph is written only when the row is inserted, never on update, and
// is not read with the row unless lazy columns are asked for. A photographer's own room
// photograph (SetOwnPhotograph) is stored as it was given, or else without loss, so that it shows
// the same after every save and reopening. Main thread only.
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class SettingsManager;
class Texture;
namespace platform {
class Picture;
class SQLiteDatabase;
} // namespace platform

namespace GD::Data {

class WallTemplateData : public PersistentObject {
public:
    inline static constexpr const char* kTable = "GalleryWallTemplate";
    // The real length of the segment of a new template.
    inline static constexpr double kDefaultSegmentLength = 200.0;
    // The thumbnail's short side, in pixels; a smaller photograph is its own thumbnail.
    inline static constexpr int kThumbnailShortSide = 300;

    // A new Id, no photograph, segment (0, 0)-(0, 0) of 200 inches, no preferred area.
    explicit WallTemplateData(PersistenceManager& engine);
    // Note the order: the segment's ends as x1, y1, x2, y2, the preferred area as left, right,
    // top, bottom. Empty `id` text gives the empty Id.
    WallTemplateData(PersistenceManager& engine, std::shared_ptr<platform::Picture> backgroundImage,
                     std::shared_ptr<platform::Picture> thumbnail, std::int32_t x1, std::int32_t y1,
                     std::int32_t x2, std::int32_t y2, std::int32_t segmentLength, double preferredAreaLeft,
                     double preferredAreaRight, double preferredAreaTop, double preferredAreaBottom,
                     const std::string& id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The settings manager that loaded the record, which gives its photograph; whoever loads a
    // record sets it. A record without one has only the photograph it was given.
    void SetSettings(SettingsManager& settings) { mSettings = &settings; }

    // The full-size photograph, fetched from the record's settings manager (a shipped room, or the
    // stored row's photograph) on first read; nullptr while none can be had. Setting one drops
    // the scale and the texture.
    std::shared_ptr<platform::Picture> BackgroundImage();
    void SetBackgroundImage(std::shared_ptr<platform::Picture> picture);
    // The photographer's own photograph of the room, read from `file` (the file's bytes): the row
    // stores the file as it is when its bytes decode to exactly this picture, and otherwise the
    // picture without loss (PNG; a photograph read smaller or turned upright), never a copy
    // encoded again at a loss. Drops the scale and the texture, as SetBackgroundImage does.
    void SetOwnPhotograph(std::shared_ptr<platform::Picture> picture, const std::vector<std::uint8_t>& file);
    // Replaces the held photograph by the settings manager's, keeping the scale and the texture;
    // nothing without a settings manager.
    void LoadBackgroundImage();
    // The photograph held now, without fetching one.
    const std::shared_ptr<platform::Picture>& HeldBackgroundImage() const { return mBackgroundImage; }
    // Whether the room has a photograph, held or to be had from its settings manager, known
    // without decoding it.
    bool HasBackgroundImage();
    // The decode of the photograph the settings manager gives, to run on another thread, for a
    // view that shows the room without waiting for it; nothing without a settings manager or a
    // photograph. The view hands the picture back with TakeBackgroundImage.
    std::function<std::shared_ptr<platform::Picture>()> BackgroundImageToDecode();
    // Holds the photograph decoded elsewhere, keeping the scale and the texture, as
    // LoadBackgroundImage does; nothing when one is held already.
    void TakeBackgroundImage(std::shared_ptr<platform::Picture> picture);
    // Lets go of the photograph and its texture where the settings manager gives it again (a
    // shipped room), keeping its size for the wall's measures: a view that drew it small and is
    // left holds tens of megabytes less. A room of the photographer's own keeps its photograph.
    void LetGoOfBackgroundImage();

    // A mip-mapped texture of the photograph, made on first read; nullptr without a photograph.
    std::shared_ptr<Texture> BackgroundImageTexture();
    void SetBackgroundImageTexture(std::shared_ptr<Texture> texture) {
        mBackgroundImageTexture = std::move(texture);
    }

    // The photograph shrunk to 300 pixels on its short side, made on first read unless one was
    // given; nullptr without either. A photograph fetched to make it is not kept.
    std::shared_ptr<platform::Picture> Thumbnail();
    void SetThumbnail(std::shared_ptr<platform::Picture> picture) { mThumbnail = std::move(picture); }
    const std::shared_ptr<platform::Picture>& HeldThumbnail() const { return mThumbnail; }

    // Saves the room's row for a wall that hangs in it. A row not stored yet is written with its
    // photograph, which is fetched for it when not held and let go once written (its size kept);
    // a stored row keeps the photograph it has, so none is fetched. False, saving nothing, when
    // the row is not stored and no photograph can be had.
    bool SaveForWall(platform::SQLiteDatabase& db, bool forwardFlag);

    // The scale segment, in pixels of the photograph, and its real length in inches (whatever
    // Units says). Each setter drops the scale.
    std::int32_t X1() const { return mX1; }
    void SetX1(std::int32_t value);
    std::int32_t Y1() const { return mY1; }
    void SetY1(std::int32_t value);
    std::int32_t X2() const { return mX2; }
    void SetX2(std::int32_t value);
    std::int32_t Y2() const { return mY2; }
    void SetY2(std::int32_t value);
    double SegmentLength() const { return mSegmentLength; }
    void SetSegmentLength(double value);

    // Pixels of the photograph per inch of the wall: the segment's length in pixels over its real
    // length, worked out when not known and kept. 0 for a segment of no length or a real length
    // of 0 (worked out again at every read then).
    double ScaleFactor();
    // The shortest segment, in pixels of the photograph, that a scale is taken from: over fewer
    // pixels the width of one handle is a large part of the length, and the room's walls come
    // out at any size.
    static constexpr double kMinSegmentPixels = 20;
    // The segment's length in pixels of the photograph.
    double SegmentPixels() const;
    // Whether art can be hung at this room's scale: a real length above 0 over a segment of at
    // least kMinSegmentPixels.
    bool HasUsableScale();
    // Forgets the scale, so that the next read works it out from the fields as they are.
    void RecalculateScale() { mScaleFactor = 0; }
    // The wall's real size in inches: the photograph's size over the scale (the photograph is
    // fetched unless its size is known from one held before). 0 without a photograph or without
    // a scale.
    double Width();
    double Height();

    // How the room wizard labels the segment's length: "Inches", "MM", or anything else for both.
    std::string Units;
    // The preferred area's edges: left and right as fractions of the photograph's width, top and
    // bottom of its height.
    double PreferredAreaLeft = 0.0;
    double PreferredAreaRight = 0.0;
    double PreferredAreaTop = 0.0;
    double PreferredAreaBottom = 0.0;

private:
    // A picture length in inches at the current scale; 0 without one.
    double ToInches(int pixels);

    // Keeps the photograph and notes its size.
    void HoldBackgroundImage(std::shared_ptr<platform::Picture> picture);
    void LetGoOfHeldImage();
    // The photograph as the stored row reads and writes it. A wall's background save stores its
    // room on the save worker while the window may fetch or let go of the photograph: the row
    // reads what is held, or the photograph fetched for that save alone, under a lock, and the
    // save worker never changes what the window holds.
    std::shared_ptr<platform::Picture> StoredBackgroundImage() const;
    void SetStoredBackgroundImage(std::shared_ptr<platform::Picture> picture);
    // Notes the size the settings manager's photograph declares, when neither a photograph nor its
    // size is known: a wall is measured without decoding its room.
    void NoteDeclaredSize();

    SettingsManager* mSettings = nullptr;
    // Written on the main thread only, under the lock; read there freely, elsewhere under it.
    std::shared_ptr<platform::Picture> mBackgroundImage;
    // The photograph a save of a room not yet stored fetched for its row.
    std::shared_ptr<platform::Picture> mSavedBackgroundImage;
    mutable std::mutex mBackgroundImageLock;
    // The size of the photograph last held, in pixels; 0 x 0 before one was.
    int mPhotographWidth = 0;
    int mPhotographHeight = 0;
    // The settings manager was asked for the size its photograph declares (NoteDeclaredSize).
    bool mDeclaredSizeAsked = false;
    std::shared_ptr<Texture> mBackgroundImageTexture;
    std::shared_ptr<platform::Picture> mThumbnail;
    double mSegmentLength = kDefaultSegmentLength;
    std::int32_t mX1 = 0;
    std::int32_t mY1 = 0;
    std::int32_t mX2 = 0;
    std::int32_t mY2 = 0;
    double mScaleFactor = 0;
};

} // namespace GD::Data
