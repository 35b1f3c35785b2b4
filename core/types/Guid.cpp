#include "core/types/Guid.h"

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

std::vector<std::string_view> SplitAtDash(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto dash = text.find('-', start);
        pieces.push_back(
            text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos)
            return pieces;
        start = dash + 1;
    }
}

// Lengths count characters, not bytes: UTF-8 continuation bytes are not counted.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

constexpr std::array<std::size_t, 5> kGroupLengths{8, 4, 4, 4, 12};

// The first five groups of the text as SplitAtDash cuts them, without building the list of every
// group: ids are read from rows by the thousand. False when the text has fewer than five.
bool FirstGroups(std::string_view text, std::array<std::string_view, 5>& groups) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto dash = text.find('-', start);
        groups[i] =
            text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
        if (dash == std::string_view::npos)
            return i + 1 == groups.size();
        start = dash + 1;
    }
    return true;
}

bool HasGroupLengths(const std::array<std::string_view, 5>& groups) {
    for (std::size_t i = 0; i < kGroupLengths.size(); ++i)
        if (CharacterCount(groups[i]) != kGroupLengths[i])
            return false;
    return true;
}

// The characters of the values the program makes: digits, then lower and upper case letters.
constexpr std::string_view kIdAlphabet = "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::mt19937_64& Random() {
    // One generator per thread, each seeded from the system, so values made at the same time
    // on different threads are independent.
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    return generator;
}

} // namespace

Guid::Guid() {
    Generate();
}

Guid::Guid(bool empty) {
    // Every stored object holds a few empty ids from its constructor on, its snapshots too.
    if (empty)
        mText.clear();
    else
        Generate();
}

Guid::Guid(std::string_view text) {
    if (text.empty())
        mText.clear();
    else
        SetGuidString(text);
}

bool Guid::ValidGuid(std::string_view text) {
    std::array<std::string_view, 5> groups;
    return FirstGroups(text, groups) && HasGroupLengths(groups);
}

bool Guid::IsWellFormed(std::string_view text) {
    const auto pieces = SplitAtDash(text);
    if (pieces.size() != 5)
        return false;
    for (std::size_t i = 0; i < kGroupLengths.size(); ++i) {
        if (pieces[i].size() != kGroupLengths[i])
            return false;
        for (char ch : pieces[i])
            if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')))
                return false;
    }
    return true;
}

std::string Guid::RandomString(int count, bool digits, bool lower, bool upper, bool symbols) {
    std::string alphabet;
    if (digits)
        alphabet += "1234567890";
    if (lower)
        alphabet += "abcdefghijklmnopqrstuvwxyz";
    if (upper)
        alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (symbols)
        alphabet += "|@#~$%()=^*+[]{}-_";
    std::string text;
    if (count < 1 || alphabet.empty())
        return text;
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    text.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        text += alphabet[pick(Random())];
    return text;
}

std::string Guid::NewGuid() {
    Generate();
    return mText;
}

void Guid::Generate() {
    // As RandomString(length, true, true, true, false) per group, without building its alphabet.
    // Every row a save writes gets one, and its snapshot another: ten characters come from each
    // draw of the generator, as the base-62 digits of a value uniform over 62^10, so each
    // character is still an independent uniform pick. Draws at or above the last whole multiple
    // of 62^10 are refused, as they would favour the low digits.
    constexpr std::uint64_t kBase = 62;
    constexpr std::size_t kDigitsPerDraw = 10;
    constexpr std::uint64_t kSpan = [] {
        std::uint64_t span = 1;
        for (std::size_t i = 0; i < kDigitsPerDraw; ++i)
            span *= kBase;
        return span;
    }();
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max() / kSpan * kSpan;
    static_assert(kIdAlphabet.size() == kBase);
    auto& random = Random();
    std::uint64_t draw = 0;
    std::size_t left = 0;
    const auto next = [&] {
        if (left == 0) {
            do
                draw = random();
            while (draw >= kLimit);
            left = kDigitsPerDraw;
        }
        const auto digit = static_cast<std::size_t>(draw % kBase);
        draw /= kBase;
        --left;
        return kIdAlphabet[digit];
    };
    // Made in a buffer and stored at once: an object's every id comes through here.
    std::array<char, 36> text{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kGroupLengths.size(); ++i) {
        if (i > 0)
            text[at++] = '-';
        for (std::size_t n = 0; n < kGroupLengths[i]; ++n)
            text[at++] = next();
    }
    mText.assign(text.data(), at);
}

void Guid::SetGuidString(std::string_view text) {
    std::array<std::string_view, 5> groups;
    if (!FirstGroups(text, groups) || !HasGroupLengths(groups))
        return;
    // Groups after the fifth are not part of the value.
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0)
            joined += '-';
        joined += groups[i];
    }
    if (joined == kEmptyText)
        joined.clear();
    mText = std::move(joined);
}

std::string Guid::SqlString() const {
    std::string literal = "'";
    for (char ch : GuidString()) {
        literal += ch;
        if (ch == '\'')
            literal += '\'';
    }
    return literal + "'";
}

int Guid::Compare(const Guid* other) const {
    if (!other)
        return -1;
    const int result = GuidString().compare(other->GuidString());
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}
