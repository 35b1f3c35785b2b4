#pragma once
// One row of the image finder's review list: a found file's preview (or a placeholder icon), its
// name, its full path in a read-only box, a thin border and, at the right, a rounded check box
// whose mark shows that the file is selected. The selection lives in the record, which the list
// box selects and deselects through the row. Rows sort by file name, letter case ignored.
//
// The preview is taken from the record when the row is made. 90 high; the list gives the width.
// Made with std::make_shared; main thread only.
#include "core/types/IComparer.h"
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/ISelectable.h"

#include <memory>
#include <string>

class FlatUIMultiLineTextField;
class FolderItemPreview;
namespace platform {
class Picture;
}

class FileItemDataTemplate : public FlatUIControl, public GlobalDefs::IComparer, public ISelectable {
public:
    static constexpr int kHeight = 90;
    static constexpr platform::Colour kBorderColor = 0x555555;
    static constexpr platform::Colour kCheckHoverColor = 0xBBBBBB;
    static constexpr platform::Colour kCheckColor = 0x777777;

    explicit FileItemDataTemplate(std::shared_ptr<FolderItemPreview> file);

    const std::shared_ptr<FolderItemPreview>& File() const { return mFile; }
    // The project image's stored name or the file's name, and its stored path or native path.
    std::string FileName() const;
    std::string FilePath() const;
    const std::shared_ptr<platform::Picture>& Thumbnail() const { return mThumbnail; }
    bool Hovered() const { return mHovered; }
    // Made when the row opens.
    const std::shared_ptr<FlatUIMultiLineTextField>& FilePathLabel() const { return mFilePathLabel; }

    // By lower-cased file name; the field is not used. Both must be rows of this class.
    std::int32_t Compare(const GlobalDefs::IComparer& a, const GlobalDefs::IComparer& b,
                         std::int32_t field) const override;

    void DeselectItem() override;
    bool IsItemSelected() const override;
    void SelectItem() override;

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;

private:
    void DrawBorder(IGraphicsContext& g) const;
    void DrawPreview(IGraphicsContext& g) const;
    void DrawFileName(IGraphicsContext& g) const;
    void DrawCheckBox(IGraphicsContext& g) const;

    std::shared_ptr<FolderItemPreview> mFile;
    std::shared_ptr<platform::Picture> mThumbnail;
    std::shared_ptr<FlatUIMultiLineTextField> mFilePathLabel;
    bool mHovered = false;
};
