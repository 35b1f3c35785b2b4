#include "images/browser/ImageBrowserPanelBase.h"

void ImageBrowserPanelBase::RaiseFilterChanged(const std::shared_ptr<ImageFilterSet>& filter) {
    if (mFilterChanged)
        mFilterChanged(*this, filter);
}

void ImageBrowserPanelBase::RaiseItemDoubleClicked(const std::shared_ptr<GridThumbnailDataTemplate>& cell) {
    if (mItemDoubleClicked)
        mItemDoubleClicked(*this, cell);
}
