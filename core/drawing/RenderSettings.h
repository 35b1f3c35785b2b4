#pragma once
// Program-wide switches that change how pictures are drawn while pages render. Any thread may
// read them; a render sets them for its length only.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class ColourMapper;

namespace RenderSettings {

// True while pages render for an export at full size: image frames then draw their photographs
// from the files at full resolution (in the export profile) instead of from the proxies, and
// scaled drawing of large pictures resamples with the cubic filter instead of the triangle one.
// The program has this one switch, whichever layer sets it; a render may also switch it on for
// its own thread alone (ThreadFullResolutionScope), which the answer on that thread includes.
bool UseFullResolutionImages();
void SetUseFullResolutionImages(bool on);

// True while a corner of a drop zone is being dragged: scaled drawing between large pictures
// then takes the fast nearest-pixel method. Main thread only.
bool UseFastScaling();
void SetUseFastScaling(bool on);

// Sets UseFullResolutionImages for the length of a render and restores it however the render ends.
class FullResolutionScope {
public:
    FullResolutionScope() : mPrevious(UseFullResolutionImages()) { SetUseFullResolutionImages(true); }
    ~FullResolutionScope() { SetUseFullResolutionImages(mPrevious); }
    FullResolutionScope(const FullResolutionScope&) = delete;
    FullResolutionScope& operator=(const FullResolutionScope&) = delete;

private:
    bool mPrevious;
};

// Full resolution for the renders of the calling thread alone, restored however the render ends:
// a render on a worker does not change how the main thread draws meanwhile.
class ThreadFullResolutionScope {
public:
    ThreadFullResolutionScope();
    ~ThreadFullResolutionScope();
    ThreadFullResolutionScope(const ThreadFullResolutionScope&) = delete;
    ThreadFullResolutionScope& operator=(const ThreadFullResolutionScope&) = delete;

private:
    bool mPrevious;
};

// The colour profile (data) that full-resolution pictures drawn on the calling thread are
// converted to, set for that thread alone (ThreadExportProfileScope); empty while none is set, when
// the program's export profile applies. A render on a worker takes its profile with it this way
// instead of reading the program's while the interface may change it.
const std::string& ThreadExportProfile();

class ThreadExportProfileScope {
public:
    explicit ThreadExportProfileScope(std::string profile);
    ~ThreadExportProfileScope();
    ThreadExportProfileScope(const ThreadExportProfileScope&) = delete;
    ThreadExportProfileScope& operator=(const ThreadExportProfileScope&) = delete;

private:
    std::string mPrevious;
};

// The mapping of the colours the program draws itself (sRGB) into the profile of the export being
// rendered, for pages rendered while it is set (an export sets it for its render and write); none
// for an export in sRGB and outside exports. It applies exactly where the photographs are
// converted into the export's profile: while UseFullResolutionImages holds, on threads without
// an export profile of their own. Any thread may read it.
std::shared_ptr<const ColourMapper> ExportColours();

class ExportColoursScope {
public:
    explicit ExportColoursScope(std::shared_ptr<const ColourMapper> mapping);
    ~ExportColoursScope();
    ExportColoursScope(const ExportColoursScope&) = delete;
    ExportColoursScope& operator=(const ExportColoursScope&) = delete;

private:
    std::shared_ptr<const ColourMapper> mPrevious;
};

// A render whose picture is delivered (written to a file the photographer hands on), held on the
// calling thread for that render. While it is held nothing that only marks the screen is drawn
// (the enlargement badge, the damaged and missing marks, selections), whatever the canvas's own
// export switch says, and every photograph whose file cannot be read is collected instead of
// leaving a silent empty frame: the export fails that file, or names the photograph, rather
// than deliver a blank frame. Scopes nest; a photograph is reported to the innermost one.
class DeliveryScope {
public:
    DeliveryScope();
    ~DeliveryScope();
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

    // The files (their paths, each once, in the order met) of the photographs that could not be
    // read while the scope was held.
    const std::vector<std::string>& Unreadable() const { return mUnreadable; }

private:
    friend void ReportUnreadablePhoto(const std::string& path);
    DeliveryScope* mOuter = nullptr;
    std::vector<std::string> mUnreadable;
};

// Whether the calling thread renders for delivery (a DeliveryScope is held on it).
bool RenderingForDelivery();
// A photograph's file could not be read while a picture was drawn: told to the calling thread's
// innermost DeliveryScope; nothing when none is held (the screen keeps its empty frame).
void ReportUnreadablePhoto(const std::string& path);

} // namespace RenderSettings
