#include "images/finder/FileNameMatcher.h"

#include <deque>

namespace {

unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

FileNameMatcher::FileNameMatcher(const std::vector<std::string>& terms) {
    // Folded, the terms use at most 230 distinct bytes: the symbols fit a byte.
    for (const auto& term : terms)
        for (const char c : term) {
            auto& symbol = mSymbols[Folded(c)];
            if (symbol == 0)
                symbol = static_cast<std::uint8_t>(mAlphabet++);
        }
    for (int c = 'A'; c <= 'Z'; ++c)
        mSymbols[static_cast<std::size_t>(c)] = mSymbols[static_cast<std::size_t>(c - 'A' + 'a')];

    mMoves.assign(mAlphabet, -1);
    mTermEnds.assign(1, 0);
    for (const auto& term : terms)
        AddTerm(term);
    Link();
}

void FileNameMatcher::AddTerm(std::string_view term) {
    if (term.empty()) {
        mEmptyTerm = true;
        return;
    }
    std::size_t state = 0;
    for (const char c : term) {
        auto& next = mMoves[state * mAlphabet + Symbol(c)];
        if (next < 0) {
            next = static_cast<std::int32_t>(mTermEnds.size());
            mTermEnds.push_back(0);
            mMoves.resize(mMoves.size() + mAlphabet, -1);
        }
        state = static_cast<std::size_t>(mMoves[state * mAlphabet + Symbol(c)]);
    }
    mTermEnds[state] = 1;
}

void FileNameMatcher::Link() {
    // Breadth first, each state's missing moves take those of its longest proper suffix that is
    // a state, and a term ending at that suffix ends at the state too.
    std::vector<std::int32_t> suffix(mTermEnds.size(), 0);
    std::deque<std::size_t> queue;
    for (std::size_t s = 0; s < mAlphabet; ++s) {
        auto& next = mMoves[s];
        if (next < 0)
            next = 0;
        else
            queue.push_back(static_cast<std::size_t>(next));
    }
    while (!queue.empty()) {
        const std::size_t state = queue.front();
        queue.pop_front();
        const auto link = static_cast<std::size_t>(suffix[state]);
        mTermEnds[state] |= mTermEnds[link];
        for (std::size_t s = 0; s < mAlphabet; ++s) {
            auto& next = mMoves[state * mAlphabet + s];
            if (next < 0) {
                next = mMoves[link * mAlphabet + s];
            } else {
                suffix[static_cast<std::size_t>(next)] = mMoves[link * mAlphabet + s];
                queue.push_back(static_cast<std::size_t>(next));
            }
        }
    }
}

bool FileNameMatcher::Matches(std::string_view name) const {
    if (mEmptyTerm)
        return true;
    std::size_t state = 0;
    for (const char c : name) {
        state = static_cast<std::size_t>(mMoves[state * mAlphabet + Symbol(c)]);
        if (mTermEnds[state])
            return true;
    }
    return false;
}
