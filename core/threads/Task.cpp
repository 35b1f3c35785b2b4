#include "core/threads/Task.h"

#include "platform/MainThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <optional>

namespace {

std::string NewTaskName() {
    static std::atomic<int> count{0};
    return "Task-" + std::to_string(count.fetch_add(1) + 1);
}

} // namespace

Task::Task() : Task(NewTaskName()) {}

Task::Task(std::string name) : platform::Thread(std::move(name)) {
    mQueue->task = this;
}

Task::~Task() {
    StopAndWait();
    std::lock_guard guard(mQueue->mutex);
    mQueue->task = nullptr;
}

void Task::Run() {
    if (mWorking.load() && !StopRequested())
        return;
    // A run that has queued its last notification (or was killed) ends at once; wait for it,
    // so a Finished handler may start the next run.
    Join();
    mWorking = true;
    Start([this](std::stop_token stop) { ThreadBody(std::move(stop)); });
}

void Task::Kill() {
    if (mWorking.load())
        RequestStop();
}

void Task::StopAndWait() {
    RequestStop();
    Join();
}

void Task::CheckKilled() const {
    if (mStop.stop_requested())
        throw ThreadEndException();
}

void Task::Sleep(int milliseconds) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, mStop, std::chrono::milliseconds(milliseconds), [] { return false; });
    CheckKilled();
}

void Task::ThreadBody(std::stop_token stop) {
    mStop = std::move(stop);
    InternalPushEvent(TaskEvent(TaskEvent::Types::Begin));
    try {
        Event_Run();
    } catch (const ThreadEndException&) {
        // The run ends here: the thread itself ends normally once the body returns.
        mWorking = false;
        InternalPushEvent(TaskEvent(TaskEvent::Types::Killed));
        return;
    } catch (...) {
        mWorking = false;
        throw;
    }
    mWorking = false;
    InternalPushEvent(TaskEvent(TaskEvent::Types::Finished));
}

void Task::UpdateUI(std::shared_ptr<Dictionary> args) {
    TaskEvent ev(TaskEvent::Types::UpdateUI);
    ev.Arguments = std::move(args);
    InternalPushEvent(std::move(ev));
}

void Task::UpdateUI(std::initializer_list<Pair> pairs) {
    UpdateUI(std::make_shared<Dictionary>(pairs));
}

void Task::InternalPushEvent(TaskEvent ev) {
    std::lock_guard guard(mQueue->mutex);
    mQueue->events.push_back(std::move(ev));
    // One posted delivery drains the whole queue; more notifications before it runs join it.
    if (!mQueue->deliveryPosted) {
        mQueue->deliveryPosted = true;
        platform::PostToMainThread([queue = mQueue] { InternalDispatchEvents(queue); });
    }
}

void Task::InternalDispatchEvents(const std::shared_ptr<Queue>& queue) {
    // The delivery counts as posted until it finds the queue empty, so notifications queued
    // while it runs (by a handler, or by the worker) arrive in this same delivery.
    for (;;) {
        Task* task = nullptr;
        std::optional<TaskEvent> ev;
        {
            std::lock_guard guard(queue->mutex);
            if (!queue->task || queue->events.empty()) {
                queue->deliveryPosted = false;
                return;
            }
            task = queue->task;
            ev = std::move(queue->events.front());
            queue->events.pop_front();
        }
        try {
            task->Raise(*ev);
        } catch (...) {
            // The failing notification is gone; the ones behind it must still arrive even if
            // nothing else is ever queued.
            std::lock_guard guard(queue->mutex);
            if (queue->events.empty())
                queue->deliveryPosted = false;
            else
                platform::PostToMainThread([queue] { InternalDispatchEvents(queue); });
            throw;
        }
    }
}

void Task::Raise(const TaskEvent& ev) {
    switch (ev.Type) {
    case TaskEvent::Types::Begin:
        Event_Begin();
        break;
    case TaskEvent::Types::Finished:
        Event_Finished();
        break;
    case TaskEvent::Types::UpdateUI:
        Event_UpdateUI(ev.Arguments);
        break;
    case TaskEvent::Types::Killed:
        Event_Killed();
        break;
    }
}

void Task::Event_Run() {
    if (OnRun)
        OnRun(*this);
}

void Task::Event_Begin() {
    if (OnBegin)
        OnBegin(*this);
}

void Task::Event_Finished() {
    if (OnFinished)
        OnFinished(*this);
}

void Task::Event_Killed() {
    if (OnKilled)
        OnKilled(*this);
}

void Task::Event_UpdateUI(const std::shared_ptr<Dictionary>& args) {
    if (OnUpdateUI)
        OnUpdateUI(*this, args);
}
