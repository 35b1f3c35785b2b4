#include "core/types/Guid.h"

#include <array>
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
    NewGuid();
}

Guid::Guid(bool empty) {
    if (empty)
        SetGuidString(EmptyGuid());
    else
        NewGuid();
}

Guid::Guid(std::string_view text) {
    SetGuidString(text.empty() ? std::string_view(EmptyGuid()) : text);
}

bool Guid::ValidGuid(std::string_view text) {
    const auto pieces = SplitAtDash(text);
    if (pieces.size() < 5)
        return false;
    for (std::size_t i = 0; i < kGroupLengths.size(); ++i)
        if (CharacterCount(pieces[i]) != kGroupLengths[i])
            return false;
    return true;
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
    mText.clear();
    for (std::size_t i = 0; i < kGroupLengths.size(); ++i) {
        if (i > 0)
            mText += '-';
        mText += RandomString(static_cast<int>(kGroupLengths[i]), true, true, true, false);
    }
    return mText;
}

void Guid::SetGuidString(std::string_view text) {
    if (!ValidGuid(text))
        return;
    // Groups after the fifth are not part of the value.
    const auto pieces = SplitAtDash(text);
    std::string joined;
    joined.reserve(36);
    for (std::size_t i = 0; i < kGroupLengths.size(); ++i) {
        if (i > 0)
            joined += '-';
        joined += pieces[i];
    }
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
    const int result = mText.compare(other->mText);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}
