#include "model/page/PageView.h"

#include <algorithm>
#include <cmath>

int PageView::MinWH() const {
    return std::min(mWorkArea.Width, mWorkArea.Height);
}

int PageView::MaxWH() const {
    return std::max(mWorkArea.Width, mWorkArea.Height);
}

double PageView::ToCanvasWidth(double fraction) const {
    return std::round(fraction * mWorkArea.Width);
}

double PageView::ToCanvasHeight(double fraction) const {
    return std::round(fraction * mWorkArea.Height);
}

double PageView::ToPageWidth(double pixels, double unchanged) const {
    return mWorkArea.Width != 0 ? pixels / mWorkArea.Width : unchanged;
}

double PageView::ToPageHeight(double pixels, double unchanged) const {
    return mWorkArea.Height != 0 ? pixels / mWorkArea.Height : unchanged;
}
