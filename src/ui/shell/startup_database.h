#pragma once
// Opens the database at the start of the program. A second copy of the
// program on the same file does not open it: it says that the program is
// already running, asks that copy to bring its window to the front, and ends.
// A file that is damaged or is not a database is not given up silently: the
// user may keep it aside (renamed, nothing deleted) and start with a new
// database, or quit. A file or folder that may not be written, a folder in
// place of the file, a folder that cannot be made or a full disk is named
// with the reason, and the user may try again once it is put right, or quit.
// Any other failure is shown with its message and ends the program.

#include <functional>
#include <string>

#include "storage/app_database.h"
#include "storage/program_lock.h"

namespace arvelo {

// `locate` gives the path of the file and may fail like any storage call.
// `ready` receives the open database and the lock that keeps a second copy
// off it: at once when the file opens, else after the user's choice. `quit`
// runs when the program must end. `yieldForeground`, when given, runs before
// a second start asks the running copy to come to the front.
void openStartupDatabase(std::function<std::string()> locate, std::function<void(AppDatabase, ProgramLock)> ready,
                         std::function<void()> quit, std::function<void()> yieldForeground = {});

}  // namespace arvelo
