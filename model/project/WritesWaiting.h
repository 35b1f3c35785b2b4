#pragma once
// What the photographer is told of the writes that wait for their file (PendingWrites): each
// file's message, what could not be saved yet and why, with what to do. Main thread only.
#include <filesystem>

// Told once every write that waited has reached its file.
inline constexpr const char* kEveryChangeSaved = "Every change is saved now.";

// Shows a message for each file whose writes wait; true when none does. A message whose writes
// reached the file while it was open is followed by kEveryChangeSaved, so that what the
// photographer last reads is true.
bool TellWritesWaiting();
// Whether the project file holds every write made to it, so that what it answers is what the
// window shows; when not, says so (TellWritesWaiting) and answers false.
bool FileHoldsWhatIsShown(const std::filesystem::path& projectFile);
