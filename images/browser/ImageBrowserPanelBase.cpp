#include "images/browser/ImageBrowserPanelBase.h"

#include "images/browser/FilmStrip.h"
#include "images/browser/ImageBrowserSummaryBar.h"
#include "ui/styled/CircleButton.h"
#include "ui/styled/CollapsablePanel.h"

std::shared_ptr<v7Controls::CollapsablePanel>
ImageBrowserPanelBase::MakeTagOptionsPanel(std::shared_ptr<FlatUIObject> content,
                                           std::function<void()> resized) {
    auto panel = std::make_shared<v7Controls::CollapsablePanel>(std::move(content));
    panel->SetLabel(kTagOptions);
    panel->SetBackColor(kRightPanelColor);
    panel->SetLabelColor(kRightPanelLabelColor);
    panel->Resized().Add([resized = std::move(resized)](FlatUIObject&) { resized(); });
    return panel;
}

std::shared_ptr<v7Controls::CircleButton>
ImageBrowserPanelBase::MakeArrowButton(bool next, std::function<void()> action) {
    using Direction = v7Controls::CircleButtonStyle::ArrowDirection;
    auto button = std::make_shared<v7Controls::CircleButton>(next ? Direction::Right : Direction::Left);
    button->SetToolTip(next ? kNextToolTip : kPreviousToolTip);
    button->Action().Add([action = std::move(action)](v7Controls::Button&) { action(); });
    return button;
}

std::shared_ptr<FilmStrip>
ImageBrowserPanelBase::MakeFilmStrip(const std::shared_ptr<ImageMetaController>& controller,
                                     const std::shared_ptr<ImageBrowserSummaryBar>& bar) {
    auto strip = std::make_shared<FilmStrip>(mProjects, controller, bar, mWells);
    strip->SetShowEmptyWellPanel(false);
    strip->SetLeft(0);
    strip->SetMaxHeight(kFilmStripMaxHeight);
    strip->SetMinHeight(kFilmStripMinHeight);
    strip->SetClickDeselects(false);
    strip->FilterChanged().Add([this](FilmStrip&, const auto& filter) { RaiseFilterChanged(filter); });
    return strip;
}

int ImageBrowserPanelBase::LayOutStripAndSidePanel(FilmStrip& strip, int height,
                                                   v7Controls::CollapsablePanel& side) {
    const int w = Width();
    const int h = Height();
    if (strip.Parent().get() == this) {
        strip.SetMaxHeight(h - kFilmStripHeadroom);
        strip.Reposition({0, h - strip.Height(), w, -1});
        strip.Invalidate();
        height = strip.Height();
    }
    side.SetHeight(h - height);
    side.SetLeft(w - side.Width());
    return height;
}

void ImageBrowserPanelBase::RaiseFilterChanged(const std::shared_ptr<ImageFilterSet>& filter) {
    if (mFilterChanged)
        mFilterChanged(*this, filter);
}

void ImageBrowserPanelBase::RaiseItemDoubleClicked(const std::shared_ptr<GridCell>& cell) {
    if (mItemDoubleClicked)
        mItemDoubleClicked(*this, cell);
}
