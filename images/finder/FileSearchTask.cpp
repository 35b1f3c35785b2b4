#include "images/finder/FileSearchTask.h"

#include "core/files/Extensions.h"
#include "images/finder/FileNameMatcher.h"
#include "platform/FolderWalk.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <set>
#include <unordered_set>
#include <utility>

namespace {

// Collects finds and hands them on in batches no more often than every kBatchMilliseconds.
class Batches {
public:
    explicit Batches(const std::function<void(FileSearchTask::FoundFiles)>& found) : mFound(found) {}

    void Add(FileSearchTask::FoundFile file) {
        mBatch.push_back(std::move(file));
        const auto now = std::chrono::steady_clock::now();
        if (now - mLastHanded >= std::chrono::milliseconds(FileSearchTask::kBatchMilliseconds))
            Hand(now);
    }
    void Flush() {
        if (!mBatch.empty())
            Hand(std::chrono::steady_clock::now());
    }

private:
    void Hand(std::chrono::steady_clock::time_point now) {
        mFound(std::exchange(mBatch, {}));
        mLastHanded = now;
    }

    const std::function<void(FileSearchTask::FoundFiles)>& mFound;
    FileSearchTask::FoundFiles mBatch;
    std::chrono::steady_clock::time_point mLastHanded{};
};

bool PassesFilter(const std::filesystem::path& path, const std::vector<std::string>& filter) {
    if (filter.empty())
        return true;
    std::string extension = Extensions::FileExtension(platform::FolderItem(path));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(filter.begin(), filter.end(), extension) != filter.end();
}

} // namespace

FileSearchTask::FileSearchTask(Criteria criteria) : mCriteria(std::move(criteria)) {}

FileSearchTask::~FileSearchTask() {
    StopAndWait();
}

void FileSearchTask::Search(const Criteria& criteria, const std::function<void(FoundFiles)>& found,
                            const std::function<void()>& checkStopped) {
    const FileNameMatcher matcher(criteria.SearchList);
    Batches batches(found);
    if (criteria.SearchList.empty())
        return;
    if (criteria.ProjectImages) {
        // A project holds each path once at most, but two records may share one.
        std::unordered_set<std::string> keys;
        const auto& images = *criteria.ProjectImages;
        for (std::size_t i = 0; i < images.size(); ++i) {
            checkStopped();
            const auto& image = images[i];
            const bool matches = matcher.Matches(image.FileName) ||
                                 (!image.CameraName.empty() && matcher.Matches(image.CameraName));
            if (matches && keys.insert(image.FolderPath).second)
                batches.Add({{}, static_cast<int>(i)});
        }
    } else if (criteria.Source) {
        std::set<platform::FileIdentity> foundFiles;
        platform::WalkFiles(*criteria.Source, criteria.SearchSubDirectories,
                            [&](const std::filesystem::path& path, const std::string& name) {
                                checkStopped();
                                if (!matcher.Matches(name) || !PassesFilter(path, criteria.ExtensionFilter))
                                    return true;
                                // The same file reached again through a link is the file found
                                // before.
                                const auto identity = platform::IdentityOf(path);
                                if (identity && foundFiles.insert(*identity).second)
                                    batches.Add({path, -1});
                                return true;
                            });
    }
    batches.Flush();
}

void FileSearchTask::Event_Run() {
    Search(
        mCriteria,
        [this](FoundFiles files) {
            UpdateUI({{kFoundKey, std::move(files)}});
        },
        [this] { CheckKilled(); });
}

void FileSearchTask::Event_UpdateUI(const std::shared_ptr<Dictionary>& args) {
    if (!args || !FoundFilesCallback)
        return;
    auto files = args->Lookup<FoundFiles>(kFoundKey, {});
    if (!files.empty())
        FoundFilesCallback(std::move(files));
}

void FileSearchTask::Event_Finished() {
    if (SearchComplete)
        SearchComplete();
}
