// libFuzzer target: reading a tournament document from any bytes must give a
// record or a DocumentError, and a record must write and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/domain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto t = arvelo::Tournament::decode(text);
        const auto once = t.encode();
        if (arvelo::Tournament::decode(once).encode() != once) std::abort();
    } catch (const arvelo::DocumentError&) {}
    return 0;
}
