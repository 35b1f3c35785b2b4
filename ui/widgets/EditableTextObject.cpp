#include "ui/widgets/EditableTextObject.h"

#include <algorithm>

int EditableTextObject::SelStart() const {
    return std::clamp(mSelStart, 0, Length());
}

int EditableTextObject::SelLength() const {
    const int start = SelStart();
    return std::clamp(mSelLength, -start, Length() - start);
}

void EditableTextObject::SelectAll() {
    mSelStart = 0;
    mSelLength = Length();
    Invalidate();
}
