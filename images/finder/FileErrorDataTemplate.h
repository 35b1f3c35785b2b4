#pragma once
// One row of the image finder's list of files that could not be copied or imported: the file's
// thumbnail squeezed into a square at the left, its name, the reason in red and its full path in
// a read-only box, on dark slate inside a light outline. It only displays. Rows sort by file
// name, letter case ignored. 110 high; the list gives the width. Made with std::make_shared;
// main thread only.
#include "core/types/IComparer.h"
#include "images/finder/FileCopyEventArgs.h"
#include "ui/lists/FlatUIControl.h"

#include <memory>

class FlatUIMultiLineTextField;

class FileErrorDataTemplate : public FlatUIControl, public GlobalDefs::IComparer {
public:
    static constexpr int kHeight = 110;
    static constexpr platform::Colour kRowColor = 0x3C424A;
    // Light on the dark row: black would hardly be read there.
    static constexpr platform::Colour kNameColor = 0xFFFFFF;
    static constexpr platform::Colour kReasonColor = 0xFF0000;

    explicit FileErrorDataTemplate(FileCopyEventArgs file);

    const FileCopyEventArgs& File() const { return mFile; }
    // Made when the row opens.
    const std::shared_ptr<FlatUIMultiLineTextField>& FilePathLabel() const { return mFilePathLabel; }

    // By lower-cased file name; the field is not used. Both must be rows of this class.
    std::int32_t Compare(const GlobalDefs::IComparer& a, const GlobalDefs::IComparer& b,
                         std::int32_t field) const override;

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    FileCopyEventArgs mFile;
    std::shared_ptr<FlatUIMultiLineTextField> mFilePathLabel;
};
