#pragma once
// The name an ICC profile gives itself: its description text for English (United States).
#include <string>

// Empty when the data is empty, is no readable profile, or the profile has no description.
std::string ProfileDescription(const std::string& profile);
