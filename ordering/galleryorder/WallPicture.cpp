#include "ordering/galleryorder/WallPicture.h"

#include "core/extensions/TextPictures.h"
#include "gallery/data/WallData.h"
#include "gallery/wall/WallView.h"
#include "platform/Picture.h"

#include <algorithm>
#include <cmath>

namespace {

// A real length as whole pixels, cut toward zero; 0 for what is no finite number.
int WholePixels(double value) {
    return std::isfinite(value) ? static_cast<int>(value) : 0;
}

} // namespace

std::shared_ptr<platform::Picture> WallPicture(const std::shared_ptr<GD::Data::WallData>& wall, int width,
                                               int height) {
    if (!wall || width < 1 || height < 1)
        return nullptr;
    const double w = wall->Width();
    const double h = wall->Height();
    if (!(w > 0) || !(h > 0))
        return nullptr;
    const double scale = std::min(width / w, height / h);
    const int shownWidth = std::max(1, WholePixels(w * scale));
    const int shownHeight = std::max(1, WholePixels(h * scale));
    const auto view = std::make_shared<GD::UI::WallView>();
    view->SetWall(wall);
    view->SetWidth(shownWidth);
    view->SetHeight(shownHeight);
    auto picture = platform::Picture::Create(shownWidth, shownHeight);
    view->Draw(*Extensions::ToGraphicsContext(picture->Graphics()), false);
    return picture;
}
