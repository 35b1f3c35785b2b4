#pragma once
// The page and the run of an ordering wizard's verification step, the same for whatever is
// ordered: the checks shown as rows and run one after the other on background tasks
// (VerifyTaskList), the wizard moving on by itself once all have passed and the step answers
// valid. What is ordered (OrderChecks, which the step itself implements) says which checks there
// are, what each works on and what its findings change: a check works on values taken on the main
// thread before it starts, and its findings come back to the main thread with its status, where
// they are applied before the row shows the status. A failure shows its reason under the rows and
// nothing later runs.
//
// Owned by its step, which it builds into and logs as; main thread only.
#include "platform/Colour.h"
#include "platform/Timer.h"
#include "ui/controls/VerifyTaskList.h"

#include <memory>
#include <string>
#include <vector>

class Dictionary;
class FlatUILabel;
class WizardStepBase;

// The checks of an order.
class OrderChecks {
public:
    using TaskStatus = VerifyTaskEntry::EnumTaskStatus;

    // What a check reports with its status when it failed: its reason.
    inline static constexpr const char* kFailureKey = "Failure";

    // Where the page shows its rows and its failure.
    struct Layout {
        // The rows' panel ends at the last row and the failure shows just below it; otherwise the
        // panel fills the step down to the failure, near the bottom, and shortens when one shows.
        bool PanelFitsRows = false;
        platform::Colour FailureColour = 0x000000;
    };

    virtual Layout ChecksLayout() const = 0;
    // The rows' captions, when the step opens.
    virtual std::vector<std::string> Captions() const = 0;
    // The work of the check at `index`, over the values of this moment.
    virtual VerifyTaskEntry::TaskRunEvent PrepareJob(std::size_t index) = 0;
    // The findings of the check at `index` applied; the failure its report takes instead, or
    // empty.
    virtual std::string Apply(std::size_t index, Dictionary& values) = 0;

    // A check's report.
    static std::shared_ptr<Dictionary> Report(TaskStatus status, const std::string& failure = {});

protected:
    ~OrderChecks() = default;
};

class OrderVerifyPage {
public:
    static constexpr int kTimerPeriod = 15;
    static constexpr platform::Colour kPanelColor = 0xB3B3B3;

    OrderVerifyPage(WizardStepBase& step, OrderChecks& checks);
    ~OrderVerifyPage();
    OrderVerifyPage(const OrderVerifyPage&) = delete;
    OrderVerifyPage& operator=(const OrderVerifyPage&) = delete;

    const std::vector<std::shared_ptr<VerifyTaskEntry>>& Tasks() const { return mTasks.Rows(); }
    const std::shared_ptr<FlatUIObject>& VerifyPanel() const { return mVerifyPanel; }
    const std::shared_ptr<FlatUILabel>& ErrorMessage() const { return mErrorMessage; }
    const std::string& FailureReason() const { return mFailureReason; }
    // Every row passed.
    bool AllPassed() const { return mTasks.AllPassed(); }

    // The step's Event_Open and Event_Closed.
    void Open();
    void Close();

    // One tick of the page's timer: starts the next waiting check, shows a failure and, once every
    // check passed, moves the wizard on when the step answers valid.
    void NextTask();

private:
    void AddVerifyPanel();
    void AddTask(const std::string& caption);
    std::shared_ptr<Dictionary> ApplyResult(std::size_t index, const std::shared_ptr<Dictionary>& values);

    WizardStepBase& mStep;
    OrderChecks& mChecks;
    int mCummulativeTaskHeight = 0;
    std::shared_ptr<FlatUILabel> mErrorMessage;
    std::string mFailureReason;
    platform::Timer mNextTaskTimer;
    VerifyTaskList mTasks{[this](std::size_t index) { return mChecks.PrepareJob(index); },
                          [this](std::size_t index, const std::shared_ptr<Dictionary>& values) {
                              return ApplyResult(index, values);
                          }};
    std::shared_ptr<FlatUIObject> mVerifyPanel;
};
