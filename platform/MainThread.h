#pragma once
// The main thread is the thread of the event loop. Model and interface objects belong to it;
// other threads hand work to it through PostToMainThread.
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>

namespace platform {

// Records the calling thread as the main thread. The process's first caller of any function
// here becomes the main thread when nobody marked one.
void MarkMainThread();
bool IsMainThread();

// Queues work to run on the main thread, first in, first out. Safe from any thread.
void PostToMainThread(std::function<void()> work);

// Main thread only: runs the work posted so far (and work that it posts in turn) and returns
// how much ran. The event loop calls it; tests and headless runs call it themselves.
std::size_t RunPostedWork();

// Main thread only: runs posted work and due timers until `done` answers true or the time is up.
// Sleeps while there is nothing to do. Returns whether `done` answered true.
bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
void RunEventsFor(std::chrono::milliseconds duration);

// Exceptions never cross the event loop: every place where the platform calls program code
// (posted work, timers, window events) catches and hands the exception here.
using UnhandledExceptionHandler = std::function<void(std::exception_ptr)>;
void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);
void ReportUnhandledException(std::exception_ptr error);

// Calls `work`, reporting any exception it raises instead of letting it escape.
void CallGuarded(const std::function<void()>& work);

// Workers that draw with the toolkit (the thumbnail decoders and fitters) must stop before the
// toolkit's own state goes at the program's end. Such a pool registers how it stops (from any
// thread); the program's main, and every test program's, runs each registered stop once as it
// ends, on the main thread, before its application object is destroyed. Pools made afterwards
// are stopped by their own destruction.
void AtEnding(std::function<void()> stop);
void RunEndingStops();

namespace detail {
// Called (from any thread) when work is posted, so an event loop can wake up.
void SetPostedWorkWaker(std::function<void()> waker);
} // namespace detail

} // namespace platform
