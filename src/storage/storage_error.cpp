#include "storage/storage_error.h"

#include "i18n/localization.h"

namespace arvelo {

void raiseStorageError(const char* czech, const std::string& detail) {
    std::string message = tr(czech);
    if (!detail.empty()) {
        message += ' ';
        message += detail;
    }
    throw StorageError(message);
}

}  // namespace arvelo
