#pragma once
// Orders made in memory for the upload manager's tests: a manifest with the names shown, a file
// entry per page and, when asked, a creation time; the controller the service would hold.
#include "core/types/Date.h"
#include "core/types/Guid.h"
#include "online/orders/OrderController.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace orderrows {

struct OrderSpec {
    std::string album = "Spring";
    std::string company = "Lab";
    std::string book = "Book";
    int files = 0;
    std::string type = "ALBUM";
    // Days after the epoch; none leaves the manifest without a creation time.
    std::optional<int> createdDay;
    std::string id = Guid().GuidString();

    OrderSpec& Album(std::string text) {
        album = std::move(text);
        return *this;
    }
    OrderSpec& Company(std::string text) {
        company = std::move(text);
        return *this;
    }
    OrderSpec& Book(std::string text) {
        book = std::move(text);
        return *this;
    }
    OrderSpec& Files(int count) {
        files = count;
        return *this;
    }
    OrderSpec& Type(std::string text) {
        type = std::move(text);
        return *this;
    }
    OrderSpec& CreatedDay(int day) {
        createdDay = day;
        return *this;
    }
    OrderSpec& Id(std::string text) {
        id = std::move(text);
        return *this;
    }
};

inline std::shared_ptr<OrderController> MakeController(const OrderSpec& spec) {
    auto manifest = std::make_shared<Manifest>();
    manifest->OrderId = spec.id;
    manifest->AlbumName = spec.album;
    manifest->CompanyName = spec.company;
    manifest->BookName = spec.book;
    manifest->OrderType = spec.type;
    if (spec.createdDay)
        manifest->DateCreated =
            Date(std::chrono::system_clock::time_point(std::chrono::hours(24 * *spec.createdDay)));
    for (int i = 0; i < spec.files; ++i) {
        auto entry = platform::JSONItem::MakeObject();
        entry.SetValue("fileData", "page-" + std::to_string(i + 1) + ".jpg");
        manifest->Files.push_back(std::move(entry));
    }
    return std::make_shared<OrderController>(std::make_shared<Order>(manifest));
}

} // namespace orderrows
