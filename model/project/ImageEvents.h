#pragma once
// Event 1 as the application's import fires it: with the record it has just saved, which the
// project's image list then keeps, so the row is not read back from the database. Listeners that
// know only the base record see the Id as before.
#include "core/events/EventRecords.h"
#include "model/project/Image.h"

#include <memory>

class ImageRecordImportedEvent : public ImageImportedEvent {
public:
    explicit ImageRecordImportedEvent(std::shared_ptr<::Image> image)
        : ImageImportedEvent(image->Id()), Image(std::move(image)) {}
    std::shared_ptr<::Image> Image;
};
