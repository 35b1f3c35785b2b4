#pragma once
// What the slideshow tests share: preferences and a music library kept in memory, a sound that
// records what is asked of it, music files with their ID3 tags, and a shoot of generated
// photographs in the open project.
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/AudioFile.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/SoundPlayer.h"
#include "support/MemoryPreferences.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace slideshowtest {

class MemorySettings : public testsupport::MemoryPreferences {
public:
    void SetPreference(const std::string& key, const Variant& value) override {
        if (!Broken)
            MemoryPreferences::SetPreference(key, value);
    }
    void GetAudioFiles(std::vector<std::shared_ptr<AudioFile>>& list) override {
        list.insert(list.end(), Library.begin(), Library.end());
    }
    void DeleteAudioFile(const AudioFile& file) override {
        std::erase_if(Library, [&](const auto& track) { return track->Id() == file.Id(); });
    }

    std::vector<std::shared_ptr<AudioFile>> Library;
    // Stores nothing, as a locked or damaged database would.
    bool Broken = false;
};

class FakeSound : public platform::SoundPlayer {
public:
    void Play(bool looping) override {
        Playing = true;
        Looping = looping;
        ++Plays;
    }
    void Stop() override { Playing = false; }
    bool IsPlaying() const override { return Playing; }
    int Volume() const override { return mVolume; }
    void SetVolume(int volume) override { mVolume = volume; }

    bool Playing = false;
    bool Looping = false;
    int Plays = 0;

private:
    int mVolume = 100;
};

// A music file of `size` bytes of sound, ending in `tail`.
inline std::filesystem::path MusicFile(const std::filesystem::path& folder, const std::string& name,
                                       std::size_t size, const std::string& tail) {
    const auto path = folder / name;
    std::ofstream out(path, std::ios::binary);
    out << std::string(size, '\x55') << tail;
    return path;
}

// An ID3 version 1 tag: "TAG", then the fields in their slots, NUL-padded.
inline std::string Tag(const std::string& title, const std::string& artist, const std::string& album,
                       const std::string& year, const std::string& comment) {
    std::string tag = "TAG";
    for (const auto& [text, width] : std::vector<std::pair<std::string, std::size_t>>{
             {title, 30}, {artist, 30}, {album, 30}, {year, 4}, {comment, 30}})
        tag += (text + std::string(width, '\0')).substr(0, width);
    return tag + '\x0C';
}

// A photograph of `width` x `height` whose proxy is one flat colour (none: it cannot be loaded).
inline std::shared_ptr<Image> Photo(const std::string& name, int width, int height, std::int64_t taken,
                                    bool loadable = true) {
    auto image = std::make_shared<Image>();
    image->SetFileName(name);
    image->SetOriginalWidth(width);
    image->SetOriginalHeight(height);
    if (taken > 0)
        image->SetCaptureDate(Date::FromUnixSeconds(taken));
    if (loadable) {
        auto proxy = platform::Picture::Create(width / 10, height / 10, 32);
        proxy->Graphics()->SetForeColor(static_cast<platform::Colour>(taken * 0x10203) & 0xFFFFFF);
        proxy->Graphics()->FillRect(0, 0, width / 10, height / 10);
        image->SetProxyPicture(proxy);
    }
    return image;
}

} // namespace slideshowtest
