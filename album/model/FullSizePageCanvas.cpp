#include "album/model/FullSizePageCanvas.h"

PageView FullSizePageCanvas::View() const {
    const auto page = mPage.lock();
    const int width = page ? page->GetWidth() : 0;
    const int height = page ? page->GetHeight() : 0;
    return {{0, 0, width, height}, {width, height}};
}
