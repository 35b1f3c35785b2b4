#include "images/finder/FileErrorDataTemplate.h"

#include "core/types/TextCompare.h"
#include "images/finder/FinderRows.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/theme/UITheme.h"

namespace {

constexpr int kWidth = 50;
// The thumbnail's square starts 4 pixels left of the row and is cut off there.
constexpr int kThumbSide = 85;
constexpr int kThumbLeft = -4;
constexpr int kTextLeft = 80;
constexpr int kNameBaseline = 20;
constexpr int kReasonBaseline = 40;

} // namespace

FileErrorDataTemplate::FileErrorDataTemplate(FileCopyEventArgs file) : mFile(std::move(file)) {
    SetHeight(kHeight);
    SetWidth(kWidth);
    SetBackColor(kRowColor);
}

std::int32_t FileErrorDataTemplate::Compare(const GlobalDefs::IComparer& a, const GlobalDefs::IComparer& b,
                                            std::int32_t) const {
    return CompareIgnoringCase(ComparedRow<FileErrorDataTemplate>(a).mFile.SourceFile.Name(),
                               ComparedRow<FileErrorDataTemplate>(b).mFile.SourceFile.Name());
}

void FileErrorDataTemplate::Event_Open() {
    mFilePathLabel = AddPathBox(*this, {85, 45, Width() - 100, 60}, mFile.SourceFile.NativePathText());
}

void FileErrorDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(UITheme::LightBackColor);
    g.DrawRect(1, 1, Width() - 2, Height() - 2);
    if (mFile.Thumbnail) {
        const int top = platform::TruncateToInt32((Height() - kThumbSide) / 2.0 - 4);
        g.DrawPicture(*mFile.Thumbnail, kThumbLeft, top, kThumbSide, kThumbSide, 0, 0, -1, -1);
    }
    g.SetForeColor(kNameColor);
    g.DrawString(mFile.SourceFile.Name(), kTextLeft, kNameBaseline, Width() - 120, false);
    g.SetForeColor(kReasonColor);
    g.DrawString(mFile.Reason, kTextLeft, kReasonBaseline, Width() - 120, false);
}
