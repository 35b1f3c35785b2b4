#include "album/wizard/PickCustomCover.h"

#include "album/wizard/WizardSize.h"
#include "core/files/Extensions.h"
#include "core/types/TextCompare.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/PictureResolution.h"
#include "persistence/settings/PrintSize.h"
#include "platform/Dialogs.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/PictureHeader.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/LinkText.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr platform::Colour kPathColor = 0x918C8E;
constexpr double kPathFontSize = 12;
constexpr double kSmallestPathFontSize = 8;
constexpr int kPathWidth = 300;
constexpr int kPathRowHeight = 30;
constexpr int kMarginBelowChoice = 20;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text)
        count += IsContinuationByte(c) ? 0 : 1;
    return count;
}

// The last `count` characters of a UTF-8 text.
std::string LastCharacters(const std::string& text, std::size_t count) {
    std::size_t start = text.size();
    for (std::size_t taken = 0; start > 0 && taken < count; ++taken) {
        --start;
        while (start > 0 && IsContinuationByte(text[start]))
            --start;
    }
    return text.substr(start);
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

PickCustomCover::PickCustomCover() {
    SetName(kCover);
}

void PickCustomCover::Event_Open() {
    const auto page = PSize();
    mNoCoverButton = AddRadioChoice(kNoCoverTitle, "", kNoCoverDesc, nullptr, nullptr);
    mCustomButton =
        AddRadioChoice(kCustomCoverTitle, "(In " + page->Units() + ")", kCustomCoverDesc, nullptr, nullptr);

    // The cover is typed in the page's units; a cover size kept in other units (a template's
    // pixels, or a page size changed since) starts again empty.
    const auto cover = CoverSize();
    if (!cover || !EqualsIgnoringCase(cover->Units(), page->Units())) {
        SetCoverSize(std::make_shared<PrintSize>(Settings().Engine()));
        mCustomCoverSize = std::make_shared<WizardSize>(0, 0, 0, WizardSize::kNoUnits);
    } else {
        mCustomCoverSize =
            std::make_shared<WizardSize>(cover->Width(), cover->Height(), cover->Dpi(), WizardSize::kNoUnits);
    }
    AddCustomSizeEntry("", mCustomCoverSize, "", nullptr);

    mTemplateButton = AddRadioChoice(
        kCoverTemplateTitle, kCoverTemplateSubtitle, kCoverTemplateDesc,
        [this](FlatUIRadioButton& button) { OnCoverTemplatePicked(button); }, nullptr);
    const auto panel = LastRadioChoice();
    mTemplateFileLabel = std::make_shared<FlatUILabel>(CoverPath(), kPathFontSize, "");
    mTemplateFileLabel->SetTextColor(kPathColor);
    mTemplateFileLabel->Reposition({15, SubLayoutY(), 0, 0});
    panel->AddChild(mTemplateFileLabel);
    mTemplateAddSwap = std::make_shared<LinkText>(kSelectFile, kPathFontSize, "");
    mTemplateAddSwap->SetTextColor(UITheme::Orange);
    mTemplateAddSwap->Reposition({15, SubLayoutY(), 0, 0});
    mTemplateAddSwap->Action().Add([this](LinkText&) { OnTemplateAddSwapClicked(); });
    panel->AddChild(mTemplateAddSwap);
    UpdateTemplateFileLabel();

    if (!page->CoverId)
        mNoCoverButton->SetSelected(true);
    else if (Extensions::PathExists(CoverPath()))
        mTemplateButton->SetSelected(true);
    else
        mCustomButton->SetSelected(true);

    SetSubLayoutY(SubLayoutY() + kPathRowHeight);
    panel->SetHeight(SubLayoutY());
    SetLayoutY(panel->Top() + panel->Height() + kMarginBelowChoice);
}

void PickCustomCover::UpdateTemplateFileLabel() {
    std::string path = CoverPath();
    if (CharacterCount(path) > kShownPathLength)
        path = "..." + LastCharacters(path, kShownPathLength - 3);
    mTemplateFileLabel->SetText(path);
    if (path.empty()) {
        mTemplateAddSwap->SetLeft(mTemplateFileLabel->Left());
        mNoCoverButton->SetSelected(true);
        mTemplateAddSwap->SetText(kSelectFile);
        return;
    }
    mTemplateFileLabel->SetFontSize(kPathFontSize);
    while (mTemplateFileLabel->GetTextWidth() > kPathWidth &&
           mTemplateFileLabel->FontSize() > kSmallestPathFontSize)
        mTemplateFileLabel->SetFontSize(mTemplateFileLabel->FontSize() - 1);
    mTemplateAddSwap->SetLeft(mTemplateFileLabel->GetTextWidth() + 30);
    mTemplateButton->SetSelected(true);
    mTemplateAddSwap->SetText(kChangeFile);
}

std::optional<PickCustomCover::Template> PickCustomCover::OpenTemplate(const std::string& path) {
    const std::vector<std::uint8_t> bytes = FileBytes(path);
    const auto declared = platform::DeclaredPictureSize(bytes);
    if (declared && (declared->Width > kMaxPixels || declared->Height > kMaxPixels ||
                     !platform::PictureSizeRefusal(declared->Width, declared->Height).empty())) {
        AbortIf(true, kTemplateTooLarge);
        return std::nullopt;
    }
    auto picture = declared ? platform::Picture::Decode(bytes) : nullptr;
    if (!picture) {
        AbortIf(true, kTemplateUnreadable);
        return std::nullopt;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Template{std::move(picture), ImageHelper::DeclaredResolution(text).value_or(kUnstatedDpi)};
}

bool PickCustomCover::LoadCoverImage() {
    const auto chosen =
        platform::Dialogs().ChooseFile(kOpenCoverTemplate, "", {".jfif", ".jpe", ".jpeg", ".jpg", ".png"});
    // The wizard closed while the chooser was open (the program ending): there is no album state
    // left to take a file into, and the chooser counts as cancelled.
    if (Closed())
        return false;
    if (chosen) {
        if (auto opened = OpenTemplate(*chosen)) {
            SetCoverImg(std::move(opened->Picture));
            SetCoverPath(*chosen);
            UpdateTemplateFileLabel();
            return true;
        }
    }
    return !CoverPath().empty();
}

void PickCustomCover::OnCoverTemplatePicked(FlatUIRadioButton&) {
    if (!mTemplateFileLabel->Text().empty())
        return;
    if (!LoadCoverImage()) {
        mTemplateButton->SetSelected(false);
        mNoCoverButton->SetSelected(true);
    }
}

void PickCustomCover::OnTemplateAddSwapClicked() {
    if (LoadCoverImage())
        mTemplateButton->SetSelected(true);
}

bool PickCustomCover::Validate() {
    if (mCustomButton && mCustomButton->Selected())
        return ValidateCustomSize();
    if (mTemplateButton && mTemplateButton->Selected())
        return ValidateTemplate();
    if (!mNoCoverButton || !mNoCoverButton->Selected())
        return false;
    PSize()->CoverId.reset();
    SetCoverPath("");
    SetCoverImg(nullptr);
    const auto cover = CoverSize();
    cover->SetWidth(0);
    cover->SetHeight(0);
    cover->SetDpi(0);
    return true;
}

bool PickCustomCover::ValidateCustomSize() {
    const auto page = PSize();
    const WizardSize& typed = *mCustomCoverSize;
    const int w = ImageHelper::ConvertToPixels(typed.Width, typed.DPI, page->Units());
    const int h = ImageHelper::ConvertToPixels(typed.Height, typed.DPI, page->Units());
    if (!AbortIf(w <= 0 || h <= 0, kTooSmall) || !AbortIf(w > kMaxPixels || h > kMaxPixels, kTooLarge) ||
        !WarnIf(w > kVeryLargeWidth || h > kVeryLargeHeight, kVeryLarge))
        return false;

    const auto cover = CoverSize();
    page->CoverId = cover->Id();
    cover->PrintType = GlobalDefs::EnumPrintType::Cover;
    cover->SetWidth(typed.Width);
    cover->SetHeight(typed.Height);
    cover->SetDpi(typed.DPI);
    cover->SetUnits(page->Units());
    SetCoverPath("");
    SetCoverImg(nullptr);
    return true;
}

bool PickCustomCover::ValidateTemplate() {
    // The file is opened again: it may have changed or gone since it was picked.
    auto opened = OpenTemplate(CoverPath());
    if (!opened)
        return false;
    const auto cover = CoverSize();
    PSize()->CoverId = cover->Id();
    cover->PrintType = GlobalDefs::EnumPrintType::Cover;
    cover->SetWidth(opened->Picture->Width());
    cover->SetHeight(opened->Picture->Height());
    cover->SetDpi(opened->Dpi);
    cover->SetUnits("Pixels");
    SetCoverImg(std::move(opened->Picture));
    return true;
}
