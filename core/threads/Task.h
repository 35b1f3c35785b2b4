#pragma once
// Background work whose notifications reach the interface on the main thread only. The work
// (Event_Run, or the OnRun handler) runs on the task's own thread; Begin, UpdateUI, Finished and
// Killed are queued by it and raised on the main thread in the order they were queued: Begin
// first, Finished or Killed last, each once per run.
//
// Killing is cooperative: Kill asks the work to stop, and the work stops at its next
// CheckKilled or Sleep, which raise ThreadEndException; the run then ends with Killed instead
// of Finished. Work that raises any other exception ends its run with neither, and the
// exception goes to the application's unhandled-exception handler.
//
// A subclass whose work uses the subclass's own members calls StopAndWait in its destructor,
// so the work has ended before those members go. Destroy tasks on the main thread.
#include "core/threads/TaskEvent.h"
#include "core/types/Dictionary.h"
#include "platform/Thread.h"

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>

// Ends a killed task's work; the task catches it.
class ThreadEndException : public std::exception {
public:
    const char* what() const noexcept override { return "The task was killed"; }
};

class Task : public platform::Thread {
public:
    using TaskHandler = std::function<void(Task&)>;
    using UpdateUIHandler = std::function<void(Task&, const std::shared_ptr<Dictionary>&)>;

    Task();
    explicit Task(std::string name);
    ~Task() override;

    // Starts a run on the task's thread; does nothing while a run is working, except after a
    // kill, when it waits for the killed run to end first.
    void Run();
    // Asks the running work to stop at its next CheckKilled or Sleep.
    void Kill();

    // Queue an UpdateUI notification; any thread. The dictionary is handed to the handler as it
    // is, so the caller must not change it afterwards. Of pairs with equal keys the last wins.
    virtual void UpdateUI(std::shared_ptr<Dictionary> args);
    void UpdateUI(std::initializer_list<Pair> pairs);

    // For the work: raises ThreadEndException once the task has been killed.
    void CheckKilled() const;
    // For the work: waits, ending early with ThreadEndException when the task is killed.
    void Sleep(int milliseconds);

    // Handlers attached by the owner; a subclass overrides the Event_ methods instead.
    TaskHandler OnRun; // on the task's thread
    TaskHandler OnBegin;
    TaskHandler OnFinished;
    TaskHandler OnKilled;
    UpdateUIHandler OnUpdateUI;

protected:
    virtual void Event_Run();
    virtual void Event_Begin();
    virtual void Event_Finished();
    virtual void Event_Killed();
    virtual void Event_UpdateUI(const std::shared_ptr<Dictionary>& args);

    // Kills the running work and waits for its thread to end.
    void StopAndWait();

private:
    // The queue outlives the task for as long as a delivery posted to the main thread needs
    // it; a destroyed task's deliveries find `task` empty and do nothing.
    struct Queue {
        std::mutex mutex;
        std::deque<TaskEvent> events;
        bool deliveryPosted = false;
        Task* task = nullptr;
    };

    void ThreadBody(std::stop_token stop);
    void InternalPushEvent(TaskEvent ev);
    static void InternalDispatchEvents(const std::shared_ptr<Queue>& queue);
    void Raise(const TaskEvent& ev);

    std::shared_ptr<Queue> mQueue = std::make_shared<Queue>();
    std::atomic<bool> mWorking{false}; // from Run until the run's last notification is queued
    std::stop_token mStop;             // the running work's, read only on the task's thread
};
