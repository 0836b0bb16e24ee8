#pragma once

#include <stdexcept>
#include <string>

namespace arvelo {

// A failure of the local database. what() is already in the current language,
// translated when the error was raised, so screens show it as it is.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises a StorageError whose message is the translation of the Czech text,
// followed by a space and the detail when one is given. The detail is data
// (an id, a path) and is never translated.
[[noreturn]] void raiseStorageError(const char* czech, const std::string& detail = {});

}  // namespace arvelo
