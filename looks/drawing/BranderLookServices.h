#pragma once
// What the brander lends the layers below it at start-up: the logo a new look carries. Main
// thread only.
namespace BranderLookServices {

// Registers it; the program calls it once at start-up, tests of looks too.
void Register();

} // namespace BranderLookServices
