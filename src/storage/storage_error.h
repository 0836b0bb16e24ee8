#pragma once

#include <string>
#include <utility>

#include "model/app_error.h"

namespace arvelo {

// A failure of the local database: its kind, the Czech text and the detail
// (an id, a path), untranslated, so that it can be raised on the database's
// own thread and shown in the language of the moment.
class StorageError : public AppError {
public:
    StorageError(ErrorKind kind, std::string czech, std::string detail = {})
        : AppError({kind, std::move(czech), std::move(detail)}) {}
};

// Raises a StorageError. The detail is data and is never translated.
[[noreturn]] void raiseStorageError(ErrorKind kind, const char* czech, const std::string& detail = {});

}  // namespace arvelo
