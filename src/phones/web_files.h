#pragma once
// The phones' pages, embedded into the library when it is built.

#include <string_view>

namespace arvelo::phones {

struct WebFile {
    std::string_view name;
    std::string_view contentType;
    std::string_view body;
};

// The file of that name (such as "app.js"), or nullptr.
const WebFile* webFile(std::string_view name);

}  // namespace arvelo::phones
