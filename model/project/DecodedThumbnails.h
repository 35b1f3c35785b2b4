#pragma once
// The thumbnails of the project's images held decoded, at most Capacity of them, the least
// recently used let go first. A record keeps its stored thumbnail as the project file holds it
// (a JPEG of some tens of kilobytes); its decoded picture (over 700 KB) lives here only while it
// is drawn or was drawn lately, so a project of ten thousand photographs holds a few hundred
// decoded pictures, not ten thousand.
//
// Pictures are found and kept on the thread that draws them (the main thread). Request has a stored thumbnail
// decoded on a worker thread, handed the bytes and never the record; the picture is kept on the main thread
// and the record told (its change "Thumb"), while the record still lives and holds the same bytes.
#include "platform/Picture.h"
#include "platform/db/SqlValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class Image;

class DecodedThumbnails {
public:
    // Enough for every cell of a full-screen grid at the smallest thumbnail size, with a margin
    // for scrolling back.
    inline static constexpr std::size_t kCapacity = 400;
    // Requests waiting for a worker; older ones are dropped first (cells scrolled past), and are
    // asked again when drawn again.
    inline static constexpr std::size_t kMaxWaiting = 2 * kCapacity;
    // The largest side a stored thumbnail or proxy is decoded at: the import writes them at most
    // 1500 pixels long. Bytes in a project file declaring more were damaged or made to take the
    // memory of a huge picture, and are read as no picture.
    inline static constexpr int kLargestStoredSide = 4096;

    using Bytes = std::shared_ptr<const platform::SqlBlob>;
    using PictureRef = std::shared_ptr<platform::Picture>;

    // The program's one cache, made on first use.
    static DecodedThumbnails& Shared();
    // Forget on the shared cache, unless it is gone already (records outliving it at exit).
    static void Release(const Image& image);

    DecodedThumbnails();
    // Stops the workers and waits for them.
    ~DecodedThumbnails();
    DecodedThumbnails(const DecodedThumbnails&) = delete;
    DecodedThumbnails& operator=(const DecodedThumbnails&) = delete;

    // The image's picture, now the most recently used; nullptr when none is held.
    PictureRef Find(const Image& image);
    // Keeps the image's picture, letting go of the least recently used beyond the capacity.
    void Keep(const Image& image, PictureRef picture);
    void Forget(const Image& image);
    std::size_t Count() const;
    std::size_t Capacity() const { return mCapacity; }
    // At least 1. Fewer pictures are let go at once when it shrinks.
    void SetCapacity(std::size_t capacity);

    // A point in the use of the pictures: those found or kept after it are in use since.
    using Mark = std::uint64_t;
    Mark MarkNow();
    // Lets go of every picture neither found nor kept since the mark: what the views left behind
    // drew, once the views shown now have drawn theirs. Answers how many went.
    std::size_t LetGoOfUnusedSince(Mark mark);

    // What a view makes of a decoded picture for itself (a cell's thumbnail fitted to its box), on
    // the worker that decoded it.
    using Shaping = std::function<PictureRef(const PictureRef&)>;
    // Decodes the stored bytes on a worker, then shapes the picture there when a shaping is given;
    // `arrived` runs on the main thread with the picture (nullptr when the bytes are no picture)
    // and the shaped one (nullptr without a shaping or a picture), while the cache lives. One
    // request per image waits at a time: a second one while the first waits is dropped, and
    // answers false.
    bool Request(const Image& image, Bytes bytes, std::function<void(PictureRef, PictureRef)> arrived,
                 Shaping shaping = {});
    // One stored thumbnail of DecodeTogether, and what it answers: the picture (nullptr when the
    // bytes are no picture) and the shaped one (nullptr without a shaping or a picture). A picture
    // given without bytes is only shaped.
    struct Decode {
        Bytes bytes;
        Shaping shaping;
        PictureRef picture;
        PictureRef shaped;
    };
    // For a view about to draw the first frame of these thumbnails: decodes and shapes each at
    // once, on the calling thread and on the workers beside it (ahead of the requests waiting),
    // and returns when every one is done. Nothing is kept: the caller keeps what it draws.
    void DecodeTogether(std::vector<Decode>& decodes);
    // Requests waiting or being decoded.
    std::size_t Pending() const;
    // The workers stop, the picture in hand finished, and no request is taken from now on; those
    // waiting are not answered.
    void StopWorkers();

private:
    class Workers;
    struct Entry {
        PictureRef picture;
        std::list<const Image*>::iterator at;
        Mark used = 0;
    };
    void Trim();

    // Records are let go on whatever thread drops them last.
    mutable std::mutex mMutex;
    std::size_t mCapacity = kCapacity;
    Mark mMark = 0;
    std::list<const Image*> mOrder; // most recently used first
    std::unordered_map<const Image*, Entry> mEntries;
    std::unique_ptr<Workers> mWorkers;
    bool mEnded = false;
};
