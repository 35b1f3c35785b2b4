#pragma once
// One picture file an export wrote for the ordering service: the name the photographer reads, the
// name the file lies under in the export folder, the first page number it shows and its size in
// pixels. The order's file step makes the order's file records from these.
#include <string>

struct ExportFileRecord {
    std::string FileName;
    std::string FileData;
    int PageNumber = 0;
    int Width = 0;
    int Height = 0;
};
