#pragma once
// A private X server with the program on it, driven as a photographer drives it: real X pointer
// and key events through xdotool, the whole screen captured through ImageMagick's import. The
// server is the test's own (not the display the other window tests share), so no other window
// can take a click meant for the program. Needs Xvfb, xdotool and imagemagick.
#include "platform/Geometry.h"
#include "platform/Picture.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace journey {

// When a wait of `limit` gives up. The limits are what a quiet machine needs with room to spare;
// on a machine with more work than cores every step of the program waits its turn, so a limit
// stretches with the work queued for each core (the load of the last minute): a journey fails on a
// program that does not answer, not on a machine that lets it run slowly.
std::chrono::steady_clock::time_point DeadlineAfter(std::chrono::milliseconds limit);

class Desktop {
public:
    // Starts a server of 1600 x 1000 pixels; throws when it cannot.
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    const std::string& Name() const { return mName; }

    // The program started on this server with the arguments; its output goes to `log`. A program
    // still running is ended first.
    void Start(const std::vector<std::string>& arguments, const std::filesystem::path& log);
    bool ProgramRunning();
    // Waits up to `limit` for the program to end by itself; true when it did.
    bool WaitForProgramEnd(std::chrono::milliseconds limit);

    void Click(int x, int y);
    void DoubleClick(int x, int y);
    void Move(int x, int y);
    // Press at the first point, move there in small steps, release at the second.
    void Drag(int x1, int y1, int x2, int y2);
    // The wheel turned by `notches` at the point: positive turns show what lies further down.
    void Wheel(int x, int y, int notches);
    void Type(const std::string& text);
    // xdotool's key names, one after the other when separated by spaces: "ctrl+a", "End BackSpace".
    void Key(const std::string& keys);

    // The whole screen now, kept in `file` (a PNG) when one is named; throws when it cannot be
    // captured.
    std::shared_ptr<platform::Picture> Screen(const std::filesystem::path& file = {});
    // The screen saved as a PNG file.
    void Shot(const std::filesystem::path& file);
    // Captures the screen until `seen` answers true for it or `limit` passes; the last capture.
    std::shared_ptr<platform::Picture>
    WaitForScreen(const std::function<bool(const platform::Picture&)>& seen, std::chrono::milliseconds limit);
    // Whether a shown window's title contains the text; waits up to `limit` for it to be so
    // (or, for WaitForNoWindow, no longer so).
    bool WaitForWindow(const std::string& title, std::chrono::milliseconds limit);
    bool WaitForNoWindow(const std::string& title, std::chrono::milliseconds limit);
    bool WindowShown(const std::string& title);
    // Whether one of the program's message boxes or questions is shown over the point: a window of
    // its own, smaller than the screen, whose title is left to the program's name (its X name is
    // empty). A panel laid over the main window is none.
    bool MessageBoxOver(int x, int y) { return MessageBoxAreaOver(x, y).has_value(); }
    // Where that message box or question lies on the screen; nothing when none is shown there.
    std::optional<platform::Rect> MessageBoxAreaOver(int x, int y);
    // Where the shown window whose title contains the text lies on the screen; nothing when none
    // is shown.
    std::optional<platform::Rect> WindowArea(const std::string& title);
    // The memory the running program holds (its resident set), in bytes; 0 when it is not running.
    std::size_t ProgramResidentBytes();
    // The processor time the running program's main thread, which handles its events and draws
    // its windows, has taken so far, in clock ticks; -1 when it is not running.
    long long ProgramMainThreadTicks();
    // Ends the program, as its window manager would: it has five seconds to quit before it is killed.
    void StopProgram();
    // Asks the program to end as a logout does (TERM): whether it ended within `limit`; it is
    // killed then when it did not.
    bool EndsOnTerm(std::chrono::milliseconds limit);

private:
    void Xdotool(const std::vector<std::string>& arguments);

    pid_t mServer = -1;
    pid_t mProgram = -1;
    std::string mName;
    std::filesystem::path mCaptureFile;
    // Where the pointer was moved last; nowhere yet.
    int mPointerX = -1;
    int mPointerY = -1;
};

} // namespace journey
