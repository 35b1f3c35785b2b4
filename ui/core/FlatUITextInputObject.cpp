#include "ui/core/FlatUITextInputObject.h"

#include "ui/core/FlatUIRoot.h"

void FlatUITextInputObject::Event_FocusGained() {
    if (const auto root = ParentHostCanvas())
        root->SetTextInputObject(std::static_pointer_cast<FlatUITextInputObject>(shared_from_this()));
    Event_InputFocusGained();
}

void FlatUITextInputObject::Event_FocusLost() {
    if (const auto root = ParentHostCanvas(); root && root->TextInputObject().get() == this)
        root->SetTextInputObject(nullptr);
    Event_InputFocusLost();
}
