#pragma once
// Work driven by a queue thread: one processing round per call, and now and then a refresh of
// the state of the queued work. Both run on the queue thread.
namespace GlobalDefs {

class IQueueable {
public:
    virtual ~IQueueable() = default;
    virtual void ProcessQueue() = 0;
    virtual void RefreshStatus() = 0;
};

} // namespace GlobalDefs
