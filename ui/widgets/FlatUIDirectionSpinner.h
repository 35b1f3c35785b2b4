#pragma once
// A direction dial: a white disc with a light grey ring and an orange dot that shows a direction.
// Dragging inside it (after a press on it) points the direction from the dial's centre towards
// the pointer and raises DirectionChanged. A drag onto the exact centre has no direction and is
// ignored. Directions are in the dial's pixel axes (y downward): angle 0 points right, positive
// angles turn clockwise on the screen. Focused, Right and Down turn it 15 degrees clockwise, Left
// and Up back, raising DirectionChanged as a drag does.
#include "core/math/Vector2D.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <optional>

class FlatUIDirectionSpinner : public FlatUIObject {
public:
    using DirectionChangedDelegate = std::function<void(FlatUIDirectionSpinner&, const Math::Vector2D&)>;
    static constexpr platform::Colour kDiscColor = 0xFFFFFF;
    static constexpr int kDotSize = 8;
    // The dot's centre lies this much inside the disc's rim.
    static constexpr int kDotInset = 6;
    static constexpr double kKeyStepDegrees = 15;

    FlatUIDirectionSpinner() { SetFocusKind(KeyboardFocus::Choice); }

    // None until opened; (-1, -1), up and to the left, from every opening; a unit vector after a
    // drag or SetDirection.
    const std::optional<Math::Vector2D>& Direction() const { return mDirection; }
    // The unit vector at the angle, in radians; raises and repaints nothing.
    virtual void SetDirection(double radians);

    // The dial's own direction, not a copy.
    Delegates<FlatUIDirectionSpinner&, const Math::Vector2D&>& DirectionChanged() {
        return mDirectionChanged;
    }

protected:
    void Event_Open() override;
    // Takes the press so that the drag comes to the dial; the press itself changes nothing.
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    // The disc is the largest centred circle; the dot's centre lies d / 2 - 6 pixels from the
    // disc's centre (d its diameter), on the opposite side for a dial under 12 pixels across.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    void Point(const Math::Vector2D& towards);

    std::optional<Math::Vector2D> mDirection;
    Delegates<FlatUIDirectionSpinner&, const Math::Vector2D&> mDirectionChanged;
};
