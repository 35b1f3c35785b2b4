#include "export/batch/FilesWrittenAhead.h"

#include "core/files/ReplacingFile.h"
#include "platform/Picture.h"

#include <algorithm>
#include <exception>
#include <utility>

FilesWrittenAhead::FilesWrittenAhead(int workers, std::size_t memoryBudget)
    : mMostInHand(2 * static_cast<std::size_t>(std::max(1, workers))), mBudget(memoryBudget),
      mWorkers("BatchWrite", std::max(1, workers), WorkerPool::Order::OldestFirst) {}

FilesWrittenAhead::~FilesWrittenAhead() {
    Stop();
}

bool FilesWrittenAhead::Room(std::size_t bytes) const {
    const std::lock_guard lock(mMutex);
    if (mStopped)
        return false;
    return mInHand.empty() || (mInHand.size() < mMostInHand && mHeld + bytes <= mBudget);
}

void FilesWrittenAhead::Start(int item, std::size_t bytes, Work work) {
    auto slot = std::make_shared<Slot>();
    slot->Bytes = bytes;
    {
        const std::lock_guard lock(mMutex);
        if (mStopped || mInHand.contains(item))
            return;
        mInHand.emplace(item, slot);
        mHeld += bytes;
    }
    mWorkers.Add({[this, slot, work = std::move(work)] {
                      Written written;
                      try {
                          written = work();
                      } catch (const std::exception& error) {
                          written = Written{nullptr, error.what(), false, nullptr};
                      }
                      {
                          const std::lock_guard lock(mMutex);
                          slot->Outcome = std::move(written);
                          slot->Done = true;
                      }
                      mDone.notify_all();
                  },
                  {}});
}

void FilesWrittenAhead::Known(int item, Written written) {
    auto slot = std::make_shared<Slot>();
    slot->Done = true;
    slot->Outcome = std::move(written);
    const std::lock_guard lock(mMutex);
    if (!mStopped)
        mInHand.emplace(item, std::move(slot));
}

bool FilesWrittenAhead::Started(int item) const {
    const std::lock_guard lock(mMutex);
    return mInHand.contains(item);
}

std::shared_ptr<FilesWrittenAhead::Slot> FilesWrittenAhead::DoneSlot(int item,
                                                                     std::chrono::milliseconds wait) {
    std::unique_lock lock(mMutex);
    const auto found = mInHand.find(item);
    if (found == mInHand.end())
        return nullptr;
    const auto slot = found->second;
    if (!mDone.wait_for(lock, wait, [&] { return slot->Done || mStopped; }) || mStopped)
        return nullptr;
    return slot;
}

std::optional<FilesWrittenAhead::Written> FilesWrittenAhead::Take(int item, std::chrono::milliseconds wait) {
    const auto slot = DoneSlot(item, wait);
    if (!slot)
        return std::nullopt;
    const std::lock_guard lock(mMutex);
    mInHand.erase(item);
    mHeld -= slot->Bytes;
    return std::move(slot->Outcome);
}

std::shared_ptr<platform::Picture> FilesWrittenAhead::PreviewOf(int item, std::chrono::milliseconds wait) {
    const auto slot = DoneSlot(item, wait);
    if (!slot)
        return nullptr;
    const std::lock_guard lock(mMutex);
    return slot->Outcome.Preview;
}

void FilesWrittenAhead::Stop() {
    {
        const std::lock_guard lock(mMutex);
        mStopped = true;
    }
    mDone.notify_all();
    // The running items end before their files are let go with the rest.
    mWorkers.Stop();
    std::map<int, std::shared_ptr<Slot>> dropped;
    const std::lock_guard lock(mMutex);
    dropped.swap(mInHand);
    mHeld = 0;
}
