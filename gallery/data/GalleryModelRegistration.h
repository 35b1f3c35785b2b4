#pragma once
// Makes the wall gallery known at start-up: its stored classes to the loader of stored rows, and
// the gallery class to the project manager, which then opens, adds and copies galleries as
// galleries (a new one with one wall in the default room among `rooms`, the catalogue's room
// templates, asked for each new gallery). Call after the project model is registered; again after
// the project manager is made anew.
#include <functional>
#include <memory>
#include <vector>

class ProjectManager;
namespace GD::Data {
class WallTemplateData;
}

using GalleryRoomSource = std::function<std::vector<std::shared_ptr<GD::Data::WallTemplateData>>()>;

void RegisterGalleryModel(ProjectManager& manager, GalleryRoomSource rooms);
