#include "storage/undo_step.h"

#include <algorithm>
#include <string>
#include <vector>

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

// A list element by element: `same` diffs the elements both lists have,
// `added` gives an element only the target list has.
template <typename Same, typename Added>
void diffList(std::size_t fromSize, std::size_t toSize, std::string& path, Json& ops, Same&& same, Added&& added) {
    const std::size_t length = path.size();
    const std::size_t common = std::min(fromSize, toSize);
    for (std::size_t i = 0; i < common; ++i) {
        appendToken(path, std::to_string(i));
        same(i);
        path.resize(length);
    }
    for (std::size_t i = common; i < toSize; ++i) {
        appendToken(path, std::to_string(i));
        const Json element = added(i);
        operation(ops, "add", path, &element);
        path.resize(length);
    }
    // From the end, so that each index still names the element it meant.
    for (std::size_t i = fromSize; i > common; --i) {
        appendToken(path, std::to_string(i - 1));
        operation(ops, "remove", path, nullptr);
        path.resize(length);
    }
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
        diffList(
            from.size(), to.size(), path, ops, [&](std::size_t i) { diff(from[i], to[i], path, ops); },
            [&](std::size_t i) { return to[i]; });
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

namespace {

// One of the document's lists: only the elements that differ are turned
// into trees.
template <typename Record>
void diffRecords(std::string_view key, const std::vector<Record>& from, const std::vector<Record>& to,
                 std::string& path, Json& ops) {
    const std::size_t length = path.size();
    appendToken(path, key);
    diffList(
        from.size(), to.size(), path, ops,
        [&](std::size_t i) {
            if (!(from[i] == to[i])) diff(from[i].toJson(), to[i].toJson(), path, ops);
        },
        [&](std::size_t i) { return to[i].toJson(); });
    path.resize(length);
}

}  // namespace

std::string undoStep(const Tournament& next, const Tournament& previous) {
    Json ops = Json::array();
    std::string path;
    diff(next.toJsonWithoutLists(), previous.toJsonWithoutLists(), path, ops);
    diffRecords("participants", next.participants, previous.participants, path, ops);
    diffRecords("matches", next.matches, previous.matches, path, ops);
    diffRecords("stations", next.stations, previous.stations, path, ops);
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
