// The host control of a self-drawn interface in a real window: the desktop's keys, pointer,
// wheel and drags as its client receives them, painting at the screen's scale, and its place in
// the window.
#include "platform/SurfaceControl.h"

#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/Window.h"
#include "support/KeyText.h"
#include "support/SyntheticInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using platform::ModifierKeys;
using platform::Point;
using platform::Rect;
using platform::KeyCodes::kTab;
using testsupport::HeldKeys;
using testsupport::SpecialKey;

namespace {

constexpr platform::Colour kRed = 0xFF0000;
constexpr platform::Colour kGreen = 0x00FF00;

// Records what the host tells it, and answers as told.
class RecordingClient : public platform::SurfaceClient {
public:
    struct Key {
        std::string key;
        ModifierKeys modifiers;
    };
    std::vector<std::string> calls;
    std::vector<Key> keysDown;
    std::vector<Point> positions;
    std::vector<std::vector<Rect>> paints;
    std::vector<double> scales;
    std::vector<int> wheel;    // notches: x, y pairs
    std::vector<double> lines; // lines: x, y pairs
    std::vector<platform::DragItem> drops;
    bool takePress = true;
    bool takeKeys = true;
    bool raiseOnMove = false;
    int openings = 0;
    int closings = 0;

    void Event_Open() override { ++openings; }
    void Event_Close() override { ++closings; }
    void Event_Resized() override { calls.push_back("Resized"); }
    std::shared_ptr<const platform::Picture> Event_Paint(const std::vector<Rect>& areas,
                                                         double scale) override {
        paints.push_back(areas);
        scales.push_back(scale);
        auto picture = platform::Picture::CreateForScreen(40, 30, scale);
        auto g = picture->Graphics();
        g->SetForeColor(kRed);
        g->FillRect(0, 0, 40, 30);
        g->SetForeColor(kGreen);
        g->FillRect(10, 10, 1, 1); // one interface pixel
        return picture;
    }
    bool Event_KeyDown(const platform::KeyPress& key) override {
        keysDown.push_back({testsupport::KeyText(key), key.Modifiers()});
        return takeKeys;
    }
    void Event_KeyUp(const platform::KeyPress& key) override {
        calls.push_back("KeyUp " + testsupport::KeyText(key));
    }
    bool Event_MouseDown(Point position, bool contextual) override {
        Record(contextual ? "ContextDown" : "MouseDown", position);
        return takePress;
    }
    void Event_MouseDrag(Point position) override { Record("MouseDrag", position); }
    void Event_MouseMove(Point position) override {
        Record("MouseMove", position);
        if (raiseOnMove)
            throw std::runtime_error("move failed");
    }
    void Event_MouseUp(Point position) override { Record("MouseUp", position); }
    void Event_MouseExit() override { calls.push_back("MouseExit"); }
    bool Event_MouseWheel(Point, const platform::WheelTurn& turn) override {
        wheel.push_back(turn.NotchesX);
        wheel.push_back(turn.NotchesY);
        lines.push_back(turn.LinesX);
        lines.push_back(turn.LinesY);
        return true;
    }
    void Event_DoubleClick(Point position) override { Record("DoubleClick", position); }
    bool AcceptsDrag(const platform::DragItem& item) override {
        return item.HasText() || !item.Files().empty();
    }
    bool Event_DragOver(Point position, const platform::DragItem&, platform::DragAction) override {
        Record("DragOver", position);
        return false;
    }
    void Event_DropObject(const platform::DragItem& item, platform::DragAction) override {
        calls.push_back("Drop");
        drops.push_back(item);
    }

private:
    void Record(const std::string& call, Point position) {
        calls.push_back(call);
        positions.push_back(position);
    }
};

class SurfaceControlTest : public testing::Test {
protected:
    void SetUp() override {
        platform::EnsureGuiApplication();
        window = std::make_unique<platform::Window>();
        control = std::make_unique<platform::SurfaceControl>();
        window->SetTitle(title);
        window->Resize(400, 300);
        control->SetClient(client);
        control->EmbedWithin(*window, {20, 10, 360, 280});
        window->Show();
        control->TakeFocus();
        input = std::make_unique<testsupport::SyntheticInput>(title);
        client->calls.clear();
    }
    // A point of the control in the window's coordinates.
    static Point InWindow(Point inControl) { return {inControl.X + 20, inControl.Y + 10}; }

    const std::string title =
        "Surface control test " + std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
    // Made once the GUI application exists.
    std::unique_ptr<platform::Window> window;
    std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>();
    std::unique_ptr<platform::SurfaceControl> control;
    std::unique_ptr<testsupport::SyntheticInput> input;
};

TEST_F(SurfaceControlTest, KeysArriveAsTheProgramsKeyStringsWithItsModifierNames) {
    struct Case {
        const char* name;
        std::function<bool(testsupport::SyntheticInput&)> press;
        std::string key;
        ModifierKeys modifiers; // Command, Shift, Option, Control
    };
    const std::vector<Case> cases = {
        {"letter", [](auto& in) { return in.Type('a'); }, "a", {}},
        {"tilde", [](auto& in) { return in.Type('~'); }, "~", {}},
        {"Ctrl is Command, with the letter",
         [](auto& in) { return in.Type('c', {.ctrl = true}); },
         "c",
         {true, false, false, false}},
        {"Ctrl+Shift",
         [](auto& in) { return in.Type('v', {.ctrl = true, .shift = true}); },
         "V",
         {true, true, false, false}},
        {"Meta is Control, with the letter",
         [](auto& in) { return in.Type('a', {.meta = true}); },
         "a",
         {false, false, false, true}},
        {"Alt is Option",
         [](auto& in) { return in.Type('x', {.alt = true}); },
         "x",
         {false, false, true, false}},
        {"Ctrl with a digit",
         [](auto& in) { return in.Type('1', {.ctrl = true}); },
         "1",
         {true, false, false, false}},
        {"tab", [](auto& in) { return in.PressKey(SpecialKey::Tab); }, std::string(1, kTab), {}},
        {"shift-tab is tab",
         [](auto& in) { return in.PressKey(SpecialKey::Backtab, {.shift = true}); },
         std::string(1, kTab),
         {false, true, false, false}},
        {"left", [](auto& in) { return in.PressKey(SpecialKey::Left); }, "\x1c", {}},
        {"right", [](auto& in) { return in.PressKey(SpecialKey::Right); }, "\x1d", {}},
        {"up", [](auto& in) { return in.PressKey(SpecialKey::Up); }, "\x1e", {}},
        {"down", [](auto& in) { return in.PressKey(SpecialKey::Down); }, "\x1f", {}},
        {"home", [](auto& in) { return in.PressKey(SpecialKey::Home); }, "\x01", {}},
        {"end", [](auto& in) { return in.PressKey(SpecialKey::End); }, "\x04", {}},
        {"page up", [](auto& in) { return in.PressKey(SpecialKey::PageUp); }, "\x0b", {}},
        {"page down", [](auto& in) { return in.PressKey(SpecialKey::PageDown); }, "\x0c", {}},
        {"backspace", [](auto& in) { return in.PressKey(SpecialKey::Backspace); }, "\x08", {}},
        {"delete", [](auto& in) { return in.PressKey(SpecialKey::Delete); }, "\x7f", {}},
        {"return", [](auto& in) { return in.PressKey(SpecialKey::Return); }, "\r", {}},
        {"enter", [](auto& in) { return in.PressKey(SpecialKey::Enter); }, "\x03", {}},
        {"escape", [](auto& in) { return in.PressKey(SpecialKey::Escape); }, "\x1b", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->keysDown.clear();
        EXPECT_TRUE(c.press(*input));
        ASSERT_EQ(client->keysDown.size(), 1u);
        EXPECT_EQ(client->keysDown[0].key, c.key);
        EXPECT_EQ(client->keysDown[0].modifiers, c.modifiers);
    }
}

// Every key the program reads, alone and in every chord, arrives as a key and modifiers of its own:
// no chord of a letter takes the code of a key that types no character (Control-A was Home's 1,
// Control-M Return's 13).
TEST_F(SurfaceControlTest, NoTwoKeysOrChordsArriveAlike) {
    const std::vector<std::pair<const char*, HeldKeys>> chords = {
        {"", {}},
        {"Ctrl+", {.ctrl = true}},
        {"Meta+", {.meta = true}},
        {"Alt+", {.alt = true}},
        {"Shift+", {.shift = true}},
        {"Ctrl+Shift+", {.ctrl = true, .shift = true}},
        {"Meta+Shift+", {.shift = true, .meta = true}},
        {"Ctrl+Meta+", {.ctrl = true, .meta = true}}};
    const std::vector<std::pair<const char*, SpecialKey>> named = {
        {"Tab", SpecialKey::Tab},           {"Left", SpecialKey::Left},
        {"Right", SpecialKey::Right},       {"Up", SpecialKey::Up},
        {"Down", SpecialKey::Down},         {"Home", SpecialKey::Home},
        {"End", SpecialKey::End},           {"PageUp", SpecialKey::PageUp},
        {"PageDown", SpecialKey::PageDown}, {"Backspace", SpecialKey::Backspace},
        {"Delete", SpecialKey::Delete},     {"Return", SpecialKey::Return},
        {"Enter", SpecialKey::Enter},       {"Escape", SpecialKey::Escape}};
    std::map<std::pair<std::string, std::tuple<bool, bool, bool, bool>>, std::string> arrived;
    const auto press = [&](const std::string& name, const std::function<bool()>& send) {
        client->keysDown.clear();
        send();
        ASSERT_EQ(client->keysDown.size(), 1u) << name;
        const auto& key = client->keysDown[0];
        const auto& m = key.modifiers;
        const auto [at, fresh] =
            arrived.emplace(std::pair{key.key, std::tuple{m.Command, m.Shift, m.Option, m.Control}}, name);
        EXPECT_TRUE(fresh) << name << " arrives as " << at->second << " does";
    };
    for (const auto& [prefix, held] : chords) {
        for (const auto& [name, key] : named)
            press(prefix + std::string(name),
                  [&, key = key, held = held] { return input->PressKey(key, held); });
        for (char letter = 'a'; letter <= 'z'; ++letter)
            press(prefix + std::string(1, letter),
                  [&, letter, held = held] { return input->Type(letter, held); });
    }
}

// A double click whose first press opened another window over the pointer (a recent project
// chosen on the dashboard): its second press lands on that window and reaches nothing there,
// nor does its release or double click. A press there later is a press, and a double click there
// a double click; presses a program made (no desktop time) are never taken for a double click.
TEST_F(SurfaceControlTest, TheSecondPressOfADoubleClickBegunInAnotherWindowReachesNothing) {
    window->Move(100, 100);
    const std::string otherTitle = title + " (opened)";
    platform::Window other;
    other.SetTitle(otherTitle);
    other.Resize(400, 300);
    other.Move(100, 100);
    const auto otherClient = std::make_shared<RecordingClient>();
    platform::SurfaceControl otherControl;
    otherControl.SetClient(otherClient);
    otherControl.EmbedWithin(other, {20, 10, 360, 280});
    other.Show();
    testsupport::SyntheticInput opened(otherTitle);
    testsupport::ProcessDesktopEvents();
    otherClient->calls.clear();
    const Point spot = InWindow({50, 50});

    input->SetTimestamp(10'000);
    input->Press(spot);
    input->Release(spot);
    opened.SetTimestamp(10'120);
    opened.DoubleClick(spot);
    EXPECT_EQ(otherClient->calls, std::vector<std::string>{}) << "the second press reached the new window";

    opened.SetTimestamp(11'200);
    otherClient->calls.clear();
    opened.Click(spot);
    EXPECT_EQ(otherClient->calls, (std::vector<std::string>{"MouseDown", "MouseUp"}));
    otherClient->calls.clear();
    opened.SetTimestamp(11'300);
    opened.DoubleClick(spot);
    EXPECT_EQ(otherClient->calls,
              (std::vector<std::string>{"MouseDown", "MouseUp", "MouseDown", "DoubleClick", "MouseUp"}))
        << "a double click within one window is one";

    input->SetTimestamp(0);
    input->Click(spot);
    opened.SetTimestamp(0);
    otherClient->calls.clear();
    opened.Click(spot);
    EXPECT_EQ(otherClient->calls, (std::vector<std::string>{"MouseDown", "MouseUp"}));
}

TEST_F(SurfaceControlTest, KeysThatTypeNothingTheProgramReadsAreNotDelivered) {
    EXPECT_FALSE(input->PressKey(SpecialKey::Shift));
    EXPECT_FALSE(input->PressKey(SpecialKey::F5));
    EXPECT_TRUE(client->keysDown.empty());
}

TEST_F(SurfaceControlTest, AnUnusedKeyGoesOnToTheWindowAndAHeldKeyReleasesOnce) {
    client->takeKeys = false;
    EXPECT_FALSE(input->Type('q'));
    client->calls.clear();
    input->ReleaseKey('q', true);
    EXPECT_TRUE(client->calls.empty());
    input->ReleaseKey('q', false);
    EXPECT_EQ(client->calls, std::vector<std::string>{"KeyUp q"});
}

TEST_F(SurfaceControlTest, APressTheClientTakesBringsItsDragsAndReleaseAndOneItRefusesDoesNot) {
    input->Press(InWindow({30, 40}));
    input->Move(InWindow({35, 45}), true);
    input->Release(InWindow({35, 45}));
    client->takePress = false;
    input->Press(InWindow({50, 50}));
    input->Move(InWindow({55, 55}), true);
    input->Release(InWindow({55, 55}));
    input->Move(InWindow({60, 60}));
    EXPECT_EQ(client->calls,
              (std::vector<std::string>{"MouseDown", "MouseDrag", "MouseUp", "MouseDown", "MouseMove"}));
    EXPECT_EQ(client->positions.front(), (Point{30, 40}));
    EXPECT_EQ(client->positions.back(), (Point{60, 60}));
    EXPECT_EQ(control->MousePosition(), (Point{60, 60}));
}

TEST_F(SurfaceControlTest, TheRightButtonAsksForAContextMenuAndADoubleClickFollowsItsPress) {
    input->RightClick(InWindow({5, 5}));
    input->DoubleClick(InWindow({7, 8}));
    EXPECT_EQ(client->calls, (std::vector<std::string>{"ContextDown", "MouseUp", "MouseDown", "MouseUp",
                                                       "MouseDown", "DoubleClick", "MouseUp"}));
    EXPECT_EQ(client->positions.back(), (Point{7, 8}));
}

TEST_F(SurfaceControlTest, TheWheelCountsWholeNotchesAndTheDesktopsLinesPositiveDownAndRight) {
    input->Wheel(InWindow({10, 10}), 0, 120);  // away from the user: up
    input->Wheel(InWindow({10, 10}), 0, -240); // toward the user: down
    input->Wheel(InWindow({10, 10}), 120, 0);  // left
    input->Wheel(InWindow({10, 10}), 0, -60);  // half a notch: no notch yet, half the lines
    input->Wheel(InWindow({10, 10}), 0, -60);
    EXPECT_EQ(client->wheel, (std::vector<int>{0, -1, 0, 2, -1, 0, 0, 0, 0, 1}));
    // The desktop's wheel setting: three lines a notch.
    EXPECT_EQ(client->lines, (std::vector<double>{0, -3, 0, 6, -3, 0, 0, 1.5, 0, 1.5}));
}

TEST_F(SurfaceControlTest, ATouchpadScrollsByItsPixelsAsFractionsOfALine) {
    // A touchpad sends its movement in pixels beside a small angle.
    input->Wheel(InWindow({10, 10}), 0, -8, {0, -5});
    input->Wheel(InWindow({10, 10}), 0, -8, {3, -7});
    EXPECT_EQ(client->wheel, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(client->lines, (std::vector<double>{0, 0.25, -0.15, 0.35}));
}

TEST_F(SurfaceControlTest, LeavingTheControlIsReported) {
    input->Leave(InWindow({10, 10}));
    EXPECT_EQ(client->calls, std::vector<std::string>{"MouseExit"});
}

TEST_F(SurfaceControlTest, TextFromOtherProgramsIsRefusedAndTheProgramsOwnDragsAndFilesAreTaken) {
    EXPECT_FALSE(input->DropText(InWindow({30, 30}), "DraggedImages", false));
    EXPECT_TRUE(client->drops.empty());
    // The private type from another program (or another copy of this one) is no marker.
    EXPECT_FALSE(input->DropText(InWindow({30, 30}), "DraggedImages", true, false));
    EXPECT_TRUE(client->drops.empty());
    EXPECT_TRUE(input->DropText(InWindow({30, 30}), "DraggedImages", true));
    ASSERT_EQ(client->drops.size(), 1u);
    EXPECT_EQ(client->drops[0].Text(), "DraggedImages");
    EXPECT_EQ(client->drops[0].DropLeft(), 30);
    EXPECT_EQ(client->drops[0].DropTop(), 30);
    EXPECT_EQ(control->MousePosition(), (Point{30, 30}));
    EXPECT_TRUE(input->DropFiles(InWindow({5, 6}), {"/photos/a.jpg", "/photos/b.jpg"}));
    ASSERT_EQ(client->drops.size(), 2u);
    EXPECT_EQ(client->drops[1].Files(), (std::vector<std::string>{"/photos/a.jpg", "/photos/b.jpg"}));
    EXPECT_FALSE(client->drops[1].HasText());
}

TEST_F(SurfaceControlTest, ItShowsWhatItsClientPaintsForTheAreasAskedFor) {
    const auto shown = control->Grab();
    ASSERT_TRUE(shown);
    const double scale = control->DevicePixelRatio();
    const int device = static_cast<int>(scale);
    EXPECT_EQ(shown->Pixel(0, 0), kRed);
    EXPECT_EQ(shown->Pixel(10 * device, 10 * device), kGreen);
    EXPECT_EQ(shown->Pixel(11 * device, 10 * device), kRed);
    EXPECT_EQ(client->scales.back(), scale);
}

// Registered a second time with the screen at scale 2 (QT_SCALE_FACTOR); skipped at scale 1.
TEST_F(SurfaceControlTest, AtScale2TheClientPaintsForTheScaleAndPositionsKeepTheirSize) {
    if (control->DevicePixelRatio() != 2)
        GTEST_SKIP() << "the screen is not at scale 2";
    const auto shown = control->Grab();
    ASSERT_TRUE(shown);
    EXPECT_EQ(client->scales.back(), 2);
    EXPECT_EQ(shown->Width(), 720);
    EXPECT_EQ(shown->Pixel(20, 20), kGreen);
    EXPECT_EQ(shown->Pixel(21, 21), kGreen);
    EXPECT_EQ(shown->Pixel(22, 20), kRed);
    EXPECT_EQ(control->Bounds(), (Rect{20, 10, 360, 280}));
    input->Press(InWindow({30, 40}));
    EXPECT_EQ(client->positions.back(), (Point{30, 40}));
}

TEST_F(SurfaceControlTest, ItKeepsItsDistanceToTheWindowsEdgesOpensOnceAndClosesWithTheWindow) {
    EXPECT_EQ(client->openings, 1);
    EXPECT_TRUE(control->IsInWindow());
    EXPECT_EQ(control->WindowTitle(), title);
    window->Resize(500, 350);
    testsupport::ProcessDesktopEvents();
    EXPECT_EQ(control->Bounds(), (Rect{20, 10, 460, 330}));
    control->EmbedWithin(*window, {20, 10, 460, 330});
    EXPECT_EQ(client->openings, 1);
    window->Close();
    window->Close();
    EXPECT_EQ(client->closings, 1);
}

TEST_F(SurfaceControlTest, AClientsExceptionIsReportedNotThrownIntoTheEventLoop) {
    std::exception_ptr reported;
    platform::SetUnhandledExceptionHandler([&](std::exception_ptr error) { reported = error; });
    client->raiseOnMove = true;
    input->Move(InWindow({10, 10}));
    platform::SetUnhandledExceptionHandler(nullptr);
    EXPECT_TRUE(reported);
}

} // namespace
