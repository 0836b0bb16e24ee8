#include "storage/undo_step.h"

#include <algorithm>

namespace arvelo {

namespace {

// RFC 6901: "~" and "/" inside a key are written as "~0" and "~1".
void appendToken(std::string& path, std::string_view token) {
    path += '/';
    for (const char c : token) {
        if (c == '~')
            path += "~0";
        else if (c == '/')
            path += "~1";
        else
            path += c;
    }
}

void operation(Json& ops, const char* op, const std::string& path, const Json* value) {
    Json entry = Json::object();
    entry["op"] = op;
    entry["path"] = path;
    if (value) entry["value"] = *value;
    ops.push_back(std::move(entry));
}

bool sameKeys(const Json& a, const Json& b) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x.key() != y.key()) return false;
    return true;
}

void diff(const Json& from, const Json& to, std::string& path, Json& ops) {
    const std::size_t length = path.size();
    if (from.is_object() && to.is_object() && sameKeys(from, to)) {
        for (auto f = from.begin(), t = to.begin(); f != from.end(); ++f, ++t) {
            appendToken(path, f.key());
            diff(*f, *t, path, ops);
            path.resize(length);
        }
    } else if (from.is_array() && to.is_array()) {
        const std::size_t common = std::min(from.size(), to.size());
        for (std::size_t i = 0; i < common; ++i) {
            appendToken(path, std::to_string(i));
            diff(from[i], to[i], path, ops);
            path.resize(length);
        }
        for (std::size_t i = common; i < to.size(); ++i) {
            appendToken(path, std::to_string(i));
            operation(ops, "add", path, &to[i]);
            path.resize(length);
        }
        // From the end, so that each index still names the element it meant.
        for (std::size_t i = from.size(); i > common; --i) {
            appendToken(path, std::to_string(i - 1));
            operation(ops, "remove", path, nullptr);
            path.resize(length);
        }
    } else if (from != to) {
        // Numbers compare by value: a parsed 5 and a written 5 are the same.
        operation(ops, "replace", path, &to);
    }
}

std::string text(const Json& patch) {
    // The document's own texts were written with invalid bytes replaced; so
    // are the texts inside the step.
    return patch.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string undoStep(const Json& next, const Json& previous) {
    Json ops = Json::array();
    std::string path;
    diff(next, previous, path, ops);
    return text(ops);
}

std::string wholeUndoStep(const Json& previous) {
    Json ops = Json::array();
    operation(ops, "replace", "", &previous);
    return text(ops);
}

std::string wholeUndoStep(std::string_view unreadable) { return wholeUndoStep(Json(std::string(unreadable))); }

std::optional<Json> applyUndoStep(const Json& next, std::string_view step) {
    const std::optional<Json> patch = parseDocument(step);
    if (!patch || !patch->is_array()) return std::nullopt;
    try {
        return next.patch(*patch);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::optional<Json> parseDocument(std::string_view text) {
    Json tree = Json::parse(text, nullptr, false);
    if (tree.is_discarded()) return std::nullopt;
    return tree;
}

}  // namespace arvelo
