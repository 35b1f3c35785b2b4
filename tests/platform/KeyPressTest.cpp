// A key reads one way for every handler: a key that types no character by its code whatever is
// held, a character typed only when pressed alone or with Shift, and a chord only with Command,
// Option or Control; the one a handler does not ask for reads as nothing.
#include "platform/KeyPress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::KeyPress;
using platform::ModifierKeys;
namespace Keys = platform::KeyCodes;

TEST(KeyPress, ALetterIsTypedOrAChordNeverBoth) {
    struct Case {
        const char* name;
        KeyPress key;
        std::int32_t named;
        std::string typed;
        std::string chord;
    };
    const std::vector<Case> cases{
        {"a letter", {"m", {}}, 0, "m", ""},
        {"with Shift", {"M", {.Shift = true}}, 0, "M", ""},
        {"with Ctrl (Command)", {"m", {.Command = true}}, 0, "", "m"},
        {"with Meta (Control)", {"k", {.Control = true}}, 0, "", "k"},
        {"with Alt (Option)", {"3", {.Option = true}}, 0, "", "3"},
        {"Ctrl+Shift", {"Z", {.Command = true, .Shift = true}}, 0, "", "Z"},
        {"an accented letter", {"\u00E9", {}}, 0, "\u00E9", ""},
        {"Home", {std::string(1, Keys::kHome), {}}, Keys::kHome, "", ""},
        {"Page Up with Meta", {std::string(1, Keys::kPageUp), {.Control = true}}, Keys::kPageUp, "", ""},
        {"Shift+Tab", {std::string(1, Keys::kTab), {.Shift = true}}, Keys::kTab, "", ""},
        {"Delete", {std::string(1, Keys::kDelete), {}}, Keys::kDelete, "", ""},
        {"a control code among others",
         {"\x1c"
          "a",
          {}},
         0,
         "\x1c"
         "a",
         ""},
        {"nothing", {"", {.Command = true}}, 0, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key.Named(), c.named) << c.name;
        EXPECT_EQ(c.key.Typed(), c.typed) << c.name;
        EXPECT_EQ(c.key.Chord(), c.chord) << c.name;
    }
    EXPECT_EQ(KeyPress("\u00E9", {}).TypedCode(), 0xE9);
    EXPECT_EQ(KeyPress("m", {.Command = true}).TypedCode(), 0);
    EXPECT_TRUE(KeyPress("K", {.Shift = true, .Control = true}).IsChordOf('k'));
    EXPECT_FALSE(KeyPress("k", {}).IsChordOf('k'));
    EXPECT_EQ(KeyPress("k", {.Control = true}).Described(), "Control+k");
    EXPECT_EQ(KeyPress(std::string(1, Keys::kLeft), {.Shift = true}).Described(), "Shift+code 28");
}

} // namespace
