#include "app/ImportReadAhead.h"

#include "core/log/AppLog.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace ImportWindow {
namespace {

constexpr const char* kSender = "ImportWindow";

// What a read holds besides the file's bytes: the decoded proxy, at most the proxy's long side
// squared in four bytes a pixel (a square photograph), and as much again for the decoder's own
// picture before the proxy is cut from it, or, once it is let go, for the thumbnail and the
// stored forms made of the proxy, which are smaller.
constexpr std::size_t kDecodedBytes = std::size_t{2} * ImageHelper::kProxySize * ImageHelper::kProxySize * 4;

} // namespace

ImportReadAhead::ImportReadAhead(Reader reader, int threads, std::size_t memoryBudget)
    : mReader(std::move(reader)), mBudget(memoryBudget) {
    for (int i = 0; i < std::max(1, threads); ++i)
        mThreads.emplace_back([this] { Serve(); });
}

ImportReadAhead::~ImportReadAhead() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWork.notify_all();
    for (auto& thread : mThreads)
        thread.join();
}

int ImportReadAhead::DefaultThreads() {
    return platform::UsableCores();
}

std::size_t ImportReadAhead::HeldFor(std::int64_t fileLength) {
    return kDecodedBytes + (fileLength > 0 ? static_cast<std::size_t>(fileLength) : 0);
}

std::size_t ImportReadAhead::HeldBy(const FileRead& read) {
    if (!read)
        return 0;
    const auto pictureBytes = [](const std::shared_ptr<platform::Picture>& picture) {
        return picture ? static_cast<std::size_t>(picture->Width()) *
                             static_cast<std::size_t>(picture->Height()) * 4
                       : 0;
    };
    const auto& file = read->File;
    std::size_t bytes = pictureBytes(file.Proxy) + read->StoredProxy.size() + read->StoredThumb.size() +
                        file.ProfileData.size() + file.ExifData.size() + file.XMPData.size();
    if (read->Thumb != file.Proxy)
        bytes += pictureBytes(read->Thumb);
    return bytes;
}

ImportReadAhead::Entry& ImportReadAhead::EntryOf(const platform::FolderItem& file) {
    auto path = file.NativePath();
    if (const auto found = mEntries.find(path); found != mEntries.end()) {
        // Wanted again while its read runs: kept after all.
        found->second.Forgotten = false;
        return found->second;
    }
    mOrder.push_back(path);
    return mEntries.emplace(std::move(path), Entry(file, HeldFor(file.Length()))).first->second;
}

void ImportReadAhead::Ask(const platform::FolderItem& file) {
    {
        std::lock_guard lock(mMutex);
        EntryOf(file);
    }
    mWork.notify_one();
}

void ImportReadAhead::AskFirst(const platform::FolderItem& file) {
    {
        std::lock_guard lock(mMutex);
        auto& entry = EntryOf(file);
        entry.Urgent = true;
        if (!entry.Started) {
            const auto path = file.NativePath();
            std::erase(mOrder, path);
            mOrder.push_front(path);
        }
    }
    mWork.notify_all();
}

bool ImportReadAhead::Asked(const std::filesystem::path& path) const {
    std::lock_guard lock(mMutex);
    const auto found = mEntries.find(path);
    return found != mEntries.end() && !found->second.Forgotten;
}

bool ImportReadAhead::WantsMore() const {
    std::lock_guard lock(mMutex);
    return mOrder.size() < mThreads.size() && mHeld < mBudget;
}

std::optional<ImportReadAhead::FileRead> ImportReadAhead::TakeIfDone(const std::filesystem::path& path) {
    std::lock_guard lock(mMutex);
    const auto found = mEntries.find(path);
    if (found == mEntries.end() || !found->second.Done || found->second.Forgotten)
        return std::nullopt;
    auto read = std::move(found->second.Read);
    Release(found->second.Bytes);
    mEntries.erase(found);
    return read;
}

void ImportReadAhead::Forget(const std::filesystem::path& path) {
    std::lock_guard lock(mMutex);
    const auto found = mEntries.find(path);
    if (found == mEntries.end())
        return;
    auto& entry = found->second;
    if (entry.Started && !entry.Done) {
        // Its thread drops it when the read ends.
        entry.Forgotten = true;
        return;
    }
    if (entry.Done)
        Release(entry.Bytes);
    else
        std::erase(mOrder, path);
    mEntries.erase(found);
}

std::size_t ImportReadAhead::MostHeld() const {
    std::lock_guard lock(mMutex);
    return mMostHeld;
}

ImportReadAhead::Entry* ImportReadAhead::NextToStart() {
    if (mOrder.empty())
        return nullptr;
    auto& entry = mEntries.at(mOrder.front());
    // In the order asked: a large file waits for memory rather than be overtaken.
    if (!entry.Urgent && mHeld != 0 && mHeld + entry.Bytes > mBudget)
        return nullptr;
    return &entry;
}

void ImportReadAhead::Release(std::size_t bytes) {
    mHeld -= bytes;
    mWork.notify_all();
}

void ImportReadAhead::Serve() {
    std::unique_lock lock(mMutex);
    for (;;) {
        Entry* entry = nullptr;
        mWork.wait(lock, [&] { return mStopping || (entry = NextToStart()) != nullptr; });
        if (mStopping)
            return;
        entry->Started = true;
        mOrder.pop_front();
        mHeld += entry->Bytes;
        mMostHeld = std::max(mMostHeld, mHeld);
        const auto file = entry->File;
        lock.unlock();
        FileRead read;
        try {
            read = mReader(file);
        } catch (const std::exception& e) {
            AppLog::Error(kSender, "Could not read " + file.NativePathText() + ": " + e.what());
        }
        lock.lock();
        // The entry stays while its read runs: only a finished or unstarted one is erased.
        auto& done = mEntries.at(file.NativePath());
        done.Done = true;
        if (done.Forgotten) {
            Release(done.Bytes);
            mEntries.erase(file.NativePath());
        } else {
            // The room the read might have needed and did not is free for the next ones.
            const std::size_t held = std::min(done.Bytes, HeldBy(read));
            Release(done.Bytes - held);
            done.Bytes = held;
            done.Read = std::move(read);
        }
    }
}

} // namespace ImportWindow
