#include "ordering/steps/OrderVerifyPage.h"

#include "core/log/AppLog.h"
#include "core/types/Dictionary.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "modules/wizard/WizardStepBase.h"
#include "ui/widgets/FlatUILabel.h"

std::shared_ptr<Dictionary> OrderChecks::Report(TaskStatus status, const std::string& failure) {
    auto report = std::make_shared<Dictionary>();
    report->SetValue(VerifyTaskEntry::kStatusKey, static_cast<int>(status));
    if (!failure.empty())
        report->SetValue(kFailureKey, failure);
    return report;
}

OrderVerifyPage::OrderVerifyPage(WizardStepBase& step, OrderChecks& checks) : mStep(step), mChecks(checks) {
    mNextTaskTimer.SetPeriod(kTimerPeriod);
    mNextTaskTimer.SetAction([this] { NextTask(); });
}

OrderVerifyPage::~OrderVerifyPage() {
    mNextTaskTimer.SetMode(platform::Timer::Mode::Off);
}

void OrderVerifyPage::Open() {
    const auto layout = mChecks.ChecksLayout();
    mStep.AddHeader("");
    AddVerifyPanel();
    mFailureReason.clear();
    mErrorMessage = std::make_shared<FlatUILabel>("", 14, "");
    mErrorMessage->Reposition(
        {10, layout.PanelFitsRows ? mStep.LayoutY() : mStep.Height() - 130, mStep.Width() - 20, 50});
    mErrorMessage->SetMultiline(true);
    mErrorMessage->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    mErrorMessage->SetTextColor(layout.FailureColour);
    mStep.AddChild(mErrorMessage);
    for (const auto& caption : mChecks.Captions())
        AddTask(caption);
    if (layout.PanelFitsRows)
        mVerifyPanel->SetHeight(mCummulativeTaskHeight + 20);
    mNextTaskTimer.SetMode(platform::Timer::Mode::Multiple);
}

void OrderVerifyPage::Close() {
    // Also from inside the timer's own tick, when the wizard moves on.
    mNextTaskTimer.SetMode(platform::Timer::Mode::Off);
    mTasks.Clear();
    mCummulativeTaskHeight = 0;
    mVerifyPanel.reset();
    mErrorMessage.reset();
}

void OrderVerifyPage::AddVerifyPanel() {
    mVerifyPanel = std::make_shared<FlatUIObject>();
    mVerifyPanel->SetBackColor(kPanelColor);
    const int top = mStep.LayoutY();
    const int below = mChecks.ChecksLayout().PanelFitsRows ? 120 : 20;
    mVerifyPanel->Reposition({10, top, mStep.Width() - 20, mStep.Height() - top - below});
    mStep.AddChild(mVerifyPanel);
    mStep.SetSubLayoutY(10);
    mStep.SetLayoutY(mVerifyPanel->Bottom() + 10);
}

void OrderVerifyPage::AddTask(const std::string& caption) {
    const auto row = mTasks.Add(*mVerifyPanel, caption, mStep.SubLayoutY());
    mStep.SetSubLayoutY(mStep.SubLayoutY() + row->Height());
    mCummulativeTaskHeight += row->Height();
}

void OrderVerifyPage::NextTask() {
    mTasks.StartNext();
    if (!mErrorMessage)
        return;
    mErrorMessage->SetText(mFailureReason);
    if (!mFailureReason.empty()) {
        if (!mChecks.ChecksLayout().PanelFitsRows)
            mVerifyPanel->SetHeight(mStep.Height() - mVerifyPanel->Top() - 140);
        return;
    }
    if (auto* panel = dynamic_cast<WizardMainPanelBase*>(mStep.Parent().get()); panel && mStep.Validate())
        panel->GotoNextStep();
}

std::shared_ptr<Dictionary> OrderVerifyPage::ApplyResult(std::size_t index,
                                                         const std::shared_ptr<Dictionary>& values) {
    if (!values || mStep.Closed())
        return values;
    if (const auto failure = mChecks.Apply(index, *values); !failure.empty()) {
        values->SetValue(VerifyTaskEntry::kStatusKey, static_cast<int>(OrderChecks::TaskStatus::Failed));
        values->SetValue(OrderChecks::kFailureKey, failure);
    }
    const auto failure = values->Lookup<std::string>(OrderChecks::kFailureKey, std::string());
    if (!failure.empty()) {
        mFailureReason = failure;
        AppLog::Error(&mStep, Tasks()[index]->TaskName() + ": " + failure);
    }
    return values;
}
