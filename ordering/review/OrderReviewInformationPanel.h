#pragma once
// The dialog that introduces the order review of a wall-art order: the review shows the files
// exactly as the lab receives them, and a gallery's horizontal pictures may appear turned to the
// lab's needs. Its "Don't show this again" box stores the preference "DontShowOrderReviewInfokey"
// at every change; OK closes it. 500 x 300, shown in a FlatUIDialogWindow. Main thread only.
#include "ui/dialogs/FlatUIDialogPanelBase.h"

#include <memory>

class FlatUICheckBox;
class FlatUILabel;
class SettingsManager;

class OrderReviewInformationPanel : public FlatUIDialogPanelBase {
public:
    inline static constexpr const char* kHeaderText = "Information";
    inline static constexpr const char* kInfo =
        "Images in the review panel will be presented exactly as they will be uploaded to the lab for "
        "printing.\r\rIf this is a Gallery order, horizontal images may be rotated vertically according to "
        "the labs\u2019s requirements. ";
    inline static constexpr const char* kDontShow = "Don\u2019t show this again";
    inline static constexpr const char* OKButtonText = "OK";
    inline static constexpr const char* kDontShowOrderReviewInfoKey = "DontShowOrderReviewInfokey";
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 300;

    explicit OrderReviewInformationPanel(SettingsManager& settings);

    const std::shared_ptr<FlatUICheckBox>& DontShowCheckBox() const { return mDontShowCheckBox; }
    const std::shared_ptr<FlatUILabel>& InfoLabel() const { return mInfoLabel; }

    // Whether the dialog is to be shown: the preference is false (stored false when missing).
    static bool Wanted(SettingsManager& settings);

protected:
    void HandleOpen() override;

private:
    SettingsManager& mSettings;
    std::shared_ptr<FlatUICheckBox> mDontShowCheckBox;
    std::shared_ptr<FlatUILabel> mInfoLabel;
};
