/*
 * Builds the library's answers and the text of stream events. A body is shared rather than copied:
 * each response holds its own reference to the string until the library drops that response.
 */
#include "phones/http_answer.h"

namespace arvelo::phones {

namespace {

// The library calls this when it destroys the response, which gives back that response's share of
// the body.
void freeBody(void* body) { delete static_cast<std::shared_ptr<const std::string>*>(body); }

// Tested first because a shared_ptr given a null pointer and a deleter would still call the
// deleter.
Response owned(MHD_Response* response) { return response ? Response(response, MHD_destroy_response) : nullptr; }

}  // namespace

const std::vector<std::pair<std::string, std::string>>& securityHeaders() {
    static const std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"}};
    return headers;
}

bool addHeaders(MHD_Response* response, std::string_view contentType) {
    bool ok = true;
    // The call stands before `&& ok`, so one refused header does not keep the later ones from
    // being tried.
    for (const auto& [name, value] : securityHeaders())
        ok = MHD_add_response_header(response, name.c_str(), value.c_str()) == MHD_YES && ok;
    if (!contentType.empty())
        ok = MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, std::string(contentType).c_str()) ==
                 MHD_YES &&
             ok;
    return ok;
}

Response bodyResponse(std::shared_ptr<const std::string> body, std::string_view contentType) {
    if (!body) return nullptr;
    // The library reads the bytes in place; the copy of the pointer keeps them
    // alive until its last user is done.
    auto* keep = new std::shared_ptr<const std::string>(body);
    Response response = owned(MHD_create_response_from_buffer_with_free_callback_cls(
        body->size(), const_cast<char*>(body->data()), freeBody, keep));
    // No response exists to call freeBody, so `keep` is deleted here; from here on the response
    // owns it.
    if (!response) {
        delete keep;
        return nullptr;
    }
    if (!addHeaders(response.get(), body->empty() ? std::string_view() : contentType)) return nullptr;
    return response;
}

Response bodyResponse(std::string body, std::string_view contentType) {
    return bodyResponse(std::make_shared<const std::string>(std::move(body)), contentType);
}

Response redirectResponse(const std::string& location) {
    Response response = bodyResponse(std::string(), "");
    if (response && MHD_add_response_header(response.get(), MHD_HTTP_HEADER_LOCATION, location.c_str()) != MHD_YES)
        return nullptr;
    return response;
}

std::shared_ptr<const std::string> streamEvent(std::string_view data) {
    std::string text;
    // Six bytes for "data: " and two for the line breaks; the blank line they make ends the event.
    text.reserve(data.size() + 8);
    text += "data: ";
    text += data;
    text += "\n\n";
    return std::make_shared<const std::string>(std::move(text));
}

}  // namespace arvelo::phones
