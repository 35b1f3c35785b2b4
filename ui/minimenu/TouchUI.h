#pragma once
// The user preference that the mini menus and their items multiply the sizes they are made with
// by, so that they stay large enough to touch. The application object installs where it reads
// the preference from at start-up; until then (and in tests that install nothing) the
// preference's built-in default applies. Main thread only.
#include <functional>

namespace TouchUI {

// The current multiplier (1.0 by default).
double TouchUIMultiplier();
// Where the multiplier is read from; an empty source restores the built-in default.
void SetMultiplierSource(std::function<double()> source);
// size x multiplier, the fraction dropped.
int Scaled(int size);

} // namespace TouchUI
