#pragma once
// ICC profiles the program writes into its files, as the profile file's bytes.
#include <string>

// The sRGB (IEC 61966-2.1) profile, made once per run. The asset library will hand over the
// shipped profile file in its place; until then it is built here with the colour management
// library. Empty when it cannot be made.
const std::string& SRGBProfile();
