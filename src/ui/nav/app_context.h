#pragma once

#include <functional>

namespace arvelo {

class DatabaseWorker;
class Navigator;
class Page;
struct Tournament;

// What every screen receives from the screen that opened it: the one open
// database (through its worker) and the navigation stack.
struct AppContext {
    DatabaseWorker& database;
    Navigator& navigator;
    // Makes the screen of a running tournament. Only the shell knows every
    // screen; a set-up screen that ends in a tournament (the wizard) opens it
    // through this.
    std::function<Page*(AppContext&, Tournament)> tournamentScreen;
};

}  // namespace arvelo
