#pragma once
// The planner's album fixture with the designer's canvas beside the planner (1200 x 600, showing
// the album's first page) and helpers for selections on it.
#include "../planner/AlbumPlannerFixture.h"

#include "album/canvas/AlbumCanvas.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PlacedFrame.h"

#include <memory>

namespace designerfixtures {

using namespace plannerfixtures;

class AlbumDesignerTest : public AlbumPlannerTest {
protected:
    AlbumDesignerTest() { parent->AddChild(canvas); }

    // Shows the page on the canvas and makes it the history's target.
    void ShowOnCanvas(const std::shared_ptr<CanvasContent>& page) {
        canvas->SetPage(page);
        canvas->ScaleToExact(1200, 600);
        History::SetTarget(page, false);
    }

    // A zone at the fractions of the canvas page holding the images, selected on the canvas.
    std::shared_ptr<DropZone> SelectZone(const Images& images, double left, double top, double width = 0.3,
                                         double height = 0.3) {
        auto zone = AddZone(*canvas->Page(), images, left, top, width, height);
        canvas->SetSelectedChild(zone);
        return zone;
    }

    std::shared_ptr<AlbumCanvas> canvas = std::make_shared<AlbumCanvas>();
};

} // namespace designerfixtures
