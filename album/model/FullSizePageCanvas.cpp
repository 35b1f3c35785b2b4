#include "album/model/FullSizePageCanvas.h"

int FullSizePageCanvas::Width() const {
    const auto page = mPage.lock();
    return page ? page->GetWidth() : 0;
}

int FullSizePageCanvas::Height() const {
    const auto page = mPage.lock();
    return page ? page->GetHeight() : 0;
}
