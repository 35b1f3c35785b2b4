#include "images/browser/ObjectCountDataTemplate.h"

#include "images/browser/BrowserText.h"
#include "platform/Numbers.h"
#include "ui/theme/UITheme.h"

ObjectCountDataTemplate::ObjectCountDataTemplate(std::string label, std::int32_t count) {
    // No paint fill unless the owner sets a colour.
    SetBackColor(0xFF000000);
    SetLabel(std::move(label));
    SetCount(count);
    SetHeight(kHeight);
    SetWidth(kWidth);
}

void ObjectCountDataTemplate::SetLabel(std::string label) {
    mOriginalLabel = label;
    mLabel = mUppercase ? BrowserText::UpperCased(std::move(label)) : std::move(label);
    Invalidate();
}

void ObjectCountDataTemplate::SetCount(std::int32_t count) {
    mCount = count;
    Invalidate();
}

void ObjectCountDataTemplate::SetUppercase(bool uppercase) {
    mUppercase = uppercase;
    SetLabel(mOriginalLabel);
}

void ObjectCountDataTemplate::HandlePaint(IGraphicsContext& g) {
    g.SetForeColor(BackColor());
    g.FillRect(0, 0, Width(), Height());
    if (mLabel.empty())
        return;
    g.SetTextFont(UITheme::FontName);
    g.SetForeColor(mLabelColor);
    g.SetTextUnit(FontUnits::Pixel);
    g.SetTextSize(kTextSize);
    g.SetBold(true);
    const int labelWidth = platform::TruncateToInt32(g.StringWidth(mLabel));
    const int baseline = platform::TruncateToInt32(Height() / 2.0 - g.TextHeight() / 2.0 +
                                                   static_cast<double>(g.TextAscent()));
    g.DrawString(mLabel, 0, baseline);
    g.SetForeColor(UITheme::SecondaryTextColor);
    g.DrawString("(" + std::to_string(mCount) + ")", labelWidth + kCountGap, baseline);
}
