#include "images/finder/FIleCopyErrorControl.h"

#include "images/finder/FileErrorDataTemplate.h"
#include "images/finder/FinderRows.h"
#include "platform/Numbers.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/theme/UITheme.h"

namespace {

constexpr int kListLeft = 20;
constexpr int kListTop = 40;
constexpr int kTitleBaseline = 30;

} // namespace

FIleCopyErrorControl::FIleCopyErrorControl(std::vector<FileCopyEventArgs> failedFiles, std::string title)
    : mFailedFiles(std::move(failedFiles)), mTitle(std::move(title)) {}

void FIleCopyErrorControl::Event_Open() {
    mFileList = std::make_shared<FlatUIListBox>();
    AddChild(mFileList);
    mFileList->Reposition({kListLeft, kListTop, Width() - 2 * kListLeft, Height() - kListTop - kListLeft});
    PopulateFailedFilesList();
}

void FIleCopyErrorControl::PopulateFailedFilesList() {
    mFileList->DeferRefresh();
    for (const auto& file : mFailedFiles) {
        auto row = std::make_shared<FileErrorDataTemplate>(file);
        mFileList->Insert(SortedRowPosition(*mFileList, *row), row);
    }
    mFileList->ResumeRefresh();
}

void FIleCopyErrorControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(UITheme::LightBackColor);
    g.DrawRect(0, 0, Width(), Height());
    g.DrawRect(mFileList->Left() - 1, mFileList->Top() - 1, mFileList->Width() + 2, mFileList->Height() + 2);
    g.SetForeColor(UITheme::DefaultTextColor);
    g.SetTextSize(kTitleSize);
    const int left = platform::TruncateToInt32((Width() - g.StringWidth(mTitle)) / 2.0);
    g.DrawString(mTitle, left, kTitleBaseline, 0, false);
}
