#include "app/ImageService.h"

#include "album/model/AlbumPage.h"
#include "album/planner/AlbumPlannerView.h"
#include "app/ProjectImageServices.h"
#include "app/commands/ImagesInUse.h"
#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/reflection/Variant.h"
#include "core/types/FException.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"
#include "model/project/ImageRecordWrites.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/FileTypes.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Dialogs.h"
#include "platform/FileTimes.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

namespace ApplicationServices {
namespace {

constexpr const char* kSender = "ImageService";

// OK and Cancel with the count in the prompt; nothing is asked, and false answered, for none.
bool Confirmed(const char* prompt, std::size_t count) {
    if (count == 0)
        return false;
    return platform::Dialogs().Ask(Extensions::ReplaceFirst(prompt, "{0}", std::to_string(count)),
                                   std::string(), {"OK", "Cancel"}) == 0;
}

const Image& Present(const std::shared_ptr<Image>& image) {
    if (!image)
        throw FException("ImageService: an image of the list is missing");
    return *image;
}

void Post(std::shared_ptr<EventObject> e) {
    if (auto* bus = EventManager::Current())
        bus->FireAsync(std::move(e));
}

// Whether a page shows the image; an image whose use cannot be counted counts as used, so that
// a database fault never deletes an image a page still shows.
bool InUse(const Image& image) {
    try {
        return PersistenceManager::Instance().Count("ImageFrame", "ImageId", Variant(image.Id().GuidString()),
                                                    true) > 0;
    } catch (const std::exception& error) {
        AppLog::Error(kSender, std::string("Kept ") + image.FileName() +
                                   ": its use could not be counted: " + error.what());
        return true;
    }
}

// Where pages show the image: each sub-project's name, with the pages of an album as its planner
// calls them ("Smith Wedding: Pages 4-5, Cover"); sub-projects in the order of their first use.
// Empty when the pages cannot be read.
std::string WhereUsed(const Image& image) {
    IDatabaseAccess& access = PersistenceManager::Instance().Access();
    const auto db = access.ProjectDb();
    if (!db)
        return {};
    SimpleLock::Hold hold(access.ProjDbLock());
    if (!db->Connect())
        return {};
    struct Item {
        std::string id;
        std::string name;
        std::set<std::string> pages; // of the image
    };
    std::vector<Item> items;
    std::string where;
    try {
        auto& persistence = PersistenceManager::Instance();
        auto uses = persistence.PatientSQLSelect(
            *db,
            "SELECT P.ProjectItem AS ItemId, I.Name AS ItemName, P.Id AS PageId FROM ImageFrame F "
            "JOIN DropZone Z ON Z.Id = F.DropzoneId JOIN Page P ON P.Id = Z.PageId "
            "JOIN ProjectItem I ON I.Id = P.ProjectItem WHERE F.ImageId = ?",
            {image.Id().GuidString()});
        for (; !uses->AfterLastRow(); uses->MoveNext()) {
            const auto id = uses->Field("ItemId")->StringValue();
            auto item = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == id; });
            if (item == items.end())
                item = items.insert(items.end(), {id, uses->Field("ItemName")->StringValue(), {}});
            item->pages.insert(uses->Field("PageId")->StringValue());
        }
        for (const auto& item : items) {
            auto pages = persistence.PatientSQLSelect(
                *db, "SELECT Id, PageType FROM Page WHERE ProjectItem = ? ORDER BY PageIndex", {item.id});
            std::vector<std::string> ids;
            std::vector<std::string> types;
            bool album = true;
            for (; !pages->AfterLastRow(); pages->MoveNext()) {
                ids.push_back(pages->Field("Id")->StringValue());
                types.push_back(pages->Field("PageType")->StringValue());
                album = album &&
                        (types.back() == AlbumPage::kTypeCover || types.back() == AlbumPage::kTypeSingle ||
                         types.back() == AlbumPage::kTypeSpread);
            }
            std::string text = item.name;
            if (album) {
                const auto labels = AlbumPlannerView::PageLabels(types);
                std::string shown;
                for (std::size_t i = 0; i < ids.size(); ++i)
                    if (item.pages.contains(ids[i]))
                        shown += (shown.empty() ? "" : ", ") + labels[i];
                if (!shown.empty())
                    text += ": " + shown;
            }
            where += (where.empty() ? "" : "; ") + text;
        }
    } catch (const FException& error) {
        AppLog::Error(kSender, std::string("The pages that show ") + image.FileName() +
                                   " could not be read: " + error.what());
        where.clear();
    }
    db->Close();
    return where;
}

void LeaveGroups(const std::shared_ptr<Image>& image) {
    const std::vector<Guid> groups = image->Groups();
    for (const auto& id : groups)
        ImageGroupManager::Instance().RemoveImageFromGroup(image, id);
}

} // namespace

ImageService& ImageService::Instance() {
    static ImageService service;
    return service;
}

void ImageService::Delete(const ImageList& images) {
    if (!Confirmed(kDeleteSelectedImages, images.size()))
        return;
    auto& manager = ProjectManager::Instance();
    // The use is counted on the database as saved, so the save comes first.
    manager.SaveProject("Saving");
    ImageList used;
    ImageList unused;
    for (const auto& image : images)
        (InUse(Present(image)) ? used : unused).push_back(image);
    for (const auto& image : unused) {
        LeaveGroups(image);
        manager.ImageRecords().DeleteImage(image->Id());
    }
    if (!used.empty()) {
        std::string message = std::string(kCouldNotDeleteImage) + "\n\n";
        for (const auto& image : used) {
            const auto where = WhereUsed(*image);
            message += image->FileName() + (where.empty() ? "" : " (" + where + ")") + "\n";
        }
        platform::Dialogs().ShowMessage(message);
    }
    Post(std::make_shared<ImagesChangedEvent>());
}

void ImageService::Edit(const ImageList& images) {
    if (!Confirmed(kEditImagesPrompt, images.size()))
        return;
    for (const auto& image : images) {
        Present(image);
        image->OpenEdit();
    }
}

void ImageService::Favorite(const ImageList& images) {
    for (const auto& image : images)
        Favorite(image);
}

void ImageService::Favorite(const std::shared_ptr<Image>& image) {
    Present(image);
    image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    Extensions::SaveRating(*image);
}

void ImageService::UnFavorite(const ImageList& images) {
    for (const auto& image : images)
        UnFavorite(image);
}

void ImageService::UnFavorite(const std::shared_ptr<Image>& image) {
    Present(image);
    image->SetReviewStatus(GlobalDefs::EnumReviewStatus::NotFavorite);
    Extensions::SaveRating(*image);
}

void ImageService::SetRating(const ImageList& images, std::int32_t rating) {
    for (const auto& image : images)
        SetRating(image, rating);
}

void ImageService::SetRating(const std::shared_ptr<Image>& image, std::int32_t rating) {
    if (!image)
        return;
    image->SetRating(rating);
    Extensions::SaveRating(*image);
}

void ImageService::RemoveFromGroups(const ImageList& images) {
    for (const auto& image : images) {
        Present(image);
        LeaveGroups(image);
    }
}

bool ImageService::ReplaceImage(const std::shared_ptr<Image>& image) {
    Present(image);
    std::vector<std::string> extensions;
    if (const auto* jpeg = FileTypes::Jpeg()) {
        std::istringstream list(jpeg->Extensions);
        for (std::string extension; std::getline(list, extension, ';');)
            if (!extension.empty())
                extensions.push_back(extension.front() == '.' ? extension : "." + extension);
    }
    const auto chosen =
        platform::Dialogs().ChooseFile(GridThumbnailDataTemplate::kReplaceImage, std::string(), extensions);
    if (!chosen)
        return false;
    const platform::FolderItem file{std::filesystem::path(*chosen)};
    if (!image->UpdateFromFile(file, false)) {
        // The image keeps its old data; nothing changed, so nothing is announced.
        AppLog::Error(kSender, "Could not replace " + image->FileName() + " with " + *chosen);
        platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(kCouldNotReplaceImage, "{0}", file.Name()));
        return false;
    }
    Post(std::make_shared<ImageEditedCompleteEvent>());
    return true;
}

void ImageService::Resync(const ImageList& images) {
    if (!Confirmed(kReSynchImagesPrompt, images.size()))
        return;
    const auto chosen = platform::Dialogs().ChooseFolder(GridThumbnailDataTemplate::kReSynchImages,
                                                         ImagesInUse::ReSyncStartFolder(images));
    if (!chosen)
        return;
    // Each selected image with the file of its name in the folder, and nothing else.
    const platform::FolderItem folder{std::filesystem::path(*chosen)};
    std::vector<std::pair<platform::FolderItem, std::shared_ptr<Image>>> pairs;
    if (folder.IsFolder()) {
        for (int index = 1; index <= folder.Count(); ++index) {
            const auto entry = folder.Item(index);
            if (!entry)
                continue;
            for (const auto& image : images)
                if (Present(image).FileName() == entry->Name())
                    pairs.emplace_back(*entry, image);
        }
    }
    UpdateImagesFromFiles(pairs);
}

void ImageService::Update(const ImageList& images) {
    if (!Confirmed(kUpdateImagesMsg, images.size()))
        return;
    std::vector<std::pair<platform::FolderItem, std::shared_ptr<Image>>> pairs;
    for (const auto& image : images) {
        if (!Extensions::PathExists(Present(image).FolderPath()))
            continue;
        platform::FolderItem file{std::filesystem::path(image->FolderPath())};
        const auto time = platform::ModificationTime(file);
        if (!file.Exists() || !time)
            continue;
        if (image->LastModified() != std::optional<Date>(Date(*time)))
            pairs.emplace_back(std::move(file), image);
    }
    if (!pairs.empty())
        UpdateImagesFromFiles(pairs);
}

void ImageService::ReadMetaData(const ImageList& images) {
    ProjectManager::Instance().ImageRecords().ReadImageMetaData(images);
}

void ImageService::WriteMetaData(const ImageList& images) {
    ProjectManager::Instance().ImageRecords().WriteImageMetaData(images);
}

} // namespace ApplicationServices
