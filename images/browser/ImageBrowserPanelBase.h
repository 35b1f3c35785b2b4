#pragma once
// The base of the image browser's content panels (A/B comparison, review, groups): the two events
// through which the browser host hears of a panel, whichever it shows. A panel forwards its film
// strip's or grid's filter changes with RaiseFilterChanged and a thumbnail's double click with
// RaiseItemDoubleClicked; the host calls the panel's own operations directly the other way.
// Neither operation looks at its argument: nothing is passed on as nothing. A handler's exception
// reaches the raising call. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>

class GridThumbnailDataTemplate;
class ImageFilterSet;

class ImageBrowserPanelBase : public FlatUIObject {
public:
    using FilterChangedDelegate =
        std::function<void(ImageBrowserPanelBase&, const std::shared_ptr<ImageFilterSet>&)>;
    using ItemDoubleClickedDelegate =
        std::function<void(ImageBrowserPanelBase&, const std::shared_ptr<GridThumbnailDataTemplate>&)>;

    // One handler each, bound by the panel's owner; binding again replaces it.
    void SetFilterChanged(FilterChangedDelegate handler) { mFilterChanged = std::move(handler); }
    void SetItemDoubleClicked(ItemDoubleClickedDelegate handler) { mItemDoubleClicked = std::move(handler); }

protected:
    virtual void RaiseFilterChanged(const std::shared_ptr<ImageFilterSet>& filter);
    virtual void RaiseItemDoubleClicked(const std::shared_ptr<GridThumbnailDataTemplate>& cell);

private:
    FilterChangedDelegate mFilterChanged;
    ItemDoubleClickedDelegate mItemDoubleClicked;
};
