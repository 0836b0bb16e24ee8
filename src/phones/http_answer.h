#pragma once
// Answers written out whole ahead of the requests: the live view of a
// snapshot is sent to every phone that asks, so its status line, headers and
// body are put together once and shared.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace arvelo::phones {

// The headers every answer of the phones' server carries.
const std::vector<std::pair<std::string, std::string>>& securityHeaders();

// A complete HTTP/1.1 answer: status line, the security headers, the type
// and length of the body, the body.
std::shared_ptr<const std::string> httpAnswer(int status, std::string_view reason, std::string_view contentType,
                                              std::string_view body);

// The head of an event stream (text/event-stream), sent once when a phone
// opens it; then one event after the other.
std::shared_ptr<const std::string> eventStreamHead();

// One event of the stream carrying `data`, which holds no line break.
std::shared_ptr<const std::string> streamEvent(std::string_view data);

}  // namespace arvelo::phones
