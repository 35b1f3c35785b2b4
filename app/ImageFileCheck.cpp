#include "app/ImageFileCheck.h"

#include "core/extensions/TextExtensions.h"

ImageFileCheck::ImageFileCheck(ImageSource images, Notify notify)
    : mImages(std::move(images)), mNotify(std::move(notify)),
      mTask([this](const ImageList& missing, const ImageList& newlyMissing) {
          ++mChecksDone;
          // Only news is told: coming back to the front with the same files missing says nothing.
          if (!newlyMissing.empty() && mNotify)
              mNotify(NoticeText(missing.size()));
      }) {}

void ImageFileCheck::Check() {
    if (mHeld) {
        mDue = true;
        return;
    }
    mDue = false;
    ++mChecksStarted;
    mTask.Check(mImages ? mImages() : ImageList());
}

void ImageFileCheck::Stop() {
    mDue = false;
    mTask.Stop();
}

void ImageFileCheck::Release() {
    mHeld = false;
    if (mDue)
        Check();
}

std::string ImageFileCheck::NoticeText(std::size_t missing) {
    if (missing == 1)
        return kOneMissingImageNotice;
    return Extensions::ReplaceFirst(kMissingImagesNotice, "{0}", std::to_string(missing));
}
