#pragma once
// The answers of the phones' server as the HTTP library sends them. An
// answer is built once and may be sent to any number of phones at the same
// time (the library counts its users), so the live view of a snapshot is
// put together once per publish and shared.

#include <microhttpd.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace arvelo::phones {

// One reference to an answer of the library; the last one frees it.
using Response = std::shared_ptr<MHD_Response>;

// What a request is answered with; an empty response: none yet.
struct Answer {
    unsigned status = 0;
    Response response;
    // The connection stays open as an event stream.
    bool stream = false;

    explicit operator bool() const { return response != nullptr; }
};

// The headers every answer of the phones' server carries.
const std::vector<std::pair<std::string, std::string>>& securityHeaders();

// An answer with this body (kept alive as long as the library sends it), the
// security headers and, when the body is not empty, its type.
Response bodyResponse(std::shared_ptr<const std::string> body, std::string_view contentType);
Response bodyResponse(std::string body, std::string_view contentType);

// A redirect to `location`, with the security headers.
Response redirectResponse(const std::string& location);

// Gives the answer its type and the security headers; false when the library
// could not take them.
bool addHeaders(MHD_Response* response, std::string_view contentType);

// One event of a stream carrying `data`, which holds no line break.
std::shared_ptr<const std::string> streamEvent(std::string_view data);

}  // namespace arvelo::phones
