#include "app/dashboard/LightroomCopyList.h"

#include "model/project/Image.h"
#include "platform/Clipboard.h"
#include "platform/SurfaceHost.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/WindowFace.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUIPushButton.h"

#include <set>

namespace {

constexpr platform::Colour kLightroomCopyListBackColor = 0xECECEC;
constexpr double kSystemFontSize = 12;

// The file name without the part after its last dot; a name without a dot (or with its only dot
// first, a hidden file's) stays whole.
std::string WithoutExtension(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return fileName;
    return fileName.substr(0, dot);
}

} // namespace

std::string LightroomCopyList::CopyListText(const std::vector<std::shared_ptr<Image>>& images) {
    std::set<std::string> names;
    for (const auto& image : images)
        if (image)
            names.insert(WithoutExtension(image->FileName()));
    std::string text;
    for (const auto& name : names) {
        if (!text.empty())
            text += ",";
        text += name;
    }
    return text;
}

LightroomCopyList::LightroomCopyList(const std::vector<std::shared_ptr<Image>>& images)
    : mCopyArea(std::make_shared<FlatUIMultiLineTextField>()),
      mLabel(std::make_shared<FlatUILabel>(kInstructions, kSystemFontSize, "")),
      mCopyButton(std::make_shared<FlatUIPushButton>(kCopy)),
      mCloseButton(std::make_shared<FlatUIPushButton>(kClose)) {
    auto face = WindowFace::Fill(mWindow, mFlatUI, WindowTitle, kSize, kLightroomCopyListBackColor,
                                 [this](const KeyEvent& e) { return HandleKey(e); });

    mLabel->SetMultiline(true);
    mLabel->SetTextColor(0x000000);
    mLabel->Reposition({20, 14, 364, 75});
    face->AddChild(mLabel);
    mCopyArea->Reposition({20, 101, 364, 217});
    mCopyArea->SetEditable(false);
    mCopyArea->SetTextColor(0x000000);
    mCopyArea->SetFieldBackColor(0xFFFFFF);
    mCopyArea->SetTextSize(kSystemFontSize);
    face->AddChild(mCopyArea);
    mCopyButton->Reposition({20, 330, 176, 20});
    mCopyButton->Action().Add([this](FlatUIPushButton&) { CopyButton_Action(); });
    face->AddChild(mCopyButton);
    mCloseButton->Reposition({208, 330, 176, 20});
    mCloseButton->Action().Add([this](FlatUIPushButton&) { CloseButton_Action(); });
    face->AddChild(mCloseButton);

    mCopyArea->SetText(CopyListText(images));
    mCopyArea->SelectAll();
}

LightroomCopyList::~LightroomCopyList() = default;

void LightroomCopyList::CopyButton_Action() {
    mCopyArea->SelectAll();
    platform::Clipboard().SetText(mCopyArea->SelText());
    mCopyIsDefault = false;
}

bool LightroomCopyList::HandleKey(const KeyEvent& e) {
    const auto code = e.Named();
    if (e.IsCommandChord('c')) {
        mCopyIsDefault = false;
        platform::Clipboard().SetText(mCopyArea->SelText());
        return true;
    }
    if (e.IsCommandChord('a')) {
        mCopyArea->SelectAll();
        mCopyArea->Invalidate();
        return true;
    }
    if (code == platform::KeyCodes::kEscape) {
        CloseButton_Action();
        return true;
    }
    if (mCopyIsDefault && (code == platform::KeyCodes::kReturn || code == platform::KeyCodes::kEnter)) {
        CopyButton_Action();
        return true;
    }
    return false;
}
