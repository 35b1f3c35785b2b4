#pragma once
// One row of a verification step: the name of a check that must pass before an order is sent, the
// check run on a background Task, and its state: a blue caption while pending, an orange bold
// caption with a turning spinner while running, then a blue tick, a red cross or an amber
// warning sign. The check reports from its own thread through the task's UpdateUI with the key
// "Status" and a status number; the row never lets it touch the row.
//
// A check that raises, or that ends (or is killed) while the row still shows Running, ends the
// row as Failed and is logged, so the step that runs the rows in turn never waits on it forever.
//
// At its opening the row takes its parent's width (following it when the parent is resized) and
// sets its own height: 30, or 50 when its name needs two lines. An owner stacking rows reads the
// height after adding a row.
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <string>

class Dictionary;
class FlatUILabel;
class FlatUISpinner;
class Task;

class VerifyTaskEntry : public FlatUIObject {
public:
    enum class EnumTaskStatus : int { Pending = 0, Running = 1, Passed = 2, Failed = 3, Warning = 4 };
    // The check itself, run on the task's thread with the task.
    using TaskRunEvent = std::function<void(Task&)>;

    inline static constexpr const char* kStatusKey = "Status";
    // Logged with the check's name.
    inline static constexpr const char* kCheckRaised = "The check raised an error: ";
    inline static constexpr const char* kCheckNeverReported = "The check ended without reporting a result";

    VerifyTaskEntry(std::string name, TaskRunEvent check);
    ~VerifyTaskEntry() override;

    const std::string& TaskName() const { return mTaskName; }
    void SetTaskName(std::string name) { mTaskName = std::move(name); }
    // The state shown; setting it directly changes nothing else (ChangeTaskStatus updates the
    // row).
    EnumTaskStatus TaskStatus() const { return mTaskStatus; }
    void SetTaskStatus(EnumTaskStatus status) { mTaskStatus = status; }
    // The row's own task runs the check; setting a task listens to its reports and to the end
    // of its runs (and the former task's no more).
    const std::shared_ptr<Task>& TaskThread() const { return mTask; }
    virtual void SetTaskThread(std::shared_ptr<Task> task);

    // The caption and the spinner, children of the row from its opening on.
    const std::shared_ptr<FlatUILabel>& Label() const { return mLabel; }
    const std::shared_ptr<FlatUISpinner>& Spinner() const { return mSpinner; }
    // 20 x 20: a tick in the theme blue, a cross in dark red, a warning sign in amber.
    const std::shared_ptr<platform::Picture>& CheckIcon() const { return mCheckIcon; }
    const std::shared_ptr<platform::Picture>& XIcon() const { return mXIcon; }
    const std::shared_ptr<platform::Picture>& WarnIcon() const { return mWarnIcon; }

    // The caption's colour and weight and the spinner for the status, then stores it and
    // repaints. A value outside the enumeration is stored and changes nothing else.
    virtual void ChangeTaskStatus(EnumTaskStatus status);
    // Shows Running and starts the check on the task's thread.
    virtual void Run();
    // A report of the check, on the main thread: its "Status" becomes the row's.
    virtual void UpdateUI(Task& task, const std::shared_ptr<Dictionary>& values);

    // The icon for a status: the shipped shape in one colour on a transparent ground, 20 x 20.
    static std::shared_ptr<platform::Picture> MakeIcon(platform::Colour colour,
                                                       const std::shared_ptr<platform::Picture>& shape);

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    // The task's run ended (finished or killed): a row still Running failed.
    void RunEnded();
    // The task reports to the row no more.
    void DetachTask();

    std::string mTaskName;
    EnumTaskStatus mTaskStatus = EnumTaskStatus::Pending;
    std::shared_ptr<Task> mTask;
    std::shared_ptr<FlatUILabel> mLabel;
    std::shared_ptr<FlatUISpinner> mSpinner;
    std::shared_ptr<platform::Picture> mCheckIcon;
    std::shared_ptr<platform::Picture> mXIcon;
    std::shared_ptr<platform::Picture> mWarnIcon;
};
