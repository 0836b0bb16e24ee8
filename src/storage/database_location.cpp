// Where the database file lives, and the folders it needs.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "storage/app_database.h"

namespace arvelo {

namespace fs = std::filesystem;

namespace {

// u8string gives UTF-8 on every platform, whereas string() on Windows would use the system's
// narrow encoding. Its char8_t characters do not convert to std::string by themselves, so they are
// copied one by one.
std::string toUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// A variable that is set and not empty.
std::optional<fs::path> environmentFolder(const char* name) {
#ifdef _WIN32
    // The wide form, so that a user name with diacritics survives.
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wideName.c_str());
#else
    const char* value = std::getenv(name);
#endif
    // An empty value counts as unset, so the next candidate is tried; taken as a path it would
    // make the database folder relative to the current one.
    if (!value || !*value) return std::nullopt;
    return fs::path(value);
}

fs::path dataBaseFolder() {
    if (auto appData = environmentFolder("APPDATA")) return *appData;
#ifndef _WIN32
    if (auto xdg = environmentFolder("XDG_DATA_HOME")) return *xdg;
    if (auto home = environmentFolder("HOME")) return *home / ".local" / "share";
#endif
    return fs::current_path();
}

// Why the folder could not be made, in the organiser's words.
const char* folderFailure(const std::error_code& error) {
    // Comparing with std::errc goes through portable error conditions, so the system's own codes
    // on Windows and on Linux match the same cases. Each text ends with a colon because the
    // folder's path is handed over separately as the detail.
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
        error == std::errc::read_only_file_system)
        return "Složku pro databázi nelze vytvořit. Složka, ve které má vzniknout, je jen pro čtení, nebo v ní nemáte "
               "oprávnění k zápisu. Složka pro databázi:";
    if (error == std::errc::no_space_on_device)
        return "Složku pro databázi nelze vytvořit, na disku není dost místa. Složka pro databázi:";
    if (error == std::errc::not_a_directory || error == std::errc::file_exists)
        return "Složku pro databázi nelze vytvořit, protože na jejím místě nebo na cestě k ní je soubor. "
               "Složka pro databázi:";
    return "Složku pro databázi nelze vytvořit:";
}

}  // namespace

std::string AppDatabase::defaultPath() {
    const fs::path folder = dataBaseFolder() / "ARVELO" / "Turnaje";
    std::error_code error;
    // This overload reports failure through the error code instead of throwing, and a folder that
    // already exists is no error, so repeated calls are fine.
    fs::create_directories(folder, error);
    if (error) raiseStorageError(ErrorKind::noFolder, folderFailure(error), toUtf8(folder));
    return toUtf8(folder / "arvelo_turnaje.db");
}

AppDatabase AppDatabase::open() { return openAt(defaultPath()); }

}  // namespace arvelo
