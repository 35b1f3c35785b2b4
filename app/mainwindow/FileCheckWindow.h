#pragma once
// The check of a project file the program did not let go of cleanly (after a crash, a file from
// another computer), read through whole before it opens: in the record of running work while it
// reads, shown in a work window that names the file, says why, and whose bar shows how much of it
// has been read. Without it the window stood still for about a second for every 10,000
// photographs. Main thread only.
#include "core/work/RunningWork.h"

#include <functional>
#include <string>

class FileCheckWindow {
public:
    inline static constexpr const char* kTitle = "Checking the Project File";
    // "{0}" the project file's name.
    inline static constexpr const char* kChecking =
        "Checking the project file \"{0}\": it was not closed properly the last time, so every part of "
        "it is read before it opens.";
    // The check in the record of running work, and what the next start tells of one the
    // program's end cut short: "{0}" the project file's name, "{1}" how much of it was read, in
    // per cent.
    inline static constexpr const char* kCheckingWork = "the check of the project file \"{0}\"";
    inline static constexpr const char* kRecordKind = "check";
    inline static constexpr const char* kStoppedAtEnd =
        "The check of the project file \"{0}\" was stopped when the program ended, after {1}% of it. "
        "It is read through whole again when the project is next opened.";
    // The steps of the check's bar and note.
    inline static constexpr int kSteps = 1000;

    // The DatabaseManager::WholeFileCheckWait of the program's windows: the check in `work`, shown
    // in its window for its length. One file: it ends as its read does, whatever asks it to stop.
    static void WaitForCheck(RunningWork& work, const std::string& fileName,
                             const std::function<double()>& progress, const std::function<bool()>& done);
    // What the next start tells of a check the program's end cut short (kStoppedAtEnd).
    static std::string LeftUndoneLine(const RunningWork::Note& note);
};
