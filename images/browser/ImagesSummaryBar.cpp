#include "images/browser/ImagesSummaryBar.h"

#include "core/drawing/Texture.h"
#include "core/events/EventId.h"
#include "core/extensions/TextExtensions.h"
#include "images/browser/BrowserPictures.h"
#include "images/browser/FilterMenu.h"
#include "images/browser/FilterPanel.h"
#include "images/browser/ImageFilterPanelFactory.h"
#include "imaging/drawing/TextureManager.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/catalogue/ImageMetaController.h"
#include "platform/Picture.h"
#include "ui/styled/DropDownCapsuleButton.h"
#include "ui/styled/TextMenu.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

#include <cstdlib>

namespace {

std::shared_ptr<v7Controls::DropDown::CapsuleButton>
MakeDropButton(const char* caption, std::shared_ptr<v7Controls::DropDown::Content> content, int left,
               int offset) {
    auto button = std::make_shared<v7Controls::DropDown::CapsuleButton>(caption, std::move(content));
    button->SetBaseStyle(UITheme::OrangeCapsuleStyle(0));
    button->SetHoverStyle(UITheme::OrangeCapsuleStyle(1));
    button->SetContentOffset(offset);
    button->SetContentAlignment(v7Controls::DropDown::CapsuleButton::LeftEdges);
    button->Reposition({left, ImagesSummaryBar::kButtonTop, ImagesSummaryBar::kButtonWidth, -1});
    return button;
}

} // namespace

ImagesSummaryBar::ImagesSummaryBar(ProjectManager& projects, std::shared_ptr<ImageMetaController> controller)
    : mProjects(projects), mController(std::move(controller)) {
    SetHeight(kHeight);
}

void ImagesSummaryBar::Event_Open() {
    if (!mListening) {
        AddEventListener(EventIds::kImagesChanged, &ImagesSummaryBar::OnImagesChanged, false);
        AddEventListener(EventIds::kImageImported, &ImagesSummaryBar::OnImageImported, false);
        mListening = true;
    }
    HandleOpen();
}

void ImagesSummaryBar::HandleOpen() {
    using GlobalDefs::EnumImageSortField;
    auto menu = std::make_shared<v7Controls::DropDown::TextMenu>(kSortMenuWidth);
    menu->SetHoverButtonStyle(
        std::make_shared<v7Controls::DropDown::TextMenuButtonStyle>(0x57575A, 0xFFFFFF));
    for (const auto& [caption, field] :
         {std::pair{kByDate, EnumImageSortField::Date}, std::pair{kByName, EnumImageSortField::Name},
          std::pair{kByRating, EnumImageSortField::Rating},
          std::pair{kByFavoriteStatus, EnumImageSortField::FavoriteStatus},
          std::pair{kByStory, EnumImageSortField::Story}})
        menu->AddButton(
            caption, [this, field = field](v7Controls::Button&) { HandleSortSelected(field); }, field);
    if (mSortButton)
        mSortButton->Close();
    mSortButton = MakeDropButton(kSortButtonLabel, std::move(menu), kSortButtonLeft, mPopupMenuOffest);
    AddChild(mSortButton);
    CreateFilterMenu();
    if (mResizeable)
        SetToolTip(kResizeTooltip);
}

void ImagesSummaryBar::SetImages(ImageList images) {
    mController->SetImages(std::move(images));
    CreateFilterMenu();
    UpdateUI();
}

void ImagesSummaryBar::CreateFilterMenu() {
    if (mFilterButton)
        mFilterButton->Close();
    mFilterControl = ImageFilterPanelFactory::CreateFilterPanel(mProjects, mController->Images());
    mFilterControl->FiltersChanged().Add(
        [this](v7Controls::FilterPanel&, const std::shared_ptr<ImageFilterSet>& filters) {
            HandleFiltersChanged(filters);
        });
    mFilterButton =
        MakeDropButton(kFilterButtonLabel, std::make_shared<v7Controls::DropDown::FilterMenu>(mFilterControl),
                       kFilterButtonLeft, mPopupMenuOffest);
    AddChild(mFilterButton);

    if (mFilteredCountLabel)
        mFilteredCountLabel->Close();
    mFilteredCountLabel = std::make_shared<FlatUILabel>(std::string(), 12, std::string());
    mFilteredCountLabel->SetLeft(mFilterButton->Right() + 20);
    mFilteredCountLabel->SetTop(static_cast<int>(mFilterButton->Top() + mFilterButton->Height() / 4.0));
    mFilteredCountLabel->SetTextColor(kCountColor);
    mFilteredCountLabel->SetFontSize(14);
    AddChild(mFilteredCountLabel);

    // The new list starts with nothing ticked: what it shows and what the owner filters by agree.
    if (mActiveFilters) {
        mActiveFilters.reset();
        UpdateFilteredImageCount();
        RaiseFilterChanged(mFilterControl->ActiveFilter());
        return;
    }
    UpdateFilteredImageCount();
}

void ImagesSummaryBar::HandleFiltersChanged(const std::shared_ptr<ImageFilterSet>& filters) {
    mActiveFilters = filters;
    UpdateFilteredImageCount();
    RaiseFilterChanged(filters);
}

void ImagesSummaryBar::HandleSortSelected(GlobalDefs::EnumImageSortField field) {
    RaiseSortRequest(field);
}

void ImagesSummaryBar::RaiseFilterChanged(const std::shared_ptr<ImageFilterSet>& filters) {
    if (mFilterChanged)
        mFilterChanged(*this, filters);
}

void ImagesSummaryBar::RaiseSortRequest(GlobalDefs::EnumImageSortField field) {
    if (mSortRequest)
        mSortRequest(*this, field);
}

void ImagesSummaryBar::OnImageImported(const std::shared_ptr<EventObject>&) {
    UpdateFilteredImageCount();
}

void ImagesSummaryBar::OnImagesChanged(const std::shared_ptr<EventObject>&) {
    UpdateFilteredImageCount();
    UpdateUI();
}

void ImagesSummaryBar::UpdateFilteredImageCount() {
    if (!mFilteredCountLabel || !mController)
        return;
    const auto& images = mController->Images();
    const auto shown = mActiveFilters ? mActiveFilters->Filter(images).size() : images.size();
    std::string text = Extensions::ReplaceFirst(kShowingCount, "{0}", std::to_string(shown));
    mFilteredCountLabel->SetText(
        Extensions::ReplaceFirst(std::move(text), "{1}", std::to_string(images.size())));
    Invalidate();
}

void ImagesSummaryBar::HandlePaint(IGraphicsContext& g) {
    g.SetForeColor(kBackColor);
    g.FillRect(0, 2, Width(), Height() - 2);
    if (mResizeable)
        if (const auto grip = AssetLibrary::CollapseButton())
            if (const auto texture = TextureManager::GetTexture(grip, kGripColor, -1, -1))
                g.DrawPicture(*texture, static_cast<int>(Width() / 2.0 - grip->Width() / 2.0), 4, -1, -1, 0,
                              0, -1, -1);
    ImageHelper::DrawUpwardShadow(g, 0, 1, Width());
}

bool ImagesSummaryBar::Event_MouseDown(const MouseEvent& e) {
    mClickPoint = e.Position;
    return true;
}

void ImagesSummaryBar::Event_MouseMove(const MouseEvent& e) {
    if (!mResizeable)
        return;
    SetMouseCursor(e.Y() <= kGripRows ? platform::MouseCursor::ArrowNorthSouth
                                      : platform::MouseCursor::StandardPointer);
}

void ImagesSummaryBar::Event_MouseDrag(const MouseEvent& e) {
    if (!mResizeable || !mClickPoint || std::abs(e.Y() - mClickPoint->Y) <= kResizeSlack)
        return;
    mResizing = true;
    if (mResizeRequested)
        mResizeRequested(*this, e.Y() - mClickPoint->Y);
}

void ImagesSummaryBar::Event_MouseUp(const MouseEvent&) {
    mClickPoint.reset();
    if (!mResizeable || !mResizing)
        return;
    mResizing = false;
    if (mResizeComplete)
        mResizeComplete(*this);
}
