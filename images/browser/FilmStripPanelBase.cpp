#include "images/browser/FilmStripPanelBase.h"

#include "core/events/EventId.h"
#include "core/types/InterfaceColors.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImageBrowserSummaryBar.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/browser/MetaDataPanel.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "ui/styled/CircleButton.h"
#include "ui/styled/CollapsablePanel.h"

FilmStripPanelBase::FilmStripPanelBase(ProjectManager& projects,
                                       std::shared_ptr<ImageMetaController> controller,
                                       FilmStrip::Services wells, ImageMetadataFiles metadata)
    : ImageBrowserPanelBase(projects, std::move(wells)), mMetadata(std::move(metadata)),
      mController(std::move(controller)) {
    SetBackColor(GlobalDefs::LightPanelBackColor().value);
    mPreviousButton = MakeArrowButton(false, [this] { PreviousImage(); });
    mNextButton = MakeArrowButton(true, [this] { NextImage(); });

    mController->SelectedImagesChanged = [this](ImageMetaController&) { HandleFilmStripSelectionChanged(); };
    mController->ImagePropertyChanged = [this](ImageMetaController&, const auto&) {
        HandleImagePropertyChanged();
    };

    mMetaPanel = std::make_shared<MetaDataPanel>(mController);
    mRightPanel = MakeTagOptionsPanel(mMetaPanel, [this] { HandleRightPanelResizeEvent(); });

    mSummaryBar = std::make_shared<ImageBrowserSummaryBar>(Projects(), mController);
    mFilmStrip = MakeFilmStrip(mController, mSummaryBar);
    mFilmStrip->SetTop(Height() - mFilmStrip->Height());
    mFilmStrip->ImagePropertyChanged().Add([this](::FilmStrip&, const auto&) {
        mMetaPanel->UpdateUI();
        RefreshViews();
    });
    mFilmStrip->Resized().Add([this](FlatUIObject&) { UpdateUI(); });
}

void FilmStripPanelBase::WatchLargeView(ImageReviewDataTemplate& view) {
    view.SetPropertyChanged([this](ImageReviewDataTemplate&, const auto&) {
        mMetaPanel->UpdateUI();
        mFilmStrip->UpdateUI();
    });
}

void FilmStripPanelBase::Event_Open() {
    if (!mListening) {
        mListening = true;
        AddEventListener(EventIds::kFileNamesToggled, &FilmStripPanelBase::OnDisplayChange, false);
        AddEventListener(EventIds::kMetadataRead, &FilmStripPanelBase::OnMetaDataRead, false);
        AddEventListener(EventIds::kImagesChanged, &FilmStripPanelBase::OnProjectImagesChanged, false);
    }
    // The film strip takes its size before it joins: the layout reads its height from it.
    mFilmStrip->SetWidth(Width());
    mFilmStrip->SetHeight(mBottomPanelHeight);
    mFilmStrip->SetTop(Height() - mFilmStrip->Height());
    auto children = LargeViews();
    children.insert(children.end(), {mPreviousButton, mNextButton, mRightPanel, mFilmStrip});
    for (const auto& child : children)
        AdoptChild(child);
    mFilmStrip->Invalidate();
    mRightPanel->SetWidth(mRightPanelWidth);
    mRightPanel->SetHeight(Height() - mFilmStrip->Height());
    mRightPanel->SetLeft(Width() - mRightPanelWidth);
    mRightPanel->SetTop(kRightPanelTop);
    ReadShowFileNames();
    UpdateUI();
}

void FilmStripPanelBase::LayOutStripPanelAndButtons(int previousLeft, int nextGap) {
    mBottomPanelHeight = LayOutStripAndSidePanel(*mFilmStrip, mBottomPanelHeight, *mRightPanel);
    const int buttonTop = platform::TruncateToInt32((Height() - mBottomPanelHeight) / 2.0);
    mPreviousButton->Reposition({previousLeft, buttonTop, -1, -1});
    mPreviousButton->Invalidate();
    mNextButton->Reposition({Width() - mRightPanelWidth - nextGap, buttonTop, -1, -1});
    mNextButton->Invalidate();
}

void FilmStripPanelBase::SetImages(ImageList images) {
    mFilmStrip->SetImages(std::move(images));
}

void FilmStripPanelBase::SetFilter(const std::shared_ptr<ImageFilterSet>& filter) {
    if (mFilmStrip)
        mFilmStrip->SetFilter(filter);
}

void FilmStripPanelBase::NextImage() {
    mFilmStrip->NextImage();
}

void FilmStripPanelBase::PreviousImage() {
    mFilmStrip->PreviousImage();
}

bool FilmStripPanelBase::Event_KeyDown(const KeyEvent& e) {
    if (!mController->HandleHotKey(e))
        return false;
    Invalidate();
    return true;
}

void FilmStripPanelBase::HandleImagePropertyChanged() {
    mMetaPanel->UpdateUI();
    mFilmStrip->UpdateUI();
    RefreshViews();
}

void FilmStripPanelBase::HandleRightPanelResizeEvent() {
    if (mRightPanel->Width() == 0)
        return;
    mRightPanelWidth = mRightPanel->Width();
    UpdateUI();
}

void FilmStripPanelBase::ReadShowFileNames() {
    mShowFileNames = Projects().Settings().GetPreference(ImageReviewDataTemplate::kViewFileNames).ToBoolean();
}

void FilmStripPanelBase::OnDisplayChange(const std::shared_ptr<EventObject>&) {
    ReadShowFileNames();
    Invalidate();
}

void FilmStripPanelBase::OnMetaDataRead(const std::shared_ptr<EventObject>&) {
    mMetaPanel->UpdateUI();
    mFilmStrip->UpdateUI();
    RefreshViews();
}

void FilmStripPanelBase::OnProjectImagesChanged(const std::shared_ptr<EventObject>&) {
    SetImages(Projects().Images());
}
