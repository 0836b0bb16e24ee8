#include "storage/program_lock.h"

#include <filesystem>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace arvelo {

namespace {

std::filesystem::path fromUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

ProgramLock ProgramLock::acquire(const std::string& databasePath) {
    const std::string lockPath = databasePath + "-lock";
    const std::filesystem::path file = fromUtf8(lockPath);
#ifdef _WIN32
    // Opened without sharing: a second program cannot open it at all, and the
    // system closes it, and so deletes it, when the holder ends in any way.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const bool held = GetLastError() == ERROR_SHARING_VIOLATION;
        return ProgramLock(held ? State::heldElsewhere : State::unavailable, lockPath);
    }
    ProgramLock lock(State::held, lockPath);
    lock.handle_ = handle;
    return lock;
#else
    // The holder removes the file when it ends; a start that opened the file
    // just before that finds its lock on a removed file and opens the new one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return ProgramLock(State::unavailable, lockPath);
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            close(fd);
            return ProgramLock(held ? State::heldElsewhere : State::unavailable, lockPath);
        }
        struct stat locked {};
        struct stat named {};
        if (fstat(fd, &locked) == 0 && stat(file.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
            locked.st_ino == named.st_ino) {
            ProgramLock lock(State::held, lockPath);
            lock.fd_ = fd;
            return lock;
        }
        close(fd);
    }
    return ProgramLock(State::unavailable, lockPath);
#endif
}

ProgramLock::ProgramLock(ProgramLock&& other) noexcept
    : state_(std::exchange(other.state_, State::unavailable)), lockPath_(std::move(other.lockPath_)) {
#ifdef _WIN32
    handle_ = std::exchange(other.handle_, nullptr);
#else
    fd_ = std::exchange(other.fd_, -1);
#endif
}

ProgramLock& ProgramLock::operator=(ProgramLock&& other) noexcept {
    if (this != &other) {
        release();
        state_ = std::exchange(other.state_, State::unavailable);
        lockPath_ = std::move(other.lockPath_);
#ifdef _WIN32
        handle_ = std::exchange(other.handle_, nullptr);
#else
        fd_ = std::exchange(other.fd_, -1);
#endif
    }
    return *this;
}

ProgramLock::~ProgramLock() { release(); }

void ProgramLock::release() {
#ifdef _WIN32
    if (handle_) CloseHandle(static_cast<HANDLE>(std::exchange(handle_, nullptr)));
#else
    if (fd_ >= 0) {
        // Removed while still locked, so that no other start can take the
        // lock of this file and then see it vanish.
        unlink(fromUtf8(lockPath_).c_str());
        close(std::exchange(fd_, -1));
    }
#endif
    if (state_ == State::held) state_ = State::unavailable;
}

}  // namespace arvelo
