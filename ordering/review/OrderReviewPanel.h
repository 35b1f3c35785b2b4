#pragma once
// The face of the order review: the active file large over a light grey ground, a film strip of
// the order's files along the foot, a band over it naming the active file, previous and next
// buttons at the top right and a close button at the top left. The files are read from the
// order folder one per run of a 100 ms timer, each into a reduced picture of at most the panel's
// size, with "Loading n of m images..." drawn over the preview meanwhile; the first file read
// becomes the active one. A file that cannot be read is logged and gets no cell; one that is no
// picture gets an empty cell. The arrow keys move through the cells (wrapping at the ends);
// Escape while loading closes the review at the next run. Closing stops the loading.
// Main thread only.
#include "platform/Timer.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>
#include <vector>

class FlatUIImageButton;
class FlatUIListBox;
class ListItem;
class Order;
class ROFileInfoPanel;
class RoFile;
class SettingsManager;

class OrderReviewPanel : public FlatUIObject {
public:
    inline static constexpr const char* kLoadingText = "Loading {0} of {1} images...";
    inline static constexpr const char* kNextToolTip = "Navigate to the next image.  You can also use the "
                                                       "Right Arrow key on your keyboard to navigate to the "
                                                       "next image.";
    inline static constexpr const char* kPreviousToolTip =
        "Navigate to the the previous image.  You can also use the left arrow key on your keyboard to "
        "navigate "
        "to the previous image.";
    static constexpr int kLoadPeriod = 100;
    static constexpr int kThumbSize = 120;

    // Builds no children: they are made when the panel opens. Raises FException without an order.
    OrderReviewPanel(std::shared_ptr<::Order> order, bool squareThumbnails, SettingsManager& settings);

    const std::shared_ptr<::Order>& Order() const { return mOrder; }
    const std::vector<std::shared_ptr<RoFile>>& Images() const { return mImages; }
    const std::shared_ptr<RoFile>& ActiveImage() const { return mActiveImage; }
    const std::string& LoadingText() const { return mLoadingText; }
    bool CancelLoad() const { return mCancelLoad; }
    bool Loading() const { return mPanelLoadTimer.IsRunning(); }
    bool SquareThumbnails() const { return mSquareThumbnails; }
    const std::shared_ptr<FlatUIListBox>& FilmStrip() const { return mFilmStrip; }
    const std::shared_ptr<ROFileInfoPanel>& FileInfoPanel() const { return mFileInfoPanel; }
    const std::shared_ptr<FlatUIImageButton>& CloseButton() const { return mCloseButton; }
    const std::shared_ptr<FlatUIImageButton>& NextButton() const { return mNextButton; }
    const std::shared_ptr<FlatUIImageButton>& PreviousButton() const { return mPreviousButton; }

    void SetActiveImage(std::shared_ptr<RoFile> file);
    void NextImage();
    void PreviousImage();
    // One loading run: the next file, or the end of loading.
    void LoadTimerHandler();

    Delegates<OrderReviewPanel&>& CloseRequest() { return mCloseRequest; }

protected:
    void Event_Open() override;
    void Event_Closed() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    void HandleFilmStripSelectionChanged(ListItem& item);
    // Lets go of every file's picture, then asks to close.
    void CloseButtonClicked();
    std::string LoadingTextFor(std::size_t next) const;

    std::shared_ptr<::Order> mOrder;
    SettingsManager& mSettings;
    bool mSquareThumbnails = true;
    std::vector<std::shared_ptr<RoFile>> mImages;
    std::shared_ptr<RoFile> mActiveImage;
    bool mCancelLoad = false;
    std::string mLoadingText;
    std::size_t mPanelInitIndex = 0;
    platform::Timer mPanelLoadTimer;
    std::shared_ptr<FlatUIImageButton> mCloseButton;
    std::shared_ptr<FlatUIImageButton> mPreviousButton;
    std::shared_ptr<FlatUIImageButton> mNextButton;
    std::shared_ptr<ROFileInfoPanel> mFileInfoPanel;
    std::shared_ptr<FlatUIListBox> mFilmStrip;
    Delegates<OrderReviewPanel&> mCloseRequest;
};
