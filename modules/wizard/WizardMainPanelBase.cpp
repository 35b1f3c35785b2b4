#include "modules/wizard/WizardMainPanelBase.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "modules/wizard/WizardStepBase.h"
#include "ui/assets/MainWindowPictures.h"
#include "ui/core/ScopeKeyboard.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CloseButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

namespace {

constexpr int kNextButtonWidth = 120;
constexpr int kCloseButtonSize = 10;
constexpr int kBackButtonSize = 20;
constexpr int kStepLeft = 260;
constexpr int kStepTop = 40;

// Half of one size less half of the other, fraction dropped.
int Centred(int outer, int inner) {
    return static_cast<int>(outer / 2.0 - inner / 2.0);
}

} // namespace

WizardMainPanelBase::WizardMainPanelBase(std::string title, StepArray steps, std::any data,
                                         std::shared_ptr<WizardStepListBase> stepList,
                                         CatalogueSyncSource sync)
    : mHeaderText(std::move(title)), mSteps(std::move(steps)), mWizardData(std::move(data)),
      mStepList(std::move(stepList)), mSync(std::move(sync)) {
    // A wizard opens on its first step: without steps, or with a missing one, it could show none.
    if (mSteps.empty() || std::ranges::any_of(mSteps, [](const auto& step) { return !step; }))
        throw FException("WizardMainPanelBase: a wizard needs at least one step, and no missing step");
    SetOuterShadow(true);
    SetKeyboardScope(true);
    // Escape cancels the wizard before anything behind it hears the key.
    SetClosesOnEscape(true);
    // It watches the catalogue's synchronisation at every tick while one runs; when it can be told
    // when one starts it stands still otherwise, else it looks at every tick of its life. A
    // wizard that follows no synchronisation never ticks for one.
    if (mSync.WatchStarts) {
        mSyncStarts = mSync.WatchStarts([this] {
            mDataSyncIncomplete = true;
            SetWantsTicks(true);
        });
    }
    mDataSyncIncomplete = mSync.Syncing();
    SetWantsTicks(mSync.IsSyncing && (!mSyncStarts || mDataSyncIncomplete));

    mHeaderLabel = std::make_shared<FlatUILabel>(mHeaderText, 16, "");
    mHeaderLabel->SetTextColor(0xFFFFFF);

    mNextButton = std::make_shared<v7Controls::CapsuleButton>(UITheme::OrangeOutlineCapsuleStyle(0));
    mNextButton->SetHoverStyle(UITheme::OrangeOutlineCapsuleStyle(1));
    mNextButton->SetLabel(kNext);
    mNextButton->SetWidth(kNextButtonWidth);
    SetDefaultButton(mNextButton);
    // The controls are the panel's children: their handlers may refer to the panel directly.
    mNextButton->Action().Add(
        [this](v7Controls::Button& button) { NextPressed(static_cast<v7Controls::CapsuleButton&>(button)); });

    if (!mStepList)
        mStepList = std::make_shared<WizardStepListBase>();
    mStepList->Reposition({0, kHeaderHeight, kStepListWidth, 0});
    mStepList->SetLocks(mStepList->Locks() | Anchors::Bottom);
    mStepList->BuildList(mSteps);
    mChangeStepHandler = mStepList->ChangeStep().Add(
        [this](WizardStepListBase& list, const std::shared_ptr<WizardStepBase>& step) {
            ChangeStep(list, step);
        });

    mCloseButton = std::make_shared<v7Controls::CloseButton>();
    mCloseButton->SetOverlayColor(0xF2F2F2);
    mCloseButton->SetHoverOverlayColor(0xFFFFFF);
    mCloseButton->Reposition({0, 0, kCloseButtonSize, kCloseButtonSize});
    mCloseButton->Clicked().Add(
        [this](FlatUIImageButton& button) { ClosePressed(static_cast<v7Controls::CloseButton&>(button)); });

    mBackButton = std::make_shared<FlatUIImageButton>(AssetLibrary::DoubleArrowL());
    mBackButton->Reposition({0, 0, kBackButtonSize, kBackButtonSize});
    mBackButton->SetUseOverlay(false);
    mBackButton->Clicked().Add([this](FlatUIImageButton& button) { BackButtonPressed(button); });

    SetWidth(kWidth);
    SetHeight(kHeight);
    PositionControls();
}

WizardMainPanelBase::~WizardMainPanelBase() {
    mStepList->ChangeStep().Remove(mChangeStepHandler);
}

bool WizardMainPanelBase::AllowBacktracking() const {
    return mStepList && mStepList->AllowBackTracking();
}

void WizardMainPanelBase::SetAllowBacktracking(bool allow) {
    if (mStepList)
        mStepList->SetAllowBackTracking(allow);
}

// --- Layout and painting --------------------------------------------------------------------------

void WizardMainPanelBase::Event_Open() {
    // Made in the constructor, before the panel could hold children; the step list lies in front.
    for (const auto& child : std::initializer_list<std::shared_ptr<FlatUIObject>>{
             mHeaderLabel, mNextButton, mCloseButton, mBackButton, mStepList})
        AdoptChild(child);
    PositionControls();
    ChangeStep(*mStepList, OpeningStep());
}

void WizardMainPanelBase::Event_Resized() {
    PositionControls();
}

void WizardMainPanelBase::PositionControls() {
    if (!mHeaderLabel)
        return;
    const int w = Width();
    const int h = Height();
    mHeaderLabel->Reposition(
        {Centred(w, mHeaderLabel->Width()), Centred(kHeaderHeight, mHeaderLabel->Height()), 0, 0});
    mCloseButton->Reposition(
        {w - mCloseButton->Width() - 10, Centred(kHeaderHeight, mCloseButton->Height()), 0, 0});
    mBackButton->Reposition({mStepList->Right() + 20, h - mBackButton->Height() - 10, 0, 0});
    mNextButton->Reposition({w - 140, h - mNextButton->Height() - 10, 0, 0});
    mStepList->SetHeight(h - kHeaderHeight);
}

void WizardMainPanelBase::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kHeaderColor);
    g.FillRect(0, 0, Width(), kHeaderHeight);
    g.SetForeColor(kContentColor);
    g.FillRect(kStepListWidth, kHeaderHeight, Width() - kStepListWidth, Height() - kHeaderHeight);
}

// --- Navigation -------------------------------------------------------------------------------------

void WizardMainPanelBase::CloseCurrentStep() {
    if (mCurrentStep && !mCurrentStep->Closed())
        mCurrentStep->Close();
}

void WizardMainPanelBase::Finish() {
    CloseCurrentStep();
    mWizardFinished.Raise(*this);
}

void WizardMainPanelBase::ChangeStep(WizardStepListBase&, const std::shared_ptr<WizardStepBase>& step) {
    if (!step)
        return;
    CloseCurrentStep();
    step->UpdateUIState();
    mCurrentStep = step;
    step->Reposition({kStepLeft, kStepTop, Width() - 270, Height() - 90});
    AddChild(step);

    const auto& listed = mStepList->Steps();
    const auto found = std::find(listed.begin(), listed.end(), step);
    const int position = found == listed.end() ? -1 : static_cast<int>(found - listed.begin());
    mStepList->SetCurrentStep(position);
    mStepList->InvalidateAll();

    if (position == 0)
        mBackButton->SetVisible(false);
    else if (AllowBacktracking())
        mBackButton->SetVisible(true);

    const bool last = position == static_cast<int>(listed.size()) - 1;
    mNextButton->SetLabel(last ? step->FinishButtonText() : step->NextButtonText());
    if (step->HideNextOnStart())
        HideNextButton();
    mNextButton->Invalidate();
    // The keyboard starts on the new page: its first choice or field, else Next.
    ScopeKeyboard(*this).FocusFirstControl();
    mStepChanged.Raise(*this, step);
}

void WizardMainPanelBase::NextPressed(v7Controls::CapsuleButton&) {
    // After the wizard ended its last step stays closed: nothing is left to validate.
    if (!mCurrentStep || mCurrentStep->Closed())
        return;
    if (!mCurrentStep->Validate())
        return;
    if (mWizardRedirectIndex >= 0) {
        // Spent before it is used, so a step shown by the redirection may set a new one.
        const int target = std::exchange(mWizardRedirectIndex, -1);
        GotoStep(target);
        return;
    }
    const auto& listed = mStepList->Steps();
    const int i = mStepList->CurrentStep();
    const int last = static_cast<int>(listed.size()) - 1;
    if (i < last) {
        CloseCurrentStep();
        ChangeStep(*mStepList, listed[static_cast<std::size_t>(i + 1)]);
        Invalidate();
    } else if (MayFinish()) {
        Finish();
    }
}

void WizardMainPanelBase::GotoNextStep() {
    NextPressed(*mNextButton);
}

void WizardMainPanelBase::GotoStep(int index) {
    if (index < 0) {
        AppLog::Error(this, "Refused to go to wizard step " + std::to_string(index));
        return;
    }
    const auto& listed = mStepList->Steps();
    if (index < static_cast<int>(listed.size())) {
        CloseCurrentStep();
        ChangeStep(*mStepList, listed[static_cast<std::size_t>(index)]);
        Invalidate();
    } else if (MayFinish()) {
        Finish();
    }
}

void WizardMainPanelBase::BackButtonPressed(FlatUIImageButton&) {
    const int i = mStepList->CurrentStep();
    if (mStepList->AllowBackTracking() && i > 0 && i < static_cast<int>(mStepList->Steps().size()))
        ChangeStep(*mStepList, mStepList->Steps()[static_cast<std::size_t>(i - 1)]);
}

void WizardMainPanelBase::ClosePressed(v7Controls::CloseButton&) {
    if (mCurrentStep && !mCurrentStep->Closed()) {
        mCurrentStep->Cancel();
        CloseCurrentStep();
    }
    mCancelWizard.Raise(*this);
}

void WizardMainPanelBase::CancelPressed(OrvixPushButton&) {
    ClosePressed(*mCloseButton);
}

void WizardMainPanelBase::Dismiss() {
    ClosePressed(*mCloseButton);
}

void WizardMainPanelBase::Event_Tick(double) {
    if (mSync.Syncing()) {
        mDataSyncIncomplete = true;
        return;
    }
    if (mSyncStarts)
        SetWantsTicks(false);
    if (mDataSyncIncomplete) {
        mDataSyncIncomplete = false;
        if (mCurrentStep)
            mCurrentStep->PostSyncUpdate();
    }
}

// --- The Next button --------------------------------------------------------------------------------

void WizardMainPanelBase::HideNextButton() {
    mNextButton->SetEnabled(false);
    mNextButton->SetVisible(false);
    Invalidate();
}

void WizardMainPanelBase::ShowNextButton() {
    mNextButton->SetEnabled(true);
    mNextButton->SetVisible(true);
    mNextButton->SetHasFocus(true);
}

void WizardMainPanelBase::SetNextButtonText(const std::string& text, int) {
    mNextButton->SetLabel(text);
    mNextButton->Invalidate();
}

void WizardMainPanelBase::SetNextButtonColor(platform::Colour) {}

void WizardMainPanelBase::RepostitionNextButton(int width, int height, int left, int top) {
    mNextButton->Reposition({left, top, width, height});
    Invalidate();
}
