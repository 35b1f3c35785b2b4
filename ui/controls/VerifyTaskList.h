#pragma once
// The checks of a verification step as rows, run strictly one after another: a check starts only
// once every check before it has passed, and nothing after a failed one ever starts. Each check's
// work is asked for just before it starts (so it runs on the values of that moment), and its
// findings pass through the owner on the main thread before its row shows the status they come
// with.
//
// Main thread only; the checks themselves run on their rows' tasks.
#include "ui/controls/VerifyTaskEntry.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Dictionary;

class VerifyTaskList {
public:
    using Status = VerifyTaskEntry::EnumTaskStatus;
    // The work of the check at that place.
    using PrepareJob = std::function<VerifyTaskEntry::TaskRunEvent(std::size_t index)>;
    // A report of the check at that place; answers the report its row shows.
    using ApplyResult = std::function<std::shared_ptr<Dictionary>(std::size_t index,
                                                                  const std::shared_ptr<Dictionary>& values)>;

    VerifyTaskList(PrepareJob prepare, ApplyResult apply);
    ~VerifyTaskList();
    VerifyTaskList(const VerifyTaskList&) = delete;
    VerifyTaskList& operator=(const VerifyTaskList&) = delete;

    const std::vector<std::shared_ptr<VerifyTaskEntry>>& Rows() const { return mRows; }
    // A waiting row at (5, top) of `panel`; the caller stacks the next one below its height.
    std::shared_ptr<VerifyTaskEntry> Add(FlatUIObject& panel, const std::string& caption, int top);
    // Starts the first waiting check when all before it have passed.
    void StartNext();
    // Every row passed (a warning counts as passed); false without rows.
    bool AllPassed() const;
    // Kills the checks still running and forgets the rows.
    void Clear();

private:
    PrepareJob mPrepare;
    ApplyResult mApply;
    std::vector<std::shared_ptr<VerifyTaskEntry>> mRows;
    std::vector<std::shared_ptr<VerifyTaskEntry::TaskRunEvent>> mJobs;
};
