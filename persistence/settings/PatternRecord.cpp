#include "persistence/settings/PatternRecord.h"

#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"

PatternRecord::PatternRecord(std::shared_ptr<platform::Picture> fullSize,
                             std::shared_ptr<platform::Picture> thumbnail, const std::string& id)
    : mId(id), mThumbnail(std::move(thumbnail)), mProxy(std::move(fullSize)) {
    if (mProxy) {
        mOriginalWidth = mProxy->Width();
        mOriginalHeight = mProxy->Height();
    }
}

std::shared_ptr<platform::Picture> PatternRecord::ProxyPicture() {
    if (!mProxy)
        mProxy = SettingsManager::Instance().LoadPattern(mId);
    return mProxy;
}
