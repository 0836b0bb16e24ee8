// Writing the stored tournament document: every key, in a fixed order, null
// for absent values. One field list per record serves both the JSON tree
// (toJson) and the text written on every save (encode), which is produced
// directly without building the tree first.

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "model/records.h"

namespace arvelo {
namespace {

using Object = Json::object_t;

// Builds a JSON tree; without the root object's lists, if asked.
class TreeWriter {
public:
    // With the flag set, arrays directly inside the root object come out empty, though their keys
    // stay; root members written as objects are still filled in.
    explicit TreeWriter(bool withoutLists = false) : withoutLists_(withoutLists) {}

    // Moves the tree out, so a writer serves for one document. Call it after the outermost object
    // is closed.
    Json take() { return std::move(root_); }

    template <typename Body>
    void object(Body&& body) {
        // The new object goes under the pending key, or at the end of the open array, before the
        // body runs. The body can therefore overwrite key_ freely.
        open(Json::object());
        body(*this);
        stack_.pop_back();
    }
    template <typename Items, typename Each>
    void array(const Items& items, Each&& each) {
        open(Json::array());
        // The array is already on the stack here, so a depth of 2 means the root object plus this
        // array. The empty array stays in the tree and the items are not visited. Deeper arrays,
        // and an array that is itself the root (depth 1), are filled.
        if (withoutLists_ && stack_.size() == 2) {
            stack_.pop_back();
            return;
        }
        stack_.back()->get_ref<Json::array_t&>().reserve(items.size());
        for (const auto& item : items) each(*this, item);
        stack_.pop_back();
    }
    void key(std::string_view k) { key_ = k; }
    void textKey(std::string_view k) { key_ = k; }
    void string(std::string_view v) { place(Json(std::string(v))); }
    void integer(std::int64_t v) { place(Json(v)); }
    void boolean(bool v) { place(Json(v)); }
    void null() { place(Json(nullptr)); }

private:
    // The value has to be in its parent before its address is taken, since the stack points into
    // the tree rather than at copies.
    void open(Json value) { stack_.push_back(&place(std::move(value))); }

    // Puts a value where the writer stands: as the root if nothing is open, at the end of an open
    // array, or under key_ in an open object. The reference returned holds only until that
    // container grows.
    Json& place(Json value) {
        if (stack_.empty()) return root_ = std::move(value);
        Json& top = *stack_.back();
        if (top.is_array()) {
            auto& array = top.get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return array.back();
        }
        // Each key is written once, so the duplicate search of
        // ordered_map::emplace would only cost time.
        auto& members = static_cast<Object::Container&>(top.get_ref<Object&>());
        // The key is copied here, so the view in key_ must stay valid until its value is placed.
        // Writing one key twice in an object would leave two members of that name.
        members.emplace_back(std::string(key_), std::move(value));
        return members.back().second;
    }

    Json root_;
    // Path of open containers, outermost first. Only the innermost one grows, and a child is
    // popped before its parent gets another member, so a reallocation never leaves a pointer here
    // dangling.
    std::vector<Json*> stack_;
    std::string_view key_;
    bool withoutLists_;
};

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        // Bounds for the first byte after the lead byte only; later ones take the full 80 to BF.
        // E0 needs at least A0 and F0 at least 90, or the form would be overlong. ED stops at 9F,
        // just before the surrogates, and F4 at 8F, which ends at U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 could only begin overlong forms, and 80 to BF cannot begin a character, so
        // these fall through to the final false, as do F5 and above.
        if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c == 0xE0)
            extra = 2, lo = 0xA0;
        else if (c == 0xED)
            extra = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF)
            extra = 2;
        else if (c == 0xF0)
            extra = 3, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3)
            extra = 3;
        else if (c == 0xF4)
            extra = 3, hi = 0x8F;
        else
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            // A character cut off by the end of the text is invalid: for the two bytes E2 82,
            // extra is 2 and the check fails at k = 2.
            if (i + k >= s.size()) return false;
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return false;
        }
        // Past the lead byte and its continuation bytes: E2 82 AC has extra = 2, so i moves on by
        // 3.
        i += extra + 1;
    }
    return true;
}

// Writes compact JSON text, byte for byte what nlohmann's dump of the same
// tree gives (non-ASCII as itself, invalid UTF-8 replaced).
class TextWriter {
public:
    // Appends to the caller's string, which must outlive the writer; text already in it is kept.
    explicit TextWriter(std::string& out) : out_(out) {}

    template <typename Body>
    void object(Body&& body) {
        out_ += '{';
        // The comma state belongs to one object, so a nested one starts afresh and then restores
        // it. Without that, an empty inner object would leave first_ true, and the next key of the
        // outer object would lose its comma.
        const bool outer = first_;
        first_ = true;
        body(*this);
        first_ = outer;
        out_ += '}';
    }
    template <typename Items, typename Each>
    void array(const Items& items, Each&& each) {
        out_ += '[';
        // Arrays keep their own comma state in a local, because first_ is about keys and the items
        // may be objects that change it.
        bool first = true;
        for (const auto& item : items) {
            if (!first) out_ += ',';
            first = false;
            each(*this, item);
        }
        out_ += ']';
    }
    // The field names of the document: plain ASCII, nothing in them to check or escape.
    void key(std::string_view k) {
        // Written in one piece: a save writes some thousands of them.
        char piece[64];
        // The 4 covers the comma, two quotes and the colon. Names of up to 60 bytes fit the buffer
        // exactly; from 61 on they are appended in parts, with the same result.
        if (k.size() + 4 > sizeof piece) {
            out_.append(first_ ? "\"" : ",\"", first_ ? 1 : 2);
            out_.append(k);
            out_.append("\":", 2);
            first_ = false;
            return;
        }
        std::size_t n = 0;
        if (!first_) piece[n++] = ',';
        first_ = false;
        piece[n++] = '"';
        std::memcpy(piece + n, k.data(), k.size());
        n += k.size();
        piece[n++] = '"';
        piece[n++] = ':';
        out_.append(piece, n);
    }
    // A key that is a text of the tournament's (a statistic's name), written as any text is.
    void textKey(std::string_view k) {
        // The comma and first_ are dealt with here because string() knows nothing of them; it only
        // adds the quoted, escaped text.
        if (!first_) out_ += ',';
        first_ = false;
        string(k);
        out_ += ':';
    }
    void string(std::string_view v) {
        // Most texts are plain ASCII with nothing to escape: one look at each byte.
        if (std::all_of(v.begin(), v.end(), [](char c) {
                // Compared as unsigned, since a plain char may be signed and bytes from 0x80 up
                // would then look negative. Byte 0x7F passes as it is, for JSON does not require
                // it to be escaped.
                const auto b = static_cast<unsigned char>(c);
                return b >= 0x20 && b < 0x80 && b != '"' && b != '\\';
            })) {
            out_ += '"';
            out_.append(v);
            out_ += '"';
            return;
        }
        // Checked before the escaping loop, which would copy bad bytes unchanged. The library's
        // dump brings its own quotes, so none are added on this path.
        if (!validUtf8(v)) {
            // Rare; let the library decide how bad bytes are replaced.
            out_ += Json(std::string(v)).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
        out_ += '"';
        // Runs that need no escape are copied whole.
        std::size_t run = 0;
        // For a"b the loop appends a at i = 1, then the escaped quote, and sets run to 2; the
        // append after the loop adds b. Bytes of multi-byte characters are all 0x80 or more, so
        // they never match and stay within a run.
        for (std::size_t i = 0; i < v.size(); ++i) {
            const auto c = static_cast<unsigned char>(v[i]);
            if (c >= 0x20 && c != '"' && c != '\\') continue;
            out_.append(v.data() + run, i - run);
            escape(c);
            run = i + 1;
        }
        out_.append(v.data() + run, v.size() - run);
        out_ += '"';
    }
    void integer(std::int64_t v) {
        // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room. It writes no terminator, hence the append up to end.
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        out_.append(buf, end);
    }
    void boolean(bool v) { out_ += v ? "true" : "false"; }
    void null() { out_ += "null"; }

private:
    // Expects only a quote, a backslash or a byte below 0x20; the caller lets everything else
    // through.
    void escape(unsigned char c) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                static constexpr char kHex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += kHex[c >> 4];
                out_ += kHex[c & 15];
        }
    }

    std::string& out_;
    // True until the object being written has its first key.
    bool first_ = true;
};

// One overload per kind of field value.
template <typename W>
void put(W& w, const std::string& v) {
    w.string(v);
}
// Takes exactly std::int64_t in practice: an int would convert equally well to this and to bool,
// and the call would not compile as ambiguous.
template <typename W>
void put(W& w, std::int64_t v) {
    w.integer(v);
}
// A string literal passed to put would land here, as a pointer converts to bool in preference to
// std::string. Fixed texts therefore go straight to w.string, as in putSide.
template <typename W>
void put(W& w, bool v) {
    w.boolean(v);
}
template <typename W>
void put(W& w, const DateTime& v) {
    w.string(v.toIso());
}
// The constraint keeps this template from accepting every other type. The text is the enum's
// stored name, so renaming one in the enum tables changes the document.
template <typename W, typename E>
requires std::is_enum_v<E>
void put(W& w, E v) { w.string(name(v)); }
template <typename W>
void put(W& w, const std::vector<std::string>& v) {
    w.array(v, [](W& w, const std::string& s) { w.string(s); });
}
// Written as an object in the map's key order, so equal maps give equal text. The keys are data,
// not field names, and go through textKey to be escaped.
template <typename W>
void put(W& w, const std::map<std::string, std::string>& v) {
    w.object([&](W& w) {
        for (const auto& [key, value] : v) {
            w.textKey(key);
            w.string(value);
        }
    });
}
// An empty optional becomes null, so its key still appears in the record.
template <typename W, typename T>
void put(W& w, const std::optional<T>& v) {
    if (v)
        put(w, *v);
    else
        w.null();
}

// The key must come directly before its value: the tree writer holds it until the value is placed,
// and the text writer has already put out the colon.
template <typename W, typename T>
void field(W& w, std::string_view key, const T& value) {
    w.key(key);
    put(w, value);
}

template <typename W>
void write(W& w, const SetScore& s) {
    w.object([&](W& w) {
        field(w, "a", s.a);
        field(w, "b", s.b);
    });
}

template <typename W>
void write(W& w, const ScoringRule& r) {
    w.object([&](W& w) {
        field(w, "mode", r.mode);
        field(w, "value", r.value);
        field(w, "detailMode", r.detailMode);
        field(w, "setTarget", r.setTarget);
        field(w, "decidingSetTarget", r.decidingSetTarget);
        field(w, "winByTwo", r.winByTwo);
        field(w, "setScoreCap", r.setScoreCap);
        field(w, "unitLabel", r.unitLabel);
    });
}

template <typename W>
void write(W& w, const Participant& p) {
    w.object([&](W& w) {
        field(w, "id", p.id);
        field(w, "name", p.name);
        field(w, "playerIds", p.playerIds);
        field(w, "temporarilyUnavailable", p.temporarilyUnavailable);
        field(w, "gender", p.gender);
        field(w, "strengthClass", p.strengthClass);
        field(w, "entryFeePaid", p.entryFeePaid);
        field(w, "highestCheckout", p.highestCheckout);
        field(w, "highestScore", p.highestScore);
        field(w, "firstBingo", p.firstBingo);
        field(w, "bullScore", p.bullScore);
        field(w, "customAchievements", p.customAchievements);
        field(w, "disqualified", p.disqualified);
        field(w, "disqualificationReason", p.disqualificationReason);
    });
}

template <typename W>
void write(W& w, const PlayingStation& s) {
    w.object([&](W& w) {
        field(w, "id", s.id);
        field(w, "name", s.name);
        field(w, "status", s.status);
        field(w, "matchId", s.matchId);
    });
}

template <typename W>
void write(W& w, const X01Settings& x) {
    w.object([&](W& w) {
        field(w, "startScore", x.startScore);
        field(w, "outRule", x.outRule);
        field(w, "inRule", x.inRule);
    });
}

// Side 0 is "a" and any other number is "b"; nothing is rejected here.
template <typename W>
void putSide(W& w, std::string_view key, int side) {
    w.key(key);
    w.string(side == 0 ? "a" : "b");
}

template <typename W>
void write(W& w, const ScoredVisit& v) {
    w.object([&](W& w) {
        putSide(w, "side", v.side);
        field(w, "score", v.score);
        w.key("darts");
        // One text per dart in the order thrown in the vector; without darts the key still gets an
        // empty array.
        w.array(v.darts, [](W& w, const Dart& d) { w.string(dartText(d)); });
        field(w, "dartsUsed", v.dartsUsed);
        field(w, "bust", v.bust);
        field(w, "checkout", v.checkout);
        field(w, "dartsAtDouble", v.dartsAtDouble);
        field(w, "at", v.at);
    });
}

template <typename W>
void write(W& w, const ScoredLeg& leg) {
    w.object([&](W& w) {
        putSide(w, "starter", leg.starter);
        w.key("visits");
        w.array(leg.visits, [](W& w, const ScoredVisit& v) { write(w, v); });
    });
}

// The order of these calls is the order of keys in both the tree and the text, so moving a line
// changes the stored bytes.
template <typename W>
void write(W& w, const TournamentMatch& m) {
    w.object([&](W& w) {
        field(w, "id", m.id);
        field(w, "round", m.round);
        field(w, "position", m.position);
        field(w, "participantAId", m.participantAId);
        field(w, "participantBId", m.participantBId);
        field(w, "winnerId", m.winnerId);
        field(w, "scoreA", m.scoreA);
        field(w, "scoreB", m.scoreB);
        field(w, "status", m.status);
        field(w, "stationId", m.stationId);
        field(w, "startedAt", m.startedAt);
        field(w, "arrivalDeadline", m.arrivalDeadline);
        field(w, "completedAt", m.completedAt);
        field(w, "bracketSide", m.bracketSide);
        field(w, "winnerNextMatchId", m.winnerNextMatchId);
        field(w, "winnerNextSlot", m.winnerNextSlot);
        field(w, "loserNextMatchId", m.loserNextMatchId);
        field(w, "loserNextSlot", m.loserNextSlot);
        field(w, "loserReference", m.loserReference);
        field(w, "inputAReference", m.inputAReference);
        field(w, "inputBReference", m.inputBReference);
        field(w, "inputAResolved", m.inputAResolved);
        field(w, "inputBResolved", m.inputBResolved);
        field(w, "stage", m.stage);
        field(w, "groupId", m.groupId);
        field(w, "resultType", m.resultType);
        field(w, "resultNote", m.resultNote);
        w.key("setScores");
        // Written even when there are no set scores, as an empty array, unlike the legs below.
        w.array(m.setScores, [](W& w, const SetScore& s) { write(w, s); });
        // Only a match scored at the board has the key, so that documents
        // of matches whose results were typed stay as they always were.
        if (!m.legs.empty()) {
            w.key("legs");
            w.array(m.legs, [](W& w, const ScoredLeg& leg) { write(w, leg); });
        }
    });
}

template <typename W>
void write(W& w, const Tournament& t) {
    // Picks the write overload by the item's type, so one lambda serves participants, matches and
    // stations.
    const auto each = [](W& w, const auto& item) { write(w, item); };
    w.object([&](W& w) {
        field(w, "id", t.id);
        field(w, "name", t.name);
        field(w, "date", t.date);
        field(w, "sport", t.sport);
        field(w, "participantType", t.participantType);
        field(w, "seed", t.seed);
        w.key("participants");
        w.array(t.participants, each);
        w.key("matches");
        w.array(t.matches, each);
        w.key("stations");
        w.array(t.stations, each);
        w.key("scoringRule");
        write(w, t.scoringRule);
        field(w, "system", t.system);
        field(w, "bracketLayout", t.bracketLayout);
        field(w, "grandFinalMode", t.grandFinalMode);
        // Spelled out rather than passed to field, because put has no overload for a ScoringRule
        // inside an optional.
        w.key("grandFinalScoringRule");
        if (t.grandFinalScoringRule)
            write(w, *t.grandFinalScoringRule);
        else
            w.null();
        field(w, "winPoints", t.winPoints);
        field(w, "drawPoints", t.drawPoints);
        field(w, "lossPoints", t.lossPoints);
        field(w, "volleyballTablePoints", t.volleyballTablePoints);
        field(w, "randomDrawEachRound", t.randomDrawEachRound);
        field(w, "swissRounds", t.swissRounds);
        field(w, "groupCount", t.groupCount);
        field(w, "advancePerGroup", t.advancePerGroup);
        field(w, "manualPlayoffSeeding", t.manualPlayoffSeeding);
        field(w, "hasEntryFee", t.hasEntryFee);
        field(w, "waitingPeriodMinutes", t.waitingPeriodMinutes);
        field(w, "bestWomanAward", t.bestWomanAward);
        field(w, "bestWomanParticipantId", t.bestWomanParticipantId);
        field(w, "customAchievementLabel", t.customAchievementLabel);
        field(w, "statisticWinners", t.statisticWinners);
        field(w, "completed", t.completed);
        field(w, "updatedAt", t.updatedAt);
        // Left out altogether when not set, whereas the grand final's rule is written as null.
        if (t.x01) {
            w.key("x01");
            write(w, *t.x01);
        }
    });
}

// Runs the record's field list through a tree writer; a record needs only a write overload to be
// used here.
template <typename Record>
Json tree(const Record& record) {
    TreeWriter w;
    write(w, record);
    return w.take();
}

}  // namespace

Json SetScore::toJson() const { return tree(*this); }
Json ScoringRule::toJson() const { return tree(*this); }
Json Participant::toJson() const { return tree(*this); }
Json PlayingStation::toJson() const { return tree(*this); }
Json TournamentMatch::toJson() const { return tree(*this); }
Json Tournament::toJson() const { return tree(*this); }
Json visitToJson(const ScoredVisit& visit) { return tree(visit); }

// Participants, matches and stations are present as empty arrays, and their items are never
// converted, so the cost does not grow with them.
Json Tournament::toJsonWithoutLists() const {
    TreeWriter w(true);
    write(w, *this);
    return w.take();
}

std::string Tournament::encode() const {
    std::string text;
    // Only a starting capacity that spares repeated growth; longer text still fits. With 16
    // participants and 15 matches it is 1024 + 12000 + 6400 = 19424 bytes.
    text.reserve(1024 + 800 * matches.size() + 400 * participants.size());
    TextWriter w(text);
    write(w, *this);
    return text;
}

}  // namespace arvelo
