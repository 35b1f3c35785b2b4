#include "images/browser/ImagesSummaryBar.h"

#include "core/events/EventId.h"
#include "core/types/InterfaceColors.h"
#include "images/browser/ImageFilterPanelFactory.h"
#include "model/catalogue/ImageMetaController.h"
#include "ui/styled/DropDownCapsuleButton.h"
#include "ui/styled/FilterMenu.h"
#include "ui/styled/FilterPanel.h"
#include "ui/widgets/FlatUILabel.h"

ImagesSummaryBar::ImagesSummaryBar(std::shared_ptr<ImageMetaController> controller)
    : mController(std::move(controller)) {
    SetHeight(kHeight);
    SetBackColor(GlobalDefs::LightPanelBackColor().value);
}

void ImagesSummaryBar::Event_Open() {
    if (!mListening) {
        AddEventListener(EventIds::kImagesChanged, &ImagesSummaryBar::OnImagesChanged, false);
        mListening = true;
    }
    HandleOpen();
}

void ImagesSummaryBar::HandleOpen() {
    CreateFilterMenu();
    mFilteredCountLabel = std::make_shared<FlatUILabel>("0", 12, "");
    mFilteredCountLabel->SetLeft(kFilterButtonLeft + kButtonWidth + 20);
    mFilteredCountLabel->SetTop(kButtonTop + 5);
    AddChild(mFilteredCountLabel);
    UpdateFilteredCount();
}

void ImagesSummaryBar::SetImages(ImageList images) {
    mController->SetImages(std::move(images));
    CreateFilterMenu();
    UpdateUI();
}

void ImagesSummaryBar::CreateFilterMenu() {
    if (mFilterButton)
        mFilterButton->Close();
    mFilterPanel = ImageFilterPanelFactory::CreateFilterPanel(mController->Images());
    mFilterPanel->FiltersChanged().Add(
        [this](v7Controls::FilterPanel&, const std::shared_ptr<ImageFilterSet>& set) {
            HandleFiltersChanged(set);
        });
    mFilterButton = std::make_shared<v7Controls::DropDown::CapsuleButton>(
        kFilter, std::make_shared<v7Controls::DropDown::FilterMenu>(mFilterPanel));
    mFilterButton->SetContentOffset(mPopupMenuOffest);
    mFilterButton->Reposition({kFilterButtonLeft, kButtonTop, kButtonWidth, -1});
    AddChild(mFilterButton);
}

void ImagesSummaryBar::HandleFiltersChanged(const std::shared_ptr<ImageFilterSet>& filter) {
    mActiveFilter = filter;
    UpdateFilteredCount();
    if (mFilterChanged)
        mFilterChanged(*this, filter);
}

void ImagesSummaryBar::OnImagesChanged(const std::shared_ptr<EventObject>&) {
    UpdateFilteredCount();
    UpdateUI();
}

void ImagesSummaryBar::UpdateFilteredCount() {
    if (!mFilteredCountLabel)
        return;
    const auto& images = mController->Images();
    const auto shown = mActiveFilter ? mActiveFilter->Filter(images).size() : images.size();
    mFilteredCountLabel->SetText(std::to_string(shown));
}
