#pragma once
// What the photographer is told of the writes that wait for their file (PendingWrites): each
// file's message, what could not be saved yet and why, with what to do. Main thread only.
#include <filesystem>

// Shows a message for each file whose writes wait; true when none does.
bool TellWritesWaiting();
// Whether the project file holds every write made to it, so that what it answers is what the
// window shows; when not, says so (TellWritesWaiting) and answers false.
bool FileHoldsWhatIsShown(const std::filesystem::path& projectFile);
