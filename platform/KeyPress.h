#pragma once
// A key as the program reads it: the modifier keys held and the key's text, read one way by every
// handler. A key that types no character (Return, Escape, the arrows: KeyCodes) is told by its
// code, whatever is held. A character key is either typed (alone or with Shift) or a chord (with
// Command, Option or Control held), and a handler asks for the one it means: Typed() is empty for
// a chord and Chord() for typed text, so a handler of typed letters (a rating, a keyword, a
// view's single-key command) cannot act on a chord of its letter by forgetting the modifiers.
// The text itself is not handed out.
#include <cstdint>
#include <string>

namespace platform {

// The modifier keys held during a key event, named as the program names them: on Linux Command
// is the Ctrl key, Option is the Alt key (which the program also reads as Alt) and Control is the
// Meta key.
struct ModifierKeys {
    bool Command = false;
    bool Shift = false;
    bool Option = false;
    bool Control = false;

    bool Alt() const { return Option; }
    bool operator==(const ModifierKeys&) const = default;
};

// The character codes of the keys that type no character of their own, each the code of one key
// only. Every other key arrives as the character it types; a chord of a letter arrives as the
// letter with its modifier (Command-A and Control-A are "a" with Command or with Control), never
// as a control character, which would be the code of one of these keys.
namespace KeyCodes {
inline constexpr char kHome = 1;
inline constexpr char kEnter = 3;
inline constexpr char kEnd = 4;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kPageUp = 11;
inline constexpr char kPageDown = 12;
inline constexpr char kReturn = 13;
inline constexpr char kEscape = 27;
inline constexpr char kLeft = 28;
inline constexpr char kRight = 29;
inline constexpr char kUp = 30;
inline constexpr char kDown = 31;
inline constexpr char kDelete = 127;
} // namespace KeyCodes

class KeyPress {
public:
    KeyPress() = default;
    // `key` is one character (its UTF-8 bytes; an input method's text may be several), or one of
    // KeyCodes; empty for a key the program does not read.
    KeyPress(std::string key, ModifierKeys held);

    ModifierKeys Modifiers() const { return mHeld; }
    bool Empty() const { return mKey.empty(); }
    // Command, Option or Control held: a character key pressed so is a chord.
    bool Chorded() const { return mHeld.Command || mHeld.Option || mHeld.Control; }

    // The code of a key that types no character (one of KeyCodes, a line feed some keyboards send
    // for Return), whatever is held; 0 for a character key.
    std::int32_t Named() const;
    // What a character key typed, pressed alone or with Shift ("m", "M", "3", " "); empty for a
    // chord and for a key of KeyCodes.
    const std::string& Typed() const;
    // The Unicode value of the first character typed; 0 when Typed() is empty.
    std::int32_t TypedCode() const;
    // The character a chord carries ("k" for Control-K, "K" with Shift too, "1" for Command-1);
    // empty for typed text and for a key of KeyCodes.
    const std::string& Chord() const;
    // A chord of the letter (either case, as Shift gives it), whichever of Command, Option and
    // Control is held: the caller looks at which.
    bool IsChordOf(char letter) const;

    // The key as a log line names it ("Control+k", "code 28", "m"). Not for what the user types
    // into a field, which is never logged.
    std::string Described() const;

private:
    std::string mKey;
    ModifierKeys mHeld;
};

} // namespace platform
