#include "gallery/ui/MiniMenuPopupMenu.h"

#include "core/types/FontChoice.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

FlatUIPopupMenu::PopupGeometry MiniMenuPopupMenu::PopupLayout() const {
    PopupGeometry layout;
    layout.inset = 1;
    layout.border = 0;
    layout.rowTextLeft = kRowLabelLeft;
    layout.belowBox = true;
    layout.outerShadow = true;
    layout.keepInHost = true;
    return layout;
}

void MiniMenuPopupMenu::MakePopup() {
    FlatUIPopupMenu::MakePopup();
    for (const auto& label : PopupText())
        label->SetTextColor(kTextColor);
}

void MiniMenuPopupMenu::Event_MouseEnter(const MouseEvent&) {
    mRollover = true;
    Invalidate();
}

void MiniMenuPopupMenu::Event_MouseExit() {
    mRollover = false;
    Invalidate();
}

void MiniMenuPopupMenu::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int width = Width();
    const int height = Height();
    g.SetForeColor(Popup() ? mMouseDownColor : mRollover ? mMouseOverColor : mNormalColor);
    g.FillRect(0, 0, width, height);
    g.SetForeColor(kOutlineColor);
    g.DrawRect(0, 0, width, height);
    const std::string text = ListIndex() == -1 ? CueText() : Text();
    if (!text.empty()) {
        g.SetForeColor(kTextColor);
        g.SetTextFont(GlobalDefs::PickFont(TextFont(), ""));
        g.SetTextSize(TextSize());
        const double baseline = (height - g.TextHeight()) / 2.0 + g.TextAscent();
        g.DrawString(text, 6, platform::TruncateToInt32(baseline));
    }
    if (!Icon())
        SetIcon(MakeDarkArrow());
    if (const auto& arrow = Icon())
        g.DrawPicture(*arrow, width - kArrowRightInset, platform::TruncateToInt32(height / 2.0 - 4), -1, -1,
                      0, 0, -1, -1);
}

std::shared_ptr<platform::Picture> MiniMenuPopupMenu::MakeDarkArrow() {
    const auto arrow = AssetLibrary::DownArrow();
    const auto arrowMask = arrow ? arrow->CopyMask() : nullptr;
    if (!arrowMask)
        return nullptr;
    auto icon = platform::Picture::Create(kArrowWidth, kArrowHeight, 32);
    const auto g = icon->Graphics();
    g->SetForeColor(kTextColor);
    g->FillRect(0, 0, kArrowWidth, kArrowHeight);
    const auto mask = platform::Picture::Create(kArrowWidth, kArrowHeight, 32);
    mask->Graphics()->DrawPicture(*arrowMask, 0, 0, kArrowWidth, kArrowHeight, 0, 0, arrowMask->Width(),
                                  arrowMask->Height());
    icon->ApplyMask(*mask);
    return icon;
}

void MiniMenuPopupMenu::PopupPaint(FlatUIObject&, IGraphicsContext&) {}

void MiniMenuPopupMenu::RowPaint(FlatUIObject& row, IGraphicsContext& g) {
    const auto& rows = PopupRows();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const auto& candidate) { return candidate.get() == &row; });
    const int index = it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    const bool marked = index != -1 && (index == MouseOverIndex() || index == ListIndex());
    g.SetForeColor(marked ? mMouseOverColor : mNormalColor);
    g.FillRect(0, 0, row.Width(), row.Height());
}
