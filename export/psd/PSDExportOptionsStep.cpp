#include "export/psd/PSDExportOptionsStep.h"

#include "album/export/AlbumValidator.h"
#include "album/model/Album.h"
#include "export/album/AlbumPictureExport.h"
#include "export/psd/PSDExportOptions.h"
#include "export/psd/PsdAlbumExporter.h"
#include "export/run/ExportRun.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/OptionsControl.h"
#include "ui/controls/RadioOptionsGroupControl.h"
#include "ui/controls/TextInputUserControl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

constexpr platform::Colour kInk = 0x000000;
constexpr int kNameHeight = 110;
constexpr int kSpreadsHeight = 100;
constexpr int kOptionsHeight = 120;
constexpr int kRangeFieldWidth = 300;
constexpr int kChoiceSize = 12;

} // namespace

PSDExportOptionsStep::PSDExportOptionsStep(std::shared_ptr<PSDExportOptions> data,
                                           std::shared_ptr<PsdAlbumExporter> exporter)
    : PSDExportStepBase(std::move(data), std::move(exporter)) {
    SetName(kName);
    SetDescription(kDescription);
    ValidateHandlers().Add([this](WizardStepBase&) { return CheckAndStore(); });
}

void PSDExportOptionsStep::Event_Open() {
    const auto& data = *Data();
    AddHeader("");
    AddDescription();

    mDestinationFolderControl = AddFolderSelectionControl(kExportLocation, "");
    mDestinationFolderControl->SetFolder(data.ExportFolder());

    mAlbumFolderNameControl = std::make_shared<TextInputUserControl>(
        kPsdFolderName, kUseAlbumName, data.Album()->Name, data.PSDFilesFolderName);
    mAlbumFolderNameControl->SetTextColor(kInk);
    AddUserControl(mAlbumFolderNameControl, kNameHeight, 0, 0, 0);
    // An album without a name offers no album name to use, and so no box.
    if (const auto& box = mAlbumFolderNameControl->OverrideOption())
        box->SetSelected(data.UseAlbumName());

    mPagesAllOption = std::make_shared<FlatUIRadioButton>(kAll, kChoiceSize, false, "", 0);
    mPagesRangeOption =
        std::make_shared<FlatUIRadioButton>(kRange, kChoiceSize, true, kRangeExample, kRangeFieldWidth);
    mPagesOptionControl = std::make_shared<RadioOptionsGroupControl>(
        kSpreads, RadioOptionsGroupControl::OptionArray{mPagesAllOption, mPagesRangeOption});
    mPagesOptionControl->SetForeColor(kInk);
    AddUserControl(mPagesOptionControl, kSpreadsHeight, 0, 0, 0);
    mPagesAllOption->SetSelected(true);

    auto options = std::make_shared<OptionsControl::OptionList>(
        OptionsControl::OptionList{{kFlattenPSD, data.Flatten},
                                   {kExportGuides, data.ExportGuides},
                                   {kExportCoverTemplate, data.ExportCoverTemplate && !data.Flatten}});
    mOptions = std::make_shared<OptionsControl>(kOptions, std::move(options));
    mOptions->OptionChanged().Add(
        [this](OptionsControl& sender, const std::string& name) { HandleOptionChanged(sender, name); });
    AddUserControl(mOptions, kOptionsHeight, static_cast<int>(Width() / 2.0 - 10), 0, 0);
    if (data.Flatten)
        mOptions->DisableOption(kExportCoverTemplate);

    // The resolution stored last, so the field shows what the export will use.
    mDPIControl = std::make_shared<TextInputUserControl>(kDPI, std::to_string(data.DPI));
    mDPIControl->SetTextColor(kInk);
    AddUserControl(mDPIControl, mOptions->Height(), mOptions->Width(), mOptions->Right() + 1,
                   mOptions->Top());
}

void PSDExportOptionsStep::Event_Closed() {
    mDestinationFolderControl.reset();
    mAlbumFolderNameControl.reset();
    mPagesAllOption.reset();
    mPagesRangeOption.reset();
    mPagesOptionControl.reset();
    mOptions.reset();
    mDPIControl.reset();
}

void PSDExportOptionsStep::HandleOptionChanged(OptionsControl& sender, const std::string& optionName) {
    // Only the flatten option couples; the change it causes itself is ignored here.
    if (optionName != kFlattenPSD)
        return;
    if (sender.GetValue(kFlattenPSD)) {
        sender.SetOption(kExportCoverTemplate, false);
        sender.DisableOption(kExportCoverTemplate);
    } else {
        sender.EnableOption(kExportCoverTemplate);
    }
}

std::optional<std::int32_t> PSDExportOptionsStep::ReadDPI(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Leading zeros count for nothing ("007" is 7); more digits than a resolution has are too many.
    const auto first = text.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    if (text.size() - first > 9)
        return kMaxDPI + 1;
    std::int32_t value = 0;
    std::from_chars(text.data() + first, text.data() + text.size(), value);
    return value;
}

bool PSDExportOptionsStep::CheckAndStore() {
    auto& data = *Data();
    const auto& folder = mDestinationFolderControl->Folder();
    SetValid(AbortIf(!folder, kProvideExportFolder));
    if (!Valid())
        return false;
    const std::string folderName = mAlbumFolderNameControl->Text();
    SetValid(AbortIf(folderName.empty(), kProvidePSDFolderName));
    if (!Valid())
        return false;
    // The script makes the folder inside the export folder: the name may be one folder and no
    // path.
    SetValid(AbortIf(!platform::FolderItem::IsSingleComponent(folderName), kInvalidPSDFolderName));
    if (!Valid())
        return false;

    AlbumValidator validator(data.Album());
    const std::string range =
        mPagesRangeOption->Selected() ? mPagesRangeOption->Text() : std::string(AlbumValidator::kAllPages);
    bool pagesValid = false;
    std::string pagesError;
    try {
        pagesValid = validator.Validate(range);
        pagesError = validator.Error();
    } catch (const std::exception& error) {
        pagesError = error.what();
    }
    SetValid(AbortIf(!pagesValid, pagesError));
    if (!Valid())
        return false;

    const auto dpi = ReadDPI(mDPIControl->Text());
    SetValid(AbortIf(!dpi || *dpi < 1, kDPIFormatError));
    if (!Valid())
        return false;
    SetValid(AbortIf(*dpi > kMaxDPI, kDPITooLarge));
    if (!Valid())
        return false;

    // The run's two questions before anything is written: the photographs, then the files the
    // export would replace. Another folder is chosen on this step, so Choose Another Folder keeps
    // it as Cancel does.
    const auto plan = PsdAlbumExporter::PlanFiles(folderName, validator.Pages(),
                                                  {validator.HasCover(), validator.HasSinglePages()});
    if (!ExportRun::ConfirmPhotos(plan, kEnlargedPhotosTxt, AlbumPictureExport::kEnlargedPhotosHint) ||
        !ExportRun::ConfirmFolder(
            *folder, [] { return std::optional<platform::FolderItem>(); }, plan)) {
        SetValid(false);
        return false;
    }

    const auto& box = mAlbumFolderNameControl->OverrideOption();
    data.DPI = *dpi;
    data.Pages = validator.Pages();
    data.Indexes = validator.Indexes();
    data.SetExportFolder(folder);
    data.PSDFilesFolderName = folderName;
    data.ExportGuides = mOptions->GetValue(kExportGuides);
    data.Flatten = mOptions->GetValue(kFlattenPSD);
    data.ExportCoverTemplate = mOptions->GetValue(kExportCoverTemplate);
    data.SetUseAlbumName(box && box->Selected());
    data.SaveOptions();
    return true;
}
