// Small JSON objects by key: the wizard's draft, the last starting list and
// the settings.

#include <stdexcept>

#include "storage/app_database.h"

namespace arvelo {

void AppDatabase::saveDraft(const std::string& key, const Json& object) {
    if (!object.is_object()) throw std::invalid_argument("saveDraft stores JSON objects only");
    // A stray invalid byte in a typed text must not cost the whole draft.
    const std::string value = object.dump(-1, ' ', false, Json::error_handler_t::replace);
    const std::string now = DateTime::now().toIso();
    sqlite::Statement write(db_, "INSERT OR REPLACE INTO app_drafts(key, value_json, updated_at) VALUES(?1, ?2, ?3)");
    write.bind(1, key).bind(2, value).bind(3, now).run();
}

std::optional<Json> AppDatabase::loadDraft(const std::string& key) {
    sqlite::Statement read(db_, "SELECT value_json FROM app_drafts WHERE key = ?1");
    read.bind(1, key);
    if (!read.step()) return std::nullopt;
    Json value = Json::parse(read.textView(0), nullptr, false);
    if (!value.is_object())
        raiseStorageError(ErrorKind::damagedRecord, "Uložená data jsou poškozená a nelze je načíst. Klíč:", key);
    return value;
}

void AppDatabase::deleteDraft() {
    sqlite::Statement remove(db_, "DELETE FROM app_drafts WHERE key = 'new_tournament'");
    remove.run();
}

}  // namespace arvelo
