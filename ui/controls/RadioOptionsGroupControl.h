#pragma once
// A titled frame holding a column of radio buttons, one option a row of 30 pixels from y 30, that
// reports the option the user picks. The owner makes the options, hands them over with the
// caption, sizes the group and adds it; the options become the group's children when it first
// opens, so selecting one clears the others.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>
#include <vector>

class FlatUIRadioButton;

class RadioOptionsGroupControl : public FlatUIObject {
public:
    using OptionArray = std::vector<std::shared_ptr<FlatUIRadioButton>>;

    // Sets no size: the owner places and sizes the group.
    RadioOptionsGroupControl(std::string label, OptionArray options);

    const std::string& ControlLabel() const { return mControlLabel; }
    void SetControlLabel(std::string label) { mControlLabel = std::move(label); }
    // The caption's and the frame's colour; given to the options when they are built.
    platform::Colour ForeColor() const { return mForeColor; }
    void SetForeColor(platform::Colour colour) { mForeColor = colour; }
    // The options in row order; setting rebuilds nothing.
    const OptionArray& OptionsList() const { return mOptionsList; }
    void SetOptionsList(OptionArray options) { mOptionsList = std::move(options); }
    // The option most recently selected while it belonged to the group; never cleared.
    const std::shared_ptr<FlatUIRadioButton>& SelectedButton() const { return mSelectedButton; }

    // Lays out the options in rows of the group's width less 20, colours them, listens to them
    // and adds them as children.
    virtual void BuildOptions(const OptionArray& options);
    // Remembers the option and raises OptionChanged with it.
    virtual void HandleOptionSelected(FlatUIRadioButton& button);

    Delegates<RadioOptionsGroupControl&, FlatUIRadioButton&>& OptionChanged() { return mOptionChanged; }

protected:
    // Builds the options at the first opening only: a group added again keeps its rows (or
    // takes them back when the adding closed it) and reports each choice once.
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::string mControlLabel;
    platform::Colour mForeColor = 0xFFFFFF;
    OptionArray mOptionsList;
    std::shared_ptr<FlatUIRadioButton> mSelectedButton;
    OptionArray mBuiltOptions;
    bool mBuilt = false;
    Delegates<RadioOptionsGroupControl&, FlatUIRadioButton&> mOptionChanged;
};
