#pragma once
// Keeps a second copy of the program off a database file: two copies would
// each store their own state of a tournament over the other's. The lock is
// the operating system's and goes with the process that holds it, so that a
// program that was killed never blocks the next start.

#include <string>

namespace arvelo {

class ProgramLock {
public:
    enum class State {
        held,           // this program holds the lock
        heldElsewhere,  // another program holds it
        unavailable,    // no lock can be taken (a folder that may not be written, a disk without locks)
    };

    // Takes the lock of the database file at a UTF-8 path, without waiting.
    // The lock is a small file beside the database, removed when released.
    static ProgramLock acquire(const std::string& databasePath);

    ProgramLock(ProgramLock&& other) noexcept;
    ProgramLock& operator=(ProgramLock&& other) noexcept;
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;
    // Releases a held lock.
    ~ProgramLock();

    State state() const { return state_; }

private:
    ProgramLock(State state, std::string lockPath) : state_(state), lockPath_(std::move(lockPath)) {}
    void release();

    State state_;
    std::string lockPath_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace arvelo
