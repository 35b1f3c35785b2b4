#include "images/finder/FileItemDataTemplate.h"

#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "images/finder/FinderRows.h"
#include "images/finder/FolderItemPreview.h"
#include "model/project/Image.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/ImageFinderPictures.h"
#include "ui/theme/UITheme.h"

namespace {

constexpr int kFileItemWidth = 50;
// The preview column: 70 wide, its content 4 pixels right and down of the centred place.
constexpr double kPreviewCentre = 35;
constexpr double kPreviewShift = 4;
constexpr platform::Rect kPlaceholder{9, 0, 60, 70};
constexpr int kFileItemTextLeft = 80;
constexpr int kTextBaseline = 20;
constexpr int kCheckSide = 25;

} // namespace

FileItemDataTemplate::FileItemDataTemplate(std::shared_ptr<FolderItemPreview> file) : mFile(std::move(file)) {
    if (!mFile)
        throw FException("FileItemDataTemplate: no found file given.");
    mThumbnail = mFile->Preview();
    SetHeight(kHeight);
    SetWidth(kFileItemWidth);
    SetBackColor(UITheme::LightBackColor);
}

std::string FileItemDataTemplate::FileName() const {
    return mFile->FileName();
}

std::string FileItemDataTemplate::FilePath() const {
    return mFile->ProjectImage() ? mFile->ProjectImage()->FolderPath() : mFile->Item()->NativePathText();
}

std::int32_t FileItemDataTemplate::Compare(const GlobalDefs::IComparer& a, const GlobalDefs::IComparer& b,
                                           std::int32_t) const {
    return CompareIgnoringCase(ComparedRow<FileItemDataTemplate>(a).FileName(),
                               ComparedRow<FileItemDataTemplate>(b).FileName());
}

void FileItemDataTemplate::DeselectItem() {
    mFile->DeselectItem();
}

bool FileItemDataTemplate::IsItemSelected() const {
    return mFile->IsItemSelected();
}

void FileItemDataTemplate::SelectItem() {
    mFile->SelectItem();
}

void FileItemDataTemplate::Event_Open() {
    mFilePathLabel = AddPathBox(*this, {85, 25, Width() - 130, 60}, FilePath());
}

void FileItemDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    DrawBorder(g);
    DrawPreview(g);
    DrawFileName(g);
    DrawCheckBox(g);
}

void FileItemDataTemplate::Event_MouseEnter(const MouseEvent&) {
    mHovered = true;
    Invalidate();
}

void FileItemDataTemplate::Event_MouseExit() {
    mHovered = false;
    Invalidate();
}

void FileItemDataTemplate::DrawBorder(IGraphicsContext& g) const {
    g.SetForeColor(kBorderColor);
    g.DrawRect(1, 1, Width() - 2, Height() - 2);
}

void FileItemDataTemplate::DrawPreview(IGraphicsContext& g) const {
    if (mThumbnail) {
        const int left =
            platform::TruncateToInt32(kPreviewCentre - mThumbnail->Width() / 2.0 + kPreviewShift);
        const int top =
            platform::TruncateToInt32(Height() / 2.0 - mThumbnail->Height() / 2.0 + kPreviewShift);
        g.DrawPicture(*mThumbnail, left, top, -1, -1, 0, 0, -1, -1);
        return;
    }
    // Only a file named as a JPEG gets the picture placeholder; a project image has no file.
    const bool jpeg = mFile->Item() && FindIgnoringCase(mFile->Item()->Name(), ".jpg") != std::string::npos;
    const auto icon = jpeg ? AssetLibrary::BlankImageIcon2() : AssetLibrary::BlankFileIcon2();
    if (!icon)
        return;
    const int top = platform::TruncateToInt32(Height() / 2.0 - kPlaceholder.Height / 2.0 + kPreviewShift);
    g.DrawPicture(*icon, kPlaceholder.Left, top, kPlaceholder.Width, kPlaceholder.Height, 0, 0, -1, -1);
}

void FileItemDataTemplate::DrawFileName(IGraphicsContext& g) const {
    g.SetForeColor(UITheme::DefaultTextColor);
    g.DrawString(FileName(), kFileItemTextLeft, kTextBaseline, Width() - 120, false);
}

void FileItemDataTemplate::DrawCheckBox(IGraphicsContext& g) const {
    const int x = Width() - 32;
    const int y = platform::TruncateToInt32((Height() - kCheckSide) / 2.0 + kPreviewShift);
    g.SetForeColor(mHovered ? kCheckHoverColor : kCheckColor);
    g.SetPenSize(2);
    g.DrawRoundRect(x - 2, y - 2, kCheckSide + 4, kCheckSide + 6, 4, 4);
    if (mFile->IsSelected())
        if (const auto check = AssetLibrary::Check64Icon())
            g.DrawPicture(*check, x, y, kCheckSide, kCheckSide, 0, 0, -1, -1);
}
