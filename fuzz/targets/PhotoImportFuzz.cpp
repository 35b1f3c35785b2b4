// The import after decoding: a photograph of any size and shape, read as the import reads it,
// becomes a record with its proxy and thumbnail; the import window's square thumbnail and the
// image grids' cells are made of that thumbnail; the record goes into the open project's file
// and comes back with the same size and pictures (for every other input). Nothing raises, so
// nothing ends the program. The import's reading holds and visits no more than the file's bytes
// allow, whatever its scans.
#include "FuzzSupport.h"
#include "PictureBounds.h"

#include "FuzzProjects.h"
#include "app/ImageRecordFiles.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/db/SQLiteDatabase.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace {

void OpenProject() {
    fuzzsupport::RunFolder();
    fuzzsupport::MakeProjectsAsTheProgramDoes();
    DatabaseManager::Instance();
    RegisterProjectModel();
    auto project = std::make_shared<Project>(PersistenceManager::Instance(), "Imported");
    project->ProjectDbFile = platform::FolderItem(fuzzsupport::RunFolder() / "Imported.osd");
    project->Save(SaveFlags::None);
    ProjectManager::Instance().SetCurrentProject(project);
    // The open project's file stays connected between inputs, as the program keeps its
    // connection between saves while the project is open; what an input connects besides is
    // closed after it. (Opening the file again for every input was a fifth of each input's time.)
    static platform::SQLiteDatabase projectFile(fuzzsupport::Connections(),
                                                project->ProjectDbFile->NativePath(),
                                                DatabaseManager::EncodeMD5(DatabaseKeys::ProjectKey()));
    FUZZ_CHECK(projectFile.Connect());
}

void CheckSides(const platform::Picture& picture, int longest) {
    FUZZ_CHECK(std::min(picture.Width(), picture.Height()) >= 1);
    FUZZ_CHECK(std::max(picture.Width(), picture.Height()) <= longest);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenProject();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const fuzzsupport::InputFile input(data, size, ".jpg");
    const platform::FolderItem file(input.Path());
    // Every declared size goes to the import: the run's picture limits keep what it accepts small.
    const auto before = platform::JpegWorkSoFar();
    fuzzsupport::StartHeapPeak();
    const auto photo = ImageHelper::ReadPhotoFile(file);
    // Beside the decoding: the proxy scaled from it, its colours' transform, the metadata's trees.
    fuzzsupport::CheckDecodeWithinItsBytes(std::string_view(reinterpret_cast<const char*>(data), size),
                                           before, 64 * static_cast<std::int64_t>(size));
    if (!photo)
        return 0;
    FUZZ_CHECK(photo->Proxy != nullptr);
    CheckSides(*photo->Proxy, ImageHelper::kProxySize);

    const auto image = ImageHelper::MakeImageFromPhoto(PersistenceManager::Instance(), *photo, file);
    const auto thumb = image->Thumb();
    FUZZ_CHECK(thumb != nullptr);
    CheckSides(*thumb, ImageHelper::kProxySize);
    // The import window's square, or a grid cell of one of the browser's sizes, cropped and fitted:
    // one of them an input, chosen by its length, so that each costs the making of two cells.
    constexpr std::pair<int, int> kCells[] = {{150, 150}, {112, 92}, {292, 252}};
    const auto [width, height] = kCells[size % std::size(kCells)];
    for (const bool crop : {true, false}) {
        const auto cell = ImageHelper::MakeThumbnailAtSize(thumb, width, height, crop);
        FUZZ_CHECK(cell->Width() == width && cell->Height() == height);
    }

    // The record goes into the project's file and comes back for every other input, chosen by its
    // length: the round trip reads the same pictures whatever they show, and made for every input
    // it was a third of each input's time.
    if (size % 2 == 1)
        return 0;
    // Written into the open project and read back as a project load reads it, through the
    // program's engine.
    image->Save(SaveFlags::None);
    image->FlushProxy();
    const auto stored = std::make_shared<Image>(PersistenceManager::Instance(), image->Id());
    stored->Load(true, nullptr);
    FUZZ_CHECK(stored->OriginalWidth() == photo->OriginalWidth &&
               stored->OriginalHeight() == photo->OriginalHeight);
    const auto storedThumb = stored->Thumb();
    FUZZ_CHECK(storedThumb && storedThumb->Width() == thumb->Width() &&
               storedThumb->Height() == thumb->Height());
    image->Delete();
    return 0;
}
