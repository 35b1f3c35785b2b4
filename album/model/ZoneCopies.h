#pragma once
// Copies of drop zones and image frames for the album's layouts. A copy shows the very image
// objects of the original (background patterns are no images of the project and could not be
// looked up again), and each copied frame names its copied zone as its parent.
#include <memory>

class DropZone;
class ImageFrame;

// A deep copy under the Id the copy was made with: its frames are copies with new Ids.
std::shared_ptr<DropZone> DeepCopyOf(const DropZone& zone);
// A copy of the frame with a new Id, placed in `zone` (which must be given) but not added to it.
std::shared_ptr<ImageFrame> DeepCopyOf(const ImageFrame& frame, const std::shared_ptr<DropZone>& zone);
