#include "core/files/FileContents.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace Extensions {

bool SameBytes(const platform::FolderItem& a, const platform::FolderItem& b) {
    if (a.Length() != b.Length())
        return false;
    std::ifstream first(a.NativePath(), std::ios::binary);
    std::ifstream second(b.NativePath(), std::ios::binary);
    if (!first || !second)
        return false;
    std::vector<char> left(1 << 16), right(1 << 16);
    while (first && second) {
        first.read(left.data(), static_cast<std::streamsize>(left.size()));
        second.read(right.data(), static_cast<std::streamsize>(right.size()));
        if (first.gcount() != second.gcount() ||
            !std::equal(left.begin(), left.begin() + first.gcount(), right.begin()))
            return false;
    }
    return first.eof() && second.eof();
}

} // namespace Extensions
