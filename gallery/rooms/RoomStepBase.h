#pragma once
// A page of the room wizard: it works on the wizard's room template (its data object) and lays
// its page out with two builders, an instruction text and the room view under it. A room page
// never holds back Next or Finish unless it says so. Made with std::make_shared by a subclass;
// main thread only.
#include "modules/wizard/WizardStepBase.h"

#include <memory>
#include <string>

namespace GD::Data {
class WallTemplateData;
}

namespace GD::RoomWizard {

class RoomView;

class RoomStepBase : public WizardStepBase {
public:
    static constexpr double kInstructionSize = 14;
    static constexpr int kInstructionHeight = 55;

    explicit RoomStepBase(std::shared_ptr<Data::WallTemplateData> room);

    // The data object as a room template; nothing when it holds anything else.
    std::shared_ptr<Data::WallTemplateData> Template() const;
    void SetTemplate(std::shared_ptr<Data::WallTemplateData> room);

    bool Validate() override { return true; }

    // The text at (15, y), W - 15 wide and 55 high, following the page's right edge; cursor
    // y + 60. `value` is not used.
    virtual void AddInstructions(const std::string& text, int value);
    // A room view of the template at (5, y), W - 10 by H - 150, following the page on all four
    // sides; cursor y + its height + 10.
    virtual std::shared_ptr<RoomView> AddRoomView();
};

} // namespace GD::RoomWizard
