#pragma once
// The design views' single-key commands as a table. A keystroke is read once, the same way in
// every view: the key as the flat interface delivers it (one character, control keys as their
// control code), its first character's code, whether it is a control key (a control code or
// Delete), and the modifiers held (ModifierKeys: Ctrl or Meta is "command", Alt "option").
// Each row names the keys it answers and the command that answers whether it took the key. The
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
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct KeyStroke : ModifierKeys {
    std::string key;
    unsigned char code = 0;
    bool controlKey = false;

    // Reads the event into the stroke; false for an empty key, which no command answers.
    bool Read(const KeyEvent& e) {
        key = e.Key;
        if (key.empty())
            return false;
        static_cast<ModifierKeys&>(*this) = e.Held();
        code = static_cast<unsigned char>(key[0]);
        controlKey = key.size() == 1 && (code < 32 || code == FrameKeyCommands::kDelete);
        return true;
    }
};

template <class Context> class KeyTable {
public:
    using Command = std::function<bool(const Context&)>;
    using DigitCommand = std::function<bool(const Context&, std::size_t)>;

    // A row for these keys, exactly as delivered (list both letter cases).
    KeyTable& On(std::initializer_list<const char*> keys, Command command) {
        Row row;
        row.keys.assign(keys.begin(), keys.end());
        row.command = [command = std::move(command)](const Context& c, std::size_t) { return command(c); };
        mRows.push_back(std::move(row));
        return *this;
    }

    // A row for control keys of these codes (the arrows, Backspace, Delete, Control-Y).
    KeyTable& OnControl(std::initializer_list<unsigned char> codes, Command command) {
        Row row;
        row.codes.assign(codes.begin(), codes.end());
        row.command = [command = std::move(command)](const Context& c, std::size_t) { return command(c); };
        mRows.push_back(std::move(row));
        return *this;
    }

    // A row for the digit keys, each with its option character (FrameKeyCommands::kDigits); the
    // command is handed the digit's index there.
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
            const bool named =
                std::find(row.keys.begin(), row.keys.end(), c.key) != row.keys.end() ||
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
        bool digits = false;
        DigitCommand command;
    };

    std::vector<Row> mRows;
};
