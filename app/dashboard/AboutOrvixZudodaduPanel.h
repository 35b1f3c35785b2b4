#pragma once
// The about box's panel (600 x 520): the program's version, the e-mail address of the account
// signed in to the online service (or that nobody is), the four design modules as picture buttons
// that open each module's video and then its help pages in the browser, a sentence about the
// makers, and OK. What it shows is read once, when it is made. Main thread only.
#include "ui/dialogs/FlatUIDialogPanelBase.h"

#include <memory>
#include <string>

class FlatUIImageButton;

class AboutOrvixZudodaduPanel : public FlatUIDialogPanelBase {
public:
    inline static const std::string kHeaderText = "About Orvix Vuzedido";
    inline static const std::string kVersion = "Version {0}";
    inline static const std::string kNotLoggedIn = "Not logged in";
    inline static const std::string kAboutUs =
        "Orvix Vuzedido is made by Orvix Software, a small team of photographers and developers who build "
        "tools for professional photographers.";
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 520;

    // `longVersion` is the program's long version text; `userEmail` the signed-in account's
    // address, empty when nobody is signed in.
    AboutOrvixZudodaduPanel(const std::string& longVersion, const std::string& userEmail);

    const std::string& Version() const { return mVersion; }
    const std::string& UserName() const { return mUserName; }
    const std::shared_ptr<FlatUILabel>& VersionLabel() const { return mVersionLabel; }
    const std::shared_ptr<FlatUILabel>& UserNameLabel() const { return mUserNameLabel; }
    const std::shared_ptr<FlatUILabel>& BlurbLabel() const { return mBlurbLabel; }
    const std::shared_ptr<FlatUIImageButton>& ABImage() const { return mABImage; }
    const std::shared_ptr<FlatUIImageButton>& BCImage() const { return mBCImage; }
    const std::shared_ptr<FlatUIImageButton>& IBImage() const { return mIBImage; }
    const std::shared_ptr<FlatUIImageButton>& GDImage() const { return mGDImage; }

    // The module's video page, then its help pages.
    void HandleProductButtonClicked(FlatUIImageButton& button);
    void OkButtonPressed(v7Controls::Button& button);

protected:
    void HandleOpen() override;
    // The rounded frame around the user line.
    void Event_PanelPaint(IGraphicsContext& g) override;

private:
    std::string mVersion;
    std::string mUserName;
    std::shared_ptr<FlatUILabel> mUserNameLabel;
    std::shared_ptr<FlatUILabel> mVersionLabel;
    std::shared_ptr<FlatUILabel> mBlurbLabel;
    std::shared_ptr<FlatUIImageButton> mABImage;
    std::shared_ptr<FlatUIImageButton> mBCImage;
    std::shared_ptr<FlatUIImageButton> mIBImage;
    std::shared_ptr<FlatUIImageButton> mGDImage;
};
