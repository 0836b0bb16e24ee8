// Small JSON objects by row: the wizard's draft, the last starting list and
// the rows of the settings.

#include <stdexcept>

#include "storage/app_database.h"

namespace arvelo {

void AppDatabase::saveDraft(StoredObject row, const Json& object) {
    if (!object.is_object()) throw std::invalid_argument("saveDraft stores JSON objects only");
    // A stray invalid byte in a typed text must not cost the whole draft.
    const std::string value = object.dump(-1, ' ', false, Json::error_handler_t::replace);
    const std::string now = DateTime::now().toIso();
    sqlite::Statement write(db_, "INSERT OR REPLACE INTO app_drafts(key, value_json, updated_at) VALUES(?1, ?2, ?3)");
    write.bind(1, storedKey(row)).bind(2, value).bind(3, now).run();
}

std::optional<Json> AppDatabase::loadDraft(StoredObject row) {
    sqlite::Statement read(db_, "SELECT value_json FROM app_drafts WHERE key = ?1");
    read.bind(1, storedKey(row));
    if (!read.step()) return std::nullopt;
    Json value = Json::parse(read.textView(0), nullptr, false);
    if (!value.is_object())
        raiseStorageError(ErrorKind::damagedRecord,
                          "Uložená data jsou poškozená a nelze je načíst. Klíč:", std::string(storedKey(row)));
    return value;
}

void AppDatabase::deleteDraft() {
    sqlite::Statement remove(db_, "DELETE FROM app_drafts WHERE key = ?1");
    remove.bind(1, storedKey(StoredObject::newTournament)).run();
}

}  // namespace arvelo
