#pragma once
// The frame of every wizard: a flat object covering the whole of the top-most object of the
// window's interface tree, laying black at transparency 0x20 over everything beneath it, taking
// every press, wheel turn and context click over that area, and holding the wizard's main panel
// centred. It is no window of its own: a caller adds it as the last child of the top-most object
// (RecursiveParent of any object in the window), where it paints over everything.
//
// The wizard is modal: no key the panel leaves reaches what lies beneath (a design view would take
// the arrows, the planner typed letters).
//
// When the panel finishes, the frame raises WizardFinished and then closes itself; when the panel
// is cancelled, it just closes itself. Nobody needs to keep a reference to an open wizard: the
// tree holds it until it closes. Made with std::make_shared; main thread only.
#include "modules/wizard/WizardMainPanelBase.h"
#include "ui/core/FlatUIObject.h"

#include <any>
#include <memory>
#include <string>

class WizardBase : public FlatUIObject {
public:
    static constexpr platform::Colour kDimColor = 0x20000000;

    // A new plain panel over the steps (the step list may be nothing); the panel is shown when the
    // frame opens. Raises FException when given no step.
    WizardBase(std::string title, WizardMainPanelBase::StepArray steps, std::any data,
               std::shared_ptr<WizardStepListBase> stepList);
    // A panel the caller built (a subclass, typically); the frame takes its WizardData.
    explicit WizardBase(std::shared_ptr<WizardMainPanelBase> panel);
    // Detaches from a panel the caller may keep.
    ~WizardBase() override;

    const std::shared_ptr<WizardMainPanelBase>& MainPanel() const { return mMainPanel; }
    const std::any& WizardData() const { return mWizardData; }

    // Raised just before the frame closes after the panel finished.
    Delegates<WizardBase&>& WizardFinished() { return mWizardFinished; }
    // Raised after a size change, once the panel is centred again.
    Delegates<WizardBase&>& ResizedHandlers() { return mResizedHandlers; }

    // Centres the panel in the frame.
    void CentrePanel();

protected:
    // Covers the parent, follows it on all four sides, blocks the mouse and shows the panel.
    void Event_Open() override;
    void Event_Resized() override;
    // A press on the dimmed area is taken and does nothing.
    bool Event_MouseDown(const MouseEvent& e) override;
    // Every key that reaches the frame is taken and does nothing.
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    void HookPanel();
    void OnWizardFinished();
    void OnCancelWizard();

    std::shared_ptr<WizardMainPanelBase> mMainPanel;
    int mFinishedHandler = 0;
    int mCancelHandler = 0;
    std::any mWizardData;
    Delegates<WizardBase&> mWizardFinished;
    Delegates<WizardBase&> mResizedHandlers;
};
