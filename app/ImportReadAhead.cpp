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

// The decoded proxy: at most the proxy's long side squared in four bytes a pixel (a square
// photograph). A read holds it beside the file's bytes and, before the proxy is cut from it, the
// decoder's own picture, which for a camera's photograph takes about as much (the decoder reduces
// it to the proxy's size), or, once it is let go, the thumbnail and the stored forms made of the
// proxy, which are smaller.
constexpr std::size_t kProxyBytes = std::size_t{ImageHelper::kProxySize} * ImageHelper::kProxySize * 4;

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
    return HeldWhileDecoding(fileLength, 0);
}

std::size_t ImportReadAhead::HeldWhileDecoding(std::int64_t fileLength, std::int64_t decodedBytes) {
    const auto decoded = static_cast<std::size_t>(std::max<std::int64_t>(decodedBytes, 0));
    return kProxyBytes + std::max(kProxyBytes, decoded) +
           (fileLength > 0 ? static_cast<std::size_t>(fileLength) : 0);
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

bool ImportReadAhead::OldestInHand(const Entry& entry) const {
    return std::none_of(mEntries.begin(), mEntries.end(), [&](const auto& other) {
        return other.second.Started && !other.second.Done && other.second.Order < entry.Order;
    });
}

bool ImportReadAhead::NoOtherRuns(const Entry& entry) const {
    return std::none_of(mEntries.begin(), mEntries.end(), [&](const auto& other) {
        return &other.second != &entry && other.second.Started && !other.second.Done && !other.second.Waiting;
    });
}

bool ImportReadAhead::AnOlderOneWaits(const Entry& entry) const {
    return std::any_of(mEntries.begin(), mEntries.end(), [&](const auto& other) {
        return other.second.Waiting && other.second.Order < entry.Order;
    });
}

void ImportReadAhead::Hold(const std::filesystem::path& path, std::size_t fileBytes, std::size_t total) {
    std::unique_lock lock(mMutex);
    auto& entry = mEntries.at(path);
    if (total <= entry.Bytes)
        return;
    // While it waits it holds its file's bytes alone, and the room it counted on is the others'.
    const std::size_t waiting = std::min(entry.Bytes, fileBytes);
    Release(entry.Bytes - waiting);
    entry.Bytes = waiting;
    entry.Waiting = true;
    // Room goes to the reads in the order they started, the one the run takes first (the oldest in
    // hand, or the one it waits for) before all. That one goes on beyond the budget only once no
    // other read runs, every other waiting here: none of them gives anything back before it does.
    const auto first = [&] { return entry.Urgent || OldestInHand(entry); };
    mWork.wait(lock, [&] {
        return mStopping ||
               (mHeld - entry.Bytes + total <= mBudget && (first() || !AnOlderOneWaits(entry))) ||
               (first() && NoOtherRuns(entry));
    });
    entry.Waiting = false;
    mHeld += total - entry.Bytes;
    entry.Bytes = total;
    mMostHeld = std::max(mMostHeld, mHeld);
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
        entry->Order = mStarted++;
        mOrder.pop_front();
        mHeld += entry->Bytes;
        mMostHeld = std::max(mMostHeld, mHeld);
        const auto file = entry->File;
        lock.unlock();
        FileRead read;
        const std::int64_t length = file.Length();
        const Holding holding = [this, &file, length](std::int64_t decodedBytes) {
            Hold(file.NativePath(), static_cast<std::size_t>(std::max<std::int64_t>(length, 0)),
                 HeldWhileDecoding(length, decodedBytes));
        };
        try {
            read = mReader(file, holding);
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
