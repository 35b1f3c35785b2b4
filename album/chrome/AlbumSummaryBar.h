#pragma once
// The summary bar of the album designer: the designer summary bar with "AUTO DESIGN" (a drop-down
// holding the automatic design panel), "CLEAR" (empties the current album after a confirmation)
// and two square icon buttons in the middle of the bar that choose what the well below shows, the
// project's images or the shipped background patterns. It talks to its neighbours only through
// its events: ShowImagesRequested and ShowPatternsRequested reach the album filmstrip,
// AutoDesignComplete (after an automatic design and after Clear) the album designer view.
//
// The icon buttons keep kIconsBeforeAutoDesign clear of "AUTO DESIGN" however narrow the bar.
// The chosen well is shown only by the icon buttons' tints: the chosen one orange, the other
// black; a new bar starts with the images. Main thread only.
#include "modules/chrome/ZudodaduSummaryBar.h"
#include "ui/core/Delegates.h"

#include <memory>

class AutoDesignPanel;
class FlatUIImageButton;
class ProjectManager;
namespace v7Controls::DropDown {
class CapsuleButton;
} // namespace v7Controls::DropDown

class AlbumSummaryBar : public ZudodaduSummaryBar {
public:
    using BarEvent = Delegates<AlbumSummaryBar&>;

    inline static constexpr const char* kAutoDesign = "AUTO DESIGN";
    inline static constexpr const char* kClear = "CLEAR";
    inline static constexpr const char* kShowImagesToolTip = "Show Images";
    inline static constexpr const char* kShowPatternsToolTip = "Show Patterns";
    inline static constexpr platform::Colour kChosenColour = 0xE25F21;
    inline static constexpr platform::Colour kOtherColour = 0x000000;
    inline static constexpr int kPopupMenuOffset = 20;
    inline static constexpr int kButtonWidth = 130;
    // The left edges of "+ ADD PHOTOS", "CLEAR" and "AUTO DESIGN" lie this far apart.
    inline static constexpr int kButtonSpacing = 170;
    // The least room between the icon buttons and "AUTO DESIGN".
    inline static constexpr int kIconsBeforeAutoDesign = 20;

    // Works on the current album of `projects`, which outlives the bar.
    AlbumSummaryBar(ProjectManager& projects, std::shared_ptr<ImageMetaController> controller,
                    ImageBrowserOpener openImageBrowser);

    const std::shared_ptr<AutoDesignPanel>& ADP() const { return mADP; }
    const std::shared_ptr<v7Controls::DropDown::CapsuleButton>& AutoDesignButton() const {
        return mAutoDesignButton;
    }
    const std::shared_ptr<v7Controls::CapsuleButton>& ClearButton() const { return mClearButton; }
    const std::shared_ptr<FlatUIImageButton>& ImagesButton() const { return mImagesButton; }
    const std::shared_ptr<FlatUIImageButton>& PatternsButton() const { return mPatternsButton; }

    // Raised with the bar.
    BarEvent& AutoDesignComplete() { return mAutoDesignComplete; }
    BarEvent& ShowImagesRequested() { return mShowImagesRequested; }
    BarEvent& ShowPatternsRequested() { return mShowPatternsRequested; }

    // The panel's design finished: the bar takes the focus (which closes the drop-down), then
    // raises AutoDesignComplete.
    virtual void AutoDesignComplete(AutoDesignPanel& panel);
    // Tints the chosen button orange and the other black, then asks for that well (also when it
    // is already shown).
    virtual void ImagesButtonClicked(FlatUIImageButton& button);
    virtual void PatternsButtonClicked(FlatUIImageButton& button);

protected:
    // The base's controls, then "CLEAR", "AUTO DESIGN" and the two icon buttons (once).
    void HandleOpen() override;
    // Centres the icon buttons, keeping them left of "AUTO DESIGN" on a narrow bar.
    void HandleResized() override;
    // The base's handling, then the filter set goes to the automatic design panel.
    void HandleFiltersChanged(const std::shared_ptr<ImageFilterSet>& filter) override;
    // Empties the current album: its spreads go, the cover and single pages lose their content.
    // Asked once, before the first change; a refusal changes nothing. With a change the album
    // becomes the undo history's target and the state before the change one undo step; then
    // AutoDesignComplete. Without a current album nothing happens.
    virtual void OnClearPressed(v7Controls::CapsuleButton& button);

private:
    bool CheckForDeleteApproval();
    std::shared_ptr<FlatUIImageButton> IconButton(std::shared_ptr<platform::Picture> picture,
                                                  platform::Colour overlay,
                                                  void (AlbumSummaryBar::*clicked)(FlatUIImageButton&));

    inline static constexpr const char* kConfirmDelete =
        "Clearing your album will reset it to a blank state. Are you sure you would like to continue?";

    ProjectManager& mProjects;
    // How far "AUTO DESIGN" stands from the right edge, which it keeps.
    int mAutoDesignFromRight = 0;
    std::shared_ptr<AutoDesignPanel> mADP;
    std::shared_ptr<v7Controls::DropDown::CapsuleButton> mAutoDesignButton;
    std::shared_ptr<v7Controls::CapsuleButton> mClearButton;
    std::shared_ptr<FlatUIImageButton> mImagesButton;
    std::shared_ptr<FlatUIImageButton> mPatternsButton;
    BarEvent mAutoDesignComplete;
    BarEvent mShowImagesRequested;
    BarEvent mShowPatternsRequested;
};
