#include "ui/widgets/PopupListBase.h"

#include "platform/SurfaceHost.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

namespace Keys = platform::KeyCodes;

// The row a key moves the highlight of an open list of `rows` rows to, from `highlighted` (-1:
// none); nothing for a key that moves none.
std::optional<int> TargetRow(const KeyEvent& e, int highlighted, int rows) {
    const int last = rows - 1;
    switch (e.Named()) {
    case Keys::kUp:
        return highlighted < 0 ? last : std::max(0, highlighted - 1);
    case Keys::kDown:
        return highlighted < 0 ? 0 : std::min(last, highlighted + 1);
    case Keys::kHome:
        return 0;
    case Keys::kEnd:
        return last;
    default:
        return std::nullopt;
    }
}

bool Picks(const KeyEvent& e) {
    const std::int32_t code = e.Named();
    return code == Keys::kReturn || code == Keys::kEnter || e.Typed() == " ";
}

} // namespace

int PopupListBase::ListIndex() {
    if (mListIndex < 0 || mListIndex >= Count())
        mListIndex = -1;
    return mListIndex;
}

bool PopupListBase::Push() {
    if (Count() == 0)
        return false;
    if (!mPopup)
        MakePopup();
    Highlight(std::max(ListIndex(), 0));
    return true;
}

bool PopupListBase::Event_KeyDown(const KeyEvent& e) {
    const std::int32_t code = e.Named();
    const bool opens = (code == Keys::kUp || code == Keys::kDown) &&
                       (e.Plain() || e.Has(GlobalDefs::EnumKeyboardModifier::Alt));
    return HasFocus() && opens && Push();
}

bool PopupListBase::OpenListKeyDown(const KeyEvent& e) {
    if (!mPopup || !e.Plain())
        return false;
    if (const auto row = TargetRow(e, mMouseOverIndex, OpenRowCount())) {
        Highlight(*row);
        return true;
    }
    if (!Picks(e))
        return false;
    PickHighlighted();
    return true;
}
