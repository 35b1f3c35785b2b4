#include "model/dropzones/AutoLayoutLine.h"

#include "model/page/ImageFrame.h"

std::shared_ptr<ImageFrame> AutoLayoutLine::LastImage() const {
    return Images.empty() ? nullptr : Images.back();
}
