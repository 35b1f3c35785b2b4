#pragma once
// Notices when an image handed to an outside editor is saved: every ten seconds it compares the
// modification time of each watched file with the time stored in its record, refreshes the
// records whose files changed, and after a check that refreshed any tells the rest of the
// program once (ImageEditedCompleteEvent, posted). Loading another project empties the list.
#include "platform/Timer.h"

#include <memory>
#include <vector>

class EventObject;
class Image;

class ImageWatcher {
public:
    inline static constexpr int kPeriod = 10000;

    // single: an image leaves the list once refreshed (the application's watcher keeps them).
    // listen: the list is emptied when a project starts unloading (event 14).
    ImageWatcher(bool single, bool listen);
    virtual ~ImageWatcher() = default;
    ImageWatcher(const ImageWatcher&) = delete;
    ImageWatcher& operator=(const ImageWatcher&) = delete;

    // Appends the image, also a second time.
    virtual void AddImage(std::shared_ptr<Image> image);
    // The timer's action. A file that changed but cannot be read stays on the list, to be tried
    // again on the next tick; a missing file leaves it silently.
    virtual void CheckForUpdates();
    virtual void ClearWatchList();

    const std::vector<std::shared_ptr<Image>>& WatchList() const { return mWatchList; }
    bool SingleEvent() const { return mSingleEvent; }

    // The application's one watcher, which Image::OpenEdit hands its images to; nullptr before
    // the application has made it.
    static std::shared_ptr<ImageWatcher> ApplicationWatcher();
    static void SetApplicationWatcher(std::shared_ptr<ImageWatcher> watcher);

private:
    void OnProjectUnloading(const std::shared_ptr<EventObject>& event);

    std::vector<std::shared_ptr<Image>> mWatchList;
    bool mSingleEvent = false;
    platform::Timer mTimer;
    // The bus holds its listener weakly through this, so a watcher that is gone is never called.
    std::shared_ptr<int> mListenerLife = std::make_shared<int>(0);
};
