#include "model/page/PageView.h"

#include <algorithm>

int PageView::MinWH() const {
    return std::min(mWorkArea.Width, mWorkArea.Height);
}

int PageView::MaxWH() const {
    return std::max(mWorkArea.Width, mWorkArea.Height);
}

Math::ViewConverter PageView::Converter() const {
    return {{static_cast<double>(mWorkArea.Width), 1, static_cast<double>(mWorkArea.Left)},
            {static_cast<double>(mWorkArea.Height), 1, static_cast<double>(mWorkArea.Top)}};
}

double PageView::ToCanvasWidth(double fraction) const {
    return Converter().X().ToViewLength(fraction);
}

double PageView::ToCanvasHeight(double fraction) const {
    return Converter().Y().ToViewLength(fraction);
}

double PageView::ToPageWidth(double pixels, double unchanged) const {
    const auto axis = Converter().X();
    return axis.HasExtent() ? axis.ToDocumentLength(pixels) : unchanged;
}

double PageView::ToPageHeight(double pixels, double unchanged) const {
    const auto axis = Converter().Y();
    return axis.HasExtent() ? axis.ToDocumentLength(pixels) : unchanged;
}
