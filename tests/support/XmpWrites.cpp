#include "XmpWrites.h"

#include "TempHome.h"
#include "imaging/helpers/XMPData.h"
#include "imaging/helpers/XmpWriteJournal.h"
#include "media/JpegFiles.h"
#include "platform/Thread.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

void WriteNoisyPhotograph(const std::filesystem::path& photo, int width, int height) {
    FixtureJpeg fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.pixel = [](int x, int y) {
        return (static_cast<std::uint32_t>(x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFF;
    };
    WriteFixtureJpeg(photo, fixture);
}

void WriteXmpRating(const std::filesystem::path& photo, int rating) {
    ImageHelper::XMPData xmp(photo);
    xmp.Open();
    xmp.SetRating(rating);
    xmp.Save();
}

int WritesInFlight() {
    int inFlight = 0;
    const auto folder = ImageHelper::XmpWriteJournal::Folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        inFlight += ImageHelper::XmpWriteJournal::Decode(ReadFile(entry.path())).has_value();
    return inFlight;
}

bool KillWhileWriting(const std::filesystem::path& photo, const std::function<void()>& write,
                      const std::string& before, const std::string& after, int delayMicroseconds,
                      KillFrom from) {
    std::size_t changed = 0;
    while (changed < before.size() && changed < after.size() && before[changed] == after[changed])
        ++changed;
    const std::size_t watched = std::min<std::size_t>(64, std::min(before.size(), after.size()) - changed);
    const int file = ::open(photo.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        throw std::runtime_error("cannot watch " + photo.string());
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        try {
            write();
        } catch (...) {
            std::_Exit(2);
        }
        std::_Exit(0);
    }
    std::string now(watched, '\0');
    bool ended = false;
    // On one core a watcher that spins runs only when the writer's time is up, by when the write
    // is over: one that naps between looks wakes, and is let run, while the write is under way.
    const bool napping = platform::UsableCores() < 2;
    for (int polls = 0; from == KillFrom::TheFirstChange; ++polls) {
        if (napping)
            ::usleep(20);
        if (::pread(file, now.data(), watched, static_cast<off_t>(changed)) ==
                static_cast<ssize_t>(watched) &&
            now.compare(0, watched, before, changed, watched) != 0)
            break;
        if (polls % 256 == 0 && ::waitpid(child, nullptr, WNOHANG) == child) {
            ended = true;
            break;
        }
    }
    ::close(file);
    if (!ended) {
        // Waited for by spinning: a sleep lasts far longer than the delays asked for.
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::microseconds(delayMicroseconds)) {
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    const std::string left = ReadFile(photo);
    return left != before && left != after;
}

bool CutAFirstRatingShort(const std::filesystem::path& photo, const std::string& before,
                          const std::string& after) {
    for (int tries = 0; tries < 200; ++tries) {
        WriteFile(photo, before);
        if (KillWhileWriting(
                photo, [&] { WriteXmpRating(photo, 3); }, before, after, (tries % 4) * 50,
                KillFrom::TheFirstChange))
            return true;
        ImageHelper::XMPData::RecoverInterruptedWrites();
    }
    return false;
}

std::string WrittenCopy(const std::filesystem::path& photo,
                        const std::function<void(const std::filesystem::path&)>& write) {
    const auto folder = photo.parent_path() / ".written-copy";
    std::filesystem::create_directories(folder);
    const auto copy = folder / photo.filename();
    std::filesystem::copy_file(photo, copy, std::filesystem::copy_options::overwrite_existing);
    write(copy);
    std::string bytes = ReadFile(copy);
    std::filesystem::remove_all(folder);
    return bytes;
}

} // namespace testsupport
