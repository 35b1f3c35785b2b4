#include "OrderFolders.h"

#include "core/types/Guid.h"
#include "online/orders/Manifest.h"
#include "platform/Encoding.h"

#include <fstream>

namespace testsupport {

std::string WriteOrderFolder(const std::vector<OrderPage>& pages, std::string orderId) {
    if (orderId.empty())
        orderId = Guid().GuidString();
    Manifest manifest;
    manifest.OrderId = orderId;
    manifest.AlbumName = "Wedding";
    manifest.BookName = "10x10";
    manifest.CompanyName = "Lab";
    int pageNumber = 0;
    for (const auto& page : pages) {
        auto entry = platform::JSONItem::MakeObject();
        entry.SetValue("fileData", page.FileName);
        entry.SetValue("fileName", page.FileName);
        entry.SetValue("pageNumber", ++pageNumber);
        entry.SetValue("orderItemId", "item-" + std::to_string(pageNumber));
        entry.SetValue("width", 1200);
        entry.SetValue("posX", 0.5);
        manifest.Files.push_back(std::move(entry));
    }
    manifest.WriteManifest(GlobalDefs::UploadStatus::Pending);
    const auto folder = manifest.File()->Parent()->NativePath();
    for (const auto& page : pages)
        std::ofstream(folder / page.FileName, std::ios::binary) << platform::EncodeBase64(page.Bytes);
    return orderId;
}

std::vector<OrderPage> NumberedPages(int count, std::size_t size) {
    std::vector<OrderPage> pages;
    for (int i = 1; i <= count; ++i) {
        std::string bytes(size, '\0');
        for (std::size_t b = 0; b < size; ++b)
            bytes[b] = static_cast<char>(b * 31 + static_cast<std::size_t>(i) * 7);
        pages.push_back({"page-" + std::to_string(i) + ".jpg", std::move(bytes)});
    }
    return pages;
}

} // namespace testsupport
