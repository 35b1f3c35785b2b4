#pragma once
// How far the service orders linked to a project item got.
#include <cstdint>

enum class ProjectItemOrderState : std::int32_t {
    NotOrdered = 0,   // no order is linked to the item
    NotSubmitted = 1, // orders are linked and every one read is not yet submitted
    Submitted = 2,    // a linked order is submitted for production or beyond
    Unknown = 3,      // none read is submitted, but some could not be read
};
