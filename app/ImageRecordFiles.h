#pragma once
// The image helper's work on the project's image records, done here where both the imaging
// library and the record are known: a record made from its file, and the XMP rating and keywords
// of its file read into the record and written from it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Image;
class PersistenceManager;
namespace platform {
class FolderItem;
class Picture;
} // namespace platform

namespace ImageHelper {

struct PhotoFile;

// A new record of the photograph read from the file: its proxy and the thumbnail made from it,
// the file's name and native path, the capture date, the full size, the file's time and its
// profile, EXIF and XMP blocks, stored through `engine`. Nothing is written to a database yet.
// `thumb`, when given, is the thumbnail Image::ThumbFromProxy made of the proxy already.
std::shared_ptr<Image> MakeImageFromPhoto(PersistenceManager& engine, const PhotoFile& photo,
                                          const platform::FolderItem& file,
                                          std::shared_ptr<platform::Picture> thumb = nullptr);
// The same, reading the file (ReadPhotoFile); nothing when it cannot be decoded (logged).
std::shared_ptr<Image> MakeImageFromFile(PersistenceManager& engine, const platform::FolderItem& file);
// The same as a record stored nowhere: what an update takes from the file, a photograph exported
// from outside the project.
std::shared_ptr<Image> MakeImageFromFile(const platform::FolderItem& file);

inline constexpr const char* kFileMissing = "{0} cannot be found.";

// The file's XMP rating into the record and its keywords through the keyword catalogue, then the
// rating, review status and groups stored. False, with an error line, when the metadata cannot
// be read (the record then keeps its own); False without one when there is no record or file.
// `failure`, when given, is then told why, naming the file.
bool ImportMetadata(const std::shared_ptr<Image>& image, std::string* failure = nullptr);
// The record's rating and keywords into its file's XMP. False as above, the file left as it was.
bool WriteMetadata(const std::shared_ptr<Image>& image, std::string* failure = nullptr);

// Writes the rating and the keyword names into the file's XMP, replacing the keyword
// catalogue's keywords there and keeping its other items and fields. Raises std::runtime_error
// with the reason.
void WriteXmpFields(const std::string& path, std::int32_t rating, const std::vector<std::string>& keywords);

} // namespace ImageHelper
