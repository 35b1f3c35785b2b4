#pragma once
// The small window that stands in front while a project file the program did not let go of
// cleanly (after a crash, a file from another computer) is read through whole before it opens: it
// names the file, says why, and a bar shows how much of it has been read. Without it the window
// stood still for about a second for every 10,000 photographs. Main thread only.
#include "core/work/RunningWork.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace FlatUIRoot {
class FlatUIRoot;
}
class FlatUIDialogPane;
class FlatUILabel;
class FlatUIProgressBar;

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
    inline static constexpr int kWidth = 460;
    inline static constexpr int kHeight = 120;
    inline static constexpr platform::Rect kTextBounds{20, 16, 420, 54};
    inline static constexpr platform::Rect kBarBounds{20, 80, 420, 21};
    // How often the bar follows the check.
    inline static constexpr int kFollowMilliseconds = 50;

    explicit FileCheckWindow(const std::string& fileName);
    FileCheckWindow(const FileCheckWindow&) = delete;
    FileCheckWindow& operator=(const FileCheckWindow&) = delete;

    // Shows the window in front of the others, centred over the main window, until `done`
    // answers true, the bar following `progress` (0 to 1); then hides it.
    void ShowUntil(const std::function<double()>& progress, const std::function<bool()>& done);

    const std::shared_ptr<FlatUILabel>& Text() const { return mText; }
    const std::shared_ptr<FlatUIProgressBar>& Bar() const { return mBar; }
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    bool IsVisible() const { return mWindow.IsVisible(); }

    // The DatabaseManager::WholeFileCheckWait of the program's windows: this window for the
    // check's length, the check in `work` meanwhile.
    static void WaitForCheck(RunningWork& work, const std::string& fileName,
                             const std::function<double()>& progress, const std::function<bool()>& done);
    // What the next start tells of a check the program's end cut short (kStoppedAtEnd).
    static std::string LeftUndoneLine(const RunningWork::Note& note);

private:
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot;
    std::shared_ptr<FlatUIDialogPane> mPane;
    std::shared_ptr<FlatUILabel> mText;
    std::shared_ptr<FlatUIProgressBar> mBar;
};
