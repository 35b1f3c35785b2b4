#include "gallery/ui/AddRoomDropPanel.h"

#include "persistence/databases/FileTypes.h"
#include "platform/DragItem.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/theme/UITheme.h"

#include <filesystem>

namespace {

constexpr int kExtraWidth = 20;

// The dragged files, unless the drag carries none or its first entry is a folder.
std::vector<std::string> DraggedFiles(const platform::DragItem& item) {
    const auto& files = item.Files();
    std::error_code error;
    if (files.empty() || std::filesystem::is_directory(files.front(), error))
        return {};
    return files;
}

} // namespace

AddRoomDropPanel::AddRoomDropPanel(RoomImporter importer) : mImporter(std::move(importer)) {
    SetToolTip(kToolTip);
    const auto picture = AssetLibrary::AddClientRoom();
    SetWidth((picture ? picture->Width() : 0) + kExtraWidth);
}

void AddRoomDropPanel::Event_Open() {
    AcceptFileDrop(FileTypes::Jpeg()->Name);
}

bool AddRoomDropPanel::Event_DragEnter(const DragEvent& e) {
    const auto files = DraggedFiles(e.Item);
    if (!files.empty())
        mDropState = static_cast<int>(files.size()) > kManyFiles ? DropState::Many : DropState::Few;
    Invalidate();
    return true;
}

void AddRoomDropPanel::Event_DragExit(const DragEvent&) {
    mDropState = DropState::None;
    Invalidate();
}

bool AddRoomDropPanel::Event_DropObject(const DropEvent& e) {
    const auto files = DraggedFiles(e.Item);
    const auto host = RecursiveParent();
    for (const auto& file : files) {
        if (mImporter && host)
            mImporter(*host, file);
    }
    mDropState = DropState::None;
    Invalidate();
    return false;
}

void AddRoomDropPanel::Event_MouseExit() {
    mDropState = DropState::None;
}

void AddRoomDropPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mDropState != DropState::None) {
        g.SetForeColor(mDropState == DropState::Few ? UITheme::TranslucentBlue() : UITheme::TranslucentRed());
        g.FillRect(0, 0, Width(), Height());
    }
    g.SetForeColor(kFrameColor);
    g.SetPenSize(kFramePen);
    g.DrawRect(kFrameInset, kFrameInset, Width() - 2 * kFrameInset, Height() - 2 * kFrameInset);
    if (const auto picture = AssetLibrary::AddClientRoom())
        g.DrawPicture(*picture, platform::TruncateToInt32(Width() / 2.0 - picture->Width() / 2.0),
                      platform::TruncateToInt32(Height() / 2.0 - picture->Height() / 2.0), -1, -1, 0, 0, -1,
                      -1);
}
