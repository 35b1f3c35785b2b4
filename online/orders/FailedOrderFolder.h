#pragma once
// An order folder whose last reading failed, kept by the upload service for the run only: how
// many readings in a row failed, and why the first one did.
#include "platform/FolderItem.h"

#include <cstdint>
#include <exception>
#include <utility>

struct FailedOrderFolder {
    FailedOrderFolder(platform::FolderItem folder, std::exception_ptr error)
        : Folder(std::move(folder)), LastError(std::move(error)) {}

    std::int32_t AccessAttempts = 0;
    platform::FolderItem Folder;
    std::exception_ptr LastError;
};
