#include "platform/dos/directory_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace dos {
namespace {

struct HeldLock {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};
HeldLock held;

constexpr const char* UNAVAILABLE_TEXT =
    "Das Programmverzeichnis lässt sich nicht sperren: ein zweites ZEP darin wird nicht erkannt.";

struct flock whole_file(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // from 0 to the end, however long the file grows
    return lock;
}

bool host_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

// The holder's name as the lock file has it: the first line, "<host name> <process id>".
bool holder_of(std::string_view file, std::string& host, std::string& pid) {
    const std::string_view line = file.substr(0, file.find('\n'));
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0 || blank > 64) return false;
    host = std::string(line.substr(0, blank));
    pid = std::string(line.substr(blank + 1));
    for (char c : host)
        if (!host_character(c)) return false;
    if (pid.empty() || pid.size() > 10) return false;
    for (char c : pid)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The refusal, with the holder when the file names one. A holder that has just taken the lock
// may not have written its name yet: it is given a moment.
std::string taken_text(int fd) {
    std::string host, pid;
    char text[128];
    for (int attempt = 0; attempt < 10; ++attempt) {
        const ssize_t n = ::pread(fd, text, sizeof text, 0);
        if (n > 0 && holder_of(std::string_view(text, std::size_t(n)), host, pid)) break;
        const timespec pause{0, 5'000'000};
        ::nanosleep(&pause, nullptr);
    }
    const ssize_t n = ::pread(fd, text, sizeof text, 0);
    return lock_refusal(std::string_view(text, n > 0 ? std::size_t(n) : 0));
}

}  // namespace

DirectoryLock lock_program_directory(std::string& message) {
    struct stat here {};
    if (::stat(".", &here) != 0) {
        message = UNAVAILABLE_TEXT;
        return DirectoryLock::UNAVAILABLE;
    }
    if (held.fd >= 0 && held.device == here.st_dev && held.inode == here.st_ino) return DirectoryLock::HELD;
    release_program_directory();

    const int fd = ::open(LOCK_FILE, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        // A directory that cannot be written: a holder that could is still seen.
        const int look = ::open(LOCK_FILE, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (look >= 0) {
            struct flock probe = whole_file(F_WRLCK);
            const bool taken = ::fcntl(look, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
            if (taken) message = taken_text(look);
            ::close(look);
            if (taken) return DirectoryLock::TAKEN;
        }
        message = UNAVAILABLE_TEXT;
        return DirectoryLock::UNAVAILABLE;
    }
    struct flock lock = whole_file(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const bool taken = errno == EAGAIN || errno == EACCES;
        message = taken ? taken_text(fd) : UNAVAILABLE_TEXT;
        ::close(fd);
        return taken ? DirectoryLock::TAKEN : DirectoryLock::UNAVAILABLE;
    }
    char host[65] = "";
    if (::gethostname(host, sizeof host - 1) != 0 || !host[0]) std::snprintf(host, sizeof host, "localhost");
    for (char* c = host; *c; ++c)
        if (!host_character(*c)) *c = '-';
    char holder[96];
    const int length = std::snprintf(holder, sizeof holder, "%s %ld\n", host, long(::getpid()));
    // The name is only for the message of the next one: a full disk does not undo the lock.
    [[maybe_unused]] const bool named =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, holder, std::size_t(length), 0) == length;
    held = HeldLock{fd, here.st_dev, here.st_ino};
    return DirectoryLock::HELD;
}

std::string lock_refusal(std::string_view lock_file) {
    std::string host, pid;
    if (!holder_of(lock_file, host, pid)) return "ZEP läuft bereits in diesem Verzeichnis.";
    return "ZEP läuft bereits in diesem Verzeichnis (Prozess " + pid + " auf " + host + ").";
}

bool claim_program_directory(const char* tool) {
    std::string message;
    const DirectoryLock lock = lock_program_directory(message);
    if (lock != DirectoryLock::HELD) std::fprintf(stderr, "%s: %s\n", tool, message.c_str());
    return lock != DirectoryLock::TAKEN;
}

void release_program_directory() {
    if (held.fd >= 0) ::close(held.fd);
    held = HeldLock{};
}

}  // namespace dos
