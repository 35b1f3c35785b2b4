#include "export/album/AlbumExportTimer.h"

#include "album/model/AlbumPage.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "export/run/ExportProfileScope.h"
#include "imaging/helpers/IExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/page/CanvasContent.h"
#include "platform/Numbers.h"

using ImageHelper::LargePictureObject;

namespace {

// The region of the picture as a picture over the same pixels.
std::shared_ptr<LargePictureObject> Region(const LargePictureObject& picture, int x, int width) {
    return std::make_shared<LargePictureObject>(picture.MBSPicture(), x, 0, width, picture.Height());
}

} // namespace

std::vector<platform::FolderItem>
AlbumExportTimer::AlbumFiles(const platform::FolderItem& folder,
                             const std::vector<std::shared_ptr<CanvasContent>>& pages,
                             const AlbumFileNames& names, bool splitSpreads, bool proofer) {
    std::vector<std::string> written;
    if (proofer) {
        if (!names.HasCover)
            written.push_back(kCoverFileName);
        written.push_back(kBackCoverFileName);
    }
    for (const auto& page : pages) {
        if (!page)
            continue;
        if (splitSpreads && page->PageType() == AlbumPage::kTypeSpread) {
            const auto [left, right] = names.SplitFileNames(*page);
            written.push_back(left);
            written.push_back(right);
        } else {
            written.push_back(names.PageFileName(*page));
        }
    }
    std::vector<platform::FolderItem> files;
    for (const auto& name : written)
        if (auto file = folder.Child(name))
            files.push_back(std::move(*file));
    return files;
}

// --- The tick ----------------------------------------------------------------------------------

void AlbumExportTimer::RunLogic() {
    if (Iteration() == 0 && mProoferAdjustments)
        PrepareForProofer();
    if (!Exporter())
        throw FException("The export has no picture writer");
    auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    const auto& page = ExportPages().at(static_cast<std::size_t>(Iteration()));
    ExportProgressData data;
    {
        ExportProfileScope profile(Projects(), Exporter()->GetProfile());
        canvas->SetPage(page);
        canvas->SetExportFileNames(ExportFileNames());
        std::vector<std::string> unreadable;
        auto picture = RenderForFile([&] { return RenderAlbumPage(*canvas, *page); }, unreadable);
        if (!unreadable.empty()) {
            // An album page is never delivered with a frame left empty: its file fails, named.
            data.FileName = PageFileName(*page);
            data.Error = UnreadableError(unreadable);
        } else if (picture) {
            WritePage(*page, picture, data);
        } else {
            data.Error = kNoPicture;
        }
    }
    UpdateUI(data);
    Advance();
}

std::shared_ptr<LargePictureObject> AlbumExportTimer::RenderAlbumPage(OrvixCanvas& canvas,
                                                                      const CanvasContent& page) {
    auto picture = RenderPage(canvas);
    if (!picture || !mProoferAdjustments || (FixedHeight() <= 0 && FixedWidth() <= 0))
        return picture;
    if (page.PageType() == AlbumPage::kTypeSingle)
        return ProoferSingle(picture);
    if (page.PageType() == AlbumPage::kTypeCover)
        return ProoferCover(picture, page.DPI());
    return picture;
}

// --- Proofer output ----------------------------------------------------------------------------

void AlbumExportTimer::PrepareForProofer() {
    if (FixedHeight() > 0) {
        mProoferSpreadHeight = FixedHeight();
        for (const auto& page : ExportPages()) {
            const double height = page->GetHeight();
            mProoferSpreadWidth =
                height > 0 ? platform::TruncateToInt32(page->GetWidth() / height * FixedHeight()) : 0;
            if (page->PageType() == AlbumPage::kTypeSpread)
                break;
            mProoferSpreadWidth *= 2;
        }
    } else if (FixedWidth() > 0) {
        mProoferSpreadWidth = FixedWidth();
        // The first spread's shape; an album without spreads takes its first page's.
        std::shared_ptr<CanvasContent> shape = ExportPages().empty() ? nullptr : ExportPages().front();
        for (const auto& page : ExportPages())
            if (page->PageType() == AlbumPage::kTypeSpread) {
                shape = page;
                break;
            }
        if (shape && shape->GetWidth() > 0)
            mProoferSpreadHeight = platform::TruncateToInt32(static_cast<double>(shape->GetHeight()) /
                                                             shape->GetWidth() * FixedWidth());
    } else {
        return;
    }
    mProoferCoverWidth = platform::TruncateToInt32(mProoferSpreadWidth / 2.0);
    mProoferCoverHeight = mProoferSpreadHeight;
    if (mProoferCoverWidth < 1 || mProoferCoverHeight < 1 || !ExportFolder())
        return;
    auto placeholder = Placeholder(mProoferCoverWidth, mProoferCoverHeight);
    if (!mHasCover)
        Exporter()->SaveFile(FileInFolder(kCoverFileName), placeholder, 72);
    Exporter()->SaveFile(FileInFolder(kBackCoverFileName), placeholder, 72);
}

std::shared_ptr<LargePictureObject> AlbumExportTimer::Placeholder(int width, int height) const {
    auto picture = ImageHelper::CreateLargePicture(width, height, true);
    picture->SetForeColor(kProoferColour);
    picture->FillRect(0, 0, width, height);
    return picture;
}

std::shared_ptr<LargePictureObject>
AlbumExportTimer::ProoferSingle(const std::shared_ptr<LargePictureObject>& page) const {
    if (mProoferSpreadWidth < 1 || mProoferSpreadHeight < 1)
        return page;
    auto spread = Placeholder(mProoferSpreadWidth, mProoferSpreadHeight);
    // The first single page is a right-hand page, the last one a left-hand page.
    const bool rightHand = Iteration() == 0 || (mHasCover && Iteration() == 1);
    const int x = rightHand ? spread->Width() - page->Width() : 0;
    const int y = rightHand ? spread->Height() - page->Height() : 0;
    spread->DrawPicture(*page, x, y, -1, -1, 0, 0, -1, -1);
    return spread;
}

std::shared_ptr<LargePictureObject>
AlbumExportTimer::ProoferCover(const std::shared_ptr<LargePictureObject>& cover, int dpi) {
    if (mProoferCoverWidth < 1 || mProoferCoverHeight < 1)
        return cover;
    auto front = Placeholder(mProoferCoverWidth, mProoferCoverHeight);
    front->DrawPicture(*cover, front->Width() - cover->Width(), front->Height() - cover->Height(), -1, -1, 0,
                       0, -1, -1);
    const bool withBack =
        cover->Width() >= 2 * mProoferCoverWidth || cover->Height() >= 2 * mProoferCoverHeight;
    if (withBack && ExportFolder()) {
        auto back = Placeholder(mProoferCoverWidth, mProoferCoverHeight);
        back->DrawPicture(*cover, 0, 0, -1, -1, 0, 0, -1, -1);
        Exporter()->SaveFile(FileInFolder(kBackCoverFileName), back, dpi);
    }
    return front;
}

void AlbumExportTimer::WritePage(const CanvasContent& page,
                                 const std::shared_ptr<LargePictureObject>& picture,
                                 ExportProgressData& data) {
    if (mSplitSpreads && page.PageType() == AlbumPage::kTypeSpread) {
        WriteSplitSpread(page, picture, data);
        return;
    }
    const std::string name = PageFileName(page);
    data.FileName = name;
    std::string writtenName = name;
    if (Exporter()->Encrypted()) {
        // The readable name travels in the record; the file carries the page's id.
        writtenName = page.Id().GuidString();
        data.FileData.push_back(
            {name, writtenName, FirstPageNumber(page), picture->Width(), picture->Height()});
    }
    data.Error = WriteChecked(*Exporter(), FileInFolder(writtenName), picture, page.DPI());
}

void AlbumExportTimer::WriteSplitSpread(const CanvasContent& page,
                                        const std::shared_ptr<LargePictureObject>& picture,
                                        ExportProgressData& data) {
    // An odd width gives the right page the extra column, so none is lost.
    const int half = picture->Width() / 2;
    auto left = Region(*picture, 0, half);
    auto right = Region(*picture, half, picture->Width() - half);
    const int first = FirstPageNumber(page);
    const auto [leftReadable, rightReadable] = Names().SplitFileNames(page);
    std::string leftName = leftReadable;
    std::string rightName = rightReadable;
    if (Exporter()->Encrypted()) {
        Guid names;
        leftName = names.NewGuid();
        rightName = names.NewGuid();
        data.FileData.push_back({leftReadable, leftName, first, left->Width(), left->Height()});
        data.FileData.push_back({rightReadable, rightName, first + 1, right->Width(), right->Height()});
    }
    data.FileName = leftName + " and " + rightName;
    const auto leftError = WriteChecked(*Exporter(), FileInFolder(leftName), left, page.DPI());
    const auto rightError = WriteChecked(*Exporter(), FileInFolder(rightName), right, page.DPI());
    data.Error = leftError ? leftError : rightError;
}
