#pragma once
// What the tests of the XMP write in place need around it: the program's journal of writes in
// flight, and a writer killed while it changes a photograph's bytes.
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// A photograph without XMP, of noise so that its file is as large as a camera's and a first
// rating has megabytes to move.
void WriteNoisyPhotograph(const std::filesystem::path& photo, int width, int height);
// Writes the rating into the photograph as the program does (open, set, save).
void WriteXmpRating(const std::filesystem::path& photo, int rating);

// How many of the program's journal slots hold a write in flight.
int WritesInFlight();

// When a writer is killed: so long after it starts, or after the photograph's bytes first differ
// from what they were, at the first byte the write changes.
enum class KillFrom { TheStart, TheFirstChange };

// Runs `write` in a child process and kills it (SIGKILL) `delayMicroseconds` after `from` (the
// write makes the photograph's `before` into `after`); answers whether the photograph was left
// cut short, neither `before` nor `after`. A child that ends first is not killed.
bool KillWhileWriting(const std::filesystem::path& photo, const std::function<void()>& write,
                      const std::string& before, const std::string& after, int delayMicroseconds = 0,
                      KillFrom from = KillFrom::TheFirstChange);

// Kills a first rating of `photo` (from `before` to `after`) at its first change, again and
// again, until a kill leaves the photograph cut short with the write's kept bytes in flight; each
// kill that does not is put back by a next start's recovery. The write lasts a few milliseconds,
// and on a busy machine many kills land beside it. Answers whether one cut it short.
bool CutAFirstRatingShort(const std::filesystem::path& photo, const std::string& before,
                          const std::string& after);

// The bytes `photo` holds after `write` is run on a copy of it (same name, another folder).
std::string WrittenCopy(const std::filesystem::path& photo,
                        const std::function<void(const std::filesystem::path&)>& write);

} // namespace testsupport
