#pragma once
// The least of the image catalogue that picture loading needs: the image record with the
// fields loading fills, the keyword, and the keyword manager's one service. The catalogue's own
// types take their place when they exist; they must keep these names and meanings.
#include "core/types/Date.h"
#include "core/types/GlobalDefs.h"
#include "core/types/Guid.h"
#include "platform/Picture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ImageHelper {

class Keyword {
public:
    explicit Keyword(std::string name, std::string parentPath = {})
        : mName(std::move(name)), mParentPath(std::move(parentPath)) {}
    const Guid& Id() const { return mId; }
    const std::string& Name() const { return mName; }
    // The names from the top of the keyword tree down to this one, joined by "|".
    std::string HierarchicalName() const { return mParentPath.empty() ? mName : mParentPath + "|" + mName; }

private:
    Guid mId;
    std::string mName;
    std::string mParentPath;
};

class Image {
public:
    Image(std::shared_ptr<platform::Picture> proxy, std::string fileName, std::string folderPath,
          std::optional<Date> captureDate)
        : mProxy(std::move(proxy)), mFileName(std::move(fileName)), mFolderPath(std::move(folderPath)),
          mCaptureDate(captureDate) {
        if (mProxy) {
            OriginalWidth = mProxy->Width();
            OriginalHeight = mProxy->Height();
        }
    }

    const Guid& Id() const { return mId; }
    const std::shared_ptr<platform::Picture>& Proxy() const { return mProxy; }
    const std::string& FileName() const { return mFileName; }
    // The file's full native path.
    const std::string& FolderPath() const { return mFolderPath; }
    const std::optional<Date>& CaptureDate() const { return mCaptureDate; }
    bool FileExists() const {
        std::error_code error;
        return std::filesystem::exists(mFolderPath, error);
    }

    int OriginalWidth = 0;
    int OriginalHeight = 0;
    std::int32_t Rating() const { return mRating; }
    void SetRating(std::int32_t rating) { mRating = rating; }
    GlobalDefs::EnumReviewStatus ReviewStatus() const { return mReviewStatus; }
    std::vector<std::shared_ptr<Keyword>>& Keywords() { return mKeywords; }
    const std::vector<std::shared_ptr<Keyword>>& Keywords() const { return mKeywords; }
    const std::vector<Guid>& Groups() const { return mGroups; }

private:
    Guid mId;
    std::shared_ptr<platform::Picture> mProxy;
    std::string mFileName;
    std::string mFolderPath;
    std::optional<Date> mCaptureDate;
    std::int32_t mRating = 0;
    GlobalDefs::EnumReviewStatus mReviewStatus{};
    std::vector<std::shared_ptr<Keyword>> mKeywords;
    std::vector<Guid> mGroups;
};

class KeywordManager {
public:
    static KeywordManager& Instance();

    // The managed keyword of that name, if any.
    std::shared_ptr<Keyword> FindKeyword(const std::string& name) const;
    void AddKeyword(std::shared_ptr<Keyword> keyword);
    void RemoveAll();

    // The names of every keyword of the program's catalogue: from the provider the application
    // registers (the catalogue itself), else the keywords added here. Safe on any thread when
    // the provider is.
    std::vector<std::string> AllKeywordNames() const;
    std::function<std::vector<std::string>()> KeywordNamesProvider;

    // The image's keywords become the managed keywords named (unknown names are skipped), then
    // are saved through the save hook (the catalogue's database write).
    void SetImageKeywords(Image& image, const std::vector<std::string>& names);
    std::function<void(const Image&)> SaveImageKeywords;

private:
    std::vector<std::shared_ptr<Keyword>> mKeywords;
};

} // namespace ImageHelper
