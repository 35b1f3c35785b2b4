#include "modules/wizard/WizardBase.h"

#include "core/types/FException.h"

WizardBase::WizardBase(std::string title, WizardMainPanelBase::StepArray steps, std::any data,
                       std::shared_ptr<WizardStepListBase> stepList)
    : mMainPanel(std::make_shared<WizardMainPanelBase>(std::move(title), std::move(steps), data,
                                                       std::move(stepList))),
      mWizardData(std::move(data)) {
    HookPanel();
}

WizardBase::WizardBase(std::shared_ptr<WizardMainPanelBase> panel) : mMainPanel(std::move(panel)) {
    if (!mMainPanel)
        throw FException("WizardBase: no main panel");
    mWizardData = mMainPanel->WizardData();
    HookPanel();
}

WizardBase::~WizardBase() {
    mMainPanel->WizardFinished().Remove(mFinishedHandler);
    mMainPanel->CancelWizard().Remove(mCancelHandler);
}

void WizardBase::HookPanel() {
    // The panel is the frame's child: its handlers may refer to the frame directly.
    mFinishedHandler = mMainPanel->WizardFinished().Add([this](WizardMainPanelBase&) { OnWizardFinished(); });
    mCancelHandler = mMainPanel->CancelWizard().Add([this](WizardMainPanelBase&) { OnCancelWizard(); });
}

void WizardBase::Event_Open() {
    SetBackColor(kDimColor);
    if (const auto parent = Parent())
        Reposition({0, 0, parent->Width(), parent->Height()});
    SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    SetBlockMouse(true);
    // Made before the frame could hold children; added here, so it opens on its first step.
    AdoptChild(mMainPanel);
    CentrePanel();
}

void WizardBase::CentrePanel() {
    mMainPanel->Reposition({static_cast<int>(Width() / 2.0 - mMainPanel->Width() / 2.0),
                            static_cast<int>(Height() / 2.0 - mMainPanel->Height() / 2.0), 0, 0});
}

void WizardBase::Event_Resized() {
    CentrePanel();
    mResizedHandlers.Raise(*this);
}

bool WizardBase::Event_MouseDown(const MouseEvent&) {
    return true;
}

bool WizardBase::Event_KeyDown(const KeyEvent&) {
    return true;
}

void WizardBase::OnWizardFinished() {
    // Keep the frame alive through the handlers and its own closing.
    const auto self = shared_from_this();
    mWizardFinished.Raise(*this);
    Close();
}

void WizardBase::OnCancelWizard() {
    const auto self = shared_from_this();
    Close();
}
