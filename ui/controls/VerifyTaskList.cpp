#include "ui/controls/VerifyTaskList.h"

#include "core/threads/Task.h"

#include <algorithm>

VerifyTaskList::VerifyTaskList(PrepareJob prepare, ApplyResult apply)
    : mPrepare(std::move(prepare)), mApply(std::move(apply)) {}

VerifyTaskList::~VerifyTaskList() {
    Clear();
}

std::shared_ptr<VerifyTaskEntry> VerifyTaskList::Add(FlatUIObject& panel, const std::string& caption,
                                                     int top) {
    auto job = std::make_shared<VerifyTaskEntry::TaskRunEvent>();
    const std::size_t index = mRows.size();
    auto row = std::make_shared<VerifyTaskEntry>(caption, [job](Task& task) {
        if (*job)
            (*job)(task);
    });
    row->Reposition({5, top, 0, 0});
    row->ChangeTaskStatus(Status::Pending);
    const auto& task = row->TaskThread();
    task->OnUpdateUI = [this, index, shown = task->OnUpdateUI](Task& t,
                                                               const std::shared_ptr<Dictionary>& values) {
        shown(t, mApply ? mApply(index, values) : values);
    };
    panel.AddChild(row);
    mRows.push_back(row);
    mJobs.push_back(std::move(job));
    return row;
}

void VerifyTaskList::StartNext() {
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        const auto status = mRows[i]->TaskStatus();
        if (status == Status::Passed || status == Status::Warning)
            continue;
        if (status == Status::Pending) {
            if (mPrepare)
                *mJobs[i] = mPrepare(i);
            mRows[i]->Run();
        }
        return;
    }
}

bool VerifyTaskList::AllPassed() const {
    return !mRows.empty() && std::all_of(mRows.begin(), mRows.end(), [](const auto& row) {
        return row->TaskStatus() == Status::Passed || row->TaskStatus() == Status::Warning;
    });
}

void VerifyTaskList::Clear() {
    for (const auto& row : mRows)
        if (const auto& task = row->TaskThread())
            task->Kill();
    mRows.clear();
    mJobs.clear();
}
