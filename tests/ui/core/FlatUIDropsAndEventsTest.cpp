// Declared drop kinds reaching the root, drags and drops routed down the tree, the event bus
// bridge and notifications.
#include "support/FlatUIFixture.h"

#include "core/events/EventManager.h"
#include "core/types/FException.h"
#include "support/FakeClock.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/FlatUINotification.h"

#include <gtest/gtest.h>

using platform::Point;
using testsupport::RecordingFlatObject;

namespace {

class FlatUIDrops : public FlatUIFixture {
protected:
    // Text from inside the program.
    static platform::DragItem Marker(Point at = {}) {
        platform::DragItem item;
        item.SetText("DraggedImages");
        item.SetDropPosition(at);
        return item;
    }
};

class TextDropTarget : public RecordingFlatObject {
public:
    TextDropTarget(std::shared_ptr<testsupport::EventLog> log, std::function<bool()> rootTakesText)
        : RecordingFlatObject("target", std::move(log)), mRootTakesText(std::move(rootTakesText)) {
        AcceptTextDrop();
    }
    bool rootTookTextOnOpen = false;

protected:
    void Event_Open() override {
        rootTookTextOnOpen = mRootTakesText();
        RecordingFlatObject::Event_Open();
    }

private:
    std::function<bool()> mRootTakesText;
};

TEST_F(FlatUIDrops, AKindDeclaredBeforeAttachingReachesTheRootWhenTheObjectOpens) {
    auto root = MakeRoot();
    host->Open();
    const auto rootTakesText = [&root] { return root->AcceptsDrag(Marker()); };
    auto target = std::make_shared<TextDropTarget>(log, rootTakesText);
    EXPECT_FALSE(rootTakesText());
    root->AddChild(target);
    EXPECT_TRUE(target->rootTookTextOnOpen);
}

TEST_F(FlatUIDrops, DeclarationsWaitUntilTheRootIsInAWindow) {
    auto root = MakeRoot();
    auto target = std::make_shared<FlatUIObject>();
    target->AcceptTextDrop();
    root->AddChild(target);
    EXPECT_FALSE(root->AcceptsDrag(Marker()));
    host->Open();
    EXPECT_TRUE(root->AcceptsDrag(Marker()));
}

// The program's file types as the application registers them, by the name's extension.
struct FileTypeNamerScope {
    FileTypeNamerScope() {
        FlatUIRoot::FlatUIRoot::SetFileTypeNamer([](const std::string& fileName) -> std::string {
            if (fileName.ends_with(".jpg"))
                return "JPEG";
            return fileName.ends_with(".png") ? "PNG" : "";
        });
    }
    ~FileTypeNamerScope() { FlatUIRoot::FlatUIRoot::SetFileTypeNamer(nullptr); }
};

TEST_F(FlatUIDrops, AFileCountsByTheRegisteredTypeOfItsName) {
    platform::DragItem jpeg;
    jpeg.AddFile("/photos/a.jpg");
    platform::DragItem other;
    other.AddFile("/photos/notes.txt");
    auto root = MakeRoot();
    host->Open();
    root->FlatUI()->AcceptFileDrop("jpeg");
    EXPECT_FALSE(root->AcceptsDrag(jpeg)) << "without a namer no file is taken";
    const FileTypeNamerScope namer;
    EXPECT_TRUE(root->AcceptsDrag(jpeg)) << "the type is compared ignoring case";
    EXPECT_FALSE(root->AcceptsDrag(other));
}

TEST_F(FlatUIDrops, OnlyTheLaterFileTypeWaitsButBothReachAnAttachedRoot) {
    const FileTypeNamerScope namer;
    platform::DragItem jpeg;
    jpeg.AddFile("/photos/a.jpg");
    platform::DragItem png;
    png.AddFile("/photos/b.png");
    for (const bool attached : {false, true}) {
        SCOPED_TRACE(attached ? "attached" : "waiting");
        auto root = MakeRoot();
        auto target = std::make_shared<FlatUIObject>();
        if (attached) {
            host->Open();
            root->AddChild(target);
        }
        target->AcceptFileDrop("JPEG");
        target->AcceptFileDrop("PNG");
        if (!attached) {
            root->AddChild(target);
            host->Open();
        }
        EXPECT_EQ(root->AcceptsDrag(jpeg), attached);
        EXPECT_TRUE(root->AcceptsDrag(png));
    }
}

TEST_F(FlatUIDrops, EachDeclaredKindIsTakenAndNoOther) {
    auto root = MakeRoot();
    host->Open();
    platform::DragItem picture;
    picture.SetPicture(platform::Picture::Create(2, 2));
    platform::DragItem raw;
    raw.SetRawData("application/x-frame", "1");
    platform::DragItem empty;
    EXPECT_FALSE(root->AcceptsDrag(picture));
    EXPECT_FALSE(root->AcceptsDrag(raw));
    root->FlatUI()->AcceptPictureDrop();
    root->FlatUI()->AcceptRawDataDrop("application/x-frame");
    EXPECT_TRUE(root->AcceptsDrag(picture));
    EXPECT_TRUE(root->AcceptsDrag(raw));
    EXPECT_FALSE(root->AcceptsDrag(empty));
    EXPECT_FALSE(root->AcceptsDrag(Marker()));
}

TEST_F(FlatUIDrops, ADragEntersOncePassesOverAndExitsAtTheFirstPositionOutside) {
    auto top = std::make_shared<FlatUIObject>();
    top->Reposition({0, 0, 300, 300});
    auto target = RecordingFlatObject::AddTo(top, "target", {50, 50, 100, 100}, log);
    target->AcceptTextDrop();
    log->clear();
    const auto item = Marker();
    for (const Point at : {Point{60, 60}, Point{70, 70}, Point{80, 80}, Point{200, 200}, Point{210, 210}})
        top->DragOver({at, item, platform::DragAction::Copy});
    EXPECT_EQ(target->Events(), (std::vector<std::string>{"DragEnter", "DragOver", "DragOver", "DragExit"}));
    EXPECT_EQ(target->lastPosition, (Point{150, 150}));

    top->DragOver({{60, 60}, item, platform::DragAction::Copy});
    log->clear();
    EXPECT_FALSE(top->DropObject({item, platform::DragAction::Copy}, {60, 60}));
    EXPECT_EQ(target->Events(), std::vector<std::string>{"DropObject"});
}

TEST_F(FlatUIDrops, AChildTakingTheDragHidesItFromWhatLiesBehindAndAbove) {
    auto top = std::make_shared<RecordingFlatObject>("top", log);
    top->Reposition({0, 0, 300, 300});
    top->AcceptTextDrop();
    auto back = RecordingFlatObject::AddTo(top, "back", {0, 0, 100, 100}, log);
    back->AcceptTextDrop();
    auto front = RecordingFlatObject::AddTo(top, "front", {0, 0, 100, 100}, log);
    front->AcceptTextDrop();
    front->takeDragEnter = true;
    log->clear();
    EXPECT_TRUE(top->DragOver({{10, 10}, Marker(), platform::DragAction::Move}));
    EXPECT_EQ(*log, testsupport::EventLog{"front DragEnter"});
}

TEST_F(FlatUIDrops, ADropWithoutPositionLandsWhereTheItemSays) {
    auto top = std::make_shared<FlatUIObject>();
    top->Reposition({0, 0, 300, 300});
    auto left = RecordingFlatObject::AddTo(top, "left", {0, 0, 100, 100}, log);
    auto right = RecordingFlatObject::AddTo(top, "right", {100, 0, 100, 100}, log);
    left->AcceptTextDrop();
    right->AcceptTextDrop();
    right->takeDrop = true;
    EXPECT_TRUE(top->DropObject({Marker({150, 50}), platform::DragAction::Copy}, {-1, -1}));
    EXPECT_EQ(right->Count("DropObject"), 1);
    EXPECT_EQ(left->Count("DropObject"), 0);
}

TEST_F(FlatUIDrops, HiddenObjectsGetNoDragsButDisabledOnesDo) {
    auto top = std::make_shared<FlatUIObject>();
    top->Reposition({0, 0, 300, 300});
    auto target = RecordingFlatObject::AddTo(top, "target", {0, 0, 100, 100}, log);
    target->AcceptTextDrop();
    target->SetEnabled(false);
    top->DragOver({{10, 10}, Marker(), platform::DragAction::Copy});
    EXPECT_EQ(target->Count("DragEnter"), 1);
    target->SetVisible(false);
    top->DragOver({{10, 10}, Marker(), platform::DragAction::Copy});
    top->DropObject({Marker(), platform::DragAction::Copy}, {10, 10});
    EXPECT_EQ(target->Count("DragEnter"), 1);
    EXPECT_EQ(target->Count("DragOver"), 0);
    EXPECT_EQ(target->Count("DropObject"), 0);
}

TEST_F(FlatUIDrops, TheRootHandsTheDropOverAtThePointerOfTheMomentOfTheDrop) {
    auto root = MakeRoot();
    host->Open();
    auto target = RecordingFlatObject::AddTo(root->FlatUI(), "target", {100, 100, 50, 50}, log);
    target->AcceptTextDrop();
    target->takeDragEnter = true;
    EXPECT_TRUE(root->Event_DragOver({110, 120}, Marker(), platform::DragAction::Copy));
    EXPECT_EQ(target->lastPosition, (Point{10, 20}));
    host->mouse = {120, 130};
    root->Event_DropObject(Marker({0, 0}), platform::DragAction::Copy);
    EXPECT_EQ(target->Count("DropObject"), 1);
}

// Keeps the payload of every drag event and answers a drop as it is told.
class PayloadTarget : public FlatUIObject {
public:
    PayloadTarget() { AcceptTextDrop(); }
    std::vector<const DragPayload*> overs;
    std::vector<const DragPayload*> drops;
    DragPayload::Result answer = DragPayload::Result::Moved;

protected:
    bool Event_DragEnter(const DragEvent& e) override { return Event_DragOver(e); }
    bool Event_DragOver(const DragEvent& e) override {
        overs.push_back(e.Payload);
        return true;
    }
    bool Event_DropObject(const DropEvent& e) override {
        drops.push_back(e.Payload);
        if (e.Payload)
            e.Payload->SetDropResult(answer);
        return true;
    }
};

TEST_F(FlatUIDrops, TheProgramsDragCarriesItsPayloadToEveryRootOnlyWhileItRunsAndBringsBackTheAnswer) {
    auto source = MakeRoot();
    host->Open();
    auto* sourceHost = host;
    auto target = MakeRoot();
    host->Open();
    auto* targetHost = host;
    const auto object = std::make_shared<PayloadTarget>();
    object->Reposition({0, 0, 100, 100});
    target->AddChild(object);

    const auto frame = std::make_shared<int>(7);
    const auto payload = std::make_shared<DragPayload>(DragPayload::Kind::ImageFrame, frame);
    platform::DragItem carried;
    sourceHost->onDrag = [&](const platform::DragItem& item) {
        carried = item;
        EXPECT_EQ(FlatUIRoot::FlatUIRoot::DragInFlight(), payload);
        target->Event_DragOver({10, 10}, item, platform::DragAction::Copy);
        targetHost->mouse = {20, 20};
        target->Event_DropObject(item, platform::DragAction::Copy);
        return platform::DragAction::Copy;
    };
    EXPECT_EQ(source->RunDrag(payload, nullptr, {0, 0, 32, 32}), DragPayload::Result::Moved);
    EXPECT_EQ(carried.Text(), DragPayload::MarkerText(DragPayload::Kind::ImageFrame));
    EXPECT_EQ(object->overs, std::vector<const DragPayload*>{payload.get()});
    EXPECT_EQ(object->drops, std::vector<const DragPayload*>{payload.get()});
    EXPECT_EQ(payload->Item<int>(DragPayload::Kind::ImageFrame), frame);
    EXPECT_EQ(payload->Item<int>(DragPayload::Kind::Images), nullptr) << "another kind holds nothing";
    EXPECT_EQ(payload->Records<int>(DragPayload::Kind::ImageFrame), nullptr) << "nor does another type";

    // Over: the same marker, as another copy of the program would send it, carries nothing, and
    // nothing keeps the payload alive.
    EXPECT_EQ(FlatUIRoot::FlatUIRoot::DragInFlight(), nullptr);
    target->Event_DropObject(carried, platform::DragAction::Copy);
    EXPECT_EQ(object->drops.back(), nullptr);
    EXPECT_EQ(payload.use_count(), 1);
}

TEST_F(FlatUIDrops, ADragNobodyTakesAnswersNotTakenAndADragThatRaisesLeavesNothingInFlight) {
    auto root = MakeRoot();
    host->Open();
    const auto payload =
        std::make_shared<DragPayload>(DragPayload::Kind::Images, std::vector<std::shared_ptr<int>>{});
    EXPECT_EQ(root->RunDrag(payload, nullptr, {}), DragPayload::Result::NotTaken);
    host->onDrag = [](const platform::DragItem&) -> platform::DragAction {
        throw FException("the drop failed");
    };
    EXPECT_THROW(root->RunDrag(payload, nullptr, {}), FException);
    EXPECT_EQ(FlatUIRoot::FlatUIRoot::DragInFlight(), nullptr);
}

class BusListener : public FlatUIObject {
public:
    int heard = 0;
    void OnEvent(const std::shared_ptr<EventObject>&) { ++heard; }
};

TEST_F(FlatUIDrops, ObjectsListenAndFireOnTheProgramsEventBus) {
    auto bus = std::make_unique<EventManager>();
    auto first = std::make_shared<BusListener>();
    auto second = std::make_shared<BusListener>();
    first->AddEventListener(77, &BusListener::OnEvent, false);
    second->AddEventListener(77, &BusListener::OnEvent, false);
    first->FireSimpleEvent(77);
    EXPECT_EQ(first->heard, 1);
    EXPECT_EQ(second->heard, 1);

    second->AddEventListener(77, &BusListener::OnEvent, true); // replaces the first object's too
    first->FireComplexEvent(std::make_shared<EventObject>(77));
    EXPECT_EQ(first->heard, 1);
    EXPECT_EQ(second->heard, 2);

    second->RemoveEventListener(77, &BusListener::OnEvent);
    second->FireSimpleEvent(77);
    EXPECT_EQ(second->heard, 2);
}

TEST_F(FlatUIDrops, WithoutAnEventBusFiringFailsByName) {
    ASSERT_EQ(EventManager::Current(), nullptr);
    auto object = std::make_shared<BusListener>();
    EXPECT_THROW(object->FireSimpleEvent(1), FException);
}

TEST_F(FlatUIDrops, ANotificationFromDeepInTheTreeShowsInFrontOfTheTopObjectUntilItsTimeIsUp) {
    testsupport::TimerPump pump;
    auto root = MakeRoot(1200, 800);
    auto panel = RecordingFlatObject::AddTo(root->FlatUI(), "panel", {0, 0, 100, 100}, log);
    auto deep = RecordingFlatObject::AddTo(panel, "deep", {0, 0, 10, 10}, log);
    RecordingFlatObject::AddTo(root->FlatUI(), "front", {0, 0, 10, 10}, log);
    deep->FireNotification("Saved", 4);
    auto notification = std::dynamic_pointer_cast<FlatUINotification>(root->FlatUI()->Children().back());
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->Message(), "Saved");
    EXPECT_EQ(notification->Width(), 450);
    EXPECT_EQ(notification->Right(), 1200 - 40);
    EXPECT_LT(notification->Bottom(), 800);
    pump.Advance(3990);
    EXPECT_EQ(notification->Parent(), root->FlatUI());
    pump.Advance(30);
    EXPECT_TRUE(notification->Closed());
}

} // namespace
