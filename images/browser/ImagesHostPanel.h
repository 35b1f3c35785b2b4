#pragma once
// The whole content of the image browser window: a control strip 60 pixels high along the top,
// with the slideshow button at its left and the three view buttons (group, review, A/B) at its
// right, and under it exactly one of the three views of the same images.
//
// Each view is made the first time it is shown and kept for the panel's life; switching only takes
// the shown view out of the children and adds the other, which opens again. The filter chosen last
// in any view is given to every view shown next. The button of the view shown carries its filled
// picture, the others their outlined one, and the view is remembered in the preference
// "LastUsedIBViewSetting" (0 review, 1 group, 2 A/B; any other value reads as review), which
// chooses the view when the panel opens. Every switch goes through the buttons' handler, so the
// pictures and the preference always name the view shown: also when a double-clicked thumbnail
// of the group view shows its image in the review view. The keys "r", "v" and "s" (either case)
// switch to the review, group and A/B view.
//
// The browser has one current image: the image the shown view has on screen (the image shown
// large, or the one selected thumbnail) becomes the start image of the next view, which the
// review view shows and the group view selects, so the view, its film strip, its metadata panel
// and its keys always act on the image the user sees.
//
// The slideshow button starts the slideshow through the launcher the panel's maker hands it;
// without one it does nothing. The thumbnails' menus of every view run the image commands of the
// wells' services, and the review views' menus the metadata actions. Main thread only.
#include "images/browser/FilmStrip.h"
#include "images/browser/ImageMetadataFiles.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <vector>

class FlatUIImageButton;
class GridCell;
class Image;
class ImageABPanel;
class ImageBrowserPanelBase;
class ImageFilterSet;
class ImageGroupPanel;
class ImageReviewPanel;
class ProjectManager;

class ImagesHostPanel : public FlatUIObject {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    // Starts the slideshow (its options first) over the tree whose top object is given.
    using SlideshowLauncher = std::function<void(FlatUIObject& top)>;
    // What the layers above do for the browser; a missing one does nothing.
    struct Services {
        // For the film strips of the views; its image commands also for the group view's grid.
        FilmStrip::Services Wells;
        SlideshowLauncher LaunchSlideshow;
        // For the review and A/B views' menus.
        ImageMetadataFiles Metadata;
    };

    enum class View : int { Review = 0, Group = 1, AB = 2 };

    inline static constexpr const char* kLastUsedViewSetting = "LastUsedIBViewSetting";
    inline static constexpr const char* kGroupViewToolTip =
        "Group view: the images in rows, with their groups";
    inline static constexpr const char* kReviewViewToolTip = "Review view: one image at a time, large";
    inline static constexpr const char* kABViewToolTip = "A/B view: two images side by side";
    inline static constexpr const char* kSlideshowToolTip = "Slideshow";
    inline static constexpr platform::Colour kControlPanelColor = 0xEEEEEE;
    inline static constexpr int kControlPanelHeight = 60;
    inline static constexpr int kButtonSize = 29;
    inline static constexpr int kSlideshowLeft = 20;
    // The group button's distance from the right edge, and the gap between the view buttons.
    inline static constexpr int kViewButtonsFromRight = 200;
    inline static constexpr int kViewButtonGap = 15;
    inline static constexpr platform::Colour kViewBackColor = 0xFFFFFF;

    // The images every view shows (the same list), the image a new view starts on (may be
    // nothing) and the browser's mode, kept as given.
    // Shows images of the open project of `projects`, which outlives the panel.
    ImagesHostPanel(ProjectManager& projects, ImageList images, std::shared_ptr<Image> startImage, int mode,
                    Services services);

    // Switches to the view of one of the three view buttons; nothing for another object or for
    // the view already shown.
    virtual void ViewButtonClicked(FlatUIImageButton& button);
    virtual void OpenReviewPanel();
    virtual void OpenGroupPanel();
    virtual void OpenABPanel();
    virtual void HandleFilterChanged(const std::shared_ptr<ImageFilterSet>& filter);
    // The double-clicked thumbnail's image becomes the start image, shown in the review view.
    virtual void HandleItemDoubleClicked(const std::shared_ptr<GridCell>& cell);
    virtual void LaunchSlideShowOptionsDialog();
    virtual void PositionControls();

    const ImageList& Images() const { return mImages; }
    const std::shared_ptr<Image>& InitialSelection() const { return mInitialSelection; }
    const std::shared_ptr<ImageFilterSet>& ActiveFilter() const { return mActiveFilter; }
    const std::shared_ptr<FlatUIObject>& ActivePanel() const { return mActivePanel; }
    const std::shared_ptr<ImageReviewPanel>& ImageReview() const { return mImageReview; }
    const std::shared_ptr<ImageGroupPanel>& GroupView() const { return mGroupView; }
    const std::shared_ptr<ImageABPanel>& ABView() const { return mABView; }
    const std::shared_ptr<FlatUIImageButton>& SlideShowButton() const { return mSlideShowButton; }
    const std::shared_ptr<FlatUIImageButton>& GridButton() const { return mGridButton; }
    const std::shared_ptr<FlatUIImageButton>& ReviewButton() const { return mReviewButton; }
    const std::shared_ptr<FlatUIImageButton>& ABButton() const { return mABButton; }
    int BrowserMode() const { return mBrowserMode; }

protected:
    bool Event_KeyDown(const KeyEvent& e) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override { PositionControls(); }

private:
    std::shared_ptr<FlatUIImageButton> MakeButton(const std::shared_ptr<platform::Picture>& picture,
                                                  const char* toolTip);
    // Takes the shown view out, shows `view` under the strip with the active filter.
    void Show(const std::shared_ptr<ImageBrowserPanelBase>& view);
    // The view's events reach the panel; the group view's double click too.
    void Listen(ImageBrowserPanelBase& view, bool doubleClicks);

    ProjectManager& mProjects;
    Services mServices;
    ImageList mImages;
    std::shared_ptr<Image> mInitialSelection;
    std::shared_ptr<ImageFilterSet> mActiveFilter;
    std::shared_ptr<FlatUIObject> mActivePanel;
    std::shared_ptr<ImageReviewPanel> mImageReview;
    std::shared_ptr<ImageGroupPanel> mGroupView;
    std::shared_ptr<ImageABPanel> mABView;
    std::shared_ptr<FlatUIImageButton> mSlideShowButton;
    std::shared_ptr<FlatUIImageButton> mGridButton;
    std::shared_ptr<FlatUIImageButton> mReviewButton;
    std::shared_ptr<FlatUIImageButton> mABButton;
    int mBrowserMode = 0;
};
