#pragma once
// Order folders as the ordering wizards hand them to the upload service: in the orders folder of
// the application data folder, a folder named by the order id with "manifest.json" and one file
// per page, each holding the page's bytes as Base64 text.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct OrderPage {
    std::string FileName; // the name in the folder and on the service
    std::string Bytes;
};

// Writes the folder of a pending order and returns the order id (a new GUID when empty).
std::string WriteOrderFolder(const std::vector<OrderPage>& pages, std::string orderId = {});

// Pages named "page-1.jpg" ... with `size` bytes each.
std::vector<OrderPage> NumberedPages(int count, std::size_t size = 64);

} // namespace testsupport
