#pragma once
// One numbered button of a wizard's step list: the step's number over a round marker at the left
// and its name to the right. The button paints nothing itself: the step list paints its state
// (finished, active, incomplete) through PaintHandlers and answers its presses through
// MouseDownHandlers. Its two labels are made when it opens, for the width it has then.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUILabel;

class WizardStepButton : public FlatUIObject {
public:
    static constexpr double kFontSize = 14;
    static constexpr platform::Colour kNumberColor = 0x485057;

    WizardStepButton(std::string name, int stepNumber);

    const std::string& Name() const { return mName; }
    int StepNumber() const { return mStepNumber; }
    // Made when the button opens.
    const std::shared_ptr<FlatUILabel>& Label() const { return mLabel; }
    const std::shared_ptr<FlatUILabel>& Number() const { return mNumber; }

    // The owner's painting of the button, before its labels paint.
    Delegates<WizardStepButton&, IGraphicsContext&, const std::vector<Math::AABB>&>& PaintHandlers() {
        return mPaint;
    }
    // The owner's answer to a press; true takes it.
    DelegateList<bool, WizardStepButton&, platform::Point>& MouseDownHandlers() { return mMouseDown; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;

private:
    std::string mName;
    int mStepNumber = 0;
    std::shared_ptr<FlatUILabel> mLabel;
    std::shared_ptr<FlatUILabel> mNumber;
    Delegates<WizardStepButton&, IGraphicsContext&, const std::vector<Math::AABB>&> mPaint;
    DelegateList<bool, WizardStepButton&, platform::Point> mMouseDown;
};
