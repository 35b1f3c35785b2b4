#pragma once
// One notification of a Task, queued by the worker and raised on the main thread.
#include "core/types/Dictionary.h"

#include <cstdint>
#include <memory>

class TaskEvent {
public:
    enum class Types : std::int32_t { Begin = 0, Finished = 1, UpdateUI = 2, Killed = 3 };

    explicit TaskEvent(Types type) : Type(type) {}

    Types Type;
    // The arguments of an UpdateUI notification, shared with its handler; empty otherwise.
    std::shared_ptr<Dictionary> Arguments;
};
