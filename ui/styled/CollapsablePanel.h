#pragma once
// A side panel that docks itself to the right edge of its parent: one content object (the control
// panel) beside a vertical tab on its left edge. A click on the tab collapses the panel to the
// tab's width and hides the content; the next click restores the width it had and shows the
// content again. After every layout that a change of its size causes (while it is wider than 0)
// the panel raises PanelResized, on which its owner re-lays the views beside it. The owner sets
// the panel's size after making it. Main thread only.
#include "ui/core/FlatUIObject.h"
#include "ui/styled/CollapsablePanelTab.h"

#include <memory>
#include <string>

namespace v7Controls {

class CollapsablePanel : public FlatUIObject {
public:
    // The content lies right of the tab, from x 41. Raises FException for a missing content.
    explicit CollapsablePanel(std::shared_ptr<FlatUIObject> content);

    const std::shared_ptr<FlatUIObject>& ControlPanel() const { return mControlPanel; }
    const std::shared_ptr<Tab>& CollapseToggleButton() const { return mCollapseToggleButton; }
    // The width when the panel last collapsed, which Expand restores; 0 before.
    int PreCollapseWidth() const { return mPreCollapseWidth; }

    // Given to the content's background and the tab's overlay. It stands in for the base object's
    // background colour, which stays clear: the visible grey is the content's. Setting it
    // repaints nothing.
    platform::Colour BackColor() const { return mBackground; }
    void SetBackColor(platform::Colour colour);
    // The tab's label, text colour and arrows; setting them repaints nothing.
    const std::string& Label() const { return mCollapseToggleButton->Label(); }
    void SetLabel(std::string label) { mCollapseToggleButton->SetLabel(std::move(label)); }
    platform::Colour LabelColor() const { return mCollapseToggleButton->TextColor(); }
    void SetLabelColor(platform::Colour colour) { mCollapseToggleButton->SetTextColor(colour); }
    const std::shared_ptr<platform::Picture>& OpenIcon() const { return mCollapseToggleButton->OpenIcon(); }
    void SetOpenIcon(std::shared_ptr<platform::Picture> icon) {
        mCollapseToggleButton->SetOpenIcon(std::move(icon));
    }
    const std::shared_ptr<platform::Picture>& ClosedIcon() const {
        return mCollapseToggleButton->ClosedIcon();
    }
    void SetClosedIcon(std::shared_ptr<platform::Picture> icon) {
        mCollapseToggleButton->SetClosedIcon(std::move(icon));
    }

    // Called by the tab's clicks: expand when the tab is now open, else collapse.
    virtual void HandleTabStatusChanged(Tab& tab);
    virtual void Collapse();
    virtual void Expand();
    virtual void UpdateUI();

    // The panel's own resize event (the base's Resized handlers run on every size change, this
    // one only once the panel has laid itself out at a width above 0).
    Delegates<CollapsablePanel&>& PanelResized() { return mPanelResized; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;

private:
    // Docks the panel to the parent's right edge and fills it with the tab and the content.
    void PositionControls();

    std::shared_ptr<FlatUIObject> mControlPanel;
    std::shared_ptr<Tab> mCollapseToggleButton = std::make_shared<Tab>();
    int mPreCollapseWidth = 0;
    platform::Colour mBackground = 0xE6E6E6;
    Delegates<CollapsablePanel&> mPanelResized;
};

} // namespace v7Controls
