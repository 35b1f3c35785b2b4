#pragma once
// One tile of the styles browser: a look rendered once into a cached picture that every paint
// draws. For the image brander the look is shown over two sample images side by side (a portrait
// on the left, a landscape on the right; grey stand-ins where the brander has none); for the blog
// collage over a copy of the collage being edited, so the preview never changes the collage.
// A press on the tile picks the style (the bus event "StyleSelectedEvent"). A personal style (one
// the user stored) shows its name in a field that renames it as the user types and a pin that pins
// and unpins it, and offers "Delete" in its contextual menu; a built-in style shows its name as a
// label and cannot be deleted.
//
// Made by the browser; 210 high, as wide as its parent. Main thread only; made with
// std::make_shared.
#include "model/project/ProjectKinds.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>

class BranderLook;
class CanvasContent;
class FlatUIImageButton;
class FlatUITextField;
class Image;
class LookCanvas;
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

    // A page and a design canvas showing it, not yet sized or given a look (the canvas holds its
    // page only weakly): a copy of the collage being edited, or a page of one sample photograph
    // for the image brander; both empty when there is none.
    struct PreviewPage {
        std::shared_ptr<CanvasContent> Page;
        std::shared_ptr<LookCanvas> Canvas;
    };
    using CollageCopyMaker = std::function<PreviewPage()>;
    using SamplePageMaker = std::function<PreviewPage(const std::shared_ptr<Image>& sample)>;

    StylePreview(std::shared_ptr<BranderLook> look, bool personal);

    // A grey photograph of that pixel size and no file, standing in for a missing sample.
    static std::shared_ptr<Image> GreySample(int width, int height);

    const std::shared_ptr<BranderLook>& Look() const { return mLook; }
    bool Personal() const { return mPersonal; }
    // Which module the tile previews for: the image brander renders the samples, every other
    // kind the collage. The image brander unless set.
    GlobalDefs::EnumSubProjects ProjectType() const { return mProjectType; }
    void SetProjectType(GlobalDefs::EnumSubProjects type);
    // Where a collage tile takes the collage it shows the look on.
    void SetCollageCopyMaker(CollageCopyMaker maker);
    // The photographs the tile shows the look on; nothing: a grey stand-in. The brander's page of
    // each is made by `pageMaker`.
    void SetSamples(std::shared_ptr<Image> horizontal, std::shared_ptr<Image> vertical,
                    SamplePageMaker pageMaker);
    const std::shared_ptr<platform::Picture>& CachedView() const { return mCachedView; }
    const std::shared_ptr<FlatUITextField>& NameField() const { return mNameField; }
    const std::shared_ptr<FlatUIImageButton>& PinButton() const { return mPinButton; }

    // The field's edit: the look renamed and stored (a failure is logged).
    void LookRenamed(const std::string& text);
    // The pin toggled and stored.
    void TogglePin();
    // Renders the look over the two samples into CachedView, at the tile's size.
    void RenderBranderView();
    // Renders the look over a copy of the collage into CachedView, at the tile's size; without a
    // collage the tile shows only its rule.
    void RenderCollageView();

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
    GlobalDefs::EnumSubProjects mProjectType = GlobalDefs::EnumSubProjects::ImageBrander;
    CollageCopyMaker mCollageCopyMaker;
    SamplePageMaker mSamplePageMaker;
    std::shared_ptr<Image> mSampleHorizontal;
    std::shared_ptr<Image> mSampleVertical;
    std::shared_ptr<platform::Picture> mCachedView;
    std::shared_ptr<FlatUITextField> mNameField;
    std::shared_ptr<FlatUIImageButton> mPinButton;
    Delegates<StylePreview&> mDeleted;
};
