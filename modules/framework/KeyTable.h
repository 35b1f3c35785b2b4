#pragma once
// The design views' single-key commands as a table. A keystroke is read once, the same way in
// every view: the character typed or carried by a chord, or the code of a key that types none (a
// control key: the arrows, Backspace, Delete), and the modifiers held (ModifierKeys: Ctrl or Meta
// is "command", Alt "option"). Each row names the keys it answers and the command that answers
// whether it took the key. A row of characters answers them typed (alone or with Shift) and,
// only where it says so, pressed with Command: Ctrl+S is never the plain "s" of a view. The
// first row that names the key runs, and its answer is the table's: a row that declines the key
// declines it for the whole table, as a view's key that means nothing in its state is left to
// others.
//
// A view's context derives from KeyStroke and adds what its commands read (its canvas and the
// selection on it); the view fills that in after Read. Main thread only.
#include "canvas/design/FrameKeyCommands.h"
#include "ui/core/FlatUIEvents.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct KeyStroke : ModifierKeys {
    // The character typed, or the one a chord carries; empty for a control key.
    std::string key;
    // A control key's code (platform::KeyCodes); 0 for a character.
    unsigned char code = 0;
    bool controlKey = false;
    // A character pressed with Command, Control, Alt or Option.
    bool chord = false;

    // Reads the event into the stroke; false for an empty key, which no command answers.
    bool Read(const KeyEvent& e) {
        if (e.Empty())
            return false;
        static_cast<ModifierKeys&>(*this) = e.Held();
        code = static_cast<unsigned char>(e.Named());
        controlKey = code != 0;
        chord = !controlKey && e.Chorded();
        key = chord ? e.Chord() : e.Typed();
        return true;
    }
};

// The chords a row of characters answers besides the characters typed.
enum class RowChords : std::uint8_t { None, Command };

template <class Context> class KeyTable {
public:
    using Command = std::function<bool(const Context&)>;
    using DigitCommand = std::function<bool(const Context&, std::size_t)>;
    // A row for these characters, exactly as typed (list both letter cases); with
    // RowChords::Command also for them pressed with Command or Control, which the command reads.
    KeyTable& On(std::initializer_list<const char*> keys, Command command,
                 RowChords chords = RowChords::None) {
        Row row;
        row.keys.assign(keys.begin(), keys.end());
        row.chords = chords;
        row.command = [command = std::move(command)](const Context& c, std::size_t) { return command(c); };
        mRows.push_back(std::move(row));
        return *this;
    }

    // A row for control keys of these codes (the arrows, Backspace, Delete), whatever is held.
    KeyTable& OnControl(std::initializer_list<unsigned char> codes, Command command) {
        Row row;
        row.codes.assign(codes.begin(), codes.end());
        row.command = [command = std::move(command)](const Context& c, std::size_t) { return command(c); };
        mRows.push_back(std::move(row));
        return *this;
    }

    // A row for the digit keys, each with its option character (FrameKeyCommands::kDigits),
    // typed or pressed with any modifier, which the command reads; it is handed the digit's
    // index there.
    KeyTable& OnDigit(DigitCommand command) {
        Row row;
        row.digits = true;
        row.command = std::move(command);
        mRows.push_back(std::move(row));
        return *this;
    }

    // The answer of the first row that names the key; nothing when no row does.
    std::optional<bool> Run(const Context& c) const {
        const auto digit = FrameKeyCommands::DigitIndex(c.key);
        for (const auto& row : mRows) {
            if (row.digits) {
                if (digit)
                    return row.command(c, *digit);
                continue;
            }
            const bool answersChord = !c.chord || (row.chords == RowChords::Command && c.command);
            const bool named =
                (answersChord && !c.controlKey &&
                 std::find(row.keys.begin(), row.keys.end(), c.key) != row.keys.end()) ||
                (c.controlKey && std::find(row.codes.begin(), row.codes.end(), c.code) != row.codes.end());
            if (named)
                return row.command(c, 0);
        }
        return std::nullopt;
    }

private:
    struct Row {
        std::vector<std::string> keys;
        std::vector<unsigned char> codes;
        RowChords chords = RowChords::None;
        bool digits = false;
        DigitCommand command;
    };

    std::vector<Row> mRows;
};
