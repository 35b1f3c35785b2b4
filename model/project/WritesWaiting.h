#pragma once
// What the photographer is told of the writes that wait for their file (PendingWrites): each
// file's message, what could not be saved yet and why, with what to do. Main thread only.
#include "persistence/engine/PendingWrites.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

// Told once every write that waited has reached its file.
inline constexpr const char* kEveryChangeSaved = "Every change is saved now.";
// The answers to the message of a project file gone from its folder.
inline constexpr const char* kSaveElsewhere = "Save Elsewhere…";
inline constexpr const char* kNotNow = "Not Now";

// Shows a message for each file whose writes wait among those `kept` holds; true when none does.
// A message whose writes reached the file while it was open is followed by kEveryChangeSaved, so
// that what the photographer last reads is true. The message of a project file gone from its
// folder offers kSaveElsewhere, which calls `saveElsewhere`, when it is given.
bool TellWritesWaiting(PendingWrites& kept, const std::function<void()>& saveElsewhere = {});
// Whether the project file holds every write made to it, so that what it answers is what the
// window shows; when not, says so (TellWritesWaiting) and answers false.
bool FileHoldsWhatIsShown(PendingWrites& kept, const std::filesystem::path& projectFile,
                          const std::function<void()>& saveElsewhere = {});

// The photographer's words for writes that wait, from what the storage engine tells of them
// (PendingWrites::Problem).
namespace WritesWaiting {

// The writes a message names; the rest are counted.
inline constexpr std::size_t kNamedWrites = 3;

inline constexpr const char* kProjectFile = "the project file \"{0}\"";
inline constexpr const char* kDataFile = "Orvix Vuzedido's data file \"{0}\"";
inline constexpr const char* kInUseByThisProgram = "Another copy of Orvix Vuzedido is using {0}";
inline constexpr const char* kInUseByProgram = "The program \"{1}\" is using {0}";
inline constexpr const char* kInUse = "Another program is using {0}";
inline constexpr const char* kDiskFull = "The disk that holds {0} is full";
inline constexpr const char* kRefused = "{0} did not take the change ({1})";
// "{1}" the folder the file was opened from.
inline constexpr const char* kGone =
    "{0} is no longer in {1}: the file or its folder was moved, renamed, deleted or replaced while the "
    "project was open";
inline constexpr const char* kNotSavedYet = ", so {0} could not be saved yet.";
inline constexpr const char* kAndMore = "{0} and {1} more changes";
inline constexpr const char* kInUseAdvice =
    "Your changes stay in the window and are saved as soon as the file is free. If a backup or sync "
    "program is copying the file, let it finish; if another copy of Orvix Vuzedido has the project "
    "open, close the project there. Then choose Save.";
inline constexpr const char* kDiskFullAdvice =
    "Your changes stay in the window and are saved once there is room. Free some space on that disk, "
    "then choose Save.";
inline constexpr const char* kGoneAdvice =
    "Your changes stay in the window. To keep them, choose Save Elsewhere and a place for the project: "
    "it is saved there, as it was and with your changes, and opens from there from now on. Or put the "
    "folder back where it was, then choose Save.";
inline constexpr const char* kRefusedAdvice =
    "Your changes stay in the window. Choose Save to try again; if the file still does not take them, "
    "keep a copy of the project file and contact Orvix Support.";

// Why the file did not take them, as a sentence without its full stop: "Another program is using
// the project file "Wedding.osd"".
std::string Reason(const PendingWrites::Problem& problem);
// What could not be saved and why.
std::string Message(const PendingWrites::Problem& problem);
// What to do.
std::string Advice(const PendingWrites::Problem& problem);

} // namespace WritesWaiting
