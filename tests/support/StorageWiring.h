#pragma once
// The test programs' storage engine, as the application makes its own at start-up: the program's
// single instances named to the databases and to the project manager, which every test then makes
// fresh (FreshSingletons, FreshAppDatabase). Called by the test programs' main.
namespace testsupport {

void WireStorageAsTheProgramDoes();

} // namespace testsupport
