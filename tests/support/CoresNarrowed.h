#pragma once
// The calling thread, and the threads and processes it starts from then on, on the first `count`
// of the cores it may use, until the end of the scope; a count of 0 leaves them all. Header only.
#include <sched.h>

namespace testsupport {

// The first `count` of the cores in `allowed`.
inline cpu_set_t FirstCores(const cpu_set_t& allowed, int count) {
    cpu_set_t few;
    CPU_ZERO(&few);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &few);
            ++taken;
        }
    return few;
}

class CoresNarrowed {
public:
    explicit CoresNarrowed(int count) {
        CPU_ZERO(&mAllowed);
        if (count <= 0 || ::sched_getaffinity(0, sizeof mAllowed, &mAllowed) != 0)
            return;
        const cpu_set_t few = FirstCores(mAllowed, count);
        mNarrowed = ::sched_setaffinity(0, sizeof few, &few) == 0;
    }
    ~CoresNarrowed() {
        if (mNarrowed)
            ::sched_setaffinity(0, sizeof mAllowed, &mAllowed);
    }
    CoresNarrowed(const CoresNarrowed&) = delete;
    CoresNarrowed& operator=(const CoresNarrowed&) = delete;
    bool Narrowed() const { return mNarrowed; }

private:
    cpu_set_t mAllowed;
    bool mNarrowed = false;
};

} // namespace testsupport
