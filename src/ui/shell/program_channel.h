#pragma once
// A second start on the same database asks the running program to bring its
// window to the front, over a local socket named after the database file and
// open only to the same user. Nothing is read from the socket: a connection
// is the whole request.

#include <string>

class QObject;
class QWidget;

namespace arvelo {

// While `window` lives, every second start on the database at the path brings
// it to the front. Only for the holder of the database's ProgramLock, which
// may take over a socket that a killed program left.
void answerSecondStarts(const std::string& databasePath, QWidget* window);

// Asks the program that runs on the database at the path to show its window;
// returns at once, and the call ends with `owner` at the latest.
void askRunningProgramToShow(const std::string& databasePath, QObject* owner);

}  // namespace arvelo
