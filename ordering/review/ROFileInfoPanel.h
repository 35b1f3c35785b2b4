#pragma once
// The band of the order review that names the file shown large: its number in the order at the
// left, its name in the middle and its size in pixels at the right, in 18-point labels of the
// band's text colour. The review sets the file at every selection. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>

class FlatUILabel;
class RoFile;

class ROFileInfoPanel : public FlatUIObject {
public:
    inline static constexpr const char* kPageLabelText = "File Number : {0}";
    inline static constexpr const char* kFileNameLabelText = "Name : {0}";
    inline static constexpr const char* kFileDimensionsLabelText = "Dimensions : {0} x {1}";

    // 200 x 140 until its owner places it.
    ROFileInfoPanel();

    const std::shared_ptr<RoFile>& File() const { return mFile; }
    // Shows the file; nothing shows nothing new.
    void SetFile(std::shared_ptr<RoFile> file);

    platform::Colour ForeColor() const { return mForeColor; }
    void SetForeColor(platform::Colour colour);

    // Made when the band opens.
    const std::shared_ptr<FlatUILabel>& PageNumberLabel() const { return mPageNumberLabel; }
    const std::shared_ptr<FlatUILabel>& FileNameLabel() const { return mFileNameLabel; }
    const std::shared_ptr<FlatUILabel>& FileDimensionsLabel() const { return mFileDimensionsLabel; }

protected:
    void Event_Open() override;

private:
    void UpdateUI();

    std::shared_ptr<RoFile> mFile;
    std::shared_ptr<FlatUILabel> mFileDimensionsLabel;
    std::shared_ptr<FlatUILabel> mFileNameLabel;
    std::shared_ptr<FlatUILabel> mPageNumberLabel;
    platform::Colour mForeColor = 0xFFFFFF;
};
