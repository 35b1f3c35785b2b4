#pragma once
// The first step of the Photoshop export ("Options"): the export location, the name of the folder
// for the PSD files (or the album's name), all spreads or a range of them, three options
// (flatten, guides, cover template) and the resolution. The controls are built from the options
// every time the step is shown; Next checks the entries in order, stopping at the first that
// fails with its message, and only when all pass writes them into the options and stores them as
// preferences. The resolution field shows the stored resolution; a name for the PSD folder must
// be one folder, not a path, and a resolution above kMaxDPI is refused. Once they pass, the
// export run's questions come before anything is stored: the enlarged, damaged and missing
// photographs of the chosen spreads, then the files the export would replace in the folder.
//
// Flattening drops the cover template: ticking "Flatten PSD" unticks and disables "Export cover
// template", unticking it enables the box again, left unticked.
#include "export/psd/PSDExportStepBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class FlatUIRadioButton;
class FolderSelectionControl;
class OptionsControl;
class RadioOptionsGroupControl;
class TextInputUserControl;

class PSDExportOptionsStep : public PSDExportStepBase {
public:
    inline static constexpr const char* kName = "Options";
    inline static constexpr const char* kDescription = "Set export options";
    inline static constexpr const char* kExportLocation = "Export Location";
    inline static constexpr const char* kPsdFolderName = "PSD Folder Name";
    inline static constexpr const char* kUseAlbumName = "Use Album Name";
    inline static constexpr const char* kSpreads = "Spreads";
    inline static constexpr const char* kAll = "All";
    inline static constexpr const char* kRange = "Range";
    inline static constexpr const char* kRangeExample = "e.g. 1-5, 8-9... for cover enter 0";
    inline static constexpr const char* kOptions = "Options";
    inline static constexpr const char* kFlattenPSD = "Flatten PSD";
    inline static constexpr const char* kExportGuides = "Export guides";
    inline static constexpr const char* kExportCoverTemplate = "Export cover template";
    inline static constexpr const char* kDPI = "DPI";
    inline static constexpr const char* kProvideExportFolder = "Please specify an export folder.";
    inline static constexpr const char* kProvidePSDFolderName =
        "Please specify a folder name for the PSD files";
    inline static constexpr const char* kInvalidPSDFolderName =
        "The folder name for the PSD files must be a single name, without \"/\".";
    inline static constexpr const char* kDPIFormatError = "DPI must be a whole number greater than 0";
    inline static constexpr const char* kDPITooLarge = "DPI must be at most 2400";
    // Heads the photographs the PSD documents would show enlarged beyond what prints sharp.
    inline static constexpr const char* kEnlargedPhotosTxt =
        "Some photographs will be enlarged beyond what they print sharp in the PSD files:";
    // Beyond this no album page is printed, and Photoshop documents of the size grow absurd.
    static constexpr std::int32_t kMaxDPI = 2400;

    PSDExportOptionsStep(std::shared_ptr<PSDExportOptions> data, std::shared_ptr<PsdAlbumExporter> exporter);

    const std::shared_ptr<FolderSelectionControl>& DestinationFolderControl() const {
        return mDestinationFolderControl;
    }
    const std::shared_ptr<TextInputUserControl>& AlbumFolderNameControl() const {
        return mAlbumFolderNameControl;
    }
    const std::shared_ptr<FlatUIRadioButton>& PagesAllOption() const { return mPagesAllOption; }
    const std::shared_ptr<FlatUIRadioButton>& PagesRangeOption() const { return mPagesRangeOption; }
    const std::shared_ptr<RadioOptionsGroupControl>& PagesOptionControl() const {
        return mPagesOptionControl;
    }
    const std::shared_ptr<OptionsControl>& Options() const { return mOptions; }
    const std::shared_ptr<TextInputUserControl>& DPIControl() const { return mDPIControl; }

    // The number a DPI text of digits only gives (kMaxDPI + 1 for any number above it); nothing for
    // an empty text or one with anything but digits.
    static std::optional<std::int32_t> ReadDPI(const std::string& text);

    // Couples the cover-template option to the flatten option.
    void HandleOptionChanged(OptionsControl& sender, const std::string& optionName);

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    bool CheckAndStore();

    std::shared_ptr<FolderSelectionControl> mDestinationFolderControl;
    std::shared_ptr<TextInputUserControl> mAlbumFolderNameControl;
    std::shared_ptr<FlatUIRadioButton> mPagesAllOption;
    std::shared_ptr<FlatUIRadioButton> mPagesRangeOption;
    std::shared_ptr<RadioOptionsGroupControl> mPagesOptionControl;
    std::shared_ptr<OptionsControl> mOptions;
    std::shared_ptr<TextInputUserControl> mDPIControl;
};
