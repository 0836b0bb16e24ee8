#include "phones/http_answer.h"

namespace arvelo::phones {

namespace {

std::string head(int status, std::string_view reason, std::string_view contentType) {
    std::string text = "HTTP/1.1 " + std::to_string(status) + ' ' + std::string(reason) + "\r\n";
    for (const auto& [name, value] : securityHeaders()) text += name + ": " + value + "\r\n";
    if (!contentType.empty()) text += "Content-Type: " + std::string(contentType) + "\r\n";
    return text;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& securityHeaders() {
    static const std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"}};
    return headers;
}

std::shared_ptr<const std::string> httpAnswer(int status, std::string_view reason, std::string_view contentType,
                                              std::string_view body) {
    std::string text = head(status, reason, body.empty() ? std::string_view() : contentType);
    // A 204 has no body and, by the protocol, no length either.
    if (status != 204) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    text += "\r\n";
    text += body;
    return std::make_shared<const std::string>(std::move(text));
}

std::shared_ptr<const std::string> eventStreamHead() {
    // A dropped stream is opened again by the browser after `retry` ms.
    return std::make_shared<const std::string>(head(200, "OK", "text/event-stream; charset=utf-8") +
                                               "\r\nretry: 2000\n\n");
}

std::shared_ptr<const std::string> streamEvent(std::string_view data) {
    std::string text;
    text.reserve(data.size() + 8);
    text += "data: ";
    text += data;
    text += "\n\n";
    return std::make_shared<const std::string>(std::move(text));
}

}  // namespace arvelo::phones
