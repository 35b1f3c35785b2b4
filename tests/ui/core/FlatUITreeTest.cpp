// The flat interface's tree: geometry and what its setters repaint and raise, anchors, the order
// of opening and closing, visibility, enabling and the links to parent and root.
#include "support/FlatUIFixture.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"

#include <gtest/gtest.h>

using platform::Rect;
using testsupport::RecordingFlatObject;

namespace {

class FlatUITree : public FlatUIFixture {};

TEST_F(FlatUITree, SettersRaiseAndRepaintOnlyForAChange) {
    struct Case {
        const char* name;
        std::function<void(FlatUIObject&)> change;
        std::vector<std::string> events;
        std::vector<Rect> invalidated; // in the root, the object at (10, 20) of a parent at (0, 0)
    };
    const std::vector<Case> cases = {
        {"same left", [](FlatUIObject& o) { o.SetLeft(10); }, {}, {}},
        {"same width", [](FlatUIObject& o) { o.SetWidth(100); }, {}, {}},
        {"same visible", [](FlatUIObject& o) { o.SetVisible(true); }, {}, {}},
        {"left", [](FlatUIObject& o) { o.SetLeft(15); }, {"Moved"}, {{10, 20, 100, 50}, {15, 20, 100, 50}}},
        {"top", [](FlatUIObject& o) { o.SetTop(0); }, {"Moved"}, {{10, 20, 100, 50}, {10, 0, 100, 50}}},
        {"narrower", [](FlatUIObject& o) { o.SetWidth(60); }, {"Resized"}, {{10, 20, 100, 50}}},
        {"wider", [](FlatUIObject& o) { o.SetWidth(140); }, {"Resized"}, {{10, 20, 140, 50}}},
        {"lower", [](FlatUIObject& o) { o.SetHeight(70); }, {"Resized"}, {{10, 20, 100, 70}}},
        {"hidden", [](FlatUIObject& o) { o.SetVisible(false); }, {"Hidden"}, {{10, 20, 100, 50}}},
        {"reposition keeps size",
         [](FlatUIObject& o) {
             o.Reposition({10, 30, 0, -5});
         },
         {"Moved"},
         {{10, 20, 100, 50}, {10, 30, 100, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = MakeRoot();
        auto object = RecordingFlatObject::AddTo(root->FlatUI(), "o", {10, 20, 100, 50}, log);
        log->clear();
        host->invalidated.clear();
        c.change(*object);
        EXPECT_EQ(object->Events(), c.events);
        EXPECT_EQ(host->invalidated, c.invalidated);
    }
}

TEST_F(FlatUITree, AResizeTellsEveryChildOfTheChange) {
    auto parent = std::make_shared<FlatUIObject>();
    parent->Reposition({0, 0, 100, 100});
    std::vector<std::pair<int, int>> seen;
    struct Child : FlatUIObject {
        std::vector<std::pair<int, int>>* seen;
        void ParentResized(int dx, int dy) override { seen->emplace_back(dx, dy); }
    };
    for (int i = 0; i < 2; ++i) {
        auto child = std::make_shared<Child>();
        child->seen = &seen;
        parent->AddChild(child);
    }
    parent->SetWidth(60);
    parent->SetHeight(130);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{-40, 0}, {-40, 0}, {0, 30}, {0, 30}}));
}

TEST_F(FlatUITree, ChildrenFollowTheirParentByTheirLocks) {
    struct Case {
        const char* name;
        Anchors locks;
        Rect before;
        Rect after; // the parent grows from 200 x 100 to 203 x 110
    };
    const std::vector<Case> cases = {
        {"left and top (default)", Anchors::Left | Anchors::Top, {10, 10, 50, 20}, {10, 10, 50, 20}},
        {"left and right stretch",
         Anchors::Left | Anchors::Right | Anchors::Top,
         {10, 10, 50, 20},
         {10, 10, 53, 20}},
        {"right follows", Anchors::Right | Anchors::Top, {10, 10, 50, 20}, {13, 10, 50, 20}},
        {"no horizontal lock centres", Anchors::Top, {10, 10, 50, 20}, {11, 10, 50, 20}},
        {"top and bottom stretch",
         Anchors::Left | Anchors::Top | Anchors::Bottom,
         {10, 10, 50, 20},
         {10, 10, 50, 30}},
        {"bottom follows", Anchors::Left | Anchors::Bottom, {10, 10, 50, 20}, {10, 20, 50, 20}},
        {"no vertical lock centres", Anchors::Left, {10, 10, 50, 20}, {10, 15, 50, 20}},
        {"all four", Anchors::All, {10, 10, 50, 20}, {10, 10, 53, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = std::make_shared<FlatUIObject>();
        parent->Reposition({0, 0, 200, 100});
        auto child = std::make_shared<FlatUIObject>();
        child->Reposition(c.before);
        child->SetLocks(c.locks);
        parent->AddChild(child);
        parent->SetWidth(203);
        parent->SetHeight(110);
        EXPECT_EQ(child->Bounds(), c.after);
    }
}

TEST_F(FlatUITree, ACentredChildDropsTheHalfPixelEachWay) {
    auto parent = std::make_shared<FlatUIObject>();
    parent->Reposition({0, 0, 200, 100});
    auto child = std::make_shared<FlatUIObject>();
    child->Reposition({10, 0, 20, 20});
    child->SetLocks(Anchors::Top);
    parent->AddChild(child);
    parent->SetWidth(203);
    EXPECT_EQ(child->Left(), 11); // 10 + 1.5
    parent->SetWidth(200);
    EXPECT_EQ(child->Left(), 9); // 11 - 1.5
}

TEST_F(FlatUITree, ClosingRaisesCloseParentFirstAndClosedChildrenFirst) {
    auto a = std::make_shared<RecordingFlatObject>("A", log);
    auto b = std::make_shared<RecordingFlatObject>("B", log);
    auto c = std::make_shared<RecordingFlatObject>("C", log);
    auto top = std::make_shared<FlatUIObject>();
    top->AddChild(a);
    a->AddChild(b);
    b->AddChild(c);
    log->clear();
    top->RemoveChild(a);
    EXPECT_EQ(*log,
              (testsupport::EventLog{"A Close", "B Close", "C Close", "C Closed", "B Closed", "A Closed"}));
    EXPECT_TRUE(top->Children().empty());
    EXPECT_TRUE(a->Children().empty());
    EXPECT_TRUE(a->Closed());
    EXPECT_TRUE(c->Closed());
}

TEST_F(FlatUITree, AddingAChildAgainClosesItFirstAndPutsItInFront) {
    auto parent = std::make_shared<FlatUIObject>();
    auto x = std::make_shared<RecordingFlatObject>("x", log);
    auto y = std::make_shared<RecordingFlatObject>("y", log);
    parent->AddChild(x);
    parent->AddChild(y);
    x->AddChild(std::make_shared<FlatUIObject>());
    log->clear();
    parent->AddChild(x);
    EXPECT_EQ(x->Events(), (std::vector<std::string>{"Close", "Closed", "Open"}));
    EXPECT_EQ(parent->Children(), (FlatUIObject::ObjectList{y, x}));
    EXPECT_TRUE(x->Children().empty());
}

TEST_F(FlatUITree, AChildAddedElsewhereLeavesItsFormerParentWithItsOwnChildren) {
    auto first = std::make_shared<FlatUIObject>();
    first->Reposition({0, 0, 100, 100});
    auto second = std::make_shared<FlatUIObject>();
    auto moved = std::make_shared<RecordingFlatObject>("moved", log);
    moved->Reposition({0, 0, 50, 50});
    moved->takeMouseDown = true;
    first->AddChild(moved);
    auto grandchild = std::make_shared<FlatUIObject>();
    moved->AddChild(grandchild);
    ASSERT_TRUE(first->MouseDown({{5, 5}})); // first routes the gesture to moved
    log->clear();

    second->AddChild(moved);
    EXPECT_TRUE(first->Children().empty());
    EXPECT_EQ(moved->Parent(), second);
    EXPECT_EQ(moved->Children(), FlatUIObject::ObjectList{grandchild});
    EXPECT_EQ(moved->Events(), std::vector<std::string>{"Open"});
    first->MouseUp({{5, 5}});
    EXPECT_EQ(moved->Count("MouseUp"), 0);
}

TEST_F(FlatUITree, RemovingAChildOfAnotherParentStillClosesIt) {
    auto parent = std::make_shared<FlatUIObject>();
    auto stranger = std::make_shared<FlatUIObject>();
    auto child = std::make_shared<FlatUIObject>();
    parent->AddChild(child);
    stranger->RemoveChild(child);
    EXPECT_TRUE(parent->Children().empty());
    EXPECT_TRUE(child->Closed());
}

TEST_F(FlatUITree, MissingObjectsAreRefused) {
    auto parent = std::make_shared<FlatUIObject>();
    EXPECT_THROW(parent->AddChild(nullptr), FException);
    EXPECT_THROW(parent->RemoveChild(nullptr), FException);
    EXPECT_TRUE(parent->Children().empty());
}

TEST_F(FlatUITree, ClearedChildrenKeepTheirParentButGetNoFurtherGesture) {
    auto parent = std::make_shared<RecordingFlatObject>("parent", log);
    parent->Reposition({0, 0, 100, 100});
    auto child = RecordingFlatObject::AddTo(parent, "child", {0, 0, 50, 50}, log);
    child->takeMouseDown = true;
    child->menuItem = "Item";
    child->takeMenuAction = true;
    ASSERT_TRUE(parent->MouseDown({{5, 5}}));
    platform::MenuItem menu;
    ASSERT_TRUE(parent->ConstructContextualMenu(menu, {5, 5}));

    parent->ClearChildren();
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_FALSE(child->Closed());
    parent->MouseUp({{5, 5}});
    parent->DoubleClick({{5, 5}});
    EXPECT_FALSE(parent->ContextualMenuAction(menu.Children().front()));
    EXPECT_EQ(child->Count("MouseUp"), 0);
    EXPECT_EQ(child->Count("DoubleClick"), 0);
    EXPECT_EQ(child->Count("ContextualMenuAction"), 0);
    EXPECT_EQ(parent->Count("MouseUp"), 1);
}

TEST_F(FlatUITree, AChildTakenOutKeepsItsChildrenAndOpensAgainWhenAdded) {
    auto parent = std::make_shared<FlatUIObject>();
    parent->Reposition({0, 0, 100, 100});
    auto other = std::make_shared<FlatUIObject>();
    parent->AddChild(other);
    auto child = RecordingFlatObject::AddTo(parent, "child", {0, 0, 50, 50}, log);
    child->takeMouseDown = true;
    auto grandchild = std::make_shared<FlatUIObject>();
    child->AddChild(grandchild);
    ASSERT_TRUE(parent->MouseDown({{5, 5}}));
    log->clear();

    parent->TakeOutChild(child);
    EXPECT_EQ(parent->Children(), FlatUIObject::ObjectList{other});
    EXPECT_EQ(child->Parent(), parent);
    parent->MouseUp({{5, 5}});
    EXPECT_EQ(child->Count("MouseUp"), 0);
    parent->TakeOutChild(child); // no longer a child: nothing
    EXPECT_TRUE(child->Events().empty());

    parent->AddChild(child);
    EXPECT_EQ(child->Events(), std::vector<std::string>{"Open"});
    EXPECT_EQ(child->Children(), FlatUIObject::ObjectList{grandchild});
    EXPECT_EQ(parent->Children(), (FlatUIObject::ObjectList{other, child}));
}

TEST_F(FlatUITree, AddingDuringPaintWarnsAndAdds) {
    AppLog::ResetForTesting();
    auto root = MakeRoot();
    auto painter = RecordingFlatObject::AddTo(root->FlatUI(), "painter", {0, 0, 10, 10}, log);
    auto added = std::make_shared<FlatUIObject>();
    painter->onPaint = [&](IGraphicsContext&) { painter->AddChild(added); };
    PaintRoot(*root);
    EXPECT_EQ(added->Parent(), painter);
    const auto lines = AppLog::Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Warning: AddChild called during Paint event"), std::string::npos);
    AppLog::ResetForTesting();
}

TEST_F(FlatUITree, HidingTellsVisibleDescendantsFirstAndSkipsHiddenSubtrees) {
    auto top = std::make_shared<RecordingFlatObject>("top", log);
    auto shown = RecordingFlatObject::AddTo(top, "shown", {}, log);
    auto deep = RecordingFlatObject::AddTo(shown, "deep", {}, log);
    auto hidden = RecordingFlatObject::AddTo(top, "hidden", {}, log);
    auto underHidden = RecordingFlatObject::AddTo(hidden, "underHidden", {}, log);
    hidden->SetVisible(false);
    log->clear();
    top->SetVisible(false);
    EXPECT_EQ(*log, (testsupport::EventLog{"deep Hidden", "shown Hidden", "top Hidden"}));
    log->clear();
    top->SetVisible(true);
    EXPECT_EQ(*log, (testsupport::EventLog{"deep Revealed", "shown Revealed", "top Revealed"}));
}

TEST_F(FlatUITree, EnabledNeedsEveryAncestor) {
    auto grandparent = std::make_shared<FlatUIObject>();
    auto parent = std::make_shared<FlatUIObject>();
    auto child = std::make_shared<FlatUIObject>();
    grandparent->AddChild(parent);
    parent->AddChild(child);
    grandparent->SetEnabled(false);
    EXPECT_FALSE(child->Enabled());
    grandparent->SetEnabled(true);
    EXPECT_TRUE(child->Enabled());
}

TEST_F(FlatUITree, ContainsExcludesTheFarEdgesAndHiddenObjects) {
    auto object = std::make_shared<FlatUIObject>();
    object->Reposition({10, 20, 30, 40});
    EXPECT_TRUE(object->Contains({10, 20}));
    EXPECT_TRUE(object->Contains({39, 59}));
    EXPECT_FALSE(object->Contains({40, 30}));
    EXPECT_FALSE(object->Contains({20, 60}));
    object->SetVisible(false);
    EXPECT_FALSE(object->Contains({15, 25}));
}

TEST_F(FlatUITree, HostedObjectsReachTheirRootThroughTheTopObject) {
    auto root = MakeRoot();
    auto panel = RecordingFlatObject::AddTo(root->FlatUI(), "panel", {10, 10, 50, 50}, log);
    auto button = RecordingFlatObject::AddTo(panel, "button", {5, 5, 10, 10}, log);
    EXPECT_EQ(button->ParentHostCanvas(), root);
    EXPECT_EQ(button->RecursiveParent(), root->FlatUI());
    EXPECT_EQ(button->Depth(), 1);
    EXPECT_TRUE(root->FlatUI()->Closed());
    EXPECT_EQ(button->AbsoluteLeft(), 15);
    button->SetAbsoluteTop(40);
    EXPECT_EQ(button->Top(), 30);
    host->mouse = {22, 51};
    EXPECT_EQ(button->RelativeMouseX(), 7);
    EXPECT_EQ(button->RelativeMouseY(), 11);
    EXPECT_TRUE(button->VisibleInTree());
    host->visible = false;
    EXPECT_FALSE(button->VisibleInTree());

    panel->Close();
    EXPECT_EQ(button->ParentHostCanvas(), nullptr);
    EXPECT_FALSE(panel->VisibleInTree());
}

TEST_F(FlatUITree, ATreeKeepsNothingAliveThroughItsBackLinks) {
    auto root = MakeRoot();
    std::weak_ptr<FlatUIObject> child =
        RecordingFlatObject::AddTo(root->FlatUI(), "child", {0, 0, 5, 5}, log);
    std::weak_ptr<FlatUIRoot::FlatUIRoot> weakRoot = root;
    root.reset();
    EXPECT_TRUE(weakRoot.expired());
    EXPECT_TRUE(child.expired());
}

} // namespace
