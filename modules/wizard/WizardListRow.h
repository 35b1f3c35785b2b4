#pragma once
// One selectable row of the new-album and new-gallery wizards' catalogue lists (labs, book lines,
// sizes): 40 pixels high, stretched to the list's width, with one white line of text 20 pixels in
// from its left edge, vertically centred. The row paints nothing itself: the list's row container
// paints it in the colours the step gives the list. The row keeps its own selection, which the
// list reads when it makes the row's container and sets on every press.
//
// Made with std::make_shared by a subclass; main thread only.
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/ISelectable.h"

#include <memory>
#include <string>

class FlatUILabel;

class WizardListRow : public FlatUIControl, public ISelectable {
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kTextLeft = 20;
    static constexpr double kFontSize = 14;
    static constexpr platform::Colour kTextColor = 0xFFFFFF;

    const std::shared_ptr<FlatUILabel>& Label() const { return mLabel; }
    bool Selected() const { return mSelected; }
    void SetSelected(bool selected) { mSelected = selected; }

    void DeselectItem() override { mSelected = false; }
    bool IsItemSelected() const override { return mSelected; }
    void SelectItem() override { mSelected = true; }
    // The row's text.
    std::string ToString() const override;

protected:
    explicit WizardListRow(const std::string& text);

    // The label joins the row here: a tree cannot be built inside a constructor.
    void Event_Open() override;
    void Event_Resized() override;

private:
    // The row's width less the text's inset, once the row has a width.
    void FitLabel();

    std::shared_ptr<FlatUILabel> mLabel;
    bool mSelected = false;
};
