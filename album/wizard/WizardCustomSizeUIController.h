#pragma once
// The custom size fields of the album wizard: one row of entry fields for a print size (an
// optional caption, width "X" height, optionally "@" and a resolution, optionally a units popup)
// in the latest radio choice of a wizard step, and the controller that converts the numbers of the
// row when the user picks other units in its popup.
//
// A row edits a WizardSize that its owning step keeps: each number field writes its value into
// the size on every edit, and nothing is validated here (the owning step judges the numbers when
// the user moves on). A row whose size has no units of its own can be linked to the row before
// it: its numbers then are in that row's units and resolution, and a change of units converts
// both rows.
//
// The units popup's handler holds the controller, and nothing else does: it lives as long as the
// popup and keeps the fields and sizes it converts. Main thread only.
#include "album/wizard/WizardSize.h"

#include <memory>
#include <string>

class FlatUIPopupMenu;
class FlatUITextField;
class WizardStepBase;

class WizardCustomSizeUIController {
public:
    // Cue texts of the resolution field and the units popup (WizardStep has those of the
    // width and height fields).
    inline static constexpr const char* kDPI = "DPI";
    inline static constexpr const char* kUnits = "Units";
    static constexpr int kRowHeight = 40;

    WizardCustomSizeUIController(std::shared_ptr<FlatUITextField> widthField,
                                 std::shared_ptr<FlatUITextField> heightField,
                                 std::shared_ptr<WizardSize> size);

    // Builds a row for `size` and, when `singleSize` is given, a second row under it linked to
    // the first. The step must have a radio choice: the rows go into its latest one, from its
    // SubLayoutY down; the choice's panel grows to hold them and the step's cursor moves below
    // it. Raises std::logic_error when the step has no radio choice.
    static void AddEntry(WizardStepBase& step, const std::string& label,
                         const std::shared_ptr<WizardSize>& size, const std::string& singleLabel,
                         const std::shared_ptr<WizardSize>& singleSize);
    // Builds one row. Answers a new controller when the row got a units popup; else the row is
    // linked to `controller` when its size has no units of its own, and `controller` is answered.
    static std::shared_ptr<WizardCustomSizeUIController>
    AddRow(WizardStepBase& step, const std::string& label, const std::shared_ptr<WizardSize>& size,
           const std::shared_ptr<WizardCustomSizeUIController>& controller);

    // The popup's pick: converts the numbers of the row, and of the linked row, from the size's
    // units to `units` at the size's resolution, to hundredths, rewrites the fields and takes the
    // new units. A conversion that fails (unknown units, no resolution to divide by) keeps the
    // numbers.
    void UnitsChanged(FlatUIPopupMenu& popup, const std::string& units);

    // Links the row of a size without units of its own to this controller's row.
    void Link(std::shared_ptr<FlatUITextField> widthField, std::shared_ptr<FlatUITextField> heightField,
              std::shared_ptr<WizardSize> size);

    const std::shared_ptr<WizardSize>& Size() const { return mSize; }
    const std::shared_ptr<WizardSize>& SingleSize() const { return mSingleSize; }

private:
    std::shared_ptr<FlatUITextField> mWidthField;
    std::shared_ptr<FlatUITextField> mHeightField;
    std::shared_ptr<WizardSize> mSize;
    std::shared_ptr<FlatUITextField> mSingleWidthField;
    std::shared_ptr<FlatUITextField> mSingleHeightField;
    std::shared_ptr<WizardSize> mSingleSize;
};
