#pragma once
// Writes JSON text straight into a string: the live view is written after
// every change in two languages, and building a JSON tree first would cost
// several times more than the text itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace arvelo::phones {

class JsonText {
public:
    // `expected`: about how long the text will be, so that it is not moved while it grows.
    explicit JsonText(std::size_t expected = 0) { out_.reserve(expected); }
    JsonText& open() { return separate().raw('{', true); }
    JsonText& close() { return raw('}', false); }
    JsonText& openArray() { return separate().raw('[', true); }
    JsonText& closeArray() { return raw(']', false); }
    // A member's name; its value follows.
    JsonText& key(std::string_view name);
    JsonText& value(std::string_view text);
    JsonText& value(const char* text) { return value(std::string_view(text)); }
    JsonText& value(std::int64_t n);
    JsonText& value(std::uint64_t n);
    JsonText& value(int n) { return value(static_cast<std::int64_t>(n)); }
    JsonText& value(bool flag);
    JsonText& null();
    // Text that is JSON already, as one value.
    JsonText& json(std::string_view text);

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    JsonText& separate();
    template <typename Number>
    JsonText& number(Number n);
    JsonText& raw(char c, bool opens);

    std::string out_;
    // Whether the next value needs a comma before it.
    bool comma_ = false;
};

}  // namespace arvelo::phones
