#include "gallery/rooms/RoomService.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "gallery/rooms/RoomWizard.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/project/Image.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/SpecialFolders.h"
#include "ui/core/FlatUIObject.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace GD::Services {

namespace {

constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";

bool AskYes(const std::string& question) {
    return platform::Dialogs().Ask(question, {}, {kYes, kNo}) == 0;
}

} // namespace

RoomService::RoomService(ProjectManager& projects, SettingsManager& settings)
    : mProjects(projects), mSettings(settings) {}

void RoomService::ImportRoom(FlatUIObject& parent) {
    const auto documents = platform::SpecialFolders::Documents();
    const auto chosen =
        platform::Dialogs().ChooseFile(kImportTitle, documents ? documents->NativePathText() : std::string(),
                                       {".jpg", ".jpeg", ".jpe", ".jfif"});
    if (chosen)
        ImportRoom(parent, *chosen);
}

std::shared_ptr<platform::Picture> RoomService::ReadRoomPhotograph(const std::filesystem::path& file) {
    std::string error;
    const auto header = ImageHelper::ReadJPEGHeader(file, &error);
    if (!header) {
        AppLog::Error(nullptr, "Unable to import room " + file.string() + ": " + error);
        return nullptr;
    }
    // The decoder reduces the photograph by the largest of its factors that still covers the
    // size the wizard keeps, so a large photograph never arrives whole.
    const auto [width, height] =
        ImageHelper::LongSideSize(header->UprightWidth(), header->UprightHeight(), kDecodedLongSide, true);
    return ImageHelper::LoadDecodedPicture(platform::FolderItem(file), std::string(), width, height);
}

void RoomService::ImportRoom(FlatUIObject& parent, const std::filesystem::path& file) {
    const auto photograph = ReadRoomPhotograph(file);
    if (!photograph)
        return;
    if (std::max(photograph->Width(), photograph->Height()) < kSharpLongSide) {
        const auto message = Extensions::ReplaceFirst(
            Extensions::ReplaceFirst(kSmallRoomPhoto, "{0}", std::to_string(photograph->Width())), "{1}",
            std::to_string(photograph->Height()));
        if (platform::Dialogs().Ask(message, {}, {kUseSmallRoom, kCancelSmallRoom}) != 0)
            return;
    }
    // The room keeps the photograph as the file gave it, whatever the saves and reopenings.
    std::vector<std::uint8_t> bytes;
    if (std::ifstream in(file, std::ios::binary); in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The room is the open project's, stored through its engine.
    auto room = RoomWizard::RoomWizard::NewRoom(mProjects.Storage().Records, photograph, bytes);
    Open(parent, std::make_shared<RoomWizard::RoomWizard>(std::move(room)));
}

void RoomService::ModifyRoom(const Image& room, FlatUIObject& parent) {
    const auto stored = mSettings.GetGalleryWallTemplate(room.Id());
    if (!stored || mSettings.IsBuiltInGalleryWallTemplateId(stored->Id()))
        return;
    if (mSettings.IsUsedGalleryWallTemplate(stored->Id()) && !AskYes(kModifyRoomInUsePrompt))
        return;
    Open(parent, std::make_shared<RoomWizard::RoomWizard>(stored));
}

void RoomService::Open(FlatUIObject& parent, const std::shared_ptr<RoomWizard::RoomWizard>& wizard) {
    wizard->WizardFinished().Add([this, alive = std::weak_ptr<int>(mAlive)](WizardBase&) {
        if (alive.lock())
            mRoomsModified.Raise(*this);
    });
    parent.AddChild(wizard);
}

std::shared_ptr<Data::WallTemplateData> RoomService::RoomForWall(SettingsManager& settings, const Guid& id) {
    auto room = settings.GetGalleryWallTemplate(id);
    if (room && !room->HasUsableScale()) {
        platform::Dialogs().ShowMessage(kRoomNotMeasured);
        return nullptr;
    }
    return room;
}

void RoomService::DeleteRoom(const Image& room) {
    if (!AskYes(kDeleteRoomPrompt))
        return;
    if (const auto& open = mProjects.SubProjectList().Current())
        open->Save(false);
    const auto stored = mSettings.GetGalleryWallTemplate(room.Id());
    // The shipped rooms belong to the program, not to the project.
    if (!stored || mSettings.IsBuiltInGalleryWallTemplateId(stored->Id()))
        return;
    if (mSettings.IsUsedGalleryWallTemplate(stored->Id())) {
        platform::Dialogs().ShowMessage(kCantDeleteRoomInUse);
        return;
    }
    stored->Delete();
    PersistentObject::HoldWhileItsWritesWait(stored);
    mRoomsModified.Raise(*this);
}

} // namespace GD::Services
