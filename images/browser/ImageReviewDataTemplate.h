#pragma once
// The image browser's large single-image view: one project image as large as the view allows
// (shrunk to fit with its proportions, never enlarged, centred in the area left of the strip of
// controls and above the zoom slider, moved 3 right and down), a zoom slider under it (0 to 100
// for the factors 1.0 to 2.0), the favourite toggle and the star rating to its right with the
// marks of the design keywords below them, and a magnifier left of the slider. A zoomed picture
// is panned by dragging it, on either axis, each drag going on from where the pan was; the pan
// is held so the zoomed picture always covers the image rectangle.
//
// Changes of the rating or the favourite mark are stored at once and announced with
// PropertyChanged. A change that cannot be stored is taken back (the image and the controls keep
// what was stored) and the photographer is told. The view can be selected (a blue frame around
// the image; every release on a selectable view sets Selected), offers writing and reading the
// rating and keywords of the image file in its context menu (through the metadata actions it is
// given; a missing one does nothing), and shows the file name over the image while the
// "ViewFileNames" preference of the settings it is given is on (events 7 and 27 refresh it). The
// settings outlive the view. Main thread only.
#include "images/browser/ImageMetadataFiles.h"
#include "model/project/ImageRecordWrites.h"
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/ISelectable.h"

#include <functional>
#include <memory>
#include <optional>

class EventObject;
class FavoriteControl;
class Image;
class RatingControl;
class SettingsManager;
class Texture;
namespace v7Controls {
class Slider;
}

class ImageReviewDataTemplate : public FlatUIControl, public ISelectable {
public:
    using PropertyChangedDelegate =
        std::function<void(ImageReviewDataTemplate&, const std::shared_ptr<Image>&)>;
    using SelectedChangedDelegate = std::function<void(ImageReviewDataTemplate&)>;
    // Stores an image's rating and review status; the project database's write unless replaced.
    using RatingStore = std::function<WriteOutcome(const Image&)>;

    inline static constexpr const char* kViewFileNames = "ViewFileNames";
    inline static constexpr const char* kWriteRatingAndKeywords = "Write Rating and Keywords to File";
    inline static constexpr const char* kReadRatingAndKeywords = "Read Rating and Keywords from File";
    inline static constexpr const char* kCouldNotWriteFile =
        "The rating and keywords could not be written into the file, which was left as it was.";
    inline static constexpr const char* kCouldNotReadFile =
        "The rating and keywords could not be read from the file, so the photograph keeps its own.";
    inline static constexpr const char* kCouldNotSaveRating =
        "The rating and favourite mark of {0} could not be saved.  The image keeps its earlier values.";
    // Kept under the image for the slider, and right of it for the toggle, stars and marks.
    inline static constexpr int kSliderSpace = 36;
    inline static constexpr int kControlsGap = 25;
    inline static constexpr platform::Colour kPlaceholderColor = 0xE9E9E9;
    inline static constexpr int kPlaceholderMargin = 100;

    // The four children, no image, no layout.
    explicit ImageReviewDataTemplate(SettingsManager& settings, ImageMetadataFiles metadata = {});
    ImageReviewDataTemplate(SettingsManager& settings, const std::shared_ptr<Image>& image,
                            ImageMetadataFiles metadata = {});

    // Shows the image (nothing shows the placeholder) unzoomed, the slider at 0, not panned.
    virtual void SetImage(const std::shared_ptr<Image>& image);
    // Gives the image the rating and stores it; nothing without an image. The rating control
    // follows at the next RefreshUI.
    virtual void SetRating(std::int32_t rating);
    // Mark or unmark the image as favourite and store it; callers need an image.
    virtual void Favorite();
    virtual void UnFavorite();
    // The controls from the image (events suppressed meanwhile), then a repaint.
    virtual void RefreshUI();
    // Lays out the image rectangle and the controls and repaints.
    virtual void PositionControls();
    virtual void HandleZoomSliderChanged(std::int32_t value);
    virtual void HandleContextMenuConstruction(platform::MenuItem& base);
    virtual void HandleContextualMenuAction(const platform::MenuItem& item);
    virtual void OnMetaDataRead(const std::shared_ptr<EventObject>& e);

    // ISelectable: SelectItem and DeselectItem repaint and raise nothing; SelectItem needs the
    // view to be selectable.
    void SelectItem() override;
    void DeselectItem() override;
    bool IsItemSelected() const override { return mSelected; }

    const std::shared_ptr<Image>& GetImage() const { return mImage; }
    double ScaleFactor() const { return mScaleFactor; }
    bool ShowFileNames() const { return mShowFileNames; }
    bool SuppressEvents() const { return mSuppressEvents; }
    const std::shared_ptr<v7Controls::Slider>& ZoomSlider() const { return mZoomSlider; }
    bool Selectable() const { return mSelectable; }
    // False also clears Selected, quietly and without a repaint.
    void SetSelectable(bool selectable);
    bool Selected() const { return mSelected; }
    // Nothing on a view that is not selectable; otherwise stored and announced, changed or not.
    void SetSelected(bool selected);
    void SetPropertyChanged(PropertyChangedDelegate handler) { mPropertyChanged = std::move(handler); }
    void SetSelectedChanged(SelectedChangedDelegate handler) { mSelectedChanged = std::move(handler); }
    void SetRatingStore(RatingStore store) { mRatingStore = std::move(store); }

    // The layout, for the view's owners and tests.
    platform::Rect ImageRect() const { return {mImageLeft, mImageTop, mImageWidth, mImageHeight}; }
    platform::Point Pan() const { return {mPanX, mPanY}; }
    platform::Point KeywordIconPosition() const { return {mKeywordIconLeft, mKeywordIconTop}; }
    platform::Point MagnifyIconPosition() const { return {mMagnifyIconLeft, mMagnifyIconTop}; }
    const std::shared_ptr<FlatUIObject>& ImageContainer() const { return mImageContainer; }
    const std::shared_ptr<FavoriteControl>& ImageFavoriteControl() const { return mImageFavoriteControl; }
    const std::shared_ptr<RatingControl>& ImageRatingControl() const { return mImageRatingControl; }

protected:
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& item) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent&) override { HandleMouseUp(); }
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override { HandlePaint(g); }
    void Event_Resized() override { PositionControls(); }

    virtual void CalculateImageSizeAndPosition();
    virtual void HandleImageContainerPaint(IGraphicsContext& g);
    // The pointer's displacement from the press, on the image, added to the pan the press found.
    virtual void HandleImagePan(platform::Point at);
    virtual void HandleMouseDown(platform::Point at);
    virtual void HandleMouseUp();
    virtual void HandlePaint(IGraphicsContext& g);
    bool IsCoverImage() const;
    bool IsMainImage() const;
    bool IsPanoramaImage() const;
    std::shared_ptr<Texture> MagnifyTexture();

private:
    class Container;

    void FavoriteStatusChanged(bool isFavorite);
    void HandleRatingChanged(std::int32_t rating);
    void OnDisplayChange(const std::shared_ptr<EventObject>& e);
    bool ReadShowFileNames() const;
    // Sets the image's values, stores them and announces the change; a failed store puts the
    // earlier values back and tells the photographer. `refresh` brings the controls in line first.
    void StoreRating(std::int32_t rating, GlobalDefs::EnumReviewStatus reviewStatus, bool refresh);

    SettingsManager& mSettings;
    ImageMetadataFiles mMetadata;
    std::shared_ptr<Image> mImage;
    std::shared_ptr<FlatUIObject> mImageContainer;
    std::shared_ptr<FavoriteControl> mImageFavoriteControl;
    int mImageHeight = 0;
    int mImageLeft = 0;
    std::shared_ptr<RatingControl> mImageRatingControl;
    int mImageTop = 0;
    int mImageWidth = 0;
    int mKeywordIconLeft = 0;
    int mKeywordIconTop = 0;
    int mMagnifyIconLeft = 0;
    int mMagnifyIconTop = 0;
    std::shared_ptr<Texture> mMagnifyTexture;
    std::optional<platform::Point> mMouseClickPoint;
    // The pan when the current drag began, which the drag continues from.
    platform::Point mPanAtPress;
    bool mSelectable = true;
    bool mSelected = false;
    int mPanX = 0;
    int mPanY = 0;
    double mScaleFactor = 1.0;
    bool mShowFileNames = false;
    bool mSuppressEvents = false;
    std::shared_ptr<v7Controls::Slider> mZoomSlider;
    bool mListening = false;
    PropertyChangedDelegate mPropertyChanged;
    SelectedChangedDelegate mSelectedChanged;
    RatingStore mRatingStore;
};
