#pragma once
// The identifier of every stored object: 36 characters in groups of 8, 4, 4, 4 and 12 joined
// by "-". Values the program makes are random digits and letters of both cases; identifiers
// from outside (standard hexadecimal ones) are kept exactly as given. Comparison is exact,
// letter case included. "00000000-0000-0000-0000-000000000000" means "none".
#include <compare>
#include <string>
#include <string_view>

class Guid {
public:
    // A new random value.
    Guid();
    // The empty value when `empty`, else a new random value.
    explicit Guid(bool empty);
    // The empty value for an empty text; otherwise the text when it is valid (ValidGuid). A
    // non-empty invalid text leaves all five groups empty (text form "----").
    explicit Guid(std::string_view text);
    explicit Guid(const char* text) : Guid(std::string_view(text)) {}
    explicit Guid(const std::string& text) : Guid(std::string_view(text)) {}

    static std::string EmptyGuid() { return std::string(kEmptyText); }
    // Whether the text has five groups of 8, 4, 4, 4 and 12 characters (more groups may follow
    // and are ignored; the characters themselves are not examined).
    static bool ValidGuid(std::string_view text);
    // The strict form for identifiers from outside that reach a path or a file name: exactly
    // five groups of 8, 4, 4, 4 and 12 letters and digits.
    static bool IsWellFormed(std::string_view text);
    // `count` random characters from the chosen sets: digits, lower case, upper case, symbols.
    static std::string RandomString(int count, bool digits, bool lower, bool upper, bool symbols);

    bool IsEmpty() const { return mText.empty(); }
    // Replaces the value with a new random one and returns its text form.
    std::string NewGuid();

    // Kept whole, so asking for it (once per stored property of every object a save visits)
    // copies nothing.
    const std::string& GuidString() const { return mText.empty() ? EmptyText() : mText; }
    // Does nothing unless ValidGuid accepts the text.
    void SetGuidString(std::string_view text);
    // The text form as an SQL string literal, quotes inside doubled.
    std::string SqlString() const;

    // Three-way comparison of the text forms; a missing identifier (nullptr) gives -1.
    int Compare(const Guid* other) const;
    bool operator==(const Guid& other) const { return Compare(&other) == 0; }
    std::strong_ordering operator<=>(const Guid& other) const { return Compare(&other) <=> 0; }

private:
    // A new random value, made in place.
    void Generate();
    static constexpr std::string_view kEmptyText = "00000000-0000-0000-0000-000000000000";
    static const std::string& EmptyText() {
        static const std::string text(kEmptyText);
        return text;
    }

    // The five groups joined by "-"; every group empty until a value is given. The empty value is
    // held as no text at all: every stored object and each of its snapshots holds a few empty ids,
    // and 36 characters would take memory of their own for each.
    std::string mText = "----";
};
