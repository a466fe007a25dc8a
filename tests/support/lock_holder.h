// Another program's hold on a program directory, as the lock tests need it: an open file
// description of its own on the lock file with the write lock on it, and the holder's name in
// the file; letting go is what the kernel does when that program dies.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/dos/directory_lock.h"

namespace test_support {

class LockHolder {
public:
    // Holds the lock file of dir, which then reads holder ("buero-2 4711"; "" leaves it empty).
    explicit LockHolder(const std::string& dir, const std::string& holder = "buero-2 4711\n")
        : fd_(::open((dir + "/" + dos::LOCK_FILE).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0 && ::ftruncate(fd_, 0) == 0 &&
                ::pwrite(fd_, holder.data(), holder.size(), 0) == ssize_t(holder.size());
    }
    ~LockHolder() { let_go(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool held() const { return held_; }
    void let_go() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        held_ = false;
    }

private:
    int fd_;
    bool held_ = false;
};

// Whether some process holds the lock of dir (asked without taking it).
inline bool directory_locked(const std::string& dir) {
    const int fd = ::open((dir + "/" + dos::LOCK_FILE).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

}  // namespace test_support
