#pragma once

#include <stdexcept>
#include <string>

namespace arvelo {

// A stored tournament document that cannot be read. what() names the key.
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace arvelo
