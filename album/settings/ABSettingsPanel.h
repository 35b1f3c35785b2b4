#pragma once
// The album designer's right-hand settings panel: the open album's cut line and safe zone, its
// auto-design buffer and image spacing, the stroke (key line) colour and width and the page
// background colour.
//
// The panel edits a copy of the seven values, seeded from the album's own getters, the ones the
// page layout reads, so a value never set shows what the pages already use. Lengths are shown
// in the unit of the album's print size (pixels, millimetres, inches or points) and converted on
// every keystroke to the unit each is stored in: cut line and safe zone in inches, buffer and
// spacing in pixels of the print size (at its DPI, 300 when it has none), the stroke width as
// shown ÷ 1000. A print size in any other unit leaves the four length fields as they are.
//
// OK writes the seven values into the album and saves exactly those item-data records in one
// transaction, fires "album settings confirmed" (16) and closes the panel. A save that fails
// puts the album's values back, tells the user and keeps the panel open with the edits. Cancel
// closes without writing. Closing never saves anything. Main thread only.
#include "core/types/Color.h"
#include "modules/framework/ModulePanelBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FlatUIColorPicker;
class FlatUIPushButton;

class ABSettingsPanel : public ModulePanelBase {
public:
    inline static constexpr const char* kTrimSettingsTxt = "Trim Settings";
    inline static constexpr const char* kTrimLineTxt = "Cut Line";
    inline static constexpr const char* kMarginLineTxt = "Safe Zone";
    inline static constexpr const char* kDesignSettingsTxt = "Design Settings";
    inline static constexpr const char* kPageBufferTxt = "Auto Design Buffer";
    inline static constexpr const char* kImageSpacingTxt = "Image Spacing";
    inline static constexpr const char* kKeylineTxt = "Stroke Width";
    inline static constexpr const char* kBackgroundColorTxt = "Background Color";
    inline static constexpr const char* kCancelTxt = "Cancel";
    inline static constexpr const char* kOkTxt = "OK";
    inline static constexpr const char* kUnableToSaveTxt = "The album settings could not be saved.";

    inline static constexpr const char* kPixels = "Pixels";
    inline static constexpr const char* kMillimeters = "Millimeters";
    inline static constexpr const char* kInches = "Inches";
    inline static constexpr const char* kPoints = "Points";
    inline static constexpr int kDefaultDpi = 300;
    // The value column never starts left of this, so the panel is never narrower than 250.
    inline static constexpr int kMinimumControlOffset = 168;

    // Use Create: the controls can only be added once the panel is shared.
    explicit ABSettingsPanel(std::shared_ptr<ProjectItem> album);

    // The panel of that album, with its controls, not yet in a tree. Raises FException without
    // an album.
    static std::shared_ptr<ABSettingsPanel> Create(std::shared_ptr<ProjectItem> album);

    // "Pixels", "Millimeters", "Inches" or "Points" after the print size's unit ("MM" is
    // millimetres, letter case ignored); "" for any other unit.
    std::string GetUnits() const;
    // Shows the copy's values in the current unit, raising no change events.
    void ApplyUnits();
    // The left edge of the value column: 20 right of the widest caption, at least 168.
    int CalculateControlOffset() const;

    void OkPressed();
    void CancelPressed();

    // The controls, for the view and tests.
    const std::shared_ptr<FlatUILabel>& UnitsLbl() const { return mUnitsLbl; }
    const std::shared_ptr<FlatUINumberField>& TrimLine() const { return mTrimLine; }
    const std::shared_ptr<FlatUINumberField>& MarginLine() const { return mMarginLine; }
    const std::shared_ptr<FlatUINumberField>& PageBuffer() const { return mPageBuffer; }
    const std::shared_ptr<FlatUINumberField>& ImageSpacing() const { return mImageSpacing; }
    const std::shared_ptr<FlatUINumberField>& KeyLineWidth() const { return mKeyLineWidth; }
    const std::shared_ptr<FlatUIColorPicker>& KeyLineColor() const { return mKeyLineColor; }
    const std::shared_ptr<FlatUIColorPicker>& BackgroundColor() const { return mBackgroundColor; }
    const std::shared_ptr<FlatUIPushButton>& BtnOk() const { return mBtnOk; }
    const std::shared_ptr<FlatUIPushButton>& BtnCancel() const { return mBtnCancel; }

protected:
    void Event_PanelOpen() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    // The working copy; lengths in their stored units.
    struct Settings {
        double TrimLine = 0;
        double MarginLine = 0;
        double PageBuffer = 0;
        double ImageSpacing = 0;
        double KeyLineWidth = 0;
        Color KeyLineColor;
        Color BackgroundColor;
    };
    // How a length is stored: in inches (cut line, safe zone) or in pixels of the print size.
    enum class StoredIn { Inches, Pixels };

    void BuildControls();
    int Dpi() const;
    // The stored value as shown in `unit`, and a typed value as stored; nothing for an unknown
    // unit.
    std::optional<double> Shown(double stored, StoredIn kind, const std::string& unit) const;
    std::optional<double> Stored(double typed, StoredIn kind, const std::string& unit) const;
    void StoreLength(double& setting, double typed, StoredIn kind);
    void SaveSettings();

    Settings mSettings;

    std::shared_ptr<FlatUILabel> mTrimSettingsLbl;
    std::shared_ptr<FlatUILabel> mUnitsLbl;
    std::shared_ptr<FlatUINumberField> mTrimLine;
    std::shared_ptr<FlatUILabel> mTrimLineLbl;
    std::shared_ptr<FlatUINumberField> mMarginLine;
    std::shared_ptr<FlatUILabel> mMarginLineLbl;
    std::shared_ptr<FlatUILabel> mDesignSettingsLbl;
    std::shared_ptr<FlatUINumberField> mPageBuffer;
    std::shared_ptr<FlatUILabel> mPageBufferLbl;
    std::shared_ptr<FlatUINumberField> mImageSpacing;
    std::shared_ptr<FlatUILabel> mImageSpacingLbl;
    std::shared_ptr<FlatUILabel> mKeylineLbl;
    std::shared_ptr<FlatUIColorPicker> mKeyLineColor;
    std::shared_ptr<FlatUINumberField> mKeyLineWidth;
    std::shared_ptr<FlatUIColorPicker> mBackgroundColor;
    std::shared_ptr<FlatUILabel> mBackgroundColorLbl;
    std::shared_ptr<FlatUIPushButton> mBtnCancel;
    std::shared_ptr<FlatUIPushButton> mBtnOk;
};
