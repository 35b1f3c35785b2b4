#include "model/project/ImageWatcher.h"

#include "core/events/EventListener.h"
#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/files/Extensions.h"
#include "model/project/Image.h"
#include "model/project/ProjectEvents.h"
#include "platform/FileTimes.h"
#include "platform/FolderItem.h"

#include <mutex>

namespace {
std::mutex gApplicationWatcherMutex;
std::shared_ptr<ImageWatcher> gApplicationWatcher;
} // namespace

ImageWatcher::ImageWatcher(bool single, bool listen) : mSingleEvent(single) {
    if (listen) {
        if (auto* bus = EventManager::Current())
            bus->AddEventListener(
                EventListener(
                    ProjectUnloadingEvent::kId,
                    [this](const std::shared_ptr<EventObject>& event) { OnProjectUnloading(event); },
                    mListenerLife),
                false);
    }
    mTimer.SetAction([this] { CheckForUpdates(); });
    mTimer.SetPeriod(kPeriod);
    mTimer.SetMode(platform::Timer::Mode::Multiple);
}

void ImageWatcher::AddImage(std::shared_ptr<Image> image) {
    mWatchList.push_back(std::move(image));
}

void ImageWatcher::CheckForUpdates() {
    bool refreshed = false;
    // From the last entry down, so that a removal never moves an entry still to be visited.
    for (std::size_t index = mWatchList.size(); index-- > 0;) {
        if (index >= mWatchList.size())
            continue; // a refresh's listeners shortened the list
        const auto image = mWatchList[index];
        const auto remove = [&] {
            if (index < mWatchList.size() && mWatchList[index] == image)
                mWatchList.erase(mWatchList.begin() + static_cast<std::ptrdiff_t>(index));
        };
        if (!image) {
            remove();
            continue;
        }
        const std::string path = image->FolderPath();
        if (!Extensions::PathExists(path)) {
            remove();
            continue;
        }
        const platform::FolderItem file(path);
        const auto fileTime = platform::ModificationTime(file);
        const std::optional<Date> fileDate = fileTime ? std::optional<Date>(Date(*fileTime)) : std::nullopt;
        if (fileDate == image->LastModified())
            continue;
        if (image->UpdateFromFile(file, false)) {
            if (mSingleEvent)
                remove();
            refreshed = true;
        }
    }
    if (refreshed) {
        if (auto* bus = EventManager::Current())
            bus->FireAsync(std::make_shared<ImageEditedCompleteEvent>());
    }
}

void ImageWatcher::ClearWatchList() {
    mWatchList.clear();
}

void ImageWatcher::OnProjectUnloading(const std::shared_ptr<EventObject>&) {
    ClearWatchList();
}

std::shared_ptr<ImageWatcher> ImageWatcher::ApplicationWatcher() {
    std::lock_guard lock(gApplicationWatcherMutex);
    return gApplicationWatcher;
}

void ImageWatcher::SetApplicationWatcher(std::shared_ptr<ImageWatcher> watcher) {
    std::lock_guard lock(gApplicationWatcherMutex);
    gApplicationWatcher = std::move(watcher);
}
