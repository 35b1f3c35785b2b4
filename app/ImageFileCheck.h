#pragma once
// Notices when photographs of the open project have lost their files (a camera's folder moved or
// renamed, files deleted) or had them changed by another program, long before an export asks for
// them. The main window starts a check when a project has opened and whenever it comes back to the
// front; the files are looked for on a task's thread, so neither waits for the disk, and no paint
// looks at them. A photograph whose file went missing, changed or came back as it was has its
// thumbnails repaint, with or without their out-of-date mark; and when a check finds
// photographs missing that the previous one did not, one notice says how many are missing and
// how to find them again. Main thread only.
#include "model/project/ImageTasks.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Image;

class ImageFileCheck {
public:
    inline static constexpr const char* kMissingImagesNotice =
        "{0} of this project's photographs cannot be found on disk: their files were moved, renamed or "
        "deleted. Please update image paths using \u2018ReSync Images\u2019 from the \u2018Images\u2019 "
        "menu.";
    inline static constexpr const char* kOneMissingImageNotice =
        "1 of this project's photographs cannot be found on disk: its file was moved, renamed or deleted. "
        "Please update its path using \u2018ReSync Images\u2019 from the \u2018Images\u2019 menu.";
    // How long the notice stays, in seconds.
    inline static constexpr double kNoticeSeconds = 12;

    using ImageList = std::vector<std::shared_ptr<Image>>;
    // The open project's photographs, read when a check starts.
    using ImageSource = std::function<ImageList()>;
    // Shows the notice's text.
    using Notify = std::function<void(const std::string& text)>;

    ImageFileCheck(ImageSource images, Notify notify);

    // Starts a check of the photographs and returns at once (one asked for while another is under
    // way follows it). While held, it only notes that a check is due.
    void Check();
    // The project is closing: nothing a check of it finds is told any more, what earlier checks
    // found is forgotten, and a check due under a hold is dropped.
    void Stop();

    // While held, no check starts: the window holds them while a project just opened waits for its
    // first frame, whichever path asks (the open, a return to the front), so the check's thread
    // leaves the cores to that frame. Releasing starts one check if any was asked for meanwhile.
    void Hold() { mHeld = true; }
    void Release();
    bool Held() const { return mHeld; }

    // Checks started, and checks whose answer has come back.
    int ChecksStarted() const { return mChecksStarted; }
    int ChecksDone() const { return mChecksDone; }

    // The notice for that many missing photographs.
    static std::string NoticeText(std::size_t missing);

private:
    ImageSource mImages;
    Notify mNotify;
    int mChecksStarted = 0;
    int mChecksDone = 0;
    bool mHeld = false;
    bool mDue = false;
    MissingImageFilesTask mTask;
};
