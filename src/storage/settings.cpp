// The settings, each read from and written into its member of its row's object.

#include "storage/settings.h"

#include <stdexcept>

#include "model/enums.h"
#include "storage/app_database.h"

namespace arvelo {
namespace {

// Indexed by StoredObject, so the order must follow that enumeration: StoredObject::guides is 3
// and gives "guide_settings". With a changed text, the rows in existing files would no longer be
// found.
constexpr std::array<std::string_view, 5> storedKeys{"new_tournament", "last_starting_list", "app_language",
                                                     "guide_settings", "phones_settings"};

// The result has the same variant index as the fallback, which allowed() relies on; a text is
// copied from the table's view into a string of its own.
SettingValue defaultOf(const SettingSpec& entry) {
    if (const auto* flag = std::get_if<bool>(&entry.fallback)) return *flag;
    if (const auto* number = std::get_if<std::int64_t>(&entry.fallback)) return *number;
    return std::string(std::get<std::string_view>(entry.fallback));
}

// The stored member as the setting's type, or nothing when it is missing or of another type.
std::optional<SettingValue> storedValue(const SettingSpec& entry, const Json& object) {
    const auto it = object.find(entry.member);
    if (it == object.end()) return std::nullopt;
    // The cases are the positions of flag, number and text in SettingDefault and must change with
    // it. Nothing is converted: a port stored as 8080.0 or as a text counts as not stored.
    switch (entry.fallback.index()) {
        case 0:
            if (it->is_boolean()) return SettingValue(it->get<bool>());
            break;
        case 1:
            if (it->is_number_integer()) return SettingValue(it->get<std::int64_t>());
            break;
        default:
            if (it->is_string()) return SettingValue(it->get<std::string>());
    }
    return std::nullopt;
}

}  // namespace

std::string_view storedKey(StoredObject object) { return storedKeys.at(static_cast<std::size_t>(object)); }

bool isLanguageName(std::string_view text) { return parseEnum<AppLanguage>(text).has_value(); }

bool allowed(const SettingSpec& entry, const SettingValue& value) {
    if (value.index() != entry.fallback.index()) return false;
    // Accepted before the range is looked at: for phonePort 0 passes although it lies below 1024,
    // while 1023 is refused.
    if (value == defaultOf(entry)) return true;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number >= entry.low && *number <= entry.high;
    if (const auto* text = std::get_if<std::string>(&value)) return entry.isChoice && entry.isChoice(*text);
    return true;
}

SettingValue AppDatabase::setting(Setting setting) {
    const SettingSpec& entry = specOf(setting);
    std::optional<Json> row;
    try {
        row = loadDraft(entry.row);
    } catch (const StorageError& error) {
        // A damaged row holds nothing usable: its settings read as their defaults.
        if (error.kind() != ErrorKind::damagedRecord) throw;
    }
    if (row) {
        const std::optional<SettingValue> stored = storedValue(entry, *row);
        // A stored value passes the same check as a new one, so a stored port of 80 reads as the
        // default 0.
        if (stored && allowed(entry, *stored)) return *stored;
    }
    return defaultOf(entry);
}

// The parameter hides the method of the same name, hence this->. A setting of another type, such
// as phonePort here, throws std::bad_variant_access.
bool AppDatabase::settingFlag(Setting setting) { return std::get<bool>(this->setting(setting)); }

std::int64_t AppDatabase::settingNumber(Setting setting) { return std::get<std::int64_t>(this->setting(setting)); }

std::string AppDatabase::settingText(Setting setting) { return std::get<std::string>(this->setting(setting)); }

void AppDatabase::setSetting(Setting setting, const SettingValue& value) {
    const SettingSpec& entry = specOf(setting);
    if (!allowed(entry, value)) throw std::invalid_argument("setSetting: a value the settings table does not allow");
    // Begun before the row is read, so that no other program can change the row's other settings
    // between the read and the save.
    sqlite::Transaction transaction(db_);
    std::optional<Json> row;
    try {
        row = loadDraft(entry.row);
    } catch (const StorageError& error) {
        // What cannot be read is replaced; the other settings of the row take their defaults.
        if (error.kind() != ErrorKind::damagedRecord) throw;
    }
    Json object = row.value_or(Json::object());
    // Replaces one member only: storing homeTourSeen keeps the "enabled" and "tournament_seen" of
    // the same row.
    std::visit([&](const auto& v) { object[std::string(entry.member)] = v; }, value);
    saveDraft(entry.row, object);
    transaction.commit();
}

}  // namespace arvelo
