#include "images/browser/ImagesHostPanel.h"

#include "core/types/InterfaceColors.h"
#include "core/types/TextCompare.h"
#include "images/browser/BrowserPictures.h"
#include "images/browser/ImageABPanel.h"
#include "images/browser/ImageGroupPanel.h"
#include "images/browser/ImageReviewPanel.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "model/catalogue/ImageFilters.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <algorithm>

namespace {

// The shade under the control strip: two rows, then a darker line (the top byte is the
// transparency).
constexpr platform::Colour kStripShade = 0xCC000000;
constexpr platform::Colour kStripLine = 0xEE000000;

} // namespace

ImagesHostPanel::ImagesHostPanel(ProjectManager& projects, ImageList images,
                                 std::shared_ptr<Image> startImage, int mode, Services services)
    : mProjects(projects), mServices(std::move(services)), mImages(std::move(images)),
      mInitialSelection(std::move(startImage)), mActiveFilter(std::make_shared<ImageFilterSet>()),
      mBrowserMode(mode) {
    SetBackColor(GlobalDefs::LightPanelBackColor().value);
    mSlideShowButton = MakeButton(AssetLibrary::SlideshowIcon(), kSlideshowToolTip);
    mSlideShowButton->Clicked().Add([this](FlatUIImageButton&) { LaunchSlideShowOptionsDialog(); });
    mGridButton = MakeButton(AssetLibrary::ScreenViewGridLine(), kGroupViewToolTip);
    mReviewButton = MakeButton(AssetLibrary::ScreenViewFilmLine(), kReviewViewToolTip);
    mABButton = MakeButton(AssetLibrary::ScreenViewABLine(), kABViewToolTip);
    for (const auto& button : {mGridButton, mReviewButton, mABButton})
        button->Clicked().Add([this](FlatUIImageButton& sender) { ViewButtonClicked(sender); });
}

std::shared_ptr<FlatUIImageButton>
ImagesHostPanel::MakeButton(const std::shared_ptr<platform::Picture>& picture, const char* toolTip) {
    auto button = std::make_shared<FlatUIImageButton>(picture);
    button->SetUseOverlay(false);
    button->SetToolTip(toolTip);
    return button;
}

void ImagesHostPanel::Event_Open() {
    for (const auto& button : {mSlideShowButton, mGridButton, mReviewButton, mABButton})
        AdoptChild(button);
    if (mActivePanel)
        AdoptChild(mActivePanel);
    PositionControls();
    if (mActivePanel)
        return;
    switch (static_cast<View>(mProjects.Settings().GetNumericPreference(kLastUsedViewSetting, 0))) {
    case View::AB:
        ViewButtonClicked(*mABButton);
        break;
    case View::Group:
        ViewButtonClicked(*mGridButton);
        break;
    default:
        ViewButtonClicked(*mReviewButton);
        break;
    }
}

void ImagesHostPanel::ViewButtonClicked(FlatUIImageButton& button) {
    struct Choice {
        FlatUIImageButton* button;
        View view;
        FlatUIObject* panel;
    };
    const Choice choices[] = {{mReviewButton.get(), View::Review, mImageReview.get()},
                              {mGridButton.get(), View::Group, mGroupView.get()},
                              {mABButton.get(), View::AB, mABView.get()}};
    const auto chosen = std::find_if(std::begin(choices), std::end(choices),
                                     [&](const Choice& choice) { return choice.button == &button; });
    if (chosen == std::end(choices))
        return;
    if (chosen->panel && mActivePanel.get() == chosen->panel)
        return;
    // One current image for the whole browser: the next view starts on the image on screen.
    if (const auto shown = std::dynamic_pointer_cast<ImageBrowserPanelBase>(mActivePanel))
        if (auto image = shown->ShownImage())
            mInitialSelection = std::move(image);
    mGridButton->SetButtonImage(chosen->view == View::Group ? AssetLibrary::ScreenViewGridFill()
                                                            : AssetLibrary::ScreenViewGridLine());
    mReviewButton->SetButtonImage(chosen->view == View::Review ? AssetLibrary::ScreenViewFilmFill()
                                                               : AssetLibrary::ScreenViewFilmLine());
    mABButton->SetButtonImage(chosen->view == View::AB ? AssetLibrary::ScreenViewABFill()
                                                       : AssetLibrary::ScreenViewABLine());
    mProjects.Settings().SetPreference(kLastUsedViewSetting,
                                       Variant(static_cast<std::int32_t>(chosen->view)));
    switch (chosen->view) {
    case View::Review:
        OpenReviewPanel();
        break;
    case View::Group:
        OpenGroupPanel();
        break;
    case View::AB:
        OpenABPanel();
        break;
    }
}

void ImagesHostPanel::Listen(ImageBrowserPanelBase& view, bool doubleClicks) {
    view.SetFilterChanged([this](ImageBrowserPanelBase&, const std::shared_ptr<ImageFilterSet>& filter) {
        HandleFilterChanged(filter);
    });
    if (doubleClicks)
        view.SetItemDoubleClicked([this](ImageBrowserPanelBase&, const std::shared_ptr<GridCell>& cell) {
            HandleItemDoubleClicked(cell);
        });
}

void ImagesHostPanel::OpenReviewPanel() {
    if (!mImageReview) {
        mImageReview = std::make_shared<ImageReviewPanel>(mProjects, mImages, mInitialSelection,
                                                          mServices.Wells, mServices.Metadata);
        Listen(*mImageReview, false);
    }
    mImageReview->SetFilter(mActiveFilter);
    Show(mImageReview);
    if (mInitialSelection)
        mImageReview->SetActiveImage(mInitialSelection);
}

void ImagesHostPanel::OpenGroupPanel() {
    if (!mGroupView) {
        mGroupView = std::make_shared<ImageGroupPanel>(mProjects, mImages, mInitialSelection,
                                                       mServices.Wells.ImageCommands);
        Listen(*mGroupView, true);
    }
    mGroupView->SetFilter(mActiveFilter);
    Show(mGroupView);
    mGroupView->SelectImage(mInitialSelection);
}

void ImagesHostPanel::OpenABPanel() {
    if (!mABView) {
        mABView = std::make_shared<ImageABPanel>(mProjects, mImages, mInitialSelection, mServices.Wells,
                                                 mServices.Metadata);
        Listen(*mABView, false);
    }
    mABView->SetFilter(mActiveFilter);
    Show(mABView);
}

void ImagesHostPanel::Show(const std::shared_ptr<ImageBrowserPanelBase>& view) {
    // Not closed: a view keeps its parts (grids, film strips) for when it shows again.
    if (mActivePanel)
        TakeOutChild(mActivePanel);
    mActivePanel = view;
    view->SetHeight(Height() - kControlPanelHeight);
    view->SetWidth(Width());
    view->SetTop(kControlPanelHeight);
    view->SetLeft(0);
    view->SetBackColor(kViewBackColor);
    AddChild(view);
}

void ImagesHostPanel::HandleFilterChanged(const std::shared_ptr<ImageFilterSet>& filter) {
    mActiveFilter = filter;
}

void ImagesHostPanel::HandleItemDoubleClicked(const std::shared_ptr<GridCell>& cell) {
    if (!cell)
        return;
    mInitialSelection = cell->Image();
    if (mGroupView)
        mGroupView->SelectImage(mInitialSelection);
    ViewButtonClicked(*mReviewButton);
}

void ImagesHostPanel::LaunchSlideShowOptionsDialog() {
    if (const auto& launch = mServices.LaunchSlideshow)
        launch(*RecursiveParent());
}

void ImagesHostPanel::PositionControls() {
    if (!mGridButton)
        return;
    const int w = Width();
    const int top = platform::TruncateToInt32((kControlPanelHeight - kButtonSize) / 2.0);
    mSlideShowButton->Reposition({kSlideshowLeft, top, kButtonSize, kButtonSize});
    mGridButton->Reposition({w - kViewButtonsFromRight, top, kButtonSize, kButtonSize});
    mReviewButton->Reposition({mGridButton->Right() + kViewButtonGap, top, kButtonSize, kButtonSize});
    mABButton->Reposition({mReviewButton->Right() + kViewButtonGap, top, kButtonSize, kButtonSize});
    if (mActivePanel) {
        mActivePanel->Reposition(
            {mActivePanel->Left(), mActivePanel->Top(), w, Height() - kControlPanelHeight});
        mActivePanel->Invalidate();
    }
}

void ImagesHostPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    g.SetForeColor(kControlPanelColor);
    g.FillRect(0, 0, w, kControlPanelHeight);
    g.SetForeColor(kStripShade);
    g.FillRect(0, kControlPanelHeight - 3, w, 2);
    g.SetForeColor(kStripLine);
    g.FillRect(0, kControlPanelHeight - 1, w, 1);
}

bool ImagesHostPanel::Event_MouseDown(const MouseEvent&) {
    SetHasFocus(true);
    return true;
}

bool ImagesHostPanel::Event_KeyDown(const KeyEvent& e) {
    const std::string& typed = e.Typed();
    if (EqualsIgnoringCase(typed, "r"))
        ViewButtonClicked(*mReviewButton);
    else if (EqualsIgnoringCase(typed, "s"))
        ViewButtonClicked(*mABButton);
    else if (EqualsIgnoringCase(typed, "v"))
        ViewButtonClicked(*mGridButton);
    else
        return false;
    return true;
}
