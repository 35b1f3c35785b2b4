#pragma once
// A page shown at its own pixel size, one canvas pixel per page pixel, as its print shows it: the
// view the zones are laid out on for the print (a zone's choice of rows or columns and of its line
// count, the quick designs' variations and their trial copies). It draws nothing, and nothing is
// edited or repainted on it; it follows the page's size from call to call.
#include "model/page/CanvasItem.h"

#include <memory>

class CanvasContent;

class PageAtItsOwnSize : public PageCanvas {
public:
    // The page is kept while the canvas lives.
    explicit PageAtItsOwnSize(std::shared_ptr<CanvasContent> page) : mPage(std::move(page)) {}
    // The page as its file is printed: its zones in its look's styling (ZoneStyle::OfLook) and, on
    // a page whose height follows its zone (a collage's), rows laid out from their own width, as
    // the canvas that exports it draws them. Where the edits choose what the file keeps of a zone
    // (PagePlacement::ChooseForThePrint).
    static PageAtItsOwnSize AsPrinted(const std::shared_ptr<CanvasContent>& page);

    // The page's GetWidth and GetHeight for the canvas and its work area; nothing without a page.
    PageView View() const override;
    std::shared_ptr<CanvasContent> Page() const override { return mPage; }
    bool DynamicHeightMode() const override { return mDynamicHeightMode; }
    std::optional<ZoneStyle> ShownZoneStyle() const override { return mShownStyle; }

private:
    std::shared_ptr<CanvasContent> mPage;
    bool mDynamicHeightMode = false;
    std::optional<ZoneStyle> mShownStyle;
};
