#include "ui/core/DragPayload.h"

const char* DragPayload::MarkerText(Kind kind) {
    switch (kind) {
    case Kind::Images:
        return "DraggedImages";
    case Kind::ImageFrame:
        return "DraggedImageFrame";
    case Kind::RoomTemplate:
        return "DraggedRoomTemplate";
    }
    return "";
}
