#pragma once
// One candidate design in the quick design picker: a wall of its own (never stored) whose frames
// are the design's, painted as a miniature over a light grey ground, with the number of its
// pieces that fall outside the room's preferred area written just below it. A tile made from a
// saved layout keeps that layout. The tile takes the presses on it and raises Clicked on a release
// inside it; a release outside cancels the press. Main thread only; made with std::make_shared.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUILabel;
namespace GD::Data {
class LayoutTemplateData;
class WallData;
} // namespace GD::Data

namespace GD::UI {

class QuickDesign : public FlatUIObject {
public:
    inline static constexpr const char* kMultipleExclusions = "$NUM Images Excluded";
    inline static constexpr const char* kSingleExclusion = "1 Image Excluded";
    inline static constexpr platform::Colour kExcludedTextColor = 0xBBBBBB;
    inline static constexpr int kExcludedTextSize = 12;

    explicit QuickDesign(std::shared_ptr<Data::WallData> wall);

    // The candidate wall; its Children are the design's frames.
    const std::shared_ptr<Data::WallData>& Wall() const { return mWall; }
    // The saved layout the design was made from; nothing for a design of the layout engine.
    const std::shared_ptr<Data::LayoutTemplateData>& SavedDesign() const { return mSavedDesign; }
    void SetSavedDesign(std::shared_ptr<Data::LayoutTemplateData> layout) {
        mSavedDesign = std::move(layout);
    }
    // Nothing before the tile opens.
    const std::shared_ptr<FlatUILabel>& ExcludedText() const { return mExcludedText; }

    // The text for that many pieces outside the preferred area: none for 0.
    static std::string ExcludedCaption(std::size_t excluded);
    // Writes the label for the wall's pieces outside the preferred area now, sized to its text,
    // centred under the tile (outside its rectangle). The owner calls it after sizing the tile.
    void UpdateText();

    Delegates<QuickDesign&>& Clicked() { return mClicked; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;

private:
    std::shared_ptr<Data::WallData> mWall;
    std::shared_ptr<Data::LayoutTemplateData> mSavedDesign;
    std::shared_ptr<FlatUILabel> mExcludedText;
    Delegates<QuickDesign&> mClicked;
};

} // namespace GD::UI
