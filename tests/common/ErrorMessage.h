#pragma once

#include <functional>
#include <string>

#include "platform/persistence/AppError.h"

// The message of the AppError an action raises, or "(no error)" when it raises none, so that a
// test can compare the exact text the player would see.
inline std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& error) {
        return error.Message();
    }
    return "(no error)";
}
