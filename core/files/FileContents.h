#pragma once
// Comparing what files hold.
#include "platform/FolderItem.h"

namespace Extensions {

// Whether the two files hold the same bytes; false when either cannot be read. Any thread.
bool SameBytes(const platform::FolderItem& a, const platform::FolderItem& b);

} // namespace Extensions
