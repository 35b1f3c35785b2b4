#include "ui/core/FlatUITextInputObject.h"

#include "core/log/AppLog.h"
#include "support/FakeClock.h"
#include "support/FlatUIFixture.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

using testsupport::RecordingFlatObject;
using M = GlobalDefs::EnumKeyboardModifier;
constexpr platform::ModifierKeys kControl{.Control = true};
constexpr platform::ModifierKeys kOption{.Option = true};

// A text-input object that answers the root's questions so that forwarding shows.
class EchoInput : public FlatUITextInputObject {
public:
    int GetTextLength() override { return 42; }
    bool IsEditable() override { return true; }
    std::string GetTextForRange(const platform::TextRange& range) override {
        return "text@" + std::to_string(range.Location);
    }
    void InsertText(const std::string& text, const platform::TextRange&) override { inserted += text; }
    std::string inserted;
};

class FlatUITextInputTest : public FlatUIFixture {};

TEST_F(FlatUITextInputTest, TheAreaLiesOverTheObjectAsItWasWhenSet) {
    auto root = MakeRoot(800, 600);
    auto panel = RecordingFlatObject::AddTo(root->FlatUI(), "panel", {100, 280, 400, 100}, log);
    auto input = std::make_shared<EchoInput>();
    input->Reposition({20, 20, 200, 22});
    panel->AddChild(input);

    root->SetTextInputObject(input);
    EXPECT_EQ(host->textInput, (platform::Rect{120, 300, 200, 22}));
    EXPECT_EQ(host->textInputFocus, 1);

    input->SetLeft(50); // the area does not follow until the host is resized
    EXPECT_EQ(host->textInput, (platform::Rect{120, 300, 200, 22}));
    host->Resize(900, 600);
    EXPECT_EQ(host->textInput, (platform::Rect{150, 300, 200, 22}));
}

TEST_F(FlatUITextInputTest, SettingNothingHidesTheAreaAndGivesTheFocusBack) {
    auto root = MakeRoot();
    const int focus = host->focusTaken;
    root->SetTextInputObject(nullptr);
    EXPECT_FALSE(host->textInput.has_value());
    EXPECT_EQ(host->focusTaken, focus + 1);
    host->Resize(400, 400);
    EXPECT_EQ(host->focusTaken, focus + 2);
}

TEST_F(FlatUITextInputTest, FocusMakesTheObjectTheRootsTextInputObject) {
    auto root = MakeRoot();
    auto input = std::make_shared<EchoInput>();
    input->Reposition({10, 10, 100, 20});
    root->AddChild(input);
    auto other = RecordingFlatObject::AddTo(root->FlatUI(), "other", {0, 100, 50, 50}, log);

    input->SetHasFocus(true);
    EXPECT_EQ(root->TextInputObject(), input);
    EXPECT_TRUE(host->textInput.has_value());
    other->SetHasFocus(true);
    EXPECT_EQ(root->TextInputObject(), nullptr);
    EXPECT_FALSE(host->textInput.has_value());
}

TEST_F(FlatUITextInputTest, TheRouteFollowsTheFocusWhicheverOrderTheObjectsSwapIt) {
    auto root = MakeRoot();
    auto a = std::make_shared<EchoInput>();
    auto b = std::make_shared<EchoInput>();
    std::vector<std::string> events;
    for (const auto& [name, object] : {std::pair{"A", a}, std::pair{"B", b}}) {
        root->AddChild(object);
        object->FocusGainedHandlers().Add([&events, n = std::string(name), &root](FlatUITextInputObject& o) {
            events.push_back(n + " gained, route " +
                             (root->TextInputObject().get() == &o ? "here" : "elsewhere"));
        });
        object->FocusLostHandlers().Add(
            [&events, n = std::string(name)](FlatUITextInputObject&) { events.push_back(n + " lost"); });
    }

    a->SetHasFocus(true);
    b->SetHasFocus(true); // A loses the focus first, then B gains it
    EXPECT_EQ(root->TextInputObject(), b);
    EXPECT_EQ(events, (std::vector<std::string>{"A gained, route here", "A lost", "B gained, route here"}));

    // Should a gain come before the other's loss, the later loss leaves the new route alone.
    root->SetTextInputObject(a);
    b->SetHasFocus(false);
    EXPECT_EQ(root->TextInputObject(), a);

    // A loss of an object that never had the route changes nothing.
    root->SetTextInputObject(nullptr);
    a->SetHasFocus(true);
    root->SetTextInputObject(nullptr);
    a->SetHasFocus(false);
    EXPECT_EQ(root->TextInputObject(), nullptr);
}

TEST_F(FlatUITextInputTest, OutsideARootTheFocusOnlyRaisesTheObjectsOwnEvents) {
    auto input = std::make_shared<EchoInput>();
    int gained = 0;
    int lost = 0;
    input->FocusGainedHandlers().Add([&](FlatUITextInputObject&) { ++gained; });
    input->FocusLostHandlers().Add([&](FlatUITextInputObject&) { ++lost; });
    input->SetHasFocus(true);
    input->SetHasFocus(false);
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(lost, 1);
}

TEST_F(FlatUITextInputTest, TheBaseAnswersEveryRequestNeutrally) {
    FlatUITextInputObject base;
    for (const char* command : {platform::TextInputCommands::kDeleteBackward,
                                platform::TextInputCommands::kInsertTab, "", "noSuchCommand:"})
        EXPECT_FALSE(base.DoCommand(command)) << command;
    platform::TextRange range{3, 4};
    EXPECT_EQ(base.GetRectForRange(range), platform::Rect{});
    EXPECT_EQ(range, (platform::TextRange{3, 4}));
    EXPECT_EQ(base.GetSelectedRange(), platform::TextRange{});
    EXPECT_EQ(base.GetIncompleteTextRange(), platform::TextRange{});
    EXPECT_EQ(base.GetTextForRange(range), "");
    EXPECT_FALSE(base.IsEditable());
}

TEST_F(FlatUITextInputTest, TextEventsReachTheObjectOrAnswerNeutrally) {
    auto root = MakeRoot();
    EXPECT_EQ(root->TextCanvas_TextLength(), 0);
    EXPECT_FALSE(root->TextCanvas_IsEditable());
    EXPECT_EQ(root->TextCanvas_TextForRange({3, 2}), "");
    EXPECT_FALSE(root->TextCanvas_SelectedRange().has_value());
    EXPECT_FALSE(root->TextCanvas_RectForRange({}).has_value());
    EXPECT_FALSE(root->TextCanvas_DoCommand("deleteBackward:"));
    root->TextCanvas_InsertText("x", {});

    auto input = std::make_shared<EchoInput>();
    root->AddChild(input);
    root->SetTextInputObject(input);
    EXPECT_EQ(root->TextCanvas_TextLength(), 42);
    EXPECT_TRUE(root->TextCanvas_IsEditable());
    EXPECT_EQ(root->TextCanvas_TextForRange({3, 2}), "text@3");
    EXPECT_EQ(root->TextCanvas_SelectedRange(), platform::TextRange{});
    EXPECT_FALSE(root->TextCanvas_DoCommand("deleteBackward:")); // the base edits nothing
    root->TextCanvas_InsertText("hé", {0, 0});
    EXPECT_EQ(input->inserted, "hé");
}

TEST_F(FlatUITextInputTest, PointerEventsOfTheAreaReachTheTreeInHostCoordinates) {
    auto root = MakeRoot(800, 600);
    auto target = RecordingFlatObject::AddTo(root->FlatUI(), "target", {0, 0, 800, 600}, log);
    target->takeMouseDown = true;
    auto input = std::make_shared<EchoInput>();
    input->Reposition({100, 40, 200, 22});
    root->AddChild(input);
    root->SetTextInputObject(input);

    root->TextCanvas_MouseMove({5, 7});
    EXPECT_EQ(target->lastPosition, (platform::Point{105, 47}));
    // The input object lies over the target but takes no press, so the target gets it.
    EXPECT_TRUE(root->TextCanvas_MouseDown({1, 2}, false));
    EXPECT_EQ(target->lastPosition, (platform::Point{101, 42}));
    root->TextCanvas_MouseUp({3, 4});
    EXPECT_EQ(target->lastPosition, (platform::Point{103, 44}));
}

TEST_F(FlatUITextInputTest, AContextClickOnTheAreaAnswersWhetherAMenuWasShown) {
    testsupport::ScopedDialogs dialogs;
    auto root = MakeRoot();
    auto target = RecordingFlatObject::AddTo(root->FlatUI(), "target", {0, 0, 300, 300}, log);
    EXPECT_FALSE(root->TextCanvas_MouseDown({10, 10}, true)); // no menu built

    target->menuItem = "Copy";
    target->takeMenuAction = true;
    dialogs->QueueMenuChoice(std::nullopt);
    EXPECT_TRUE(root->TextCanvas_MouseDown({10, 10}, true)); // dismissed
    EXPECT_EQ(target->chosenItem, nullptr);
    dialogs->QueueMenuChoice("Copy");
    EXPECT_TRUE(root->TextCanvas_MouseDown({10, 10}, true));
    ASSERT_NE(target->chosenItem, nullptr);
}

TEST_F(FlatUITextInputTest, AKeyFallingThroughIsNeverUsedAndItsValueIsNotLogged) {
    auto root = MakeRoot();
    AppLog::SetDebugSwitch(true);
    AppLog::TakePendingDebugLines();
    EXPECT_FALSE(root->TextCanvas_KeyFallsThrough({"s3cr3t", {}}));
    const auto lines = AppLog::TakePendingDebugLines();
    AppLog::SetDebugSwitch(false);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Key Falls Through") != std::string::npos;
    }));
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("s3cr3t") != std::string::npos; }));
}

// A keyboard whose keys the test holds down and lets go.
class HeldKeys : public FlatUIRoot::CommandKeyboard {
public:
    bool ControlKeyDown() const override { return control; }
    bool OptionKeyDown() const override { return option; }
    bool ShiftKey() const override { return shift; }
    bool DigitKeyDown(int digit) const override { return digits.at(static_cast<std::size_t>(digit)); }

    bool control = false;
    bool option = false;
    bool shift = false;
    std::array<bool, 10> digits{};
};

class CommandInputTest : public FlatUIFixture {
protected:
    std::shared_ptr<FlatUIRoot::FlatUIRoot> MakeCommandRoot() {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        host = fake.get();
        auto root = FlatUIRoot::FlatUIRoot::Create(std::move(fake), keys);
        target = RecordingFlatObject::AddTo(root->FlatUI(), "target", {0, 0, 10, 10}, log);
        return root;
    }
    void Press(int digit) {
        keys->digits.at(static_cast<std::size_t>(digit)) = true;
        pump.Advance(FlatUIRoot::FlatUIRoot::kCommandInputPeriod);
    }
    void Release(int digit) {
        keys->digits.at(static_cast<std::size_t>(digit)) = false;
        pump.Advance(FlatUIRoot::FlatUIRoot::kCommandInputPeriod);
    }
    void Wait() { pump.Advance(FlatUIRoot::FlatUIRoot::kCommandInputPeriod); }

    testsupport::TimerPump pump;
    std::shared_ptr<HeldKeys> keys = std::make_shared<HeldKeys>();
    std::shared_ptr<RecordingFlatObject> target;
};

TEST_F(CommandInputTest, ARootWithoutCommandInputHasNoPolling) {
    auto root = MakeRoot();
    EXPECT_FALSE(root->CommandInputOn());
}

TEST_F(CommandInputTest, EachNewChordIsSentOnce) {
    auto root = MakeCommandRoot();
    ASSERT_TRUE(root->CommandInputOn());
    keys->control = true;
    Wait();
    Press(1);
    Release(1);
    Press(1); // the same digit again while Control stays held
    ASSERT_EQ(target->keys.size(), 1u);
    EXPECT_EQ(target->keys[0].Chord(), "1");
    EXPECT_EQ(target->keys[0].Modifiers(), kControl);

    Release(1);
    Press(2);
    ASSERT_EQ(target->keys.size(), 2u);
    EXPECT_EQ(target->keys[1].Chord(), "2");
    Release(2);

    keys->shift = true;
    Press(3);
    ASSERT_EQ(target->keys.size(), 3u);
    EXPECT_EQ(target->keys[2].Modifiers(), (platform::ModifierKeys{.Shift = true, .Control = true}));
    Release(3);
    keys->shift = false;

    keys->control = false;
    Wait();
    EXPECT_EQ(root->CommandKey(), "");
    keys->option = true;
    Wait();
    Press(4);
    ASSERT_EQ(target->keys.size(), 4u);
    EXPECT_EQ(target->keys[3].Chord(), "4");
    EXPECT_TRUE(target->keys[3].Has(M::Alt));
    EXPECT_EQ(target->keys[3].Modifiers(), kOption);
}

TEST_F(CommandInputTest, TheFirstHeldDigitCountsAndReleasingTheModifierRearmsIt) {
    auto root = MakeCommandRoot();
    keys->control = true;
    keys->digits[0] = true;
    keys->digits[5] = true;
    Wait();
    ASSERT_EQ(target->keys.size(), 1u);
    EXPECT_EQ(target->keys[0].Chord(), "0");

    keys->control = false;
    Wait();
    keys->control = true;
    Wait();
    EXPECT_EQ(target->keys.size(), 2u);
}

TEST_F(CommandInputTest, OptionKeepsTheChordWhenControlIsPressedMeanwhile) {
    auto root = MakeCommandRoot();
    keys->option = true;
    Wait();
    keys->control = true;
    Press(7);
    ASSERT_EQ(target->keys.size(), 1u);
    EXPECT_EQ(target->keys[0].Modifiers(), kOption);
}

TEST_F(CommandInputTest, AClosedRootPollsNothing) {
    auto root = MakeCommandRoot();
    root->Event_Close();
    keys->control = true;
    Press(1);
    EXPECT_TRUE(target->keys.empty());
}

} // namespace
