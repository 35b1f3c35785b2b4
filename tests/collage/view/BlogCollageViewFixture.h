#pragma once
// The blog collage view in a window of 1400 x 900 over a fake host, on a fresh project manager
// with the collage registered, scripted dialogs, a clock the tests move, an event bus whose
// plain events are counted, and photographs with small proxies.
#include "../CollageFixture.h"

#include "collage/canvas/CollageCanvas.h"
#include "collage/view/BlogCollageView.h"
#include "core/events/EventManager.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PlacedFrame.h"
#include "platform/Clock.h"
#include "platform/DragItem.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/FakeClock.h"
#include "support/FakeSurfaceHost.h"
#include "support/ScriptedDialogs.h"
#include "support/SingletonSession.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUILabel.h"

#include <map>
#include <memory>

namespace viewfixtures {

using namespace collagefixtures;

// The view with its protected hooks reachable.
class TestView : public BlogCollageView {
public:
    using BlogCollageView::BlogCollageView;
    using BlogCollageView::Event_DropObject;
    using BlogCollageView::Event_KeyDown;
    using BlogCollageView::Event_ViewActivated;
    using BlogCollageView::LaunchExportPanel;
    using BlogCollageView::LaunchSettingsPanel;
    using BlogCollageView::RightPopupPanel;
};

// A photograph with a small proxy, so that the canvas draws it without a file.
inline std::shared_ptr<Image> ShownPhoto(int width = 3000, int height = 2000) {
    auto image = Photo(width, height);
    image->SetProxyPicture(platform::Picture::Create(width / 100, height / 100, 32));
    return image;
}

inline Images ShownPhotos(int count) {
    Images images;
    for (int i = 0; i < count; ++i)
        images.push_back(ShownPhoto());
    return images;
}

class BlogCollageViewTest : public CollageTest {
protected:
    BlogCollageViewTest() {
        platform::EnsureGuiApplication();
        platform::SetClock(clock);
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 1400, 900};
        root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
        for (const EventId& id : {EventId(EventIds::kImageRefsChanged), EventId(EventIds::kFileNamesToggled),
                                  EventId(std::string(EventIds::kOpenImagesPanel)),
                                  EventId(std::string(EventIds::kOpenCollageImagesPanel))})
            bus.AddEventListener(
                EventListener(
                    id, [this, id](const std::shared_ptr<EventObject>&) { ++fired[EventIdText(id)]; }, token),
                false);
    }
    ~BlogCollageViewTest() override {
        if (view)
            view->Close();
        platform::SetClock(nullptr);
    }

    // A set of `pages` collages, the first `filled` of them holding `photos` photographs each,
    // open in the view.
    std::shared_ptr<Collage> OpenView(int pages, int filled = 0, int photos = 4) {
        collage = OpenCollage(pages);
        for (int i = 0; i < filled; ++i)
            FillPage(*collage->Pages[static_cast<std::size_t>(i)], ShownPhotos(photos));
        root->FlatUI()->AddChild(view);
        view->Event_ViewActivated();
        return collage;
    }

    // The fixture's advance of the clock past the history's merge window.
    void Later() { clock->AdvanceMilliseconds(200); }

    bool DropOnView(Images images) {
        platform::DragItem item;
        item.SetText(DragPayload::MarkerText(DragPayload::Kind::Images));
        payload = std::make_shared<DragPayload>(DragPayload::Kind::Images, std::move(images));
        return view->Event_DropObject({item, platform::DragAction::Copy, payload.get()});
    }

    bool Key(const std::string& key, std::vector<GlobalDefs::EnumKeyboardModifier> modifiers = {}) {
        return view->Event_KeyDown({key, std::move(modifiers)});
    }

    int Fired(const EventId& id) { return fired[EventIdText(id)]; }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    // A view on the session of the singletons as they are now: a test that resets one makes its
    // view afterwards.
    std::shared_ptr<TestView> MakeView() {
        return std::make_shared<TestView>(
            testsupport::SingletonSession(),
            ModuleServices{
                .MakeExportPanel = [this](const ProjectSession& session) -> std::shared_ptr<FlatUIObject> {
                    return exportPanels ? exportPanels(session) : nullptr;
                }});
    }

    // What the view's export service hands on to, while a test sets it.
    ModuleServices::ExportPanelMaker exportPanels;
    std::shared_ptr<TestView> view = MakeView();
    std::shared_ptr<Collage> collage;
    std::shared_ptr<DragPayload> payload;
    std::shared_ptr<int> token = std::make_shared<int>(0);
    std::map<std::string, int> fired;
};

} // namespace viewfixtures
