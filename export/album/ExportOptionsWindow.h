#pragma once
// The small modal window the album picture export puts up before it writes pages: which pages
// (All, or the page range typed in the field), which colour profile the files get (sRGB, Adobe RGB
// or the one of the project's images), and whether each image's file name is printed on the
// pictures. Export and Cancel only record which was pressed and close the window; the caller then
// reads the controls as the user left them and reads the range text itself.
//
// The window also carries the export target (print, web, splits, proofer) in a set of radio
// buttons the user never sees: the caller presets it before showing the window and reads it back.
// Return presses Export and Escape Cancel wherever the focus is; closing the window cancels.
//
// One window per export: nothing is remembered from one to the next. Main thread only; needs the
// GUI application.
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class FlatUICheckBox;
class FlatUILabel;
class FlatUIObject;
class FlatUIPushButton;
class FlatUIRadioButton;
class FlatUITextField;
namespace FlatUIRoot {
class FlatUIRoot;
}

class ExportOptionsWindow {
public:
    static constexpr platform::Size kSize{378, 334};

    inline static constexpr const char* kCancel = "Cancel";
    inline static constexpr const char* kColorProfile = "Color Profile";
    inline static constexpr const char* kExport = "Export";
    inline static constexpr const char* kExportFileNames = "Export file names";
    inline static constexpr const char* kExportFileNamesToolTip =
        "The file name will be printed on the image as shown in the designer with 'Toggle File Names'.";
    inline static constexpr const char* kExportFor = "Export For";
    inline static constexpr const char* kExportOptions = "Export Options";
    inline static constexpr const char* kMatchImages = "Match Images";
    inline static constexpr const char* kPrint = "Print";
    inline static constexpr const char* kSplits = "Splits";
    inline static constexpr const char* kWeb = "Web";
    inline static constexpr const char* kRangeCueText = "e.g. 1-5, 7, 8-9... for cover enter 0";

    // Member indexes of the three radio sets.
    enum PageRangeMember : int { AllPages = 0, PageRange = 1 };
    enum PrintMember : int { PrintTarget = 0, WebTarget = 1, SplitsTarget = 2, ProoferTarget = 3 };
    enum ColorProfileMember : int { SRGBProfileOption = 0, AdobeRGBProfileOption = 1, MatchImagesOption = 2 };

    // "All", Print and sRGB selected, the range field empty, the check box not ticked.
    ExportOptionsWindow();
    ~ExportOptionsWindow();
    ExportOptionsWindow(const ExportOptionsWindow&) = delete;
    ExportOptionsWindow& operator=(const ExportOptionsWindow&) = delete;

    std::string Title() const { return mWindow.Title(); }
    // Shows the window modally with its top-left corner at `at` (over the main window, where
    // the caller knows it; nothing: where the desktop puts it), and returns once Export or Cancel
    // has closed it.
    void ShowModal(std::optional<platform::Point> at = std::nullopt);

    // True once Export was pressed; Cancel sets it false again.
    bool Continued() const { return mContinued; }
    // The check box's state as the user last clicked it.
    bool ExportFileNames() const { return mExportFileNames; }

    const std::shared_ptr<FlatUIObject>& GroupBox1() const { return mGroupBox1; }
    const std::shared_ptr<FlatUIRadioButton>& PageRangeOption1(int index) const;
    const std::shared_ptr<FlatUITextField>& PageRangeTextField() const { return mPageRangeTextField; }
    const std::shared_ptr<FlatUILabel>& PagesLabel() const { return mPagesLabel; }
    const std::shared_ptr<FlatUIObject>& GroupBox2() const { return mGroupBox2; }
    const std::shared_ptr<FlatUIRadioButton>& PrintOption(int index) const;
    const std::shared_ptr<FlatUILabel>& ExportForLabel() const { return mExportForLabel; }
    const std::shared_ptr<FlatUIPushButton>& ExportButton() const { return mExportButton; }
    const std::shared_ptr<FlatUIPushButton>& CancelButton() const { return mCancelButton; }
    const std::shared_ptr<FlatUIObject>& GroupBox3() const { return mGroupBox3; }
    const std::shared_ptr<FlatUIRadioButton>& ColorProfileOption(int index) const;
    const std::shared_ptr<FlatUILabel>& ColorProfileLabel() const { return mColorProfileLabel; }
    const std::shared_ptr<FlatUIObject>& GroupBox4() const { return mGroupBox4; }
    const std::shared_ptr<FlatUICheckBox>& ExportFileNamesCheckBox() const {
        return mExportFileNamesCheckBox;
    }
    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }

    // The range field takes digits, ",", "-", " " and the control keys (below code 32: backspace,
    // tab, Return, Escape, the arrows); true swallows every other key.
    bool PageRangeTextField_KeyDown(const std::string& key);
    // Clicking into the range field, or changing its text, chooses "Range".
    void PageRangeTextField_MouseDown();
    void PageRangeTextField_TextChange();
    void ExportButton_Action();
    void CancelButton_Action();
    void ExportFileNamesCheckBox_Action();

private:
    void CreateControls();

    // Declared first, so that it outlives the root embedded in it.
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<FlatUIObject> mGroupBox1;
    std::array<std::shared_ptr<FlatUIRadioButton>, 2> mPageRangeOption1;
    std::shared_ptr<FlatUITextField> mPageRangeTextField;
    std::shared_ptr<FlatUILabel> mPagesLabel;
    std::shared_ptr<FlatUIObject> mGroupBox2;
    std::array<std::shared_ptr<FlatUIRadioButton>, 4> mPrintOption;
    std::shared_ptr<FlatUILabel> mExportForLabel;
    std::shared_ptr<FlatUIPushButton> mExportButton;
    std::shared_ptr<FlatUIPushButton> mCancelButton;
    std::shared_ptr<FlatUIObject> mGroupBox3;
    std::array<std::shared_ptr<FlatUIRadioButton>, 3> mColorProfileOption;
    std::shared_ptr<FlatUILabel> mColorProfileLabel;
    std::shared_ptr<FlatUIObject> mGroupBox4;
    std::shared_ptr<FlatUICheckBox> mExportFileNamesCheckBox;
    bool mContinued = false;
    bool mExportFileNames = false;
};
