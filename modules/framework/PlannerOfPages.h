#pragma once
// What a page thumbnail (GenericPlannerPage, and the album's and the gallery's pages) asks of the
// planner it stands in: the sub-project shown, the page dragged by its handle, the selection, and
// the grid's layout and scrolling while a page is dragged. The planner (GenericPlannerView)
// answers it; a page reaches it as its parent. Main thread only.
#include <memory>

class FlatUIScrollbar;
class GenericPlannerPage;
class ProjectItem;

class PlannerOfPages {
public:
    // The sub-project whose pages are shown; nothing while none is.
    virtual const std::shared_ptr<ProjectItem>& CurrentSubProject() const = 0;
    // The page dragged by its handle; set and cleared by that page.
    virtual const std::shared_ptr<GenericPlannerPage>& DraggedPage() const = 0;
    virtual void SetDraggedPage(std::shared_ptr<GenericPlannerPage> page) = 0;
    // -1 deselects every page.
    virtual void SetSelectedPageIndex(int index) = 0;
    // Lays every page out in the grid; the dragged page stays where the pointer holds it.
    virtual void PositionPages() = 0;
    // Nothing before the planner opens.
    virtual const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const = 0;
    // Set by the dragged page while it is held near the planner's top or bottom edge.
    virtual void SetScrollingUp(bool scrolling) = 0;
    virtual void SetScrollingDown(bool scrolling) = 0;

protected:
    ~PlannerOfPages() = default;
};
