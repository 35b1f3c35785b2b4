#pragma once
// The metadata side panel of the image browser's views over their controller's selection: a
// favourite toggle, the star rating, the three design-tag toggles (main image, cover photo,
// panorama), the group / ungroup button (shown while the controller offers linking), a button that
// clears every group and design tag, the keyword panel, below it the keywords the files carry
// outside the catalogue (those every image in scope carries; hidden when there are none) and an
// info button in the bottom-right corner. The controls sit centred in a fixed column; the panel keeps itself
// flush with its parent's right edge and paints no ground of its own.
//
// The panel stores nothing: every edit goes to the controller, which applies it to the selected
// images (in the constrained mode only the image in focus) and announces it; the host then calls
// UpdateUI. A refresh never writes the values it shows back into the images. An edit the
// controller refuses with an exception is shown to the photographer as a message, and the panel
// shows the images as they are. The panel refreshes itself when metadata has been read from the
// files (event 27) and when image groups changed (event 33). Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class EventObject;
class FavoriteControl;
class FlatUIButton;
class FlatUILabel;
class ImageMetaController;
class Keyword;
namespace platform {
class Picture;
}
class KeywordPanel;
class RatingControl;
namespace v7Controls {
class Button;
class CapsuleButton;
class CapsuleButtonStyle;
class CapsuleToggle;
class InfoButton;
} // namespace v7Controls

class MetaDataPanel : public FlatUIObject {
public:
    inline static constexpr const char* kTagImage = "Tag Image";
    inline static constexpr const char* kMainImage = "MAIN IMAGE";
    inline static constexpr const char* kCoverPhoto = "COVER PHOTO";
    inline static constexpr const char* kPanoramaImage = "PANORAMA";
    inline static constexpr const char* kGroup = "GROUP";
    inline static constexpr const char* kUngroup = "UNGROUP";
    inline static constexpr const char* kClearTags = "Clear All ";
    inline static constexpr const char* kClearTagsTooltip =
        "Clears all groups and design tags (Cover, Main Image, Panorama)";
    inline static constexpr const char* kAddKeyword = "Add Keyword";
    inline static constexpr const char* kKeywords = "Keywords";
    inline static constexpr const char* kTagOptions = "TAG OPTIONS";
    inline static constexpr const char* kFileName = "File Name: {0}";
    inline static constexpr const char* kDimensions = "Dimensions: {0} x {1}";
    inline static constexpr const char* kFileKeywords = "Also in the file: {0}";
    // The installation setting naming the web page of the image browser's tutorials.
    inline static constexpr const char* kTutorialsLinkSetting = "image.browser.tutorials";

    inline static constexpr int kFavoriteTop = 30;
    inline static constexpr int kRatingTop = 90;
    inline static constexpr int kTagLabelTop = 140;
    inline static constexpr int kMainImageTop = 180;
    inline static constexpr int kCoverTop = 215;
    inline static constexpr int kPanoramaTop = 250;
    inline static constexpr int kLinkTop = 285;
    inline static constexpr int kKeywordPanelTop = 335;
    inline static constexpr int kKeywordPanelTopWithLinkButton = 370;
    inline static constexpr int kClearTagsAboveKeywords = 40;
    inline static constexpr int kInfoButtonInset = 10;
    inline static constexpr int kFileKeywordsBelowKeywords = 10;

    explicit MetaDataPanel(std::shared_ptr<ImageMetaController> controller);
    ~MetaDataPanel() override;

    const std::shared_ptr<ImageMetaController>& Controller() const { return mController; }
    const std::shared_ptr<KeywordPanel>& GetKeywordPanel() const { return mKeywordPanel; }
    const std::shared_ptr<FavoriteControl>& Favorite() const { return mFavorite; }
    const std::shared_ptr<RatingControl>& Rating() const { return mRating; }
    const std::shared_ptr<FlatUILabel>& TagLabel() const { return mTagLabel; }
    const std::shared_ptr<v7Controls::CapsuleToggle>& MainImageButton() const { return mMainImageButton; }
    const std::shared_ptr<v7Controls::CapsuleToggle>& CoverButton() const { return mCoverButton; }
    const std::shared_ptr<v7Controls::CapsuleToggle>& PanoramaButton() const { return mPanoramaButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& LinkButton() const { return mLinkButton; }
    const std::shared_ptr<FlatUIButton>& ClearTagsButton() const { return mClearTagsButton; }
    const std::shared_ptr<v7Controls::InfoButton>& Info() const { return mInfoButton; }
    const std::shared_ptr<FlatUILabel>& FileKeywordsLabel() const { return mFileKeywordsLabel; }
    // True only while UpdateUI runs.
    bool SuppressEvents() const { return mSuppressEvents; }

    // Outline capsule with dark grey text; the pressed one a blue capsule with white text. One
    // pair per panel, made on first use.
    const std::shared_ptr<v7Controls::CapsuleButtonStyle>& ADToggleNormalStyle();
    const std::shared_ptr<v7Controls::CapsuleButtonStyle>& ADTogglePressedStyle();

    // "UNGROUP" when one image belongs to a group, or when several images (or none) share their
    // first group; "GROUP" otherwise. Always over the whole selection.
    std::string GroupButtonText() const;

    // Lays the controls out and places the panel at its parent's right edge.
    virtual void PositionControls();
    // Every control from the selection: favourite only when all are, the common rating or none,
    // each tag when every image carries it; in the constrained mode the image in focus alone.
    virtual void UpdateUI();

    // The controls' actions.
    virtual void HandleRatingChanged(std::int32_t rating);
    void FavoriteStatusChanged(bool isFavorite);
    virtual void HandleMetaButtonClicked(v7Controls::CapsuleToggle& toggle);
    virtual void HandleLinkButtonClicked();
    virtual void HandleClearTagsClicked();

    virtual void OnMetaDataRead(const std::shared_ptr<EventObject>& e);
    void HandleImageGroupsChanged(const std::shared_ptr<EventObject>& e);

protected:
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Hidden() override;
    bool Event_MouseDown(const MouseEvent& e) override;

private:
    std::shared_ptr<v7Controls::CapsuleToggle> MakeTagToggle(const char* label,
                                                             std::shared_ptr<platform::Picture> icon,
                                                             std::shared_ptr<Keyword> keyword);
    // Under the keyword panel, however high its list of keywords makes it.
    void PlaceFileKeywords();
    void FitFileKeywords();
    // Runs an edit of the controller; a failure is shown as a message, then the panel refreshes.
    template <typename Edit> void Guarded(Edit&& edit);

    std::shared_ptr<ImageMetaController> mController;
    bool mSuppressEvents = false;
    bool mListening = false;
    std::shared_ptr<v7Controls::CapsuleButtonStyle> mADToggleNormalStyle;
    std::shared_ptr<v7Controls::CapsuleButtonStyle> mADTogglePressedStyle;
    std::shared_ptr<FavoriteControl> mFavorite;
    std::shared_ptr<RatingControl> mRating;
    std::shared_ptr<FlatUILabel> mTagLabel;
    std::shared_ptr<v7Controls::CapsuleToggle> mMainImageButton;
    std::shared_ptr<v7Controls::CapsuleToggle> mCoverButton;
    std::shared_ptr<v7Controls::CapsuleToggle> mPanoramaButton;
    std::shared_ptr<v7Controls::CapsuleButton> mLinkButton;
    std::shared_ptr<FlatUIButton> mClearTagsButton;
    std::shared_ptr<KeywordPanel> mKeywordPanel;
    std::shared_ptr<FlatUILabel> mFileKeywordsLabel;
    std::vector<std::string> mFileKeywordNames; // shown in the label as far as the panel has room
    std::shared_ptr<v7Controls::InfoButton> mInfoButton;
};
