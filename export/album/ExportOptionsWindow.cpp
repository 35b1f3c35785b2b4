#include "export/album/ExportOptionsWindow.h"

#include "platform/Dialogs.h"
#include "platform/SurfaceHost.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/WindowFace.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPushButton.h"
#include "ui/widgets/FlatUITextField.h"

#include <functional>

namespace {

constexpr platform::Colour kBackColor = 0xECECEC;
// The boxes are told from the window's ground by a lighter face.
constexpr platform::Colour kBoxColor = 0xF5F5F5;
constexpr platform::Colour kTextColor = 0x000000;
constexpr double kSystemFontSize = 12;
constexpr int kRadioDiameter = 14;

// The page range field: a press on it chooses Range before the field takes the press. Tab passing
// through it chooses nothing, so that the keyboard's order stays as it was.
class PageRangeField : public FlatUITextField {
public:
    explicit PageRangeField(std::function<void()> pressed)
        : FlatUITextField(false), mPressed(std::move(pressed)) {}

protected:
    bool Event_MouseDown(const MouseEvent& e) override {
        if (mPressed)
            mPressed();
        return FlatUITextField::Event_MouseDown(e);
    }

private:
    std::function<void()> mPressed;
};

std::shared_ptr<FlatUIObject> MakeBox(const std::shared_ptr<FlatUIObject>& parent, platform::Rect bounds) {
    auto box = std::make_shared<FlatUIObject>();
    box->Reposition(bounds);
    box->SetBackColor(kBoxColor);
    parent->AddChild(box);
    return box;
}

// Controls are placed by their window coordinates; `box` is where their parent lies.
std::shared_ptr<FlatUIRadioButton> MakeRadio(const std::shared_ptr<FlatUIObject>& box,
                                             const std::string& label, platform::Rect inWindow) {
    auto radio = std::make_shared<FlatUIRadioButton>(label, kRadioDiameter, false, "", 0);
    radio->SetForeColor(kTextColor);
    radio->Reposition(
        {inWindow.Left - box->Left(), inWindow.Top - box->Top(), inWindow.Width, inWindow.Height});
    box->AddChild(radio);
    return radio;
}

std::shared_ptr<FlatUILabel> MakeLabel(const std::shared_ptr<FlatUIObject>& box, const std::string& text,
                                       platform::Rect inWindow) {
    auto label = std::make_shared<FlatUILabel>(text, kSystemFontSize, "");
    label->SetTextColor(kTextColor);
    label->Reposition(
        {inWindow.Left - box->Left(), inWindow.Top - box->Top(), inWindow.Width, inWindow.Height});
    box->AddChild(label);
    return label;
}

bool IsReturn(const KeyEvent& e) {
    const auto code = e.Named();
    return code == platform::KeyCodes::kReturn || code == '\n' || code == platform::KeyCodes::kEnter;
}

} // namespace

ExportOptionsWindow::ExportOptionsWindow() {
    CreateControls();
}

ExportOptionsWindow::~ExportOptionsWindow() {
    mWindow.OnClosed = nullptr;
}

void ExportOptionsWindow::CreateControls() {
    // Return presses Export and Escape Cancel, as a window's default and cancel buttons do,
    // also while the range field has the focus.
    auto face =
        WindowFace::Fill(mWindow, mFlatUI, kExportOptions, kSize, kBackColor, [this](const KeyEvent& e) {
            if (IsReturn(e))
                ExportButton_Action();
            else if (e.Named() == platform::KeyCodes::kEscape)
                CancelButton_Action();
            else
                return false;
            return true;
        });
    // The title bar's close box counts as Cancel: Continued stays false.

    mGroupBox1 = MakeBox(face, {20, 14, 338, 90});
    mPageRangeOption1[AllPages] = MakeRadio(mGroupBox1, "All", {31, 46, 63, 20});
    mPageRangeTextField = std::make_shared<PageRangeField>([this] { PageRangeTextField_MouseDown(); });
    mPageRangeTextField->Reposition({106 - 20, 70 - 14, 235, 20});
    mPageRangeTextField->SetCueText(kRangeCueText);
    mPageRangeTextField->SetLiveUpdate(true);
    mGroupBox1->AddChild(mPageRangeTextField);
    mPagesLabel = MakeLabel(mGroupBox1, "Pages", {30, 22, 94, 18});
    mPageRangeOption1[PageRange] = MakeRadio(mGroupBox1, "Range", {31, 71, 68, 20});

    // The export target: below the window's lower edge, so the user never sees it.
    mGroupBox2 = MakeBox(face, {20, 350, 338, 70});
    mGroupBox2->SetVisible(false);
    mPrintOption[PrintTarget] = MakeRadio(mGroupBox2, kPrint, {31, 360, 80, 20});
    mPrintOption[SplitsTarget] = MakeRadio(mGroupBox2, kSplits, {131, 360, 80, 20});
    mExportForLabel = MakeLabel(mGroupBox2, kExportFor, {231, 360, 94, 18});
    mPrintOption[ProoferTarget] = MakeRadio(mGroupBox2, "Proofer", {31, 406, 80, 20});

    mExportButton = std::make_shared<FlatUIPushButton>(kExport);
    mExportButton->Reposition({278, 301, 80, 22});
    face->AddChild(mExportButton);
    mCancelButton = std::make_shared<FlatUIPushButton>(kCancel);
    mCancelButton->Reposition({186, 301, 80, 22});
    face->AddChild(mCancelButton);
    mPrintOption[WebTarget] = MakeRadio(mGroupBox2, kWeb, {131, 383, 80, 20});

    mGroupBox3 = MakeBox(face, {20, 116, 338, 112});
    mColorProfileOption[SRGBProfileOption] = MakeRadio(mGroupBox3, "sRGB IEC61966-2.1", {31, 148, 194, 20});
    mColorProfileLabel = MakeLabel(mGroupBox3, kColorProfile, {30, 125, 94, 17});
    mColorProfileOption[AdobeRGBProfileOption] =
        MakeRadio(mGroupBox3, "Adobe RGB (1998)", {31, 172, 178, 20});
    mColorProfileOption[MatchImagesOption] = MakeRadio(mGroupBox3, kMatchImages, {31, 196, 188, 20});

    mGroupBox4 = MakeBox(face, {20, 240, 338, 44});
    mExportFileNamesCheckBox = std::make_shared<FlatUICheckBox>(kExportFileNames, 14);
    mExportFileNamesCheckBox->SetTextColor(kTextColor);
    mExportFileNamesCheckBox->SetTextPlacement(FlatUICheckBox::TextPlacementEnum::TextRight);
    mExportFileNamesCheckBox->Reposition({29 - 20, 252 - 240, -1, -1});
    mExportFileNamesCheckBox->SetToolTip(kExportFileNamesToolTip);
    mGroupBox4->AddChild(mExportFileNamesCheckBox);

    mPageRangeOption1[AllPages]->SetSelected(true);
    mPrintOption[PrintTarget]->SetSelected(true);
    mColorProfileOption[SRGBProfileOption]->SetSelected(true);

    mPageRangeTextField->KeyDownHandlers().Add(
        [this](FlatUITextField&, const std::string& key) { return PageRangeTextField_KeyDown(key); });
    mPageRangeTextField->TextChanged().Add(
        [this](FlatUITextField&, const std::string&) { PageRangeTextField_TextChange(); });
    mExportButton->Action().Add([this](FlatUIPushButton&) { ExportButton_Action(); });
    mCancelButton->Action().Add([this](FlatUIPushButton&) { CancelButton_Action(); });
    mExportFileNamesCheckBox->SelectedChanged().Add(
        [this](FlatUICheckBox&) { ExportFileNamesCheckBox_Action(); });
}

const std::shared_ptr<FlatUIRadioButton>& ExportOptionsWindow::PageRangeOption1(int index) const {
    return mPageRangeOption1.at(static_cast<std::size_t>(index));
}

const std::shared_ptr<FlatUIRadioButton>& ExportOptionsWindow::PrintOption(int index) const {
    return mPrintOption.at(static_cast<std::size_t>(index));
}

const std::shared_ptr<FlatUIRadioButton>& ExportOptionsWindow::ColorProfileOption(int index) const {
    return mColorProfileOption.at(static_cast<std::size_t>(index));
}

void ExportOptionsWindow::ShowModal(std::optional<platform::Point> at) {
    if (at)
        mWindow.Move(at->X, at->Y);
    platform::Dialogs().RunModal(mWindow);
}

bool ExportOptionsWindow::PageRangeTextField_KeyDown(const std::string& key) {
    if (key.size() != 1)
        return true;
    const auto c = static_cast<unsigned char>(key[0]);
    if ((c >= '0' && c <= '9') || c == ',' || c == '-' || c == ' ' || c < 32)
        return false;
    return true;
}

void ExportOptionsWindow::PageRangeTextField_MouseDown() {
    mPageRangeOption1[PageRange]->SetSelected(true);
}

void ExportOptionsWindow::PageRangeTextField_TextChange() {
    mPageRangeOption1[PageRange]->SetSelected(true);
}

void ExportOptionsWindow::ExportButton_Action() {
    mContinued = true;
    mWindow.Close();
}

void ExportOptionsWindow::CancelButton_Action() {
    mContinued = false;
    mWindow.Close();
}

void ExportOptionsWindow::ExportFileNamesCheckBox_Action() {
    mExportFileNames = mExportFileNamesCheckBox->Selected();
}
