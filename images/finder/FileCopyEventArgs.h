#pragma once
// The outcome of copying one found file: what was copied where, its thumbnail for the progress
// panel, its place in the run and, for a failed copy, why. Made by the copy task on its thread
// and handed to the main thread by value.
#include "platform/FolderItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Picture;
}

struct FileCopyEventArgs {
    explicit FileCopyEventArgs(platform::FolderItem sourceFile) : SourceFile(std::move(sourceFile)) {}

    // The found file.
    platform::FolderItem SourceFile;
    // The file written; nothing when the copy failed before a name was claimed.
    std::optional<platform::FolderItem> Destination;
    // The source scaled to fit 300 x 300; nothing, with HasThumb false, when it is no picture.
    std::shared_ptr<platform::Picture> Thumbnail;
    bool HasThumb = true;
    // 1-based place of the file in the run, and the run's number of files.
    std::int32_t Number = 0;
    std::int32_t TotalToBeCopied = 0;
    bool Success = false;
    // Why the copy failed; empty after a success.
    std::string Reason;

    // Given a new name beside a file of its own name with the very same bytes: the destination
    // held this file already, and now holds it twice.
    bool SameAsExisting = false;

    // The copy was given another name than the file's own, since that name was taken.
    bool Renamed() const { return Destination && Destination->Name() != SourceFile.Name(); }
};
