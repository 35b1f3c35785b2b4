#pragma once
// What the slideshow tests share: preferences and a music library kept in memory, a sound that
// records what is asked of it, music files with their ID3 tags and their sound (MP3 frames, an
// M4A's boxes, a WAV's chunks), and a shoot of generated photographs in the open project.
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/AudioFile.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/SoundPlayer.h"
#include "support/MemoryPreferences.h"

#include <cstdint>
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

// `seconds` of MPEG-1 Layer III frames at 128 kbit/s and 44.1 kHz (417 bytes each, 1152 samples),
// their audio data silent: the sound of an MP3 file.
inline std::string Mp3Sound(double seconds) {
    const auto frames = static_cast<int>(seconds * 44100 / 1152) + 1;
    std::string frame("\xFF\xFB\x90\x00", 4);
    frame.resize(417, '\0');
    std::string sound;
    for (int i = 0; i < frames; ++i)
        sound += frame;
    return sound;
}

// An ID3 version 2 tag of `size` bytes of frames (their contents left empty).
inline std::string Id3v2(std::size_t size) {
    std::string tag("ID3\x03\x00\x00", 6);
    for (const int shift : {21, 14, 7, 0})
        tag += static_cast<char>((size >> shift) & 0x7F);
    return tag + std::string(size, '\0');
}

// A box of an MP4 file: its size, its type and its content.
inline std::string Mp4Box(const std::string& type, const std::string& content) {
    const auto size = static_cast<std::uint32_t>(8 + content.size());
    std::string box;
    for (const int shift : {24, 16, 8, 0})
        box += static_cast<char>((size >> shift) & 0xFF);
    return box + type + content;
}

// An M4A file: its type, then a movie of one track of `seconds` of sound, then its media data
// (the movie after the data, as a camera writes it, with `movieLast`).
inline std::string M4aFile(double seconds, bool movieLast = false) {
    const auto big32 = [](std::uint32_t value) {
        std::string bytes;
        for (const int shift : {24, 16, 8, 0})
            bytes += static_cast<char>((value >> shift) & 0xFF);
        return bytes;
    };
    const std::uint32_t timescale = 44100;
    const auto header = std::string(12, '\0') + big32(timescale) +
                        big32(static_cast<std::uint32_t>(seconds * timescale)) + std::string(4, '\0');
    const auto handler = std::string(8, '\0') + "soun" + std::string(12, '\0') + "Sound" + '\0';
    const auto movie =
        Mp4Box("moov", Mp4Box("trak", Mp4Box("mdia", Mp4Box("mdhd", header) + Mp4Box("hdlr", handler))));
    const auto type = Mp4Box("ftyp", std::string("M4A ") + big32(0) + "M4A isom");
    const auto data = Mp4Box("mdat", std::string(4096, '\x21'));
    return movieLast ? type + data + movie : type + movie + data;
}

// A WAV file of `seconds` of 16-bit mono PCM at 8 kHz, silent.
inline std::string WavFile(double seconds) {
    const auto little = [](std::uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i)
            text += static_cast<char>((value >> (8 * i)) & 0xFF);
        return text;
    };
    const auto samples = static_cast<std::uint32_t>(seconds * 8000) * 2;
    const auto format =
        little(1, 2) + little(1, 2) + little(8000, 4) + little(16000, 4) + little(2, 2) + little(16, 2);
    const auto chunks =
        "fmt " + little(16, 4) + format + "data" + little(samples, 4) + std::string(samples, '\0');
    return "RIFF" + little(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

inline std::filesystem::path WriteMusic(const std::filesystem::path& folder, const std::string& name,
                                        const std::string& bytes) {
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A photograph of `width` x `height` whose proxy is one flat colour (none: it cannot be loaded).
inline std::shared_ptr<Image> Photo(const std::string& name, int width, int height, std::int64_t taken,
                                    bool loadable = true) {
    auto image = std::make_shared<Image>(PersistenceManager::Instance());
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
