#pragma once
// What a text item stores, as one text to compare: its words, font, size, style, colour, turn and
// place on the page.
#include "model/page/CanvasText.h"

#include <sstream>
#include <string>

namespace testsupport {

inline std::string TextItemState(const CanvasText& text) {
    std::ostringstream state;
    state << "text " << text.Id().GuidString() << " \"" << text.Text() << "\" font \"" << text.TextFont()
          << "\" size " << text.TextSizeRatio() << (text.Bold() ? " bold" : "")
          << (text.Italic() ? " italic" : "") << " colour " << text.TextColor().value << " turn "
          << text.Rotation() << " at " << text.X() << "," << text.Y() << " width " << text.WidthPercent();
    return state.str();
}

} // namespace testsupport
