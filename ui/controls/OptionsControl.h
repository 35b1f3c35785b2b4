#pragma once
// A titled frame holding one check box per named option, in rows of 30 pixels from y 30. The
// owner hands over the options with their initial states, reads and changes them by name and
// hears every change through OptionChanged with the option's name. The boxes are made at the
// first opening, from the control's width then.
#include "core/types/TextCompare.h"
#include "ui/core/FlatUIObject.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FlatUICheckBox;

class OptionsControl : public FlatUIObject {
public:
    // Option names with their initial states, in the order the rows show them.
    using OptionList = std::vector<std::pair<std::string, bool>>;
    // Option names ignore letter case, as the program's dictionaries do.
    using BoxMap = std::map<std::string, std::shared_ptr<FlatUICheckBox>, LessIgnoringCase>;

    // The options are the caller's own list, shared and never changed by the control.
    OptionsControl(std::string label, std::shared_ptr<const OptionList> options);

    const std::string& ControlLabel() const { return mControlLabel; }
    const std::shared_ptr<const OptionList>& OptionsList() const { return mOptionsList; }
    // The box of each option, by name; empty until the control opens.
    const BoxMap& Options() const { return mOptions; }
    // The title's and the captions' colour (captions take it when the boxes are made).
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour) { mTextColor = colour; }

    // Makes the boxes in the given states (raising nothing), listens to them, adds them.
    virtual void BuildOptions(const OptionList& options);
    // The option's state; false for a name that is not an option.
    virtual bool GetValue(const std::string& name) const;
    // Through the box's setter, so a change raises OptionChanged as a click does. Names that are
    // not options are ignored by these three.
    virtual void SetOption(const std::string& name, bool value);
    // A disabled box takes no presses but still changes by SetOption.
    virtual void EnableOption(const std::string& name);
    virtual void DisableOption(const std::string& name);
    // Raises OptionChanged with the box's caption, its option's name.
    virtual void HandleOptionChanged(FlatUICheckBox& box);

    Delegates<OptionsControl&, const std::string&>& OptionChanged() { return mOptionChanged; }

protected:
    // Builds the boxes at the first opening only: a control added again keeps them (or takes
    // them back when the adding closed it).
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<FlatUICheckBox> Find(const std::string& name) const;

    std::string mControlLabel;
    std::shared_ptr<const OptionList> mOptionsList;
    BoxMap mOptions;
    std::vector<std::shared_ptr<FlatUICheckBox>> mBoxes; // in row order
    platform::Colour mTextColor = 0x000000;
    bool mBuilt = false;
    Delegates<OptionsControl&, const std::string&> mOptionChanged;
};
