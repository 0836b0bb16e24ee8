/*
 * Wraps SQLite's connection, prepared statements and transactions in objects that clean up after
 * themselves, and turns failing result codes into storage errors through raise. A Statement takes
 * a compiled statement with the same text from its connection's idle ones, or compiles a new one,
 * and hands it back when it ends. Statements and transactions keep a reference to their
 * Connection, so it must outlive them and stay where it is meanwhile.
 */
#include "storage/sqlite.h"

#include <sqlite3.h>

#include <utility>

#include "storage/storage_error.h"

namespace arvelo::sqlite {

namespace {

// Long enough to ride out a short write of another program, short enough that
// a database held by someone else gives a message instead of a frozen screen.
constexpr int busyTimeoutMs = 2000;

}  // namespace

void raise(sqlite3* db, int code) {
    // The low byte is the primary code: SQLITE_IOERR_READ, 266, gives 10, SQLITE_IOERR. The cases
    // have no break and rely on raiseStorageError not returning.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            raiseStorageError(ErrorKind::inUse, "Databázi právě používá jiný program. Zavřete ho a zkuste to znovu.");
        case SQLITE_READONLY:
            raiseStorageError(ErrorKind::unwritable, "Do databáze nelze zapisovat, soubor je jen pro čtení.");
        case SQLITE_FULL:
            raiseStorageError(ErrorKind::diskFull, "Na disku není dost místa pro uložení databáze.");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            raiseStorageError(ErrorKind::damagedFile, "Soubor databáze je poškozený.");
        case SQLITE_IOERR:
            raiseStorageError(ErrorKind::fileAccess, "Při čtení nebo zápisu souboru databáze došlo k chybě.");
        default:
            raiseStorageError(ErrorKind::database, "Chyba databáze:", db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }
}

Connection Connection::open(const std::string& path, bool readOnly) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at
    // the same time. Opened read-only, a missing file is an error and is not created.
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    Connection connection(db);  // closes the handle on every path below
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_CANTOPEN)
            raiseStorageError(ErrorKind::cannotOpen, "Soubor databáze nelze otevřít:", path);
        raise(db, rc);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return connection;
}

Connection::Connection(Connection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), idle_(std::move(other.idle_)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        finalizeIdle();
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
        idle_ = std::move(other.idle_);
    }
    return *this;
}

Connection::~Connection() {
    // Finalized first, because sqlite3_close_v2 keeps the database open as long as a prepared
    // statement of it remains.
    finalizeIdle();
    sqlite3_close_v2(db_);
}

void Connection::finalizeIdle() {
    for (const auto& [sql, stmt] : idle_) sqlite3_finalize(stmt);
    idle_.clear();
}

void Connection::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) raise(db_, rc);
}

// Counts the rows of the latest finished INSERT, UPDATE or DELETE, so it must be read before the
// next one runs.
std::int64_t Connection::changes() const { return sqlite3_changes64(db_); }

Statement::Statement(Connection& connection, std::string_view sql)
    : connection_(connection), db_(connection.handle()), sql_(sql) {
    if (const auto idle = connection_.idle_.find(sql_); idle != connection_.idle_.end()) {
        stmt_ = idle->second;
        // Taken out while in use: a second Statement with the same text, alive at the same time,
        // cannot get this one and disturb its rows.
        connection_.idle_.erase(idle);
        return;
    }
    // Compiles only the first statement of the text; several in one text need Connection::exec.
    const int rc =
        sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so nothing else would clean up
        // here.
        sqlite3_finalize(stmt_);
        raise(db_, rc);
    }
}

Statement::~Statement() {
    // Reset at once: a read statement left in the middle of its rows would
    // keep the connection reading an old state of the file.
    sqlite3_reset(stmt_);
    // Bound texts point into the callers' memory, which may be gone by the next use; a parameter
    // left unbound then is NULL.
    sqlite3_clear_bindings(stmt_);
    try {
        connection_.idle_.emplace(std::move(sql_), stmt_);
    } catch (...) {
        sqlite3_finalize(stmt_);  // out of memory: prepared again next time
    }
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_STATIC makes no copy: the text must stay alive and unchanged until the statement is
    // bound anew or ends. Parameters count from 1, columns from 0.
    const int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK) raise(db_, rc);
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) raise(db_, rc);
    return *this;
}

Statement& Statement::bind(int index, const std::optional<std::string>& text) {
    if (text) return bind(index, std::string_view(*text));
    const int rc = sqlite3_bind_null(stmt_, index);
    if (rc != SQLITE_OK) raise(db_, rc);
    return *this;
}

// True means a row is ready to be read, false that the statement has finished.
bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    raise(db_, rc);
}

void Statement::run() {
    while (step()) {}
}

// Needed before binding again once the statement has been stepped. The bindings stay, and the
// ignored result only repeats an error that step has already raised.
void Statement::reset() { sqlite3_reset(stmt_); }

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

// NULL reads as 0; isNull tells the two apart.
std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string_view Statement::textView(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) {
        // NULL, or out of memory while converting the value to text.
        if (sqlite3_errcode(db_) == SQLITE_NOMEM) raise(db_, SQLITE_NOMEM);
        return {};
    }
    // The view points into SQLite's memory and ends with the next step or reset. The length is
    // asked after the text, since that call may convert the value.
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

std::optional<std::string> Statement::optionalText(int column) const {
    if (isNull(column)) return std::nullopt;
    return text(column);
}

Transaction::Transaction(Connection& connection, Lock lock) : connection_(connection) {
    // Both forms take the write lock at once, so a busy database shows here and not at the first
    // write. SQLite does not nest BEGIN: a second Transaction on the connection fails while one is
    // open.
    Statement(connection_, lock == Lock::exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE").run();
}

Transaction::~Transaction() {
    // A failed statement may already have ended the transaction; ROLLBACK then
    // reports an error that has nothing left to undo.
    if (open_) sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    Statement(connection_, "COMMIT").run();
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    open_ = false;
}

}  // namespace arvelo::sqlite
