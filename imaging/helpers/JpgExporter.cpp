#include "imaging/helpers/JpgExporter.h"

#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/LargeJPEGExporterMBS.h"
#include "platform/Encoding.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

JpgExporter::JpgExporter() : ColorProfile(SRGBProfile()) {}

void JpgExporter::SaveFile(const platform::FolderItem& file,
                           const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int resolution) {
    const auto written = WriteUnplaced(file, picture, resolution);
    try {
        written->Commit();
    } catch (const std::exception& error) {
        AppLog::Error("JpgExporter", error.what());
        throw FException(kNotWritten);
    }
}

std::unique_ptr<ReplacingFile>
JpgExporter::WriteUnplaced(const platform::FolderItem& file,
                           const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int resolution) {
    if (!picture)
        throw FException("JpgExporter.SaveFile needs a picture");
    LargeJPEGExporterMBS writer;
    writer.LargePictureObject = picture;
    writer.Quality = Quality;
    writer.ProfileData = ColorProfile;
    if (!ExifData.empty())
        writer.EXIFData = ExifData;
    if (!XMPData.empty())
        writer.XMPData = XMPData;
    writer.VerticalResolution = resolution;
    writer.HorizontalResolution = resolution;
    writer.ResolutionUnit = 1;
    if (!Encrypt) {
        writer.File = file.NativePath();
        writer.LeaveUnplaced = true;
    }
    writer.ExportRGBwithRowDataEvent(picture->Width(), picture->Height(), picture->Width() * 3);

    std::unique_ptr<ReplacingFile> written = std::move(writer.Unplaced);
    if (Encrypt && writer.ErrorCode == 0) {
        try {
            const std::string text = platform::EncodeBase64(writer.Data);
            written = std::make_unique<ReplacingFile>(file.NativePath());
            if (std::fwrite(text.data(), 1, text.size(), written->Stream()) != text.size())
                throw FException("Cannot write " + file.NativePathText());
            written->Sync();
        } catch (...) {
            FileNames.push_back(file.Name());
            throw;
        }
    }
    FileNames.push_back(file.Name());
    if (writer.ErrorCode == 0)
        return written;
    AppLog::Error("JpgExporter", kWriterFailed + std::to_string(writer.ErrorCode) + ": " +
                                     writer.ErrorMessage + " (" + file.NativePathText() + ")");
    if (writer.ErrorCode != ImageHelper::JPEGExporterMBS::kFileError &&
        writer.ErrorCode != ImageHelper::JPEGExporterMBS::kEncoderError)
        throw FException(kNotEncoded);
    std::error_code spaceError;
    const auto space = std::filesystem::space(file.NativePath().parent_path(), spaceError);
    throw FException(!spaceError && space.available == 0 ? kDiskFull : kNotWritten);
}
