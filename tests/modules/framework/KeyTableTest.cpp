// The design views' key table: a keystroke read the same way in every view, and the first row
// that names the key answering for the whole table.
#include "modules/framework/KeyTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Modifier = GlobalDefs::EnumKeyboardModifier;

struct Seen : KeyStroke {};

TEST(KeyTable, AKeystrokeIsReadTheSameWayInEveryView) {
    struct Case {
        const char* name;
        KeyEvent event;
        bool read, command, shift, alt, option, controlKey;
    };
    const std::vector<Case> cases{
        {"empty", {"", {}}, false, false, false, false, false, false},
        {"letter", {"s", {}}, true, false, false, false, false, false},
        {"Ctrl", {"1", {Modifier::Control}}, true, true, false, false, false, false},
        {"Meta", {"1", {Modifier::Command}}, true, true, false, false, false, false},
        {"Alt is option too", {"1", {Modifier::Alt}}, true, false, false, true, true, false},
        {"Option alone", {"1", {Modifier::Option}}, true, false, false, false, true, false},
        {"Shift-arrow", {"\x1c", {Modifier::Shift}}, true, false, true, false, false, true},
        {"Delete", {"\x7f", {}}, true, false, false, false, false, true},
        {"Backspace", {"\x08", {}}, true, false, false, false, false, true},
        {"a control character among others",
         {"\x1c"
          "a",
          {}},
         true,
         false,
         false,
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        Seen stroke;
        EXPECT_EQ(stroke.Read(c.event), c.read) << c.name;
        if (!c.read)
            continue;
        EXPECT_EQ(stroke.command, c.command) << c.name;
        EXPECT_EQ(stroke.shift, c.shift) << c.name;
        EXPECT_EQ(stroke.alt, c.alt) << c.name;
        EXPECT_EQ(stroke.option, c.option) << c.name;
        EXPECT_EQ(stroke.controlKey, c.controlKey) << c.name;
    }
}

TEST(KeyTable, TheFirstRowNamingTheKeyAnswersForTheTable) {
    std::vector<std::string> ran;
    KeyTable<Seen> table;
    table
        .On({"s", "S"},
            [&](const Seen&) {
                ran.push_back("shuffle");
                return false; // declined: nothing in this state to shuffle
            })
        .On({"s", "f"},
            [&](const Seen&) {
                ran.push_back("later s");
                return true;
            })
        .OnDigit([&](const Seen&, std::size_t digit) {
            ran.push_back("digit " + std::to_string(digit));
            return true;
        })
        .OnControl({FrameKeyCommands::kLeft},
                   [&](const Seen&) {
                       ran.push_back("left");
                       return true;
                   })
        .On(
            {","},
            [&](const Seen& c) {
                ran.push_back(c.command ? "tilt" : "align");
                return true;
            },
            RowChords::Command);
    const auto run = [&](const KeyEvent& e) {
        Seen stroke;
        stroke.Read(e);
        return table.Run(stroke);
    };

    EXPECT_EQ(run({"s", {}}), std::optional<bool>(false)) << "a declining row declines for the table";
    EXPECT_EQ(run({"f", {}}), std::optional<bool>(true));
    EXPECT_EQ(run({"\u00A3", {Modifier::Alt}}), std::optional<bool>(true)) << "the option character of 3";
    EXPECT_EQ(run({"0", {}}), std::optional<bool>(true));
    EXPECT_EQ(run({"\x1c", {}}), std::optional<bool>(true));
    EXPECT_EQ(run({"\x1c"
                   "a",
                   {}}),
              std::nullopt)
        << "a control code is a key only alone";
    EXPECT_EQ(run({"q", {}}), std::nullopt);
    EXPECT_EQ(run({"f", {Modifier::Command}}), std::nullopt) << "Ctrl+F is no typed f";
    EXPECT_EQ(run({"s", {Modifier::Control}}), std::nullopt) << "Meta+S is no typed s";
    EXPECT_EQ(run({"1", {Modifier::Command}}), std::optional<bool>(true)) << "a digit row reads the chord";
    EXPECT_EQ(run({"\x1c", {Modifier::Option}}), std::optional<bool>(true)) << "a control key row too";
    EXPECT_EQ(run({",", {}}), std::optional<bool>(true));
    EXPECT_EQ(run({",", {Modifier::Command}}), std::optional<bool>(true)) << "a row that takes the chord";
    EXPECT_EQ(run({",", {Modifier::Alt}}), std::nullopt) << "with Command only";
    EXPECT_EQ(ran, (std::vector<std::string>{"shuffle", "later s", "digit 2", "digit 9", "left", "digit 0",
                                             "left", "align", "tilt"}));
}

} // namespace
