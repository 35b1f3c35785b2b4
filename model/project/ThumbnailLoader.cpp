#include "model/project/ThumbnailLoader.h"

#include "core/log/AppLog.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectImages.h"
#include "model/project/UprightImages.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {
// The log has always named the project manager for this work.
constexpr const char* kLogSender = "ProjectManager";

std::atomic<std::int32_t> sDecoderCount{0};
} // namespace

// The stored thumbnails of one start, in list order, decoded by workers that take them in that
// order, so the first images are ready first.
class ThumbnailLoader::Decoding {
public:
    enum class State { NotListed, Pending, Ready };
    struct Outcome {
        State state = State::NotListed;
        Image::PictureRef picture; // nullptr when the stored bytes are no picture
        bool turned = false;       // the record holds its photograph turned (IsTurnedRecord)
    };

    Decoding(const ProjectImages::ImageList& images,
             std::unordered_map<std::string, platform::SqlBlob> stored) {
        for (const auto& image : images) {
            auto data = stored.find(image->Id().GuidString());
            if (data == stored.end())
                continue;
            mEntryById.emplace(data->first, mEntries.size());
            // The file's markers are read by the worker, never on the interface thread (a file on
            // a network drive can take long to open).
            mEntries.push_back({std::move(data->second),
                                image->IsPattern() ? std::string() : image->FolderPath(),
                                image->OriginalWidth(), image->OriginalHeight(), nullptr, false, false});
        }
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        for (std::size_t i = 0; i < std::min(cores, mEntries.size()); ++i) {
            auto& worker = mWorkers.emplace_back(std::make_unique<platform::Thread>(
                "ThumbnailDecoder" + std::to_string(sDecoderCount.fetch_add(1))));
            worker->Start([this](std::stop_token stop) { Work(stop); });
        }
    }
    // Stops the workers between two thumbnails and waits for them.
    ~Decoding() {
        for (const auto& worker : mWorkers)
            worker->RequestStop();
        for (const auto& worker : mWorkers)
            worker->Join();
    }
    Decoding(const Decoding&) = delete;
    Decoding& operator=(const Decoding&) = delete;

    // The decoded thumbnail of the image, handed over once.
    Outcome Take(const std::string& id) {
        const auto at = mEntryById.find(id);
        if (at == mEntryById.end())
            return {};
        const std::lock_guard lock(mMutex);
        auto& entry = mEntries[at->second];
        if (!entry.decoded)
            return {State::Pending, nullptr, false};
        return {State::Ready, std::move(entry.picture), entry.turned};
    }

    std::size_t Running() const {
        return static_cast<std::size_t>(
            std::count_if(mWorkers.begin(), mWorkers.end(), [](const auto& worker) {
                return worker->GetState() == platform::Thread::State::Running;
            }));
    }

private:
    struct Entry {
        platform::SqlBlob data; // read by the worker that took the entry, until it is decoded
        std::string path;       // the record's file; empty for a pattern
        int width = 0;          // the record's stored size
        int height = 0;
        Image::PictureRef picture;
        bool decoded = false;
        bool turned = false;
    };

    void Work(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const std::size_t index = mNext.fetch_add(1);
            if (index >= mEntries.size())
                return;
            auto& entry = mEntries[index];
            Image::PictureRef picture;
            try {
                picture = platform::Picture::Decode(entry.data);
            } catch (const std::exception&) {
                // Unreadable bytes are no thumbnail, as when the image reads its own; the entry
                // must still be marked, or the ticks would wait for it for ever.
            }
            const bool turned = !entry.path.empty() && IsTurnedRecord(entry.width, entry.height, entry.path);
            const std::lock_guard lock(mMutex);
            entry.picture = std::move(picture);
            entry.turned = turned;
            entry.decoded = true;
            platform::SqlBlob().swap(entry.data);
        }
    }

    std::vector<Entry> mEntries;
    std::unordered_map<std::string, std::size_t> mEntryById;
    std::atomic<std::size_t> mNext{0};
    std::mutex mMutex;
    // Last, so that they are gone before what they work on.
    std::vector<std::unique_ptr<platform::Thread>> mWorkers;
};

ThumbnailLoader::ThumbnailLoader(const ProjectImages& images) : mImages(images) {
    mTimer.SetAction([this] { ThumbLoadTimerAction(); });
    mTimer.SetPeriod(kPeriod);
    mTimer.SetMode(platform::Timer::Mode::Multiple);
}

ThumbnailLoader::~ThumbnailLoader() = default;

void ThumbnailLoader::Start() {
    mDecoding.reset();
    mIndex = 0;
    if (!mImages.Images().empty()) {
        std::unordered_map<std::string, platform::SqlBlob> stored;
        try {
            stored = PersistenceManager::Instance().GetThumbData();
        } catch (const std::exception& error) {
            // Each image then reads its own thumbnail, one per tick, as it can.
            AppLog::Error(kLogSender, std::string("Could Not Load Images From Project: ") + error.what());
        }
        mDecoding = std::make_unique<Decoding>(mImages.Images(), std::move(stored));
    }
    mTimer.SetMode(platform::Timer::Mode::Multiple);
}

void ThumbnailLoader::Stop() {
    mTimer.SetMode(platform::Timer::Mode::Off);
    mIndex = 0;
    mDecoding.reset();
}

std::size_t ThumbnailLoader::RunningDecoders() const {
    return mDecoding ? mDecoding->Running() : 0;
}

void ThumbnailLoader::ThumbLoadTimerAction() {
    if (const auto& unavailable = ProjectImageFiles::Current().ApplicationUnavailable;
        unavailable && unavailable())
        return;
    if (mIndex < 0) {
        AppLog::Info(kLogSender,
                     "ThumbLoadTimerIndex out of bounds at " + std::to_string(mIndex) + ", resetting to 0.");
        mIndex = 0;
    }
    const auto& images = mImages.Images();
    if (static_cast<std::size_t>(mIndex) >= images.size()) {
        mTimer.SetMode(platform::Timer::Mode::Off);
        mDecoding.reset();
        AppLog::Info(kLogSender, "ThumbLoadTimer has no work remaining. " + std::to_string(images.size()) +
                                     " thumbs now loaded into project.");
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kTickBudget;
    while (static_cast<std::size_t>(mIndex) < images.size()) {
        // Held by value: handing a thumbnail over notifies listeners, which may change the list.
        const auto image = images[static_cast<std::size_t>(mIndex)];
        auto outcome = mDecoding ? mDecoding->Take(image->Id().GuidString()) : Decoding::Outcome{};
        if (outcome.state == Decoding::State::Pending)
            return;
        // A record of a turned photograph is rebuilt from its file first, thumbnail included,
        // and then keeps the new thumbnail rather than the stored one.
        if (outcome.state == Decoding::State::NotListed) {
            RebuildTurnedImage(*image);
            // Counted once read, as a tick has always done: reading may run a nested tick.
            image->Thumb();
            ++mIndex;
            return;
        }
        ++mIndex;
        RebuildTurnedImage(*image, outcome.turned);
        image->SetStoredThumb(std::move(outcome.picture));
        if (std::chrono::steady_clock::now() >= deadline)
            return;
    }
}
