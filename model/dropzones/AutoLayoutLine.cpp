#include "model/dropzones/AutoLayoutLine.h"

#include "model/page/PlacedFrame.h"

std::shared_ptr<PlacedFrame> AutoLayoutLine::LastImage() const {
    return Images.empty() ? nullptr : Images.back();
}
