#include "brander/planner/IBPlannerView.h"

#include "brander/model/Brander.h"
#include "brander/model/BranderEdits.h"
#include "brander/planner/IBPlannerPage.h"
#include "core/events/EventId.h"
#include "model/project/Image.h"
#include "persistence/settings/BranderRecords.h"
#include "ui/core/DragPayload.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>

namespace {

constexpr int kMaxColumns = 7;
constexpr int kMinPageSide = 200;

} // namespace

std::shared_ptr<Brander> IBPlannerView::CurrentBrander() const {
    return std::dynamic_pointer_cast<Brander>(CurrentSubProject());
}

void IBPlannerView::Event_Open() {
    GenericPlannerView::Event_Open();
    SetMultiselect(true);
    SetMaxColumns(kMaxColumns);
    SetMinPageHeight(kMinPageSide);
    SetMinPageWidth(kMinPageSide);
    AcceptTextDrop();
}

void IBPlannerView::Event_Resized() {
    // Before it opens the planner has no scroll bar to lay its pages out with.
    if (Scrollbar())
        PositionPages();
}

void IBPlannerView::InitializeDefaultLooks(PersistenceManager& engine) {
    auto look = std::make_shared<BranderLook>(engine, Guid(true));
    mDefaultHLook = look;
    mDefaultVLook = look;
}

void IBPlannerView::SetBrander(const std::shared_ptr<Brander>& brander) {
    SetCurrentSubProject(brander);
    SyncToProject(false);
}

std::shared_ptr<IBPlannerPage> IBPlannerView::MakePage(std::shared_ptr<BranderPage> page) {
    auto made = page ? std::make_shared<IBPlannerPage>(std::move(page)) : std::make_shared<IBPlannerPage>();
    const std::weak_ptr<IBPlannerView> weak = std::static_pointer_cast<IBPlannerView>(shared_from_this());
    made->DeleteAllSelectedHandlers().Add([weak](IBPlannerPage& p) {
        if (const auto view = weak.lock())
            view->DeleteAllSelected(p);
    });
    made->AreMultipleSelectedHandlers().Add([weak](IBPlannerPage& p) {
        const auto view = weak.lock();
        return view && view->AreMultipleSelected(p);
    });
    return made;
}

std::shared_ptr<GenericPlannerPage> IBPlannerView::ConstructPage() {
    return MakePage(nullptr);
}

void IBPlannerView::SyncToProject(bool force) {
    const auto brander = CurrentBrander();
    if (!brander)
        return;
    const auto& pages = brander->Pages;
    bool mismatch = Pages().size() != pages.size() + 1;
    for (std::size_t i = 0; !mismatch && i < pages.size(); ++i)
        mismatch = Pages()[i]->Content() != pages[i];
    if (!mismatch && !force)
        return;
    while (!Pages().empty()) {
        const auto page = Pages().back();
        if (force)
            if (const auto& content = page->Content())
                content->SetThumbnail(nullptr);
        RemovePage(page, true);
    }
    for (const auto& page : pages) {
        auto made = MakePage(page);
        Pages().push_back(made);
        AddHandlersToPage(made);
        AddChild(made);
    }
    Pages().push_back(MakeBlankPage());
    PositionPages();
    Invalidate();
}

int IBPlannerView::AddImages(const std::vector<std::shared_ptr<Image>>& images) {
    const auto brander = CurrentBrander();
    return brander ? BranderEdits::AddPages(*brander, images, mDefaultHLook, mDefaultVLook) : 0;
}

bool IBPlannerView::Event_DropObject(const DropEvent& e) {
    const auto* images = e.Payload ? e.Payload->Records<Image>(DragPayload::Kind::Images) : nullptr;
    if (!images)
        return false;
    PlaceImages(*images);
    return true;
}

void IBPlannerView::PlaceImages(const std::vector<std::shared_ptr<Image>>& images) {
    if (AddImages(images) == 0)
        return;
    FireSimpleEvent(EventIds::kImageRefsChanged);
    SyncToProject(false);
    if (const auto& bar = Scrollbar())
        bar->SetValue(bar->Maximum());
}

void IBPlannerView::DeletePage(GenericPlannerPage& page) {
    if (const auto brander = CurrentBrander())
        BranderEdits::RemovePages(*brander, {page.Content()});
    GenericPlannerView::DeletePage(page);
}

void IBPlannerView::DeleteAllSelected(IBPlannerPage&) {
    // A copy: each removal changes the planner's list.
    const auto pages = Pages();
    std::vector<std::shared_ptr<CanvasContent>> leaving;
    for (const auto& page : pages)
        if (page->Selected())
            leaving.push_back(page->Content());
    if (const auto brander = CurrentBrander())
        BranderEdits::RemovePages(*brander, leaving);
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        if ((*page)->Selected())
            GenericPlannerView::DeletePage(**page);
}

bool IBPlannerView::AreMultipleSelected(IBPlannerPage&) const {
    return SelectedPageCount() >= 2;
}
