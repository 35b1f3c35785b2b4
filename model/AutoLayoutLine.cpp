#include "model/AutoLayoutLine.h"

#include "model/ImageFrame.h"

std::shared_ptr<ImageFrame> AutoLayoutLine::LastImage() const {
    return Images.empty() ? nullptr : Images.back();
}
