#pragma once
// A print-lab catalogue written into the application database of the test's home, rich enough
// that every step of the new-album wizard offers choices: more than ten labs with album sizes
// (two of them partners of the ordering service) and more than a hundred active album sizes,
// book lines with and without sizes offered through the service, sizes of no line, covers linked
// to sizes with their materials, and rows every query must leave out (inactive labs and sizes,
// a partner's sizes not offered through the service, covers not offered through it).
//
// It replaces the built-in catalogue of a new installation. Seed() makes the program's databases in the home
// (DatabaseManager::Instance) when they are not there yet; the caller resets DatabaseManager and
// SettingsManager afterwards as usual.
#include <string>

namespace testsupport::catalogue {

// Labs, in the order the lab lists show them (names sort ignoring case).
inline constexpr const char* kAlpha = "a1000000-0000-4000-8000-000000000001"; // "Alpha Albums", partner
inline constexpr const char* kBeta = "a1000000-0000-4000-8000-000000000002";  // "beta Books", partner
inline constexpr const char* kGamma = "a1000000-0000-4000-8000-000000000003"; // "Gamma Prints"
inline constexpr const char* kAlphaName = "Alpha Albums";
inline constexpr const char* kBetaName = "beta Books";
inline constexpr const char* kGammaName = "Gamma Prints";
// Partner labs whose only album sizes are not offered through the service or inactive.
inline constexpr const char* kDelta = "a1000000-0000-4000-8000-000000000004"; // "Delta"
inline constexpr const char* kEcho = "a1000000-0000-4000-8000-000000000005";  // "Echo", inactive
inline constexpr int kLabsWithAlbums = 12;    // active labs with an active album size
inline constexpr int kActiveAlbumSizes = 107; // active album sizes, inactive labs' included

// Alpha's album sizes. Through the service: "Layflat" 10x10 and 12x12 (24 x 12 inches, a spread)
// and "Layflat" 8x8 inactive; "" (no line) 6x6. Not through the service: "Classic" 8x10.
inline constexpr const char* kAlphaLayflat10 = "a2000000-0000-4000-8000-000000000010";
inline constexpr const char* kAlphaLayflat12 = "a2000000-0000-4000-8000-000000000012";
inline constexpr const char* kAlphaLayflat8Inactive = "a2000000-0000-4000-8000-000000000008";
inline constexpr const char* kAlphaNoLine6 = "a2000000-0000-4000-8000-000000000006";
inline constexpr const char* kAlphaClassic8x10 = "a2000000-0000-4000-8000-000000000081";
inline constexpr const char* kLayflat12Name = "Layflat 12x12";
// Gamma's: "Flush" 10x8 and 12x10 and "Press" 8x8, Gamma's 12x10 with single first and last pages.
inline constexpr const char* kGammaFlush12x10 = "a2000000-0000-4000-8000-000000000312";
inline constexpr const char* kGammaFlush12x10Name = "Flush 12x10";

// Covers linked to Alpha's Layflat 12x12, in link order: "Linen" and "Leather" through the
// service, "Paper" not. Leather has the materials "Tan", "Black" and an inactive "Red"; Linen
// has "Grey".
inline constexpr const char* kLinenCover = "a3000000-0000-4000-8000-000000000001";
inline constexpr const char* kLeatherCover = "a3000000-0000-4000-8000-000000000002";
inline constexpr const char* kPaperCover = "a3000000-0000-4000-8000-000000000003";
inline constexpr const char* kLeatherName = "Leather";

void Seed();

} // namespace testsupport::catalogue
