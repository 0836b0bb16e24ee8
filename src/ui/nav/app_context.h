#pragma once

namespace arvelo {

class DatabaseWorker;
class Navigator;

// What every screen receives from the screen that opened it: the one open
// database (through its worker) and the navigation stack.
struct AppContext {
    DatabaseWorker& database;
    Navigator& navigator;
};

}  // namespace arvelo
