#pragma once
// The projects the program kept in its own data folder ("Kept Projects", the user's alone) because
// it was asked to end while their file could not take their changes (its folder gone, the file held
// by another program or its disk full) and nobody was there to say what to do with them (a logout):
// each is a whole project file, as its file last took it and with every change that waited, beside
// a note of the file it was opened from. The next start offers each back, to be saved where the
// photographer chooses; one saved there or thrown away leaves nothing behind.
//
// Nothing found in the folder is trusted unless it is provably the program's own (AbandonedFile: a
// regular file of this user's that no writer holds, never a link). Main thread only.
#include "platform/FolderItem.h"

#include <string>
#include <vector>

namespace KeptProjects {

inline constexpr const char* kFolderName = "Kept Projects";
// What a kept project's note adds to its file's name.
inline constexpr const char* kNoteExtension = ".from";

struct Kept {
    platform::FolderItem File;
    // The project's name, as its file is named.
    std::string Name;
    // The native path of the project file it was opened from; empty when its note is missing.
    std::string From;
};

// A file of the folder, free now, for the project named `name` ("Wedding.osd", else
// "Wedding 2.osd" ...); the folder is made, for the user alone, when it is not there. Raises
// FException when it cannot be made.
platform::FolderItem PlaceFor(const std::string& name);
// Notes beside the kept project the file it was opened from. Raises FException when the note
// cannot be written.
void NoteFrom(const platform::FolderItem& kept, const platform::FolderItem& from);
// The kept projects, by name.
std::vector<Kept> List();
// Removes the kept project and its note; whether its file went.
bool Forget(const Kept& kept);

} // namespace KeptProjects
