#include "imaging/helpers/ExifTags.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace ImageHelper {

namespace {

enum Tag : std::uint16_t {
    kImageWidth = 0x0100,
    kImageLength = 0x0101,
    kOrientation = 0x0112,
    kXResolution = 0x011A,
    kYResolution = 0x011B,
    kResolutionUnit = 0x0128,
    kDateTime = 0x0132,
    kExifDirectory = 0x8769,
    kDateTimeOriginal = 0x9003,
    kDateTimeDigitized = 0x9004,
    kOffsetTime = 0x9010,
    kOffsetTimeOriginal = 0x9011,
    kOffsetTimeDigitized = 0x9012,
    kSubSecTimeOriginal = 0x9291,
    kPixelXDimension = 0xA002,
    kPixelYDimension = 0xA003,
    kBodySerialNumber = 0xA431,
};

enum Type : std::uint16_t { kAscii = 2, kShort = 3, kLong = 4, kRational = 5 };

constexpr std::size_t kEntrySize = 12;
// "YYYY:MM:DD HH:MM:SS" and "+HH:MM".
constexpr std::size_t kExifTagsDateLength = 19;
constexpr std::size_t kOffsetLength = 6;

// The TIFF structure of an EXIF block. Positions are offsets into the whole block (its
// "Exif\0\0" header included when it has one); every read is checked against its end.
class Tiff {
public:
    struct Entry {
        std::uint16_t Tag = 0;
        std::uint16_t Type = 0;
        std::uint32_t Count = 0;
        std::size_t ValueField = 0; // the entry's four value bytes
    };

    explicit Tiff(std::string_view bytes) : mBytes(bytes) {
        mBase = bytes.substr(0, kExifHeader.size()) == kExifHeader ? kExifHeader.size() : 0;
        if (bytes.size() < mBase + 8)
            return;
        mLittle = bytes[mBase] == 'I' && bytes[mBase + 1] == 'I';
        const bool big = bytes[mBase] == 'M' && bytes[mBase + 1] == 'M';
        mValid = (mLittle || big) && Read(mBase + 2, 2) == 42;
    }

    bool Valid() const { return mValid; }
    std::size_t FirstDirectory() const { return mBase + Read(mBase + 4, 4); }

    // The entries of the directory at `at` that lie wholly inside the block.
    std::vector<Entry> Entries(std::size_t at) const {
        std::vector<Entry> entries;
        if (!Fits(at, 2))
            return entries;
        const std::size_t count = Read(at, 2);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entry = at + 2 + i * kEntrySize;
            if (!Fits(entry, kEntrySize))
                break;
            entries.push_back({static_cast<std::uint16_t>(Read(entry, 2)),
                               static_cast<std::uint16_t>(Read(entry + 2, 2)), Read(entry + 4, 4),
                               entry + 8});
        }
        return entries;
    }
    // Where the directory at `at` keeps the offset of the next one; nothing when it lies outside.
    std::optional<std::size_t> NextDirectoryField(std::size_t at) const {
        if (!Fits(at, 2))
            return std::nullopt;
        const std::size_t field = at + 2 + Read(at, 2) * kEntrySize;
        return Fits(field, 4) ? std::optional<std::size_t>(field) : std::nullopt;
    }
    // Where the entry's data lies, `size` bytes of it; nothing when that is outside the block.
    std::optional<std::size_t> Data(const Entry& entry, std::size_t size) const {
        const std::size_t at = size <= 4 ? entry.ValueField : mBase + Read(entry.ValueField, 4);
        return Fits(at, size) ? std::optional<std::size_t>(at) : std::nullopt;
    }
    // A directory pointed to by an entry (a LONG offset); nothing when it lies outside.
    std::optional<std::size_t> Directory(const Entry& entry) const {
        if (entry.Type != kLong || entry.Count != 1)
            return std::nullopt;
        const std::size_t at = mBase + Read(entry.ValueField, 4);
        return Fits(at, 2) ? std::optional<std::size_t>(at) : std::nullopt;
    }

    std::uint32_t Read(std::size_t at, int bytes) const {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto b = static_cast<std::uint8_t>(mBytes[at + static_cast<std::size_t>(i)]);
            value |= mLittle ? std::uint32_t{b} << (8 * i) : std::uint32_t{b} << (8 * (bytes - 1 - i));
        }
        return value;
    }

protected:
    bool Fits(std::size_t at, std::size_t size) const {
        return at <= mBytes.size() && size <= mBytes.size() - at;
    }
    bool Little() const { return mLittle; }

private:
    std::string_view mBytes;
    std::size_t mBase = 0;
    bool mLittle = false;
    bool mValid = false;
};

// A block whose fields are corrected in place: values change, nothing moves.
class TiffEditor : public Tiff {
public:
    explicit TiffEditor(std::string& bytes) : Tiff(bytes), mTarget(bytes) {}

    void Write(std::size_t at, int bytes, std::uint32_t value) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = Little() ? 8 * i : 8 * (bytes - 1 - i);
            mTarget[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> shift) & 0xFF);
        }
    }
    // A SHORT or LONG entry of one value set to `value` (a SHORT only when it fits).
    void WriteNumber(const Entry& entry, std::uint32_t value) {
        if (entry.Count != 1)
            return;
        if (entry.Type == kShort && value <= 0xFFFF)
            Write(entry.ValueField, 2, value);
        else if (entry.Type == kLong)
            Write(entry.ValueField, 4, value);
    }
    // A RATIONAL entry of one value set to value / 1.
    void WriteRational(const Entry& entry, std::uint32_t value) {
        if (entry.Type != kRational || entry.Count != 1)
            return;
        if (const auto at = Data(entry, 8)) {
            Write(*at, 4, value);
            Write(*at + 4, 4, 1);
        }
    }

private:
    std::string& mTarget;
};

// The text of an ASCII entry of at least `length` characters; nothing otherwise.
std::optional<std::size_t> TextAt(const Tiff& tiff, const Tiff::Entry& entry, std::size_t length) {
    if (entry.Type != kAscii || entry.Count < length)
        return std::nullopt;
    return tiff.Data(entry, entry.Count);
}

bool Digits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

// "+HH:MM" or "-HH:MM" in minutes; nothing for anything else (cameras write "   :  " when the
// zone is not set).
std::optional<int> OffsetMinutes(std::string_view text) {
    if (text.size() < kOffsetLength || (text[0] != '+' && text[0] != '-') || text[3] != ':' ||
        !Digits(text.substr(1, 2)) || !Digits(text.substr(4, 2)))
        return std::nullopt;
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
    if (hours > 14 || minutes > 59)
        return std::nullopt;
    return (text[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
}

} // namespace

int ReadExifOrientation(std::string_view exif) {
    const Tiff tiff(exif);
    if (!tiff.Valid())
        return 1;
    for (const auto& entry : tiff.Entries(tiff.FirstDirectory())) {
        if (entry.Tag != kOrientation || entry.Type != kShort || entry.Count != 1)
            continue;
        const auto value = static_cast<int>(tiff.Read(entry.ValueField, 2));
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

std::optional<double> ReadExifResolution(std::string_view exif) {
    const Tiff tiff(exif);
    if (!tiff.Valid())
        return std::nullopt;
    constexpr double kCentimetresPerInch = 2.54;
    std::optional<double> density;
    double perInch = 1; // ResolutionUnit 2 unless the block says otherwise
    for (const auto& entry : tiff.Entries(tiff.FirstDirectory())) {
        if (entry.Tag == kXResolution && entry.Type == kRational && entry.Count == 1) {
            if (const auto at = tiff.Data(entry, 8); at && tiff.Read(*at + 4, 4) != 0)
                density = static_cast<double>(tiff.Read(*at, 4)) / tiff.Read(*at + 4, 4);
        } else if (entry.Tag == kResolutionUnit && entry.Type == kShort && entry.Count == 1) {
            const auto unit = tiff.Read(entry.ValueField, 2);
            perInch = unit == 3 ? kCentimetresPerInch : unit == 2 ? 1 : 0;
        }
    }
    if (!density || *density <= 0 || perInch == 0)
        return std::nullopt;
    return *density * perInch;
}

bool OrientationSwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

ExifShotFields ReadExifShotFields(std::string_view exif) {
    ExifShotFields fields;
    const Tiff tiff(exif);
    if (!tiff.Valid())
        return fields;
    const auto text = [&](const Tiff::Entry& entry) {
        std::string value;
        if (const auto at = TextAt(tiff, entry, 0))
            value.assign(exif.substr(*at, entry.Count));
        while (!value.empty() && (value.back() == '\0' || value.back() == ' '))
            value.pop_back();
        return value;
    };
    const std::size_t first = tiff.FirstDirectory();
    for (const auto& entry : tiff.Entries(first)) {
        const auto exifDirectory = entry.Tag == kExifDirectory ? tiff.Directory(entry) : std::nullopt;
        if (!exifDirectory || *exifDirectory == first)
            continue;
        for (const auto& inner : tiff.Entries(*exifDirectory)) {
            if (inner.Tag == kBodySerialNumber)
                fields.BodySerialNumber = text(inner);
            else if (inner.Tag == kDateTimeOriginal)
                fields.DateTimeOriginal = text(inner);
            else if (inner.Tag == kSubSecTimeOriginal)
                fields.SubSecTimeOriginal = text(inner);
        }
    }
    return fields;
}

std::vector<ExifDateOffset> ReadExifDateOffsets(std::string_view exif) {
    const Tiff tiff(exif);
    std::vector<ExifDateOffset> found;
    if (!tiff.Valid())
        return found;
    // Each date field and the field that gives its zone.
    struct Pair {
        std::uint16_t date, offset;
        std::optional<std::size_t> dateAt;
        std::optional<int> minutes;
    } pairs[] = {{kDateTime, kOffsetTime, {}, {}},
                 {kDateTimeOriginal, kOffsetTimeOriginal, {}, {}},
                 {kDateTimeDigitized, kOffsetTimeDigitized, {}, {}}};
    const auto take = [&](const Tiff::Entry& entry) {
        for (auto& pair : pairs) {
            if (entry.Tag == pair.date) {
                pair.dateAt = TextAt(tiff, entry, kExifTagsDateLength);
            } else if (entry.Tag == pair.offset) {
                if (const auto at = TextAt(tiff, entry, kOffsetLength))
                    pair.minutes = OffsetMinutes(exif.substr(*at, kOffsetLength));
            }
        }
    };
    const std::size_t first = tiff.FirstDirectory();
    for (const auto& entry : tiff.Entries(first)) {
        take(entry);
        const auto exifDirectory = entry.Tag == kExifDirectory ? tiff.Directory(entry) : std::nullopt;
        if (exifDirectory && *exifDirectory != first)
            for (const auto& inner : tiff.Entries(*exifDirectory))
                take(inner);
    }
    for (const auto& pair : pairs)
        if (pair.dateAt && pair.minutes)
            found.push_back({*pair.dateAt, *pair.minutes});
    return found;
}

std::string ExifForWrittenPicture(std::string exif, int width, int height, int resolutionUnit, int xDensity,
                                  int yDensity) {
    TiffEditor tiff(exif);
    if (!tiff.Valid() || width < 1 || height < 1)
        return exif;
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    // The writer's units (1 per inch, 2 per centimetre, 0 none) as EXIF numbers them.
    const std::uint32_t unit = resolutionUnit == 1 ? 2 : resolutionUnit == 2 ? 3 : 1;
    const std::size_t first = tiff.FirstDirectory();
    for (const auto& entry : tiff.Entries(first)) {
        switch (entry.Tag) {
        case kOrientation:
            tiff.WriteNumber(entry, 1);
            break;
        case kImageWidth:
            tiff.WriteNumber(entry, w);
            break;
        case kImageLength:
            tiff.WriteNumber(entry, h);
            break;
        case kXResolution:
            tiff.WriteRational(entry, static_cast<std::uint32_t>(std::max(xDensity, 1)));
            break;
        case kYResolution:
            tiff.WriteRational(entry, static_cast<std::uint32_t>(std::max(yDensity, 1)));
            break;
        case kResolutionUnit:
            tiff.WriteNumber(entry, unit);
            break;
        case kExifDirectory:
            if (const auto inner = tiff.Directory(entry); inner && *inner != first)
                for (const auto& field : tiff.Entries(*inner)) {
                    if (field.Tag == kPixelXDimension)
                        tiff.WriteNumber(field, w);
                    else if (field.Tag == kPixelYDimension)
                        tiff.WriteNumber(field, h);
                }
            break;
        default:
            break;
        }
    }
    if (const auto next = tiff.NextDirectoryField(first))
        tiff.Write(*next, 4, 0);
    return exif;
}

} // namespace ImageHelper
