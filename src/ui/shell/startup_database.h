#pragma once
// Opens the database at the start of the program. A file that is damaged or
// is not a database is not given up silently: the user may keep it aside
// (renamed, nothing deleted) and start with a new database, or quit. A file
// or folder that may not be written is named with the reason, and the user
// may try again once writing is allowed, or quit. Any other failure is shown
// with its message and ends the program.

#include <functional>
#include <string>

#include "storage/app_database.h"

namespace arvelo {

// `locate` gives the path of the file and may fail like any storage call.
// `ready` receives the open database: at once when the file opens, else
// after the user's choice. `quit` runs when the program must end.
void openStartupDatabase(std::function<std::string()> locate, std::function<void(AppDatabase)> ready,
                         std::function<void()> quit);

}  // namespace arvelo
