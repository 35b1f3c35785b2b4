// Composes the slideshow's ten built-in music tracks into the folder given as the only argument,
// as IMA ADPCM WAVE files named as ShippedTracks gives them (see SlideshowTrackComposer).
#include "core/files/ReplacingFile.h"
#include "core/types/FException.h"
#include "ui/assets/ShippedTracks.h"
#include "ui/assets/SlideshowTrackComposer.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_slideshow_tracks <resources folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (int track = 1; track <= AssetLibrary::kSlideshowTrackCount; ++track) {
        try {
            ReplacingFile file(folder / AssetLibrary::SlideshowTrackFile(track));
            const auto bytes =
                SlideshowTrackComposer::AdpcmWave(SlideshowTrackComposer::Compose(track).Samples);
            if (std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) != bytes.size())
                throw FException("short write");
            file.Commit();
        } catch (const std::exception& error) {
            std::cerr << "make_slideshow_tracks: cannot write track " << track << ": " << error.what()
                      << '\n';
            return 1;
        }
    }
    return 0;
}
