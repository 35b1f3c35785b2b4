#include "core/work/RunningWork.h"

#include "core/config/AppConfig.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/AbandonedFile.h"
#include "core/files/PrivateFolder.h"
#include "core/log/AppLog.h"
#include "platform/Application.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// A note is text, one field a line, written whole before the work begins; only the count of what
// is done changes afterwards, in place, at a fixed place of the file:
//
//   orvix running work 1
//   done 0000000042
//   began 1718000000123456789
//   kind export
//   words the export of 10 files into "/home/anna/Prints"
//   place /home/anna/Prints
//   total 10
//   project "Smith" (/home/anna/Shoots/Smith.osd)
//   module the album "Wedding"
//   item ...            (any number)
//   end
//   refused ...         (any number, appended as the work refuses them)
//
// Fields escape their backslashes and line ends ("\\", "\n"). A refusal is appended in one write;
// a line the program's end cut short is left unread.

namespace {

constexpr const char* kSender = "RunningWork";
constexpr std::string_view kMagic = "orvix running work 1\n";
constexpr std::string_view kDoneField = "done ";
constexpr int kDoneDigits = 10;
constexpr std::string_view kEnd = "end\n";
constexpr std::string_view kRefusedField = "refused ";
constexpr std::string_view kNamePrefix = "work-";
// More than any note of the program's (a plan of tens of thousands of files) holds.
constexpr std::size_t kLargestNote = 16u << 20;

std::string Escaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

std::string Unescaped(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            plain += text[i + 1] == 'n' ? '\n' : text[i + 1];
            ++i;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::string Digits(long long value, int width) {
    std::string digits = std::to_string(std::max(0LL, value));
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

std::optional<long long> Number(std::string_view text) {
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Encode(const RunningWork::Note& note, long long began) {
    std::string bytes(kMagic);
    bytes += std::string(kDoneField) + Digits(note.Done, kDoneDigits) + "\n";
    bytes += "began " + std::to_string(began) + "\n";
    bytes += "kind " + Escaped(note.Kind) + "\n";
    bytes += "words " + Escaped(note.Words) + "\n";
    bytes += "place " + Escaped(note.Place) + "\n";
    bytes += "total " + std::to_string(std::max(0, note.Total)) + "\n";
    bytes += "project " + Escaped(note.Project) + "\n";
    bytes += "module " + Escaped(note.Module) + "\n";
    for (const auto& item : note.Items)
        bytes += "item " + Escaped(item) + "\n";
    bytes += kEnd;
    for (const auto& refused : note.Refused)
        bytes += std::string(kRefusedField) + Escaped(refused) + "\n";
    return bytes;
}

struct Decoded {
    RunningWork::Note note;
    long long began = 0;
};

// The note the bytes hold; nothing when they are not a whole note.
std::optional<Decoded> Decode(std::string_view bytes) {
    if (!bytes.starts_with(kMagic))
        return std::nullopt;
    // Fields escape their line ends: "end" alone on a line is the end of what was written whole.
    const auto endAt = bytes.find(std::string("\n") + std::string(kEnd), kMagic.size() - 1);
    if (endAt == std::string_view::npos)
        return std::nullopt;
    const std::string_view refusals = bytes.substr(endAt + 1 + kEnd.size());
    bytes = bytes.substr(0, endAt + 1 + kEnd.size());
    Decoded decoded;
    bool done = false;
    for (std::size_t at = kMagic.size(); at < bytes.size() - kEnd.size();) {
        const auto end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        const auto space = line.find(' ');
        if (space == std::string_view::npos)
            return std::nullopt;
        const std::string_view field = line.substr(0, space);
        const std::string_view value = line.substr(space + 1);
        if (field == "done" || field == "total" || field == "began") {
            const auto number = Number(value);
            if (!number)
                return std::nullopt;
            if (field == "began")
                decoded.began = *number;
            else if (field == "total")
                decoded.note.Total = static_cast<int>(std::min<long long>(*number, 1 << 30));
            else
                decoded.note.Done = static_cast<int>(std::min<long long>(*number, 1 << 30));
            done = done || field == "done";
        } else if (field == "kind") {
            decoded.note.Kind = Unescaped(value);
        } else if (field == "words") {
            decoded.note.Words = Unescaped(value);
        } else if (field == "place") {
            decoded.note.Place = Unescaped(value);
        } else if (field == "project") {
            decoded.note.Project = Unescaped(value);
        } else if (field == "module") {
            decoded.note.Module = Unescaped(value);
        } else if (field == "item") {
            decoded.note.Items.push_back(Unescaped(value));
        }
    }
    if (!done || decoded.note.Kind.empty())
        return std::nullopt;
    // Whole lines only: the last may have been cut short by the program's end.
    for (std::size_t at = 0; at < refusals.size();) {
        const auto end = refusals.find('\n', at);
        if (end == std::string_view::npos)
            break;
        const std::string_view line = refusals.substr(at, end - at);
        at = end + 1;
        if (line.starts_with(kRefusedField))
            decoded.note.Refused.push_back(Unescaped(line.substr(kRefusedField.size())));
    }
    return decoded;
}

// The record's folder; nothing, said in the log, when there is none the program may keep it in.
std::optional<std::filesystem::path> Folder() {
    try {
        return Extensions::PrivateFolder(AppConfig::AppDataFolder().NativePath() / RunningWork::kFolderName,
                                         "the work under way");
    } catch (const std::exception& error) {
        AppLog::Error(kSender,
                      std::string("The work under way is not kept for the next start: ") + error.what());
        return std::nullopt;
    }
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(descriptor, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

} // namespace

struct RunningWork::State {
    struct Running {
        int id = 0;
        std::string words;
        std::function<void()> stop;
        std::shared_ptr<std::atomic<bool>> stopAsked;
    };
    mutable std::mutex mutex;
    std::vector<Running> running;
    int lastId = 0;
    // StopAll was asked: the program is ending.
    bool ending = false;
    // The project work entered now is for, and the design open in its module.
    std::string project;
    std::string module;

    void Leave(int id) {
        std::lock_guard guard(mutex);
        std::erase_if(running, [id](const Running& entry) { return entry.id == id; });
    }
    bool Ending() const {
        std::lock_guard guard(mutex);
        return ending;
    }
};

// The note on disk of one piece of work, held locked from its making to its end, so that no sweep
// (another copy of the program's start included) takes it while the work runs.
struct RunningWork::Entry::File {
    std::mutex mutex;
    std::filesystem::path path;
    int descriptor = -1;
    // Where the next refusal is appended.
    off_t size = 0;

    ~File() {
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

RunningWork::RunningWork() : mState(std::make_shared<State>()) {}

RunningWork::~RunningWork() = default;

std::unique_ptr<RunningWork::Entry> RunningWork::Enter(Note note, std::function<void()> stop) {
    int id = 0;
    // Work that begins while the program ends stops at once, at its first item.
    auto stopAsked = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard guard(mState->mutex);
        id = ++mState->lastId;
        if (note.Project.empty())
            note.Project = mState->project;
        stopAsked->store(mState->ending);
        mState->running.push_back({id, note.Words, std::move(stop), stopAsked});
    }
    auto file = std::make_unique<Entry::File>();
    if (const auto folder = Folder()) {
        std::random_device random;
        for (int attempt = 0; attempt < 16 && file->descriptor < 0; ++attempt) {
            file->path =
                *folder / (std::string(kNamePrefix) + std::to_string(random()) + std::to_string(random()));
            file->descriptor =
                ::open(file->path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (file->descriptor < 0 && errno != EEXIST)
                break;
        }
        bool kept = file->descriptor >= 0;
        if (kept) {
            ::flock(file->descriptor, LOCK_EX | LOCK_NB);
            // On disk before the work begins, whatever ends the program afterwards.
            const std::string bytes = Encode(note, Now());
            kept = WriteAll(file->descriptor, bytes) && ::fsync(file->descriptor) == 0;
            file->size = static_cast<off_t>(bytes.size());
            if (const int place = ::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); place >= 0) {
                ::fsync(place);
                ::close(place);
            }
        }
        if (!kept) {
            AppLog::Error(kSender, "The work under way is not kept for the next start: " + note.Words + ": " +
                                       std::strerror(errno));
            if (file->descriptor >= 0) {
                ::unlink(file->path.c_str());
                ::close(file->descriptor);
                file->descriptor = -1;
            }
        }
    }
    return std::unique_ptr<Entry>(new Entry(mState, id, std::move(file), std::move(stopAsked), note.Total));
}

void RunningWork::SetProject(std::string project) {
    std::lock_guard guard(mState->mutex);
    mState->project = std::move(project);
}

void RunningWork::SetModule(std::string module) {
    std::lock_guard guard(mState->mutex);
    mState->module = std::move(module);
}

std::string RunningWork::Module() const {
    std::lock_guard guard(mState->mutex);
    return mState->module;
}

std::string RunningWork::WhereLine(const Note& note) {
    if (note.Project.empty())
        return {};
    const auto where = Extensions::ReplaceFirst(note.Module.empty() ? kLeftUndoneIn : kLeftUndoneInModule,
                                                "{0}", note.Project);
    return Extensions::ReplaceFirst(where, "{1}", note.Module);
}

bool RunningWork::AnyRunning() const {
    std::lock_guard guard(mState->mutex);
    return !mState->running.empty();
}

std::vector<std::string> RunningWork::Running() const {
    std::lock_guard guard(mState->mutex);
    std::vector<std::string> words;
    for (const auto& entry : mState->running)
        words.push_back(entry.words);
    return words;
}

void RunningWork::StopAll() {
    std::vector<std::function<void()>> stops;
    {
        std::lock_guard guard(mState->mutex);
        mState->ending = true;
        for (const auto& entry : mState->running) {
            entry.stopAsked->store(true);
            if (entry.stop)
                stops.push_back(entry.stop);
        }
    }
    // Outside the lock: a work that stops leaves the record as it ends.
    for (const auto& stop : stops)
        stop();
}

RunningWork::LeftUndone RunningWork::ReadLeftUndone() {
    const auto folder = Folder();
    if (!folder)
        return {};
    struct Found {
        Decoded decoded;
        AbandonedFile file;
    };
    std::vector<Found> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(*folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->path().filename().string().starts_with(kNamePrefix))
            continue;
        auto file = AbandonedFile::Judge(it->path());
        if (!file)
            continue;
        if (auto decoded = Decode(file->Read(kLargestNote)))
            found.push_back({std::move(*decoded), std::move(*file)});
        else
            file->Remove();
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.decoded.began < b.decoded.began; });
    LeftUndone left;
    for (auto& each : found) {
        left.mNotes.push_back(std::move(each.decoded.note));
        left.mFiles.push_back(std::move(each.file));
    }
    return left;
}

std::vector<RunningWork::Note> RunningWork::LeftUndone::Told() {
    for (auto& file : mFiles)
        file.Remove();
    mFiles.clear();
    return std::exchange(mNotes, {});
}

std::string RunningWork::LeftUndoneLine(const Note& note) {
    std::string words = note.Words;
    if (!words.empty())
        words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    return Extensions::ReplaceFirst(
        Extensions::ReplaceFirst(Extensions::ReplaceFirst(kLeftUndone, "{0}", words), "{1}",
                                 std::to_string(note.Done)),
        "{2}", std::to_string(note.Total));
}

RunningWork::Entry::Entry(std::shared_ptr<State> state, int id, std::unique_ptr<File> file,
                          std::shared_ptr<std::atomic<bool>> stopAsked, int total)
    : mState(std::move(state)), mId(id), mFile(std::move(file)), mStopAsked(std::move(stopAsked)),
      mTotal(total) {}

bool RunningWork::Entry::StopAsked() const {
    return mStopAsked->load();
}

void RunningWork::Entry::Refused(const std::string& item) {
    std::lock_guard guard(mFile->mutex);
    if (mFile->descriptor < 0)
        return;
    const std::string line = std::string(kRefusedField) + Escaped(item) + "\n";
    // One write at the end of the note: a kill leaves it whole or not there.
    const ssize_t wrote = ::pwrite(mFile->descriptor, line.data(), line.size(), mFile->size);
    if (wrote == static_cast<ssize_t>(line.size()))
        mFile->size += wrote;
    else
        AppLog::Error(kSender, std::string("A refusal of the work is not kept: ") + std::strerror(errno));
}

RunningWork::Entry::~Entry() {
    mState->Leave(mId);
}

void RunningWork::Entry::Advance(int done) {
    mDone = done;
    std::lock_guard guard(mFile->mutex);
    if (mFile->descriptor < 0)
        return;
    const std::string digits = Digits(done, kDoneDigits);
    // In place, without a sync: a kill leaves what was written with the system; a machine that
    // stops may tell an earlier count, never a torn one.
    if (::pwrite(mFile->descriptor, digits.data(), digits.size(),
                 static_cast<off_t>(kMagic.size() + kDoneField.size())) !=
        static_cast<ssize_t>(digits.size()))
        AppLog::Error(kSender, std::string("How far the work came is not kept: ") + std::strerror(errno));
}

void RunningWork::Entry::WorkEnded() {
    mState->Leave(mId);
}

void RunningWork::Entry::Ended(bool whole) {
    {
        std::lock_guard guard(mFile->mutex);
        if (mFile->descriptor >= 0) {
            // Cut short while the program ends, the work told no one: the next start does.
            const bool toldNoOne = !whole && (mState->Ending() || platform::Application::QuitRequested());
            if (!toldNoOne)
                ::unlink(mFile->path.c_str());
            ::close(mFile->descriptor);
            mFile->descriptor = -1;
        }
    }
    mState->Leave(mId);
}
