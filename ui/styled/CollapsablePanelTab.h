#pragma once
// The clickable tab on the left edge of a collapsable panel, 41 x 155 pixels: the shipped tab
// picture, its overlay in the tab's colour, an open or closed arrow and the label written along
// the tab. A press on it and a release inside it flip IsOpen and raise StateChanged; a release
// outside cancels the press, as for every self-drawn button. Only the collapsable panel makes tabs. Main
// thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class Texture;

namespace v7Controls {

class Tab : public FlatUIObject {
public:
    static constexpr int kWidth = 41;
    static constexpr int kHeight = 155;
    // The label area ends this far above the tab's bottom edge (the arrow lies there).
    static constexpr int kLabelBottomMargin = 30;

    // 41 x 155, open, with the shipped right (open) and left (closed) arrows.
    Tab();
    explicit Tab(std::string label);

    // True while the panel is expanded. Setting it repaints nothing.
    bool IsOpen() const { return mIsOpen; }
    void SetIsOpen(bool open) { mIsOpen = open; }
    // The tint of the overlay picture. It stands in for the base object's background colour,
    // which stays clear: the tab fills no background of its own. Setting it repaints nothing.
    platform::Colour BackColor() const { return mBackground; }
    void SetBackColor(platform::Colour colour) { mBackground = colour; }
    // The colour of the label and the tint of the arrow. The label keeps the colour it was drawn
    // in until Label is set again.
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour) { mTextColor = colour; }
    // Setting it, even to the same text, has the label drawn again at the next paint.
    const std::string& Label() const { return mLabel; }
    void SetLabel(std::string label);
    // The arrow shown while open; while closed, or when either arrow is missing, ClosedIcon.
    const std::shared_ptr<platform::Picture>& OpenIcon() const { return mOpenIcon; }
    void SetOpenIcon(std::shared_ptr<platform::Picture> icon) { mOpenIcon = std::move(icon); }
    const std::shared_ptr<platform::Picture>& ClosedIcon() const { return mClosedIcon; }
    void SetClosedIcon(std::shared_ptr<platform::Picture> icon) { mClosedIcon = std::move(icon); }
    // The label drawn once and turned a quarter turn; nothing until a paint with a label.
    const std::shared_ptr<Texture>& LabelTexture() const { return mLabelTexture; }

    // Raised after every click, once IsOpen has flipped.
    Delegates<Tab&>& StateChanged() { return mStateChanged; }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    virtual void HandlePaint(IGraphicsContext& g);

private:
    std::shared_ptr<Texture> MakeLabelTexture(int labelLength) const;

    bool mIsOpen = true;
    platform::Colour mBackground = 0xE6E6E6;
    platform::Colour mTextColor = 0x333333;
    std::string mLabel;
    std::shared_ptr<Texture> mLabelTexture;
    std::shared_ptr<platform::Picture> mOpenIcon;
    std::shared_ptr<platform::Picture> mClosedIcon;
    Delegates<Tab&> mStateChanged;
};

} // namespace v7Controls
