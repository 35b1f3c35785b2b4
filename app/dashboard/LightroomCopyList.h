#pragma once
// A small window that offers the file names of a list of project images, without their
// extensions, each once, sorted and joined by commas, for pasting into the search field of an
// outside photo-management application. The text is fixed when the window is made and starts
// wholly selected; Copy always copies all of it, Ctrl+C the selection, Ctrl+A selects all. Copy
// is the default button until the first copy. Each window stands alone and is shown without
// modality. Main thread only; needs the GUI application.
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <memory>
#include <string>
#include <vector>

class FlatUILabel;
class FlatUIMultiLineTextField;
class FlatUIPushButton;
class Image;
class KeyEvent;
namespace FlatUIRoot {
class FlatUIRoot;
}

class LightroomCopyList {
public:
    inline static constexpr const char* WindowTitle = "Lightroom Copy List";
    inline static constexpr const char* kInstructions =
        "Copy the file list below and paste into the search field in Lightroom. Set the search drop down to "
        "\"Contains\". Then create a new collection with your album images for further enhancements.";
    inline static constexpr const char* kCopy = "Copy";
    inline static constexpr const char* kClose = "Close";
    static constexpr platform::Size kSize{404, 370};

    // Missing images are passed over.
    explicit LightroomCopyList(const std::vector<std::shared_ptr<Image>>& images);
    ~LightroomCopyList();
    LightroomCopyList(const LightroomCopyList&) = delete;
    LightroomCopyList& operator=(const LightroomCopyList&) = delete;

    // The names of the files, each without the part after its last dot, each once, sorted by
    // their bytes (letter case counts) and joined by "," without spaces.
    static std::string CopyListText(const std::vector<std::shared_ptr<Image>>& images);

    void Show() { mWindow.Show(); }
    void Close() { mWindow.Close(); }
    bool IsVisible() const { return mWindow.IsVisible(); }
    std::string Title() const { return mWindow.Title(); }

    const std::shared_ptr<FlatUIMultiLineTextField>& CopyArea() const { return mCopyArea; }
    const std::shared_ptr<FlatUIPushButton>& CopyButton() const { return mCopyButton; }
    const std::shared_ptr<FlatUIPushButton>& CloseButton() const { return mCloseButton; }
    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }
    // Whether Return presses Copy; false from the first copy on.
    bool CopyIsDefault() const { return mCopyIsDefault; }

    void CopyButton_Action();
    void CloseButton_Action() { mWindow.Close(); }

private:
    // Ctrl+C and Ctrl+A in the text area; Return presses the default button, Escape Close.
    bool HandleKey(const KeyEvent& e);

    // Declared first, so that it outlives the root embedded in it.
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<FlatUIMultiLineTextField> mCopyArea;
    std::shared_ptr<FlatUILabel> mLabel;
    std::shared_ptr<FlatUIPushButton> mCopyButton;
    std::shared_ptr<FlatUIPushButton> mCloseButton;
    bool mCopyIsDefault = true;
};
