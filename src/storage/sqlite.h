#pragma once
// A thin RAII layer over SQLite's C API. Every failure becomes a StorageError
// with a message for the organiser. Values reach SQL only through bound
// parameters; statement texts are constants of this folder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace arvelo::sqlite {

// Raises the StorageError (kind and message) that fits an SQLite result code.
[[noreturn]] void raise(sqlite3* db, int code);

class Connection {
public:
    // Opens (read-write, creating the file unless readOnly) the file at a
    // UTF-8 path; throws StorageError naming the path when that fails.
    static Connection open(const std::string& path, bool readOnly = false);

    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Runs statements without parameters and without result rows.
    void exec(const char* sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    std::int64_t changes() const;
    sqlite3* handle() const { return db_; }

private:
    friend class Statement;

    explicit Connection(sqlite3* db) : db_(db) {}
    void finalizeIdle();

    sqlite3* db_ = nullptr;
    // Statements prepared earlier and not in use now, by their SQL text: every
    // operation runs the same few statements, and preparing one costs more
    // than running it.
    std::unordered_multimap<std::string, sqlite3_stmt*> idle_;
};

// A statement of the connection, prepared once per connection and text: when
// it goes out of scope it is reset, its parameters are cleared, and it waits
// for the next use of the same text.
class Statement {
public:
    Statement(Connection& connection, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1. SQLite reads bound text only when the
    // statement runs (documents are large, so it is not copied), so the text
    // must outlive the next step(); binding a temporary string is refused.
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, std::string&& text) = delete;
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, const std::optional<std::string>& text);
    Statement& bind(int index, std::optional<std::string>&& text) = delete;

    // True when a row is ready, false when the statement has finished.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Makes the statement ready to run again; bindings stay until replaced.
    void reset();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    // Valid until the next step().
    std::string_view textView(int column) const;
    std::string text(int column) const { return std::string(textView(column)); }
    std::optional<std::string> optionalText(int column) const;

private:
    Connection& connection_;
    sqlite3* db_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Begins on construction and rolls back on destruction unless committed, so
// an exception anywhere inside leaves the file as it was.
class Transaction {
public:
    enum class Lock { immediate, exclusive };

    explicit Transaction(Connection& connection, Lock lock = Lock::immediate);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

}  // namespace arvelo::sqlite
