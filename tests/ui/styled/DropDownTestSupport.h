#pragma once
// What the drop-down tests share: an object that takes every press inside it, standing for any
// control a press away from a floating panel lands on.
#include "ui/core/FlatUIObject.h"

class PressTaker : public FlatUIObject {
protected:
    bool Event_MouseDown(const MouseEvent&) override { return true; }
};
