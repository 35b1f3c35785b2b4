#pragma once
// The list of the files an image-finder run could not copy (or import), under a centred title,
// one row per file (FileErrorDataTemplate) in order of file name, letter case ignored; of equal
// names the one reported later stands first. It only displays; the list is filled once, when the
// panel opens. Main thread only.
#include "images/finder/FileCopyEventArgs.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>
#include <vector>

class FlatUIListBox;

class FIleCopyErrorControl : public FlatUIObject {
public:
    inline static constexpr const char* kSomeImagesCouldNotBeCopied = "Some images could not be copied";
    static constexpr double kTitleSize = 24;

    explicit FIleCopyErrorControl(std::vector<FileCopyEventArgs> failedFiles,
                                  std::string title = kSomeImagesCouldNotBeCopied);

    const std::vector<FileCopyEventArgs>& FailedFiles() const { return mFailedFiles; }
    const std::string& Title() const { return mTitle; }
    // Made when the panel opens.
    const std::shared_ptr<FlatUIListBox>& FileList() const { return mFileList; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    void PopulateFailedFilesList();

    std::vector<FileCopyEventArgs> mFailedFiles;
    std::string mTitle;
    std::shared_ptr<FlatUIListBox> mFileList;
};
