#pragma once
// Photographs made on the spot: JPEG files of any size with a smooth gradient, an EXIF block
// carrying a capture date and, when asked, an embedded ICC profile. Header only: it is used by
// the programs that link the imaging library (tests and benchmarks), not by the support library.
#include "imaging/helpers/JPEGExporter.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct GeneratedJpeg {
    int width = 64;
    int height = 48;
    std::string captureDate; // "YYYY:MM:DD HH:MM:SS"; empty writes no EXIF block
    std::string profile;     // ICC profile bytes; empty embeds none
    int quality = 85;
};

// A little-endian TIFF block whose one IFD entry (DateTimeOriginal) holds the date.
inline std::string ExifWithDate(const std::string& date) {
    std::string tiff("II*\0\x08\0\0\0", 8);
    auto put16 = [&](std::uint16_t v) {
        tiff.append({static_cast<char>(v & 0xff), static_cast<char>(v >> 8)});
    };
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            tiff.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    put16(1);
    put16(0x9003); // DateTimeOriginal
    put16(2);      // ASCII
    put32(static_cast<std::uint32_t>(date.size() + 1));
    put32(8 + 2 + 12 + 4); // the value follows the IFD
    put32(0);              // no next IFD
    tiff += date;
    tiff.push_back('\0');
    return tiff;
}

class GradientJpegWriter final : public ImageHelper::JPEGExporter {
public:
    explicit GradientJpegWriter(int width) : mRow(static_cast<std::size_t>(width) * 3) {}

protected:
    const std::uint8_t* Event_GetRowData(int row) override {
        const std::size_t width = mRow.size() / 3;
        for (std::size_t x = 0; x < width; ++x) {
            mRow[x * 3] = static_cast<std::uint8_t>((x * 255) / (width ? width : 1));
            mRow[x * 3 + 1] = static_cast<std::uint8_t>(row & 255);
            mRow[x * 3 + 2] = static_cast<std::uint8_t>(128);
        }
        return mRow.data();
    }

private:
    std::vector<std::uint8_t> mRow;
};

inline void WriteGeneratedJpeg(const std::filesystem::path& path, const GeneratedJpeg& spec) {
    GradientJpegWriter writer(spec.width);
    writer.Quality = spec.quality;
    writer.ProfileData = spec.profile;
    if (!spec.captureDate.empty())
        writer.EXIFData = ExifWithDate(spec.captureDate);
    writer.File = path;
    writer.ExportRGBwithRowDataEvent(spec.width, spec.height, spec.width * 3);
    if (writer.ErrorCode != ImageHelper::JPEGExporter::kNoError)
        throw std::runtime_error("Could not write " + path.string() + ": " + writer.ErrorMessage);
}

} // namespace testsupport
