#pragma once

#include <string>
#include <utility>

#include "model/app_error.h"

namespace arvelo {

// A stored tournament document that cannot be read. The detail (and what())
// names the key and the reason; it is meant for logs, not for people.
class DocumentError : public AppError {
public:
    explicit DocumentError(std::string detail) : AppError({ErrorKind::damagedDocument, {}, std::move(detail)}) {}
};

}  // namespace arvelo
