/*
 * Throws the StorageError that carries the caller's kind, text and detail.
 */
#include "storage/storage_error.h"

namespace arvelo {

void raiseStorageError(ErrorKind kind, const char* czech, const std::string& detail) {
    throw StorageError(kind, czech, detail);
}

}  // namespace arvelo
