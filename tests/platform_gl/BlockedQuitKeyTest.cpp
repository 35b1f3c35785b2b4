// Ctrl+Q as the X server delivers it to a window of the program that a modal window blocks, the
// keyboard on none of the program's windows: the moment between an export's progress window
// going and the message of its end taking the keyboard, when the keys go to the window under the
// pointer. Qt drops such a key before the program sees it; the program's request to quit must be
// made all the same, and only for Ctrl+Q.
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"
#include "support/SyntheticInput.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace {

xcb_connection_t* Connection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The key that types the character in the server's layout; 0 when none does.
xcb_keycode_t KeyTyping(xcb_keysym_t symbol) {
    auto* connection = Connection();
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* reply = xcb_get_keyboard_mapping_reply(
        connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
    if (reply == nullptr)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    xcb_keycode_t found = 0;
    for (int code = 0; code < count && found == 0; ++code)
        if (symbols[code * reply->keysyms_per_keycode] == symbol)
            found = static_cast<xcb_keycode_t>(setup->min_keycode + code);
    std::free(reply);
    return found;
}

// The press of the key, with the modifiers held, sent by the server to the window.
void SendKeyPress(const QWidget& window, xcb_keycode_t code, std::uint16_t held) {
    auto* connection = Connection();
    xcb_key_press_event_t press{};
    press.response_type = XCB_KEY_PRESS;
    press.detail = code;
    press.time = XCB_CURRENT_TIME;
    press.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    press.event = static_cast<xcb_window_t>(window.winId());
    press.same_screen = 1;
    press.state = held;
    xcb_send_event(connection, 0, press.event, XCB_EVENT_MASK_KEY_PRESS,
                   reinterpret_cast<const char*>(&press));
    xcb_flush(connection);
}

TEST(BlockedQuitKey, CtrlQIntoTheWindowBehindAMessageAsksToQuitAndNoOtherKeyDoes) {
    testsupport::TestApplication application;
    ASSERT_NE(Connection(), nullptr) << "needs the X server";
    int asked = 0;
    platform::Application::SetBlockedQuitHandler([&asked] { ++asked; });
    QWidget behind;
    behind.setWindowTitle("Behind");
    behind.resize(400, 300);
    behind.show();
    testsupport::ProcessDesktopEventsUntil([&] { return behind.isVisible() && behind.windowHandle(); });
    const xcb_keycode_t q = KeyTyping(0x71);
    const xcb_keycode_t w = KeyTyping(0x77);
    ASSERT_NE(q, 0);
    ASSERT_NE(w, 0);
    struct Case {
        const char* keys;
        xcb_keycode_t code;
        std::uint16_t held;
        int asks;
    };
    const std::vector<Case> cases = {
        {"Ctrl+Q", q, XCB_MOD_MASK_CONTROL, 1},
        {"Ctrl+Q with Caps Lock on", q, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_LOCK, 1},
        {"Q", q, 0, 0},
        {"Ctrl+Shift+Q", q, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, 0},
        {"Ctrl+Alt+Q", q, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, 0},
        {"Ctrl+W", w, XCB_MOD_MASK_CONTROL, 0},
    };
    for (const auto& c : cases) {
        asked = 0;
        platform::Timer::CallLater(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            // The message has the keyboard once the desktop gives it; then the keyboard goes to
            // the window under the pointer, as in the moment before a message takes it.
            testsupport::ProcessDesktopEventsUntil(
                [&] { return QGuiApplication::focusWindow() == box->windowHandle(); });
            xcb_set_input_focus(Connection(), XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                                XCB_CURRENT_TIME);
            xcb_flush(Connection());
            testsupport::ProcessDesktopEventsUntil([] { return QGuiApplication::focusWindow() == nullptr; });
            SendKeyPress(behind, c.code, c.held);
            // The key's way through the server and back, and the request made once it is handled.
            testsupport::ProcessDesktopEventsUntil([&] { return asked > 0; },
                                                   std::chrono::seconds(c.asks > 0 ? 10 : 1));
            box->close();
        });
        platform::Dialogs().ShowMessage("Export Complete", "42 files were written in \"Branded\".");
        EXPECT_EQ(asked, c.asks) << c.keys;
    }
    platform::Application::SetBlockedQuitHandler(nullptr);
}

} // namespace
