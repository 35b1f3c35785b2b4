#pragma once
// The one-line legend under an album page for its guides: a pink swatch captioned "Cut Zone", a
// white swatch with a green outline captioned "Safe Zone", and a help button that opens the help
// article on cut lines and safe zones in the web browser. 16 pixels high and as wide as its
// content, both fixed when it is made; it knows nothing of the canvas. Owners add it, place it and
// show or hide it. Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUIImageButton;
class FlatUILabel;

class GuideKey : public FlatUIObject {
public:
    inline static constexpr const char* kCutLabel = "Cut Zone";
    inline static constexpr const char* kSafeLabel = "Safe Zone";
    // The installation setting naming the help centre, and the article's path on it.
    inline static constexpr const char* kHelpHostSetting = "help.centre.host";
    inline static constexpr const char* kHelpPath = "/hc/en-us/articles/cut-lines-and-safe-zones";

    static constexpr int kSwatchSize = 14;
    static constexpr int kHeight = 16;
    static constexpr platform::Colour kCutFill = 0xFFDDDD;
    static constexpr platform::Colour kCutOutline = 0x808080;
    static constexpr platform::Colour kSafeFill = 0xFFFFFF;
    static constexpr platform::Colour kSafeOutline = 0x40F0B0;

    // Lays the swatches, captions and help button out left to right and takes their width.
    GuideKey();

    const std::shared_ptr<FlatUIObject>& CutSwatch() const { return mCutSwatch; }
    const std::shared_ptr<FlatUILabel>& CutLabel() const { return mCutLabel; }
    const std::shared_ptr<FlatUIObject>& SafeSwatch() const { return mSafeSwatch; }
    const std::shared_ptr<FlatUILabel>& SafeLabel() const { return mSafeLabel; }
    const std::shared_ptr<FlatUIImageButton>& HelpButton() const { return mHelpButton; }
    // The help article's address.
    static std::string HelpLink();

protected:
    void Event_Open() override;
    // The two swatches, each filled then outlined; the captions and the button draw themselves.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // Opens the help article; nothing else changes.
    virtual void HelpClicked(FlatUIImageButton& button);

private:
    std::shared_ptr<FlatUIObject> mCutSwatch = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUILabel> mCutLabel;
    std::shared_ptr<FlatUIObject> mSafeSwatch = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUILabel> mSafeLabel;
    std::shared_ptr<FlatUIImageButton> mHelpButton;
};
