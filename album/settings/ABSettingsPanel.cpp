#include "album/settings/ABSettingsPanel.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/events/EventId.h"
#include "core/extensions/TextPictures.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/InterfaceColors.h"
#include "core/types/TextCompare.h"
#include "model/project/ProjectItem.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Dialogs.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUIColorPicker.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPushButton.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr const char* kTrimLineKey = "TrimLine";
constexpr const char* kMarginLineKey = "MarginLine";
constexpr const char* kPageBufferKey = "PageBuffer";
constexpr const char* kImageSpacingKey = "ImageSpacing";
constexpr const char* kKeyLineColorKey = "KeyLineColor";
constexpr const char* kKeyLineWidthKey = "KeyLineWidth";
constexpr const char* kBackgroundColorKey = "BackgroundColor";
constexpr const char* kOwnKeys[] = {kTrimLineKey,     kMarginLineKey,   kPageBufferKey,     kImageSpacingKey,
                                    kKeyLineColorKey, kKeyLineWidthKey, kBackgroundColorKey};

constexpr double kMillimetersPerInch = 25.4;
constexpr double kPointsPerInch = 72;
// The stroke width is stored in thousandths of what the field shows.
constexpr double kKeyLineWidthScale = 1000;

constexpr const char* kCaptionFont = "Open Sans";
constexpr int kCaptionSize = 14;
constexpr int kHeadingSize = 18;
constexpr int kFieldWidth = 67;
constexpr int kRowHeight = 24;

// Conversions leave binary noise (150 × 25.4 ÷ 300 is 12.700000000000001); the fields show at
// most six decimals.
std::string FieldText(double value) {
    return FlatUINumberField::NumberText(std::round(value * 1e6) / 1e6);
}

std::shared_ptr<ProjectItemData> RecordNamed(const ProjectItem& item, const std::string& name) {
    for (const auto& record : item.ItemData)
        if (record && EqualsIgnoringCase(record->Name, name))
            return record;
    return nullptr;
}

} // namespace

ABSettingsPanel::ABSettingsPanel(std::shared_ptr<ProjectItem> album)
    : ModulePanelBase(std::move(album), false) {}

std::shared_ptr<ABSettingsPanel> ABSettingsPanel::Create(std::shared_ptr<ProjectItem> album) {
    if (!album)
        throw FException("The album settings need an open album.");
    auto panel = std::make_shared<ABSettingsPanel>(std::move(album));
    panel->BuildControls();
    return panel;
}

void ABSettingsPanel::BuildControls() {
    const auto& album = *CurrentItem();
    // What the pages lay themselves out with, stored or not.
    mSettings = {album.TrimLine(),     album.MarginLine(),   album.PageBuffer(),     album.ImageSpacing(),
                 album.KeyLineWidth(), album.KeyLineColor(), album.BackgroundColor()};
    SetConstrainChildren(true);

    const int offset = CalculateControlOffset();
    SetWidth(Width() + offset - kMinimumControlOffset);
    const int captionWidth = offset - 15;
    const auto weak =
        std::weak_ptr<ABSettingsPanel>(std::static_pointer_cast<ABSettingsPanel>(shared_from_this()));
    const auto lengthHandler = [weak](double Settings::*setting, StoredIn kind) {
        return [weak, setting, kind](FlatUINumberField&, double typed) {
            if (const auto self = weak.lock())
                self->StoreLength(self->mSettings.*setting, typed, kind);
        };
    };

    mTrimSettingsLbl = AddLabel(kTrimSettingsTxt, kHeadingSize, "", {15, 10, 200, 30});
    mUnitsLbl = AddLabel(GetUnits(), kCaptionSize, "", {offset, 28, kFieldWidth, kRowHeight});
    mTrimLine = AddNumberField("", lengthHandler(&Settings::TrimLine, StoredIn::Inches), true,
                               {offset, 54, kFieldWidth, kRowHeight});
    mTrimLine->SetBackColor(0xFFDDDD);
    mTrimLineLbl = AddLabel(kTrimLineTxt, kCaptionSize, "", {15, 53, captionWidth, kRowHeight});
    mMarginLine = AddNumberField("", lengthHandler(&Settings::MarginLine, StoredIn::Inches), true,
                                 {offset, 90, kFieldWidth, kRowHeight});
    mMarginLine->SetBackColor(0xDDFFEE);
    mMarginLineLbl = AddLabel(kMarginLineTxt, kCaptionSize, "", {15, 89, captionWidth, kRowHeight});
    mDesignSettingsLbl = AddLabel(kDesignSettingsTxt, kHeadingSize, "", {15, 140, 200, 30});
    mPageBuffer = AddNumberField("", lengthHandler(&Settings::PageBuffer, StoredIn::Pixels), true,
                                 {offset, 178, kFieldWidth, kRowHeight});
    mPageBufferLbl = AddLabel(kPageBufferTxt, kCaptionSize, "", {15, 177, captionWidth, kRowHeight});
    mImageSpacing = AddNumberField("", lengthHandler(&Settings::ImageSpacing, StoredIn::Pixels), true,
                                   {offset, 214, kFieldWidth, kRowHeight});
    mImageSpacingLbl = AddLabel(kImageSpacingTxt, kCaptionSize, "", {15, 213, captionWidth, kRowHeight});
    mKeylineLbl = AddLabel(kKeylineTxt, kCaptionSize, "", {15, 249, captionWidth, kRowHeight});

    mKeyLineColor = std::make_shared<FlatUIColorPicker>();
    mKeyLineColor->Reposition({offset, 250, kRowHeight, kRowHeight});
    mKeyLineColor->ColorChosen().Add([weak](FlatUIColorPicker&, platform::Colour colour) {
        if (const auto self = weak.lock())
            self->mSettings.KeyLineColor = Color(colour);
    });
    AddChild(mKeyLineColor);
    mKeyLineWidth = AddNumberField("",
                                   [weak](FlatUINumberField&, double typed) {
                                       if (const auto self = weak.lock())
                                           self->mSettings.KeyLineWidth = typed / kKeyLineWidthScale;
                                   },
                                   true, {mKeyLineColor->Right() + 10, 250, 35, kRowHeight});
    mBackgroundColor = std::make_shared<FlatUIColorPicker>();
    mBackgroundColor->Reposition({mKeyLineWidth->Right() - kRowHeight, 286, kRowHeight, kRowHeight});
    mBackgroundColor->ColorChosen().Add([weak](FlatUIColorPicker&, platform::Colour colour) {
        if (const auto self = weak.lock())
            self->mSettings.BackgroundColor = Color(colour);
    });
    AddChild(mBackgroundColor);
    mBackgroundColorLbl =
        AddLabel(kBackgroundColorTxt, kCaptionSize, "", {15, 286, captionWidth, kRowHeight});

    mBtnCancel = std::make_shared<FlatUIPushButton>(kCancelTxt);
    mBtnCancel->Reposition({81, 322, 72, 20});
    mBtnCancel->Action().Add([weak](FlatUIPushButton&) {
        if (const auto self = weak.lock())
            self->CancelPressed();
    });
    AddChild(mBtnCancel);
    mBtnOk = std::make_shared<FlatUIPushButton>(kOkTxt);
    mBtnOk->Reposition({163, 322, 72, 20});
    mBtnOk->Action().Add([weak](FlatUIPushButton&) {
        if (const auto self = weak.lock())
            self->OkPressed();
    });
    AddChild(mBtnOk);
}

void ABSettingsPanel::Event_PanelOpen() {
    SetBackColor(GlobalDefs::DarkPanelBackColor().value);
    ApplyUnits();
}

void ABSettingsPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(UITheme::DarkPanelColor);
    g.FillRect(0, 0, Width(), Height());
}

int ABSettingsPanel::Dpi() const {
    const auto size = CurrentItem()->PrintSize();
    return size && size->Dpi() >= 1 ? size->Dpi() : kDefaultDpi;
}

std::string ABSettingsPanel::GetUnits() const {
    const auto size = CurrentItem()->PrintSize();
    const std::string units = size ? size->Units() : std::string();
    if (EqualsIgnoringCase(units, "pixels"))
        return kPixels;
    if (EqualsIgnoringCase(units, kMillimeters) || EqualsIgnoringCase(units, "MM"))
        return kMillimeters;
    if (EqualsIgnoringCase(units, kInches))
        return kInches;
    if (EqualsIgnoringCase(units, kPoints))
        return kPoints;
    return {};
}

int ABSettingsPanel::CalculateControlOffset() const {
    int widest = kMinimumControlOffset - 20;
    for (const char* caption : {kTrimLineTxt, kMarginLineTxt, kPageBufferTxt, kImageSpacingTxt, kKeylineTxt,
                                kBackgroundColorTxt, kTrimSettingsTxt, kDesignSettingsTxt}) {
        const double width = Extensions::StringWidth(caption, kCaptionFont, kCaptionSize, false, false);
        if (std::isfinite(width))
            widest = std::max(widest, static_cast<int>(width));
    }
    return widest + 20;
}

std::optional<double> ABSettingsPanel::Shown(double stored, StoredIn kind, const std::string& unit) const {
    const double dpi = Dpi();
    if (unit == kPixels)
        return kind == StoredIn::Inches ? stored * dpi : stored;
    if (unit == kMillimeters)
        return kind == StoredIn::Inches ? stored * kMillimetersPerInch : stored * kMillimetersPerInch / dpi;
    if (unit == kInches)
        return kind == StoredIn::Inches ? stored : stored / dpi;
    if (unit == kPoints)
        return kind == StoredIn::Inches ? stored * kPointsPerInch : stored * kPointsPerInch / dpi;
    return std::nullopt;
}

std::optional<double> ABSettingsPanel::Stored(double typed, StoredIn kind, const std::string& unit) const {
    const double dpi = Dpi();
    if (unit == kPixels)
        return kind == StoredIn::Inches ? typed / dpi : typed;
    if (unit == kMillimeters)
        return kind == StoredIn::Inches ? typed / kMillimetersPerInch : typed / kMillimetersPerInch * dpi;
    if (unit == kInches)
        return kind == StoredIn::Inches ? typed : typed * dpi;
    if (unit == kPoints)
        return kind == StoredIn::Inches ? typed / kPointsPerInch : typed / kPointsPerInch * dpi;
    return std::nullopt;
}

void ABSettingsPanel::StoreLength(double& setting, double typed, StoredIn kind) {
    if (const auto stored = Stored(typed, kind, GetUnits()))
        setting = *stored;
}

void ABSettingsPanel::ApplyUnits() {
    const auto unit = GetUnits();
    const auto show = [&](FlatUINumberField& field, double stored, StoredIn kind) {
        if (const auto shown = Shown(stored, kind, unit))
            field.SetText(FieldText(*shown));
    };
    show(*mImageSpacing, mSettings.ImageSpacing, StoredIn::Pixels);
    show(*mPageBuffer, mSettings.PageBuffer, StoredIn::Pixels);
    show(*mMarginLine, mSettings.MarginLine, StoredIn::Inches);
    show(*mTrimLine, mSettings.TrimLine, StoredIn::Inches);
    mUnitsLbl->SetText(unit);
    mKeyLineWidth->SetText(FieldText(mSettings.KeyLineWidth * kKeyLineWidthScale));
    mKeyLineColor->SetColor(mSettings.KeyLineColor.value);
    mBackgroundColor->SetColor(mSettings.BackgroundColor.value);
    for (FlatUIObject* control :
         std::initializer_list<FlatUIObject*>{mImageSpacing.get(), mPageBuffer.get(), mKeyLineWidth.get(),
                                              mKeyLineColor.get(), mBackgroundColor.get()})
        control->Invalidate();
}

void ABSettingsPanel::SaveSettings() {
    auto& album = *CurrentItem();
    // What the album held, to put back when the save fails: its records stay as they were in
    // memory as on disk.
    const auto heldRecords = album.ItemData;
    std::vector<Variant> heldValues;
    for (const auto& record : heldRecords)
        heldValues.push_back(record ? record->Value : Variant());
    try {
        album.SetTrimLine(mSettings.TrimLine);
        album.SetMarginLine(mSettings.MarginLine);
        album.SetPageBuffer(mSettings.PageBuffer);
        album.SetImageSpacing(mSettings.ImageSpacing);
        album.SetKeyLineColor(mSettings.KeyLineColor);
        album.SetKeyLineWidth(mSettings.KeyLineWidth);
        album.SetBackgroundColor(mSettings.BackgroundColor);
        DatabaseTransaction transaction(album);
        for (const char* key : kOwnKeys)
            if (const auto record = RecordNamed(album, key)) {
                // Saved on its own, in the album's transaction, through the album's engine.
                record->Save(transaction.Database(), false);
            }
        transaction.Commit();
    } catch (...) {
        album.ItemData = heldRecords;
        for (std::size_t i = 0; i < heldRecords.size(); ++i)
            if (heldRecords[i])
                heldRecords[i]->Value = heldValues[i];
        throw;
    }
}

void ABSettingsPanel::OkPressed() {
    try {
        SaveSettings();
    } catch (const std::exception& e) {
        AppLog::Error(this, std::string(kUnableToSaveTxt) + " " + e.what());
        platform::Dialogs().ShowMessage(kUnableToSaveTxt, e.what());
        return;
    }
    FireSimpleEvent(EventIds::kAlbumSettingsConfirmed);
    Close();
}

void ABSettingsPanel::CancelPressed() {
    Close();
}
