#pragma once
// The drop-down content of the album summary bar's "AUTO DESIGN" button, where the user sets up
// and starts the automatic design of the current album: how many pages to design and images to
// use, the design style, the shape of the frames and which images to draw from (the whole
// collection or the images that pass the summary bar's filters). Below the choices a small
// overview counts the images per spread and the main-image and panorama tags of the image set; at
// the bottom the Design button runs AutoDesignRun and an information button opens the tutorial.
//
// Every time the panel is shown it suggests a page count and an image total from the image set
// and its image groups, replacing whatever was typed. The drop-down choices keep their values for
// the panel's lifetime; nothing of the panel is stored. The panel changes nothing of the album
// itself; only the Design button's run does, after which the panel raises AutoDesignComplete.
// Main thread only.
#include "album/autodesign/AutoDesignRun.h"
#include "ui/core/Delegates.h"
#include "ui/styled/DropDownContent.h"

#include <memory>
#include <string>

class FlatUILabel;
class FlatUINumberField;
class ImageFilterSet;
class LinkText;
class ProjectManager;
namespace v7Controls {
class Button;
class CapsuleButton;
class CapsuleButtonStyle;
class InfoButton;
namespace DropDown {
class TextMenuButton;
class TextMenuDropDown;
} // namespace DropDown
} // namespace v7Controls

class AutoDesignPanel : public v7Controls::DropDown::Content {
public:
    using ImageList = AutoDesignRun::ImageList;

    inline static constexpr const char* kPagesToDesign = "Pages To Design";
    // The most pages one run designs, far beyond any printed album; a larger number typed counts
    // as this many, while the field keeps what was typed (as the total of images does).
    inline static constexpr int kMostPagesToDesign = 1000;
    inline static constexpr const char* kTotalImages = "Total Images";
    inline static constexpr const char* kAll = "ALL";
    inline static constexpr const char* kDesignStyle = "Design Style:";
    inline static constexpr const char* kAspectRatios = "Aspect Ratios:";
    inline static constexpr const char* kUsableImages = "Available Images:";
    inline static constexpr const char* kDesignOverview = "Design Overview:";
    inline static constexpr const char* kAvgImagesPerSpread = "Images/Spread";
    inline static constexpr const char* kMainImages = "Main Image Tags";
    inline static constexpr const char* kPanoramas = "Panorama Tags";
    inline static constexpr const char* kDesign = "DESIGN";
    inline static constexpr const char* kAlbum = "Album";
    inline static constexpr const char* kSigningBook = "Signing Book";
    inline static constexpr const char* kAllLayouts = "Mixed";
    inline static constexpr const char* k32AccentImages = "3:2 Accent Images";
    inline static constexpr const char* k32AllImages = "3:2 All Images";
    inline static constexpr const char* kOriginalAccents = "Original Accent Imgs";
    inline static constexpr const char* kOriginalFit = "Match Original";
    inline static constexpr const char* kEntireCollection = "Entire Collection";
    inline static constexpr const char* kFilteredImages = "Filtered Images";
    // Shown after a design that had more image groups than spreads.
    inline static constexpr const char* kGroupsLeftOut =
        "{0} image groups found no spread of their own. Design more pages to place them.";
    inline static constexpr const char* kTooSmallLeftOut =
        "{0} photographs were left out: they are too small to print sharp in the frames this album's design "
        "could give them.";
    inline static constexpr const char* kTooSmallLeftOutOne =
        "1 photograph was left out: it is too small to print sharp in the frames this album's design could "
        "give it.";
    // Shown after a design whose photographs, printing sharp, could not fill every page asked for:
    // "{0}" the photographs placed, "{1}" the pages they fill, "{2}" the pages asked for; then how
    // many were left out as too small, if any ("{0}"), else a full stop.
    inline static constexpr const char* kPagesFilled =
        "The {0} photographs sharp enough for this album's size fill {1} of the {2} pages asked for";
    inline static constexpr const char* kPagesFilledOne =
        "The one photograph sharp enough for this album's size fills {1} of the {2} pages asked for";
    inline static constexpr const char* kPagesFilledLeftOut =
        "; {0} were left out: they are too small to print sharp in the frames this album's design could "
        "give them.";
    inline static constexpr const char* kPagesFilledLeftOutOne =
        "; 1 was left out: it is too small to print sharp in the frames this album's design could give it.";
    inline static constexpr double kNoticeSeconds = 5;
    // The installation setting naming the product web site, and the tutorial page below it.
    inline static constexpr const char* kTutorialHostSetting = "product.site";
    inline static constexpr const char* kTutorialPath = "/v7-auto-design-tutorials/";

    inline static constexpr int kWidth = 187;
    // The height while the controls are built; the panel then ends 10 pixels below the button.
    inline static constexpr int kInitialHeight = 400;
    inline static constexpr platform::Colour kBackColor = 0x333333;
    inline static constexpr platform::Colour kTextColor = 0xFFFFFF;
    inline static constexpr platform::Colour kSeparatorColor = 0xCCCCCC;
    inline static constexpr platform::Colour kInactiveButtonColor = 0xCCCCCC;
    inline static constexpr platform::Colour kActiveButtonColor = 0xE25F21;
    // Suggested pages per run of up to kImagesPerTenPages ungrouped images.
    inline static constexpr int kImagesPerTenPages = 20;
    // From this many kept groups on, the whole collection suggests a design of the groups alone.
    inline static constexpr int kGroupsOnlyDesign = 9;

    enum class ImageSet { EntireCollection, FilteredImages };

    // The page count and image total the panel suggests.
    struct Suggestion {
        int PageCount = 0;
        int TotalImages = 0;
        bool operator==(const Suggestion&) const = default;
    };

    // An empty dark panel kWidth x kInitialHeight without a drop shadow, designing the current
    // album of `projects` (which outlives the panel) from its images; the controls come when it
    // joins a tree.
    explicit AutoDesignPanel(ProjectManager& projects);

    // Suggests for an image set of `images` images, `keptGroups` of whose image groups are kept
    // and `ungrouped` of which are in none. Ten pages per twenty ungrouped images (or part of
    // twenty) and a spread per group; with many groups, the whole collection suggests the groups
    // alone and their images. Never more pages than images.
    static Suggestion SuggestCounts(int images, int keptGroups, int ungrouped, ImageSet set);
    // "##0.0#": at least one digit before the point, one or two after it.
    static std::string FormatImagesPerSpread(double value);

    // Pages and images to design: suggested on every showing, then as typed. The cover of a run
    // lowers TotalImages by the images it took, until the next showing.
    int PageCount() const { return mPageCount; }
    int TotalImages() const { return mTotalImages; }

    // The summary bar's image filter set; Filtered Images draws from it once one is set.
    const std::shared_ptr<ImageFilterSet>& Filter() const { return mFilter; }
    void SetFilter(std::shared_ptr<ImageFilterSet> filter) { mFilter = std::move(filter); }

    // The chosen image set, style and frame shapes (defaults until the controls exist).
    ImageSet ChosenImageSet() const;
    AutoDesignRun::Style ChosenStyle() const;
    AutoDesignRun::AspectRatios ChosenAspectRatios() const;
    // What the Design button hands the run.
    AutoDesignRun::Choices Choices() const;

    // The image set the panel counts and designs from, in capture order. Without a filter set
    // "Filtered Images" gives the whole collection.
    ImageList GetImages() const;

    // Raised with the panel after a run that designed the album.
    Delegates<AutoDesignPanel&>& AutoDesignComplete() { return mAutoDesignComplete; }

    // The controls; none until the panel has joined a tree.
    const std::shared_ptr<FlatUINumberField>& PagesField() const { return mPagesField; }
    const std::shared_ptr<FlatUINumberField>& TotalImagesField() const { return mTotalImagesField; }
    const std::shared_ptr<LinkText>& AllLink() const { return mAllLink; }
    const std::shared_ptr<v7Controls::DropDown::TextMenuDropDown>& DesignStyleMenu() const {
        return mDesignStyleMenu;
    }
    const std::shared_ptr<v7Controls::DropDown::TextMenuDropDown>& AspectRatioMenu() const {
        return mAspectRatioMenu;
    }
    const std::shared_ptr<v7Controls::DropDown::TextMenuDropDown>& ImagesMenu() const { return mImagesMenu; }
    const std::shared_ptr<FlatUILabel>& TotalImagesNum() const { return mTotalImagesNum; }
    const std::shared_ptr<FlatUILabel>& ImagesPerSpreadNum() const { return mImagesPerSpreadNum; }
    const std::shared_ptr<FlatUILabel>& MainImagesNum() const { return mMainImagesNum; }
    const std::shared_ptr<FlatUILabel>& PanoramasNum() const { return mPanoramasNum; }
    const std::shared_ptr<v7Controls::CapsuleButton>& DesignButton() const { return mDesignButton; }
    const std::shared_ptr<v7Controls::CapsuleButtonStyle>& DesignButtonActiveStyle() const {
        return mDesignButtonActiveStyle;
    }
    const std::shared_ptr<v7Controls::CapsuleButtonStyle>& DesignButtonInactiveStyle() const {
        return mDesignButtonInactiveStyle;
    }
    const std::shared_ptr<v7Controls::InfoButton>& TutorialButton() const { return mTutorialButton; }

    // The Design button: designs the current album with the panel's choices (nothing without an
    // album, or with a count below 1), asking before an existing design is replaced. Image groups
    // the design could not place, photographs it left out as too small and pages the photographs
    // could not fill sharp (which the design does not make) are told in notices.
    virtual void DesignButtonPressed(v7Controls::Button& button);
    // The number fields: an empty field counts 0. The total is held to the project's image count
    // while the field keeps the typed text.
    virtual void PageCountChanged(FlatUINumberField& field, double value);
    virtual void TotalImagesChanged(FlatUINumberField& field, double value);
    // The whole image set becomes the total.
    virtual void AllLinkClicked(LinkText& link);
    // A smaller image set lowers the total to its size; a larger one leaves it.
    virtual void ImageSetChanged(v7Controls::DropDown::TextMenuDropDown& dropDown,
                                 const std::shared_ptr<v7Controls::DropDown::TextMenuButton>& item);
    // The overview numbers and the Design button's look (active when both counts are 1 or more;
    // it stays enabled either way).
    virtual void UpdateDesignOverview();

protected:
    // Builds the controls, once.
    void Event_Open() override;
    // Suggests the counts.
    void Event_Revealed() override;

private:
    void BuildControls();
    std::shared_ptr<FlatUILabel> AddLabel(const std::string& text, platform::Rect bounds);
    std::shared_ptr<v7Controls::DropDown::TextMenuDropDown> AddMenu(std::initializer_list<const char*> items,
                                                                    platform::Rect bounds);
    void ShowTotalImages();

    ProjectManager& mProjects;
    int mPageCount = 0;
    int mTotalImages = 0;
    std::shared_ptr<ImageFilterSet> mFilter;
    std::shared_ptr<FlatUINumberField> mPagesField;
    std::shared_ptr<FlatUINumberField> mTotalImagesField;
    std::shared_ptr<LinkText> mAllLink;
    std::shared_ptr<v7Controls::DropDown::TextMenuDropDown> mDesignStyleMenu;
    std::shared_ptr<v7Controls::DropDown::TextMenuDropDown> mAspectRatioMenu;
    std::shared_ptr<v7Controls::DropDown::TextMenuDropDown> mImagesMenu;
    std::shared_ptr<FlatUILabel> mTotalImagesNum;
    std::shared_ptr<FlatUILabel> mImagesPerSpreadNum;
    std::shared_ptr<FlatUILabel> mMainImagesNum;
    std::shared_ptr<FlatUILabel> mPanoramasNum;
    std::shared_ptr<v7Controls::CapsuleButton> mDesignButton;
    std::shared_ptr<v7Controls::CapsuleButtonStyle> mDesignButtonActiveStyle;
    std::shared_ptr<v7Controls::CapsuleButtonStyle> mDesignButtonInactiveStyle;
    std::shared_ptr<v7Controls::InfoButton> mTutorialButton;
    Delegates<AutoDesignPanel&> mAutoDesignComplete;
};
