// The root over its host: software painting at the screen's scale, invalidation, ticks,
// tooltips, and the host's input turned into calls on the tree.
#include "support/FlatUIFixture.h"

#include "platform/Graphics.h"
#include "platform/SurfaceHost.h"
#include "support/FakeClock.h"
#include "support/RecordingGraphicsContext.h"
#include "support/ScriptedDialogs.h"
#include "ui/styled/DropDownCapsuleButton.h"
#include "ui/styled/DropDownContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

using platform::Point;
using platform::Rect;
using testsupport::RecordingFlatObject;

namespace {

using Modifier = GlobalDefs::EnumKeyboardModifier;
constexpr platform::Colour kRed = 0xFF0000;
constexpr platform::Colour kBlue = 0x0000FF;

class FlatUIRootTest : public FlatUIFixture {
protected:
    testsupport::TimerPump pump;
};

// --- Ticks -----------------------------------------------------------------------------------

// An object that animates nothing, counting every tick that reaches it all the same.
class StillObject : public FlatUIObject {
public:
    void Tick(double dt) override {
        ++ticks;
        FlatUIObject::Tick(dt);
    }
    int ticks = 0;
};

// A window's tree: panels of rows of still objects, 400 in all.
struct StillTree {
    explicit StillTree(FlatUIObject& top) {
        for (int p = 0; p < 20; ++p) {
            auto panel = std::make_shared<StillObject>();
            top.AddChild(panel);
            objects.push_back(panel);
            for (int r = 0; r < 19; ++r) {
                auto row = std::make_shared<StillObject>();
                panel->AddChild(row);
                objects.push_back(row);
            }
        }
    }
    int Ticks() const {
        int ticks = 0;
        for (const auto& object : objects)
            ticks += object->ticks;
        return ticks;
    }
    std::vector<std::shared_ptr<StillObject>> objects;
};

TEST_F(FlatUIRootTest, ATreeAtRestIsNeverTickedAndAnAnimationGetsItsTicksAtTheirPace) {
    auto root = MakeRoot();
    StillTree tree(*root->FlatUI());
    pump.Advance(2000);
    EXPECT_EQ(tree.Ticks(), 0) << "a tree at rest is walked at no tick";
    EXPECT_FALSE(root->Ticking());

    // An animation deep in the tree: only the path down to it is walked, every 15 ms, and it
    // hears the time that passed.
    auto animation = RecordingFlatObject::AddTo(tree.objects[21], "animation", {}, log);
    EXPECT_TRUE(root->Ticking());
    pump.Advance(300);
    ASSERT_EQ(animation->ticks.size(), 20u);
    EXPECT_EQ(std::accumulate(animation->ticks.begin(), animation->ticks.end(), 0.0), 300);
    EXPECT_EQ(tree.objects[20]->ticks, 20) << "the panel on the way";
    EXPECT_EQ(tree.objects[21]->ticks, 20) << "the row that holds it";
    EXPECT_EQ(tree.Ticks(), 40) << "no other object";

    // Once it no longer animates, nothing ticks, and no timer of the root wakes the window.
    animation->SetWantsTicks(false);
    EXPECT_FALSE(root->Ticking());
    pump.Advance(1000);
    EXPECT_EQ(animation->ticks.size(), 20u);
    EXPECT_EQ(tree.Ticks(), 40);
}

// The time the tree stood at rest is no interval of an animation: it would leap by it.
TEST_F(FlatUIRootTest, TheFirstTickOfAnAnimationMeasuresFromItsStart) {
    pump.Clock().AdvanceMilliseconds(5'000'000); // a clock that has run for long
    auto root = MakeRoot();
    pump.Advance(60'000);
    auto animation = RecordingFlatObject::AddTo(root->FlatUI(), "animation", {}, log);
    pump.Advance(7);
    animation->SetWantsTicks(false);
    pump.Advance(10'000);
    animation->SetWantsTicks(true);
    pump.Advance(30);
    EXPECT_EQ(animation->ticks, (std::vector<double>{15, 15}));
}

// However an animating object leaves the tree the root stops ticking, and it ticks again when
// the object comes back.
TEST_F(FlatUIRootTest, AnAnimationLeavingTheTreeStopsTheTicksAndComingBackStartsThem) {
    using Leave = std::function<void(FlatUIObject & panel, const std::shared_ptr<FlatUIObject>& animation)>;
    const std::vector<std::pair<const char*, Leave>> ways = {
        {"it closes", [](FlatUIObject&, const auto& animation) { animation->Close(); }},
        {"its panel closes", [](FlatUIObject& panel, const auto&) { panel.Close(); }},
        {"it is taken out",
         [](FlatUIObject& panel, const auto& animation) { panel.TakeOutChild(animation); }},
        {"the panel's children are cleared", [](FlatUIObject& panel, const auto&) { panel.ClearChildren(); }},
        {"it moves to an object outside the tree",
         [](FlatUIObject&, const auto& animation) { std::make_shared<FlatUIObject>()->AddChild(animation); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        auto root = MakeRoot();
        auto panel = std::make_shared<StillObject>();
        root->AddChild(panel);
        auto animation = RecordingFlatObject::AddTo(panel, "animation", {}, log);
        auto second = RecordingFlatObject::AddTo(root->FlatUI(), "second", {}, log);
        second->SetWantsTicks(false);
        EXPECT_TRUE(root->Ticking());
        leave(*panel, animation);
        EXPECT_FALSE(root->Ticking());
        pump.Advance(100);
        EXPECT_TRUE(animation->ticks.empty());

        second->AddChild(animation); // back in the tree, through another object
        EXPECT_TRUE(root->Ticking());
        pump.Advance(30);
        EXPECT_EQ(animation->ticks.size(), 2u);
        second->RemoveChild(animation);
        EXPECT_FALSE(root->Ticking());
    }
}

TEST_F(FlatUIRootTest, TheTopObjectSpansTheRootAndFollowsItsSize) {
    auto root = MakeRoot(400, 250);
    EXPECT_EQ(root->FlatUI()->Bounds(), (Rect{0, 0, 400, 250}));
    auto stretched = RecordingFlatObject::AddTo(root->FlatUI(), "stretched", {10, 10, 380, 20}, log);
    stretched->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    host->Resize(500, 300);
    EXPECT_EQ(root->FlatUI()->Bounds(), (Rect{0, 0, 500, 300}));
    EXPECT_EQ(stretched->Width(), 480);
}

TEST_F(FlatUIRootTest, SoftwarePaintingRepaintsOnlyTheObjectsMeetingTheDirtyAreas) {
    auto root = MakeRoot(200, 100);
    auto left = RecordingFlatObject::AddTo(root->FlatUI(), "left", {0, 0, 100, 100}, log);
    auto right = RecordingFlatObject::AddTo(root->FlatUI(), "right", {100, 0, 100, 100}, log);
    left->fill = kRed;
    right->fill = kBlue;
    const auto first = PaintRoot(*root, {{150, 10, 5, 5}}); // a new buffer paints everything
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 200);
    EXPECT_EQ(first->Pixel(50, 50), kRed);
    EXPECT_EQ(first->Pixel(150, 50), kBlue);
    EXPECT_EQ(left->Count("Paint"), 1);

    right->fill = kRed;
    const auto second = PaintRoot(*root, {{150, 10, 5, 5}});
    EXPECT_EQ(second, first); // the same buffer, painted again where dirty
    EXPECT_EQ(left->Count("Paint"), 1);
    ASSERT_EQ(right->paintedAreas.size(), 2u);
    ASSERT_EQ(right->paintedAreas[1].size(), 1u);
    EXPECT_EQ(right->paintedAreas[1][0].X, 50);
    EXPECT_EQ(right->paintedAreas[1][0].Width, 5);
    EXPECT_FALSE(root->InsidePaint());

    PaintRoot(*root, {});
    EXPECT_EQ(left->Count("Paint"), 2);
}

// An OpenGL frame after the first keeps what the last one drew and repaints the areas' bounds: all
// that meets them paints, so an object between two areas is not left under its parent's
// background, and what lies outside is not touched.
TEST_F(FlatUIRootTest, AFrameOfSomeAreasRepaintsEverythingWithinTheirBoundsAndNothingBeyond) {
    auto root = MakeRoot(300, 100);
    auto panel = RecordingFlatObject::AddTo(root->FlatUI(), "panel", {0, 0, 300, 100}, log);
    panel->SetBackColor(kBlue);
    auto left = RecordingFlatObject::AddTo(panel, "left", {10, 10, 20, 20}, log);
    auto middle = RecordingFlatObject::AddTo(panel, "middle", {100, 10, 20, 20}, log);
    auto right = RecordingFlatObject::AddTo(panel, "right", {200, 10, 20, 20}, log);
    auto below = RecordingFlatObject::AddTo(panel, "below", {100, 70, 20, 20}, log);
    testsupport::RecordingGraphicsContext g;
    g.width = 300;
    g.height = 100;
    const std::vector<Rect> areas{{12, 12, 3, 16}, {205, 12, 3, 16}};
    const auto painted = root->RenderInto(g, areas);
    ASSERT_TRUE(painted);
    EXPECT_EQ(*painted, (Rect{12, 12, 196, 16}));
    EXPECT_EQ(left->Count("Paint"), 1);
    EXPECT_EQ(right->Count("Paint"), 1);
    EXPECT_EQ(middle->Count("Paint"), 1) << "the object between the areas lies under the background";
    EXPECT_EQ(below->Count("Paint"), 0);
    ASSERT_EQ(g.clips.size(), 1u);
    EXPECT_EQ(g.clips[0]->width, 196) << "the frame is clipped to the areas' bounds";

    root->RenderInto(g, {});
    EXPECT_EQ(below->Count("Paint"), 1) << "no areas: the whole frame";
}

TEST_F(FlatUIRootTest, AtScale2TheBufferHoldsTwiceThePixelsAndTheLayoutKeepsItsSize) {
    auto root = MakeRoot(120, 80);
    auto box = RecordingFlatObject::AddTo(root->FlatUI(), "box", {10, 20, 30, 40}, log);
    box->fill = kRed;
    int widthWhilePainting = 0;
    root->FlatUI()->SetBackColor(0xFFFFFF);
    box->onPaint = [&](IGraphicsContext& g) {
        widthWhilePainting = g.Width();
        g.SetForeColor(kBlue);
        g.DrawLine(0, 0, 0, 39); // one interface pixel wide
    };
    const auto buffer = PaintRoot(*root, {}, 2);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->Width(), 240);
    EXPECT_EQ(buffer->Height(), 160);
    EXPECT_EQ(buffer->Scale(), 2);
    EXPECT_EQ(widthWhilePainting, 30);
    EXPECT_EQ(buffer->Pixel(19, 50), platform::kWhite);
    EXPECT_EQ(buffer->Pixel(20, 50), kBlue); // the line covers both device pixels of its column
    EXPECT_EQ(buffer->Pixel(21, 50), kBlue);
    EXPECT_EQ(buffer->Pixel(22, 50), kRed);
    EXPECT_EQ(buffer->Pixel(79, 119), kRed); // the box's last device pixel
    EXPECT_EQ(buffer->Pixel(80, 120), platform::kWhite);

    EXPECT_EQ(box->Count("Paint"), 1);
    PaintRoot(*root, {{0, 0, 5, 5}}, 1); // another screen: everything afresh at its scale
    EXPECT_EQ(box->Count("Paint"), 2);
    EXPECT_EQ(root->BackBuffer()->Width(), 120);
}

TEST_F(FlatUIRootTest, InvalidationsWhilePaintingDoNotReachTheHost) {
    auto root = MakeRoot(100, 100);
    auto restless = RecordingFlatObject::AddTo(root->FlatUI(), "restless", {0, 0, 10, 10}, log);
    restless->onPaint = [&](IGraphicsContext&) {
        EXPECT_TRUE(root->InsidePaint());
        restless->Invalidate();
    };
    host->invalidated.clear();
    PaintRoot(*root);
    EXPECT_TRUE(host->invalidated.empty());
    restless->Invalidate();
    EXPECT_EQ(host->invalidated, (std::vector<Rect>{{0, 0, 10, 10}}));
}

TEST_F(FlatUIRootTest, TheTreeIsMadeReadyBeforeEachPaintAndWhatThatRepaintsJoinsThePaint) {
    auto root = MakeRoot(200, 100);
    auto left = RecordingFlatObject::AddTo(root->FlatUI(), "left", {0, 0, 100, 100}, log);
    auto right = RecordingFlatObject::AddTo(root->FlatUI(), "right", {100, 0, 100, 100}, log);
    auto hidden = RecordingFlatObject::AddTo(root->FlatUI(), "hidden", {0, 0, 10, 10}, log);
    hidden->SetVisible(false);
    std::vector<std::string> order;
    bool growing = false;
    left->onPrepare = [&] { order.push_back("left"); };
    right->onPrepare = [&] {
        order.push_back("right");
        EXPECT_EQ(right->Count("Paint"), static_cast<int>(order.size() / 2) - 1) << "before the paint";
        if (growing)
            right->Invalidate(); // what it got ready changed its whole area
    };
    hidden->onPrepare = [&] { order.push_back("hidden"); };
    PaintRoot(*root);
    EXPECT_EQ(order, (std::vector<std::string>{"left", "right"}));

    growing = true;
    host->invalidated.clear();
    PaintRoot(*root, {{10, 10, 5, 5}}); // only the left object is dirty
    EXPECT_EQ(right->Count("Paint"), 2) << "its own repaint joined this paint";
    ASSERT_EQ(right->paintedAreas.back().size(), 1u);
    EXPECT_EQ(right->paintedAreas.back()[0].Width, 100);
    EXPECT_TRUE(host->invalidated.empty()) << "and did not ask the window for another";
    growing = false;
    right->Invalidate();
    EXPECT_EQ(host->invalidated.size(), 1u) << "outside a paint, repaints reach the window again";
}

TEST_F(FlatUIRootTest, APaintThatRaisesLeavesTheRootAbleToInvalidate) {
    auto root = MakeRoot(100, 100);
    auto failing = RecordingFlatObject::AddTo(root->FlatUI(), "failing", {0, 0, 10, 10}, log);
    failing->onPaint = [](IGraphicsContext&) { throw std::runtime_error("paint failed"); };
    EXPECT_THROW(PaintRoot(*root), std::runtime_error);
    EXPECT_FALSE(root->InsidePaint());
    host->invalidated.clear();
    failing->Invalidate();
    EXPECT_EQ(host->invalidated.size(), 1u);
}

TEST_F(FlatUIRootTest, AreasConvertOneForOneInOrder) {
    const auto boxes = FlatUIRoot::FlatUIRoot::RectsToAABBs({{1, 2, 3, 4}, {0, 0, 1, 1}});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].X, 1);
    EXPECT_EQ(boxes[0].Y, 2);
    EXPECT_EQ(boxes[0].Width, 3);
    EXPECT_EQ(boxes[0].Height, 4);
    EXPECT_TRUE(FlatUIRoot::FlatUIRoot::RectsToAABBs({}).empty());
}

TEST_F(FlatUIRootTest, ModifiersComeInTheFixedOrderWithAltAndOptionTogether) {
    struct Case {
        const char* name;
        platform::ModifierKeys held; // Command, Shift, Option, Control
        std::vector<Modifier> expected;
    };
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"shift", {false, true, false, false}, {Modifier::Shift}},
        {"option (Alt)", {false, false, true, false}, {Modifier::Alt, Modifier::Option}},
        {"command (Ctrl) and shift", {true, true, false, false}, {Modifier::Command, Modifier::Shift}},
        {"control (Meta), option and shift",
         {false, true, true, true},
         {Modifier::Alt, Modifier::Shift, Modifier::Option, Modifier::Control}},
        {"all",
         {true, true, true, true},
         {Modifier::Alt, Modifier::Command, Modifier::Shift, Modifier::Option, Modifier::Control}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FlatUIRoot::FlatUIRoot::GetModifiers(c.held), c.expected);
    }
}

TEST_F(FlatUIRootTest, KeysGoToTheFocusedObjectFirstThenToEveryObject) {
    auto root = MakeRoot();
    auto field = RecordingFlatObject::AddTo(root->FlatUI(), "field", {0, 0, 10, 10}, log);
    auto other = RecordingFlatObject::AddTo(root->FlatUI(), "other", {0, 0, 10, 10}, log);
    field->SetHasFocus(true);
    EXPECT_EQ(host->focusTaken, 1); // the top object has the root take the window's focus
    log->clear();
    EXPECT_FALSE(root->Event_KeyDown({"~", {true, false, false, false}})); // no surface: "~" is a key
    EXPECT_EQ(*log, (testsupport::EventLog{"field KeyDown", "other KeyDown", "field KeyDown"}));
    ASSERT_FALSE(field->keys.empty());
    EXPECT_EQ(field->keys.back().Modifiers(), platform::ModifierKeys{.Command = true});
    root->Event_KeyUp({"~", {}});
    EXPECT_EQ(other->Count("KeyUp"), 1);
}

TEST_F(FlatUIRootTest, EscapeDismissesTheTopmostPopupOrSideMenuBeforeTheViewsHearIt) {
    auto root = MakeRoot();
    auto view = RecordingFlatObject::AddTo(root->FlatUI(), "view", {0, 0, 300, 200}, log);
    view->takeKeys = true;
    auto sideMenu = RecordingFlatObject::AddTo(root->FlatUI(), "side menu", {200, 0, 100, 200}, log);
    sideMenu->SetClosesOnEscape(true);
    auto field = RecordingFlatObject::AddTo(sideMenu, "field", {0, 0, 50, 20}, log);
    auto content = std::make_shared<v7Controls::DropDown::Content>();
    content->Reposition({0, 0, 80, 60});
    auto dropDown = std::make_shared<v7Controls::DropDown::CapsuleButton>("Choose", content);
    dropDown->Reposition({10, 150, 100, 30});
    view->AddChild(dropDown);
    root->Event_MouseMove({60, 165});
    root->Event_MouseDown({60, 165}, false);
    root->Event_MouseUp({60, 165});
    ASSERT_TRUE(content->Visible());
    const std::string escape(1, platform::KeyCodes::kEscape);
    log->clear();

    // The drop-down opened last lies on top.
    EXPECT_TRUE(root->Event_KeyDown({escape, {}}));
    EXPECT_FALSE(content->Visible());
    EXPECT_FALSE(sideMenu->Closed());
    EXPECT_EQ(view->Count("KeyDown"), 0);
    // A focused field of the side menu hears it first.
    field->SetHasFocus(true);
    EXPECT_TRUE(root->Event_KeyDown({escape, {}}));
    EXPECT_EQ(field->Count("KeyDown"), 1);
    EXPECT_TRUE(sideMenu->Closed());
    EXPECT_EQ(view->Count("KeyDown"), 0);
    // With nothing left to dismiss the views hear it.
    EXPECT_TRUE(root->Event_KeyDown({escape, {}}));
    EXPECT_EQ(view->Count("KeyDown"), 1);
}

TEST_F(FlatUIRootTest, AContextClickWithoutMenuLeavesNoEarlierClickToReleaseAgain) {
    auto root = MakeRoot();
    auto button = RecordingFlatObject::AddTo(root->FlatUI(), "button", {10, 10, 50, 20}, log);
    button->takeMouseDown = true;
    ASSERT_TRUE(root->Event_MouseDown({20, 20}, false));
    root->Event_MouseUp({20, 20});
    EXPECT_TRUE(root->Event_MouseDown({20, 20}, true)); // consumed, no menu
    root->Event_MouseUp({20, 20});
    EXPECT_EQ(button->Count("MouseDown"), 1);
    EXPECT_EQ(button->Count("MouseUp"), 1);
}

TEST_F(FlatUIRootTest, AChosenMenuItemGoesToTheObjectThatBuiltTheMenu) {
    testsupport::ScopedDialogs dialogs;
    auto root = MakeRoot();
    auto object = RecordingFlatObject::AddTo(root->FlatUI(), "object", {10, 10, 50, 20}, log);
    object->menuItem = "Rename";
    object->takeMenuAction = true;

    dialogs->QueueMenuChoice("Rename");
    EXPECT_TRUE(root->Event_MouseDown({20, 20}, true));
    ASSERT_TRUE(object->chosenItem);
    EXPECT_EQ(object->chosenItem->Text(), "Rename");
    EXPECT_EQ(dialogs->ShownDialogs().back().buttons, std::vector<std::string>{"Rename"});

    dialogs->QueueMenuChoice(std::nullopt);
    EXPECT_FALSE(root->Event_MouseDown({20, 20}, true)); // dismissed
    EXPECT_EQ(object->Count("ContextualMenuAction"), 1);
    EXPECT_EQ(object->Count("MouseDown"), 0);
}

TEST_F(FlatUIRootTest, MovesSetTheCursorOfTheObjectUnderThePointer) {
    auto root = MakeRoot();
    auto link = RecordingFlatObject::AddTo(root->FlatUI(), "link", {10, 10, 50, 20}, log);
    link->SetMouseCursor(platform::MouseCursor::FingerPointer);
    host->MoveMouse({20, 20});
    EXPECT_EQ(host->cursor, platform::MouseCursor::FingerPointer);
    EXPECT_EQ(link->Count("MouseEnter"), 1);
    host->MoveMouse({200, 200});
    EXPECT_EQ(host->cursor, std::nullopt);
    EXPECT_EQ(link->Count("MouseExit"), 1);
}

TEST_F(FlatUIRootTest, WheelAndDoubleClickReachTheTree) {
    auto root = MakeRoot();
    auto list = RecordingFlatObject::AddTo(root->FlatUI(), "list", {10, 10, 50, 50}, log);
    list->takeWheel = true;
    list->takeMouseDown = true;
    EXPECT_TRUE(root->Event_MouseWheel({20, 20}, {0, 1, 0, 3}));
    EXPECT_FALSE(root->Event_MouseWheel({200, 200}, {0, 1, 0, 3}));
    ASSERT_TRUE(root->Event_MouseDown({20, 30}, false));
    root->Event_DoubleClick({20, 30});
    EXPECT_EQ(list->Count("DoubleClick"), 1);
    EXPECT_EQ(list->lastPosition, (Point{10, 20}));
}

// --- Tooltips ---------------------------------------------------------------------------------

class FlatUIToolTips : public FlatUIRootTest {
protected:
    void SetUp() override {
        FlatUIRootTest::SetUp();
        root = MakeRoot(800, 600);
        tipped = RecordingFlatObject::AddTo(root->FlatUI(), "tipped", {0, 0, 800, 600}, log);
        tipped->SetToolTip("Tip");
    }
    int LineHeight() const { return platform::Picture::Create(1, 1)->Graphics()->TextHeight(); }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<RecordingFlatObject> tipped;
};

TEST_F(FlatUIToolTips, ATipShowsBesideThePointerInsideTheWindow) {
    const std::string longText(80, 'W');
    struct Case {
        const char* name;
        std::string text;
        Point pointer;
        Point expected; // on the screen: the window's content starts at (100, 50)
    };
    const int h = LineHeight();
    const std::vector<Case> cases = {
        {"below and left of the pointer", "Tip", {300, 100}, {100 + 280, 50 + 100 + 26}},
        {"near the left edge starts at 5", "Tip", {10, 100}, {100 + 5, 50 + 126}},
        {"a wide tip ends 10 inside the right edge, as if 270 wide",
         longText,
         {790, 100},
         {100 + 800 - 270 - 10, 50 + 126}},
        {"three lines near the bottom go above",
         "One\nTwo\r\nThree",
         {300, 580},
         {100 + 280, 50 + 580 - (3 * h + 10)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tipped->SetToolTip(c.text);
        host->MoveMouse(c.pointer);
        pump.Advance(FlatUIRoot::FlatUIRoot::kToolTipTime);
        ASSERT_TRUE(host->tip);
        EXPECT_EQ(host->tip->text, c.text);
        EXPECT_EQ(host->tip->screenPosition, c.expected);
        root->Event_MouseExit();
        tipped->SetToolTip("");
        host->MoveMouse(c.pointer); // forget the target
    }
}

TEST_F(FlatUIToolTips, ATipWaitsForThePointerToRestAndStaysWhileItMovesOverTheSameObject) {
    host->MoveMouse({10, 10});
    pump.Advance(600);
    host->MoveMouse({12, 10}); // moving restarts the wait
    pump.Advance(600);
    EXPECT_FALSE(host->tip);
    pump.Advance(400);
    ASSERT_TRUE(host->tip);
    EXPECT_EQ(root->ToolTipLastShown(), "Tip");
    host->MoveMouse({300, 300});
    pump.Advance(2000);
    EXPECT_EQ(host->tipsShown.size(), 1u);
    EXPECT_EQ(host->tip->screenPosition, (Point{105, 86})); // where it first showed
}

TEST_F(FlatUIToolTips, AnotherTargetOrNoneHidesTheTipAtOnce) {
    auto other = RecordingFlatObject::AddTo(root->FlatUI(), "other", {400, 0, 100, 100}, log);
    other->SetToolTip("Other");
    host->MoveMouse({10, 10});
    pump.Advance(1000);
    ASSERT_TRUE(host->tip);
    host->MoveMouse({410, 10});
    EXPECT_FALSE(host->tip);
    pump.Advance(1000);
    ASSERT_TRUE(host->tip);
    EXPECT_EQ(host->tip->text, "Other");
}

TEST_F(FlatUIToolTips, APressCancelsAnArmedTipButLeavesAShowingOne) {
    host->MoveMouse({10, 10});
    root->Event_MouseDown({10, 10}, false);
    pump.Advance(2000);
    EXPECT_FALSE(host->tip);
    host->MoveMouse({11, 10});
    pump.Advance(1000);
    ASSERT_TRUE(host->tip);
    root->Event_MouseDown({11, 10}, false);
    root->Event_MouseWheel({11, 10}, {0, 1, 0, 3});
    EXPECT_TRUE(host->tip);
}

TEST_F(FlatUIToolTips, LeavingTheRootHidesTheTipAndItDoesNotComeBackForTheSameText) {
    host->MoveMouse({10, 10});
    pump.Advance(1000);
    ASSERT_TRUE(host->tip);
    root->Event_MouseExit();
    EXPECT_FALSE(host->tip);
    EXPECT_EQ(root->ToolTipTarget(), tipped);
    EXPECT_EQ(root->ToolTipLastShown(), "Tip");
    host->MoveMouse({10, 10});
    pump.Advance(2000);
    EXPECT_FALSE(host->tip);
    tipped->SetToolTip("Changed");
    host->MoveMouse({11, 10});
    pump.Advance(1000);
    ASSERT_TRUE(host->tip);
    EXPECT_EQ(host->tip->text, "Changed");
}

TEST_F(FlatUIToolTips, ADelayResetAfterArmingShortensTheWaitButStartsNothingItself) {
    root->ResetToolTipTime(0);
    pump.Advance(100);
    EXPECT_FALSE(host->tip); // the timer is off
    host->MoveMouse({10, 10});
    root->ResetToolTipTime(0);
    pump.Advance(1);
    EXPECT_TRUE(host->tip);
}

// --- Closing and diagnostics ------------------------------------------------------------------

TEST_F(FlatUIRootTest, AClosedRootPaintsTicksAndAnswersNothing) {
    auto root = MakeRoot();
    auto child = RecordingFlatObject::AddTo(root->FlatUI(), "child", {0, 0, 10, 10}, log);
    child->takeMouseDown = true;
    child->takeKeys = true;
    root->Event_Close();
    EXPECT_TRUE(child->Closed());
    EXPECT_EQ(root->FlatUI(), nullptr);
    log->clear();
    EXPECT_EQ(PaintRoot(*root), nullptr);
    pump.Advance(50);
    EXPECT_FALSE(root->Event_MouseDown({5, 5}, false));
    EXPECT_FALSE(root->Event_KeyDown({"a", {}}));
    EXPECT_FALSE(root->Event_MouseWheel({5, 5}, {0, 1, 0, 3}));
    root->Event_MouseExit();
    root->Event_Close();
    EXPECT_TRUE(log->empty());
}

namespace {
// An OK button in miniature: its release closes the window it sits in.
class ClosingButton : public FlatUIObject {
public:
    std::function<void()> onRelease;

protected:
    bool Event_MouseDown(const MouseEvent&) override { return true; }
    void Event_MouseUp(const MouseEvent&) override { onRelease(); }
};
} // namespace

TEST_F(FlatUIRootTest, AReleaseThatClosesTheRootLeavesTheTopObjectAliveUntilTheEventEnds) {
    auto root = MakeRoot();
    auto button = std::make_shared<ClosingButton>();
    button->SetLeft(10);
    button->SetTop(10);
    button->SetWidth(40);
    button->SetHeight(20);
    root->FlatUI()->AddChild(button);
    std::weak_ptr<FlatUIObject> top = root->FlatUI();
    bool aliveInsideTheEvent = false;
    button->onRelease = [&] {
        root->Event_Close();
        aliveInsideTheEvent = !top.expired();
    };
    ASSERT_TRUE(root->Event_MouseDown({20, 20}, false));
    root->Event_MouseUp({20, 20});
    EXPECT_TRUE(aliveInsideTheEvent);
    EXPECT_TRUE(top.expired()); // and let go once the event is over
}

TEST_F(FlatUIRootTest, TheDiagnosticOverlayChartsPaintTimesAndMemory) {
    auto root = MakeRoot();
    root->SetDrawTimes({5'000, 250'000});
    root->SetMemoryStack({31'457'280});
    testsupport::RecordingGraphicsContext g;
    root->AddDebugDrawInfo(g);
    const auto fills = g.CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 5u);
    EXPECT_EQ(fills[0].args, (std::vector<int>{0, 0, 122, 130}));
    EXPECT_EQ(fills[1].args, (std::vector<int>{0, 95, 2, 5}));
    EXPECT_EQ(fills[2].args, (std::vector<int>{2, 0, 2, 100})); // capped at 100
    EXPECT_EQ(fills[1].colour, 0x00FF00u);                      // short bars are green
    EXPECT_EQ(fills[4].args, (std::vector<int>{130, 98, 2, 2}));
    const auto labels = g.CallsNamed("DrawString");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "250ms Software");
    EXPECT_EQ(labels[1].text, "30 MiB");
}

} // namespace
