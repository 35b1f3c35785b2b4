#pragma once
// Whether a file name contains any of the image finder's search terms, letter case ignored (the
// letters A to Z; other characters compare exactly, as the program's text comparison does).
// All terms are looked for in one pass over the name (an automaton built once from the terms),
// so a list of thousands of names costs a search of a large folder tree no more than one name.
// Built on the main thread and then only read: any thread may match with it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FileNameMatcher {
public:
    explicit FileNameMatcher(const std::vector<std::string>& terms);

    bool Matches(std::string_view name) const;

private:
    // The letters the terms use get symbols 1, 2, ...; every other byte is symbol 0.
    std::uint8_t Symbol(char c) const { return mSymbols[static_cast<unsigned char>(c)]; }
    void AddTerm(std::string_view term);
    void Link();

    std::array<std::uint8_t, 256> mSymbols{};
    std::size_t mAlphabet = 1;
    // The automaton's moves, mAlphabet per state, and for each state whether a term ends there
    // or at one of its suffixes.
    std::vector<std::int32_t> mMoves;
    std::vector<std::uint8_t> mTermEnds;
    // An empty term is contained in every name.
    bool mEmptyTerm = false;
};
