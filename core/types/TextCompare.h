#pragma once
// Text comparisons that ignore letter case, where the program treats names and captions as the
// same whatever their case (identifiers always compare exactly).
#include <string_view>

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Position of `needle` in `text` ignoring case, or std::string_view::npos.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle);
// Below 0, 0 or above 0 as `a` sorts before, with or after `b` when letter case is ignored.
int CompareIgnoringCase(std::string_view a, std::string_view b);
// Below 0, 0 or above 0 as `a` sorts before, with or after `b` in the order a file manager lists
// names in: letters compare without their case and their accents (Latin letters: "é" as "e",
// "ß" as "ss", "Æ" as "ae"), so "apple", "Äpfel" and "Banana" come in that order, and a run of
// digits against a run of digits compares by its value, so "IMG_2" comes before "IMG_10" and
// "12x8" before "12x18"; text equal so compares by its digits as written, its letter case and
// then its bytes, so that no two different texts are equal.
int CompareInNaturalOrder(std::string_view a, std::string_view b);
// Orders text keys so that keys differing only in letter case are one key.
struct LessIgnoringCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareIgnoringCase(a, b) < 0; }
};
