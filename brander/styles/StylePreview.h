#pragma once
// One tile of the styles browser: a look rendered over two sample images side by side (a portrait
// on the left, a landscape on the right; grey stand-ins where the brander has none), once into a
// cached picture that every paint draws. A press on the tile picks the style (the bus event
// "StyleSelectedEvent"). A personal style (one the user stored) shows its name in a field that
// renames it as the user types and a pin that pins and unpins it, and offers "Delete" in its
// contextual menu; a built-in style shows its name as a label and cannot be deleted.
//
// Made by the browser; 210 high, as wide as its parent. Main thread only; made with
// std::make_shared.
#include "ui/core/FlatUIObject.h"

#include <memory>

class BranderLook;
class FlatUIImageButton;
class FlatUITextField;
class Image;
namespace platform {
class Picture;
}

class StylePreview : public FlatUIObject {
public:
    static constexpr const char* kDelete = "Delete";
    static constexpr const char* kUnnamedStyle = "Unnamed Style";
    static constexpr int kHeight = 210;
    static constexpr platform::Colour kInk = 0x333333;
    static constexpr platform::Colour kPlaceholderGrey = 0x808080;
    // The pin's tint while hidden: wholly transparent.
    static constexpr platform::Colour kHiddenPin = 0xFFFFFFFF;

    StylePreview(std::shared_ptr<BranderLook> look, bool personal);

    const std::shared_ptr<BranderLook>& Look() const { return mLook; }
    bool Personal() const { return mPersonal; }
    // The photographs the tile shows the look on; nothing: a grey stand-in.
    void SetSamples(std::shared_ptr<Image> horizontal, std::shared_ptr<Image> vertical);
    const std::shared_ptr<platform::Picture>& CachedView() const { return mCachedView; }
    const std::shared_ptr<FlatUITextField>& NameField() const { return mNameField; }
    const std::shared_ptr<FlatUIImageButton>& PinButton() const { return mPinButton; }

    // The field's edit: the look renamed and stored (a failure is logged).
    void LookRenamed(const std::string& text);
    // The pin toggled and stored.
    void TogglePin();
    // Renders the look over the two samples into CachedView, at the tile's size.
    void RenderBranderView();

    // Raised once the look was deleted; the browser then lists the personal styles again.
    Delegates<StylePreview&>& Deleted() { return mDeleted; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;

private:
    // Writes the look to the database it belongs to; false (logged) when that fails.
    bool Store();
    void ShowPin(bool hovered);

    std::shared_ptr<BranderLook> mLook;
    bool mPersonal = false;
    std::shared_ptr<Image> mSampleHorizontal;
    std::shared_ptr<Image> mSampleVertical;
    std::shared_ptr<platform::Picture> mCachedView;
    std::shared_ptr<FlatUITextField> mNameField;
    std::shared_ptr<FlatUIImageButton> mPinButton;
    Delegates<StylePreview&> mDeleted;
};
