#pragma once
// What a render away from the main thread works on: a copy of the page, taken on the main thread
// with every image its frames show fetched (a pattern's picture loaded), so the render never
// looks anything up in the project and the interface may go on with the page itself. The copy's
// zones hear nothing of the program's events: the main thread never touches it again. A look's
// renders keep their caches on the look, so a look drawn on the copy is a copy too
// (BranderLook::DeepCopy), handed to the render's canvas.
#include <memory>
#include <vector>

class CanvasContent;
class Image;

struct RenderingCopy {
    std::shared_ptr<CanvasContent> Page;
    // The photographs and patterns the copy's frames show, in the zones' order.
    std::vector<std::shared_ptr<Image>> Images;
};

// Main thread; no page when the page cannot be copied.
RenderingCopy CopyForRendering(const CanvasContent& page);
