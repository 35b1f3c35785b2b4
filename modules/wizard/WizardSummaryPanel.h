#pragma once
// The grey summary box of a wizard's closing page: what the earlier pages chose, each a bold
// heading ("Album Type:") with its values in italics under it. The box grows with every entry;
// the page places it and the controls below it. Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

#include <string>
#include <vector>

class WizardSummaryPanel : public FlatUIObject {
public:
    static constexpr platform::Colour kSummaryColor = 0xB3B3B3;
    static constexpr int kLineHeight = 30;
    static constexpr int kMargin = 15;

    // 30 pixels high until the first entry.
    WizardSummaryPanel();

    // The heading at (15, y) in 18 points, each value at (30, ...) in 14 points, 30 pixels a line;
    // the box then ends 15 pixels below the last line.
    void AddData(const std::string& label, const std::vector<std::string>& values);

    // Where the next entry starts.
    int NextLine() const { return mNextLine; }

private:
    int mNextLine = kMargin;
};
