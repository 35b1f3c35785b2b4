#include "images/finder/ImageFinderData.h"

#include "core/types/TextCompare.h"
#include "images/finder/FileCopyTask.h"
#include "model/project/ClashNames.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"

#include <algorithm>
#include <set>

ImageFinderData::ImageFinderData(ProjectManager& projects) : mProjects(projects) {}

ImageFinderData::~ImageFinderData() = default;

void ImageFinderData::Search(ProvideImagesDelegate found) {
    mSearchWorker.reset();
    mFoundImageList.clear();
    mSearchedImages.clear();

    FileSearchTask::Criteria criteria;
    criteria.SearchList = mSearchImageList;
    criteria.Source = mSourceLocation;
    criteria.SearchSubDirectories = mSearchSubDirectories;
    if (mAction != ImageFinderAction::CopyToFolder)
        criteria.ExtensionFilter = {".jpg", ".jpeg"};
    if (mAction == ImageFinderAction::SearchProjectFiles) {
        // A sorted copy: the project's own list keeps its order.
        auto images = mProjects.Images();
        mSearchedImages = mProjects.ImageRecords().SortedImagesByFilename(&images);
        std::vector<FileSearchTask::ImageName> names;
        names.reserve(mSearchedImages.size());
        for (const auto& image : mSearchedImages)
            names.push_back({image->FileName(), image->FolderPath(), ClashNames::NameBeforeClash(*image)});
        criteria.ProjectImages = std::move(names);
    }

    mSearchWorker = std::make_unique<FileSearchTask>(std::move(criteria));
    mSearchWorker->FoundFilesCallback = [this, found = std::move(found)](FileSearchTask::FoundFiles files) {
        TakeFinds(files, found);
    };
    mSearchWorker->SearchComplete = [this] {
        mSearching = false;
        mSearchFinished.Raise(*this);
    };
    mSearching = true;
    mSearchWorker->Run();
}

void ImageFinderData::TakeFinds(const FileSearchTask::FoundFiles& files, const ProvideImagesDelegate& found) {
    Records added;
    added.reserve(files.size());
    for (const auto& file : files) {
        if (file.ProjectImageIndex >= 0) {
            const auto& image = mSearchedImages.at(static_cast<std::size_t>(file.ProjectImageIndex));
            added.push_back(std::make_shared<FolderItemPreview>(image, image->FolderPath()));
        } else {
            added.push_back(std::make_shared<FolderItemPreview>(platform::FolderItem(file.Path)));
        }
    }
    mFoundImageList.insert(mFoundImageList.end(), added.begin(), added.end());
    if (found)
        found(added);
}

void ImageFinderData::RemoveFound(const std::string& key) {
    std::erase_if(mFoundImageList, [&](const auto& record) { return record->Key() == key; });
}

ImageFinderData::Records ImageFinderData::GetSelectedImages() const {
    Records selected;
    std::copy_if(mFoundImageList.begin(), mFoundImageList.end(), std::back_inserter(selected),
                 [](const auto& record) { return record->IsSelected(); });
    return selected;
}

std::vector<platform::FolderItem> ImageFinderData::GetFoundFolderItems() const {
    std::vector<platform::FolderItem> files;
    for (const auto& record : mFoundImageList)
        if (record->Item())
            files.push_back(*record->Item());
    return files;
}

std::vector<platform::FolderItem> ImageFinderData::GetSelectedFolderItems() const {
    std::vector<platform::FolderItem> files;
    for (const auto& record : mFoundImageList)
        if (record->Item() && record->IsSelected())
            files.push_back(*record->Item());
    return files;
}

void ImageFinderData::ExecuteCopy() {
    mCopyWorker = std::make_unique<FileCopyTask>(mProjects.Work(), GetSelectedFolderItems(), mSourceLocation,
                                                 mDestination, mMaintainFolderStructure);
    mCopyWorker->FileCopied = [this](const FileCopyEventArgs& args) { mFileCopied.Raise(*this, args); };
    mCopyWorker->CopyFinished = [this] { mCopyFinished.Raise(*this); };
    mCopyWorker->Run();
}

void ImageFinderData::Cancel() {
    if (mCopyWorker)
        mCopyWorker->Cancel();
}

std::optional<ImageFinderData::CopyStop> ImageFinderData::StopCopy() {
    if (!mCopyWorker)
        return std::nullopt;
    const auto handled = mCopyWorker->Stop();
    if (!handled || *handled >= mCopyWorker->Total())
        return std::nullopt;
    return CopyStop{*handled, mCopyWorker->Total()};
}

std::vector<ImageFinderData::TermTally> ImageFinderData::SearchTermTallies() const {
    std::vector<TermTally> tallies;
    if (mSearchText.empty() || mSearchText == kDefaultSearchText)
        return tallies;
    std::vector<std::vector<std::string>> names;
    names.reserve(mFoundImageList.size());
    for (const auto& record : mFoundImageList)
        names.push_back(record->SearchedNames());
    std::set<std::string> told;
    for (const auto& term : mSearchImageList) {
        if (!told.insert(term).second)
            continue;
        const auto found = std::count_if(names.begin(), names.end(), [&](const auto& known) {
            return std::any_of(known.begin(), known.end(), [&](const std::string& name) {
                return FindIgnoringCase(name, term) != std::string::npos;
            });
        });
        tallies.push_back({term, static_cast<int>(found)});
    }
    return tallies;
}
