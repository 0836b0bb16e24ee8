#pragma once
// The program's own failures as values: code decides by the kind, people read
// the text, which is translated only when it is shown (errorText in
// i18n/localization.h), so a failure raised on another thread or before a
// language switch is still shown in the language of the moment.

#include <exception>
#include <stdexcept>
#include <string>

namespace arvelo {

enum class ErrorKind {
    // The tournament engine: the given values are not acceptable.
    argument,
    // The tournament engine: the tournament does not allow the operation now.
    state,
    // A stored tournament document that cannot be read.
    damagedDocument,
    // The database file is damaged or is not a database.
    damagedFile,
    // The database file, a companion file of it or its folder may not be written.
    unwritable,
    // Another program holds the database.
    inUse,
    // The stored tournament was changed by another program after this one
    // read it; nothing was written over it.
    changedElsewhere,
    // No room on the disk for the database to grow.
    diskFull,
    // The system failed to read or write the database file.
    fileAccess,
    // The database file cannot be opened at all.
    cannotOpen,
    // The folder for the database cannot be created.
    noFolder,
    // The file was made by a newer version of the program that this one cannot use.
    newerVersion,
    // One stored record (a player, a tournament, a setting) cannot be read.
    damagedRecord,
    // The tournament asked for is not stored.
    notFound,
    // The player register's rules refuse the player (count, names).
    refused,
    // Any other failure of the database.
    database,
    // Anything the program did not foresee.
    unexpected,
};

struct ErrorValue {
    ErrorKind kind = ErrorKind::unexpected;
    // The Czech text as the program writes it: a key of the translation table
    // or a text its pattern rules know. Empty when there is only the detail.
    std::string czech;
    // Data that follows the text (a path, an id, the database's own words);
    // never translated.
    std::string detail;

    bool operator==(const ErrorValue&) const = default;
};

// The text and the detail after it, as they are: for a value as raised, the
// untranslated text.
std::string plainText(const ErrorValue& error);

// The base of the exceptions that carry an error value. what() is the
// untranslated text, for logs; screens show errorText(value()).
class AppError : public std::runtime_error {
public:
    explicit AppError(ErrorValue value);

    const ErrorValue& value() const { return value_; }
    ErrorKind kind() const { return value_.kind; }

private:
    ErrorValue value_;
};

// The value of any caught exception: an AppError's own, else an unexpected
// failure whose detail is what().
ErrorValue errorValueOf(const std::exception& failure);

}  // namespace arvelo
