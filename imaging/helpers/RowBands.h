#pragma once
// Work over the rows of a picture split into bands run side by side on a pool of worker
// threads that lives as long as the program, so a drawing or a conversion does not pay for
// starting threads each time.
#include <functional>
#include <memory>

namespace ImageHelper {

// Runs body(first, last) over consecutive bands covering [0, count), on the calling thread and,
// when `parallel` and the rows are many enough to be worth it, on the pool's workers too. The
// caller works on its own bands while it waits, so a body may itself split its work. The first
// failure of any band reaches the caller once every band has ended.
void ForRowBands(int count, bool parallel, const std::function<void(int first, int last)>& body);

// Runs body(index) once for every index in [0, count), in no set order, on the calling thread and
// the pool's workers: for a few large pieces of work (bands of a JPEG, say). Failures reach the
// caller as with ForRowBands.
void ForEachOnPool(int count, const std::function<void(int index)>& body);

// Runs the work offered to the pool's workers on the calling thread, as one of them, until
// `ready()` holds: for a thread that would otherwise only wait for what the pool works on. `ready`
// is asked under the pool's lock, so it may take no lock that is held while the pool is asked for
// anything; whoever makes it hold calls WakePoolHelpers after.
void HelpPoolUntil(const std::function<bool()>& ready);
void WakePoolHelpers();

// body(index) for every index in [0, count), begun at once on up to `helpers` of the pool's
// workers while the caller goes on with its own work: for pieces the caller needs soon, one
// after another (the photographs of a page, read while it draws). Each index is reached once, by
// a worker or by Finish, and the body decides what is left to do for it then (the caller may have
// done it already, or given it up). Finish, and the end of the work however it comes, reaches on
// the calling thread every index no worker has reached and returns once no worker runs the body:
// nothing of the work is left running after it. The body must not throw.
class WorkAhead {
public:
    WorkAhead(int count, int helpers, std::function<void(int index)> body);
    ~WorkAhead();
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    void Finish();

private:
    struct Begun;
    std::shared_ptr<Begun> mBegun;
};

} // namespace ImageHelper
