#include "model/page/LayerDescriptors.h"

void ImageDescriptor::ApplyParentBoundsOffset(const CornerArray& parentArea) {
    for (auto& corner : MaskArea) {
        corner[0] += parentArea[0][0];
        corner[1] += parentArea[3][1];
    }
}
