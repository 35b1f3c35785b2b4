#include "ordering/orders/UploadHandOverPage.h"

#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

std::shared_ptr<v7Controls::CapsuleButton> AddUploadHandOverPage(FlatUIObject& step, const std::string& title,
                                                                 const std::string& body,
                                                                 const std::string& reviewCaption,
                                                                 std::function<void()> review) {
    const int w = step.Width();
    const int h = step.Height();
    auto titleLabel = std::make_shared<FlatUILabel>(title, 32, "");
    titleLabel->SetTextColor(0x000000);
    titleLabel->Reposition({20, 15, w - 40, 35});
    step.AddChild(titleLabel);

    auto bodyLabel = std::make_shared<FlatUILabel>(body, 20, "");
    bodyLabel->SetTextColor(0x000000);
    bodyLabel->SetMultiline(true);
    bodyLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    bodyLabel->Reposition({45, 80, w - 90, 210});
    step.AddChild(bodyLabel);

    auto button = std::make_shared<v7Controls::CapsuleButton>(UITheme::BlueOutlineCapsuleStyle(0));
    button->SetHoverStyle(UITheme::BlueOutlineCapsuleStyle(1));
    button->SetLabel(reviewCaption);
    // Inside the step, at its foot beside the wizard's buttons: a child is drawn and pressed only
    // within its parent.
    button->Reposition({w - 130, h - 45, 120, 0});
    button->Action().Add([review = std::move(review)](v7Controls::Button&) {
        if (review)
            review();
    });
    step.AddChild(button);
    return button;
}
