#pragma once
// Clickable text: a label that shows the pointing hand and raises Action on the press itself
// (not on the release), once per press; in a dialog or wizard, Space or Return on the focused link
// does the same. Everything else is the label's.
#include "ui/widgets/FlatUILabel.h"

class LinkText : public FlatUILabel {
public:
    LinkText(std::string text, double size, std::string font);

    Delegates<LinkText&>& Action() { return mAction; }
    bool Push() override;

protected:
    bool Event_MouseDown(const MouseEvent& e) override;

private:
    Delegates<LinkText&> mAction;
};
