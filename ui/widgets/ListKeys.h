#pragma once
// The keys a drop-down list answers, the same for every drop-down of the interface: a focused,
// closed one opens on Up or Down (with Alt or without); an open one moves its highlighted row by
// Up and Down, to its ends by Home and End, and picks that row on Return, Enter or Space.
#include "platform/SurfaceHost.h"
#include "ui/core/FlatUIEvents.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

// Whether the key opens a focused drop-down that is closed.
inline bool ListKeyOpens(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const std::int32_t code = e.CharCode();
    return (code == Keys::kUp || code == Keys::kDown) &&
           (e.Plain() || e.Has(GlobalDefs::EnumKeyboardModifier::Alt));
}

// The row the key moves the highlight of an open list of `rows` rows to, from `highlighted` (-1:
// none); nothing for a key that moves none.
inline std::optional<int> ListKeyTarget(const KeyEvent& e, int highlighted, int rows) {
    namespace Keys = platform::KeyCodes;
    const int last = rows - 1;
    switch (e.CharCode()) {
    case Keys::kUp:
        return highlighted < 0 ? last : std::max(0, highlighted - 1);
    case Keys::kDown:
        return highlighted < 0 ? 0 : std::min(last, highlighted + 1);
    case Keys::kHome:
        return 0;
    case Keys::kEnd:
        return last;
    default:
        return std::nullopt;
    }
}

// Whether the key picks the highlighted row of an open list.
inline bool ListKeyPicks(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const std::int32_t code = e.CharCode();
    return code == Keys::kReturn || code == Keys::kEnter || code == ' ';
}

// A plain key pressed in an open list of `rows` rows whose highlighted row is `highlighted`: moves
// the highlight through `highlight` or picks the row through `pick`; whether the key was one of
// the list's.
inline bool ListKeyDown(const KeyEvent& e, int highlighted, int rows,
                        const std::function<void(int)>& highlight, const std::function<void()>& pick) {
    if (!e.Plain())
        return false;
    if (const auto row = ListKeyTarget(e, highlighted, rows)) {
        highlight(*row);
        return true;
    }
    if (!ListKeyPicks(e))
        return false;
    pick();
    return true;
}
