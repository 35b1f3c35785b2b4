#include "collage/canvas/CollageCanvas.h"

CollageCanvas::CollageCanvas() {
    SetDynamicHeightMode(true);
}
