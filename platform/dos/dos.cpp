/*
 * Gives the program DOS-style file, search, drive, memory and exit calls on top of POSIX. Names
 * pass through host_path, which turns drive letters and backslashes into a host path and finds
 * existing entries in whatever case they have. Searches read a directory into FindData once and
 * then filter that list entry by entry. FileWriter collects a file in memory, writes it to a
 * hidden temporary beside the target and renames it into place at commit. Diskette access in open
 * and FileWriter::create first goes through check_drive, which may ask the critical error handler.
 * The handler, the write budget, the commit hook and the free memory figure are process-wide
 * variables.
 */
#include "platform/dos/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/bios/printer.h"
#include "platform/cp437.h"
#include "platform/platform_state.h"
#include "platform/platform_test_seam.h"

namespace dos {
namespace {

// While this is null, check_drive reports a drive error as a plain false without asking anybody.
CriticalErrorHandler critical_handler = nullptr;
// Bytes write_all may still put out, counted down across calls and files; a negative value means
// no limit.
long write_failure_budget = -1;
AfterCommit after_commit = nullptr;
std::uint16_t free_paragraphs = DEFAULT_FREE_PARAGRAPHS;  // left after loading

bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Finds an entry of dir whose name equals name without regard to case.
std::string match_entry(const std::string& dir, const std::string& name) {
    std::string exact = dir.empty() ? name : dir + "/" + name;
    struct stat st {};
    // The exact spelling wins, so the directory is scanned only when it is missing. If nothing
    // matches, the name comes back unchanged, which gives a file about to be created the caller's
    // spelling.
    if (::stat(exact.c_str(), &st) == 0) return name;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return name;
    std::string found = name;
    while (dirent* e = ::readdir(d)) {
        if (equal_nocase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Drive letter of "X:..." (0 = A), or -1.
int drive_of(std::string_view name) {
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0])) - 'A';
    return -1;
}

// Splits a name into its 8.3 parts; false when it is no DOS name.
bool split_83(std::string_view name, std::string& base, std::string& ext) {
    // A leading dot rules out ".", ".." and the temporaries of FileWriter, so wildcard_match never
    // reports them.
    if (name.empty() || name[0] == '.') return false;
    std::size_t dot = name.find('.');
    base = std::string(name.substr(0, dot));
    ext = dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
    // The split is at the first dot, so a second one lands in ext and is refused: "A.B.C" is no
    // DOS name.
    return base.size() <= 8 && ext.size() <= 3 && ext.find('.') == std::string::npos;
}

// FCB-style field match: '*' fills the rest of the field with '?', short fields are blank-padded.
bool field_match(const std::string& pattern, const std::string& value, std::size_t width) {
    std::string p(width, ' '), v(width, ' ');
    for (std::size_t i = 0, o = 0; i < pattern.size() && o < width; ++i) {
        if (pattern[i] == '*') {
            while (o < width) p[o++] = '?';
        } else {
            p[o++] = pattern[i];
        }
    }
    for (std::size_t i = 0; i < value.size() && i < width; ++i) v[i] = value[i];
    for (std::size_t i = 0; i < width; ++i) {
        if (p[i] == '?') continue;
        if (std::toupper(static_cast<unsigned char>(p[i])) !=
            std::toupper(static_cast<unsigned char>(v[i])))
            return false;
    }
    return true;
}

// Reads the directory once per search, so that a listing costs one pass however many names it
// returns.
void read_entries(FindData& data) {
    data.entries.clear();
    DIR* d = ::opendir(data.directory.empty() ? "." : data.directory.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) data.entries.emplace_back(e->d_name);
    ::closedir(d);
}

int fill_next(FindData& data) {
    // next moves on before the entry is tested, so a later call resumes behind the last hit and
    // rejected entries are not looked at again.
    while (data.next < data.entries.size()) {
        const std::string& n = data.entries[data.next++];
        if (!wildcard_match(data.pattern, n)) continue;
        std::string path = data.directory.empty() ? n : data.directory + "/" + n;
        struct stat st {};
        // Entries are checked now, not when the directory was read: files deleted since then and
        // subdirectories are passed over.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        std::memset(data.name, 0, sizeof data.name);
        std::memcpy(data.name, n.data(), std::min(n.size(), sizeof data.name - 1));
        data.size = static_cast<std::uint32_t>(st.st_size);
        // The lowest bit is set when the owner has no write permission.
        data.attributes = (st.st_mode & S_IWUSR) ? 0x20 : 0x21;
        return 0;
    }
    // An unreadable directory ends here too, since read_entries then leaves the list empty.
    return 18;  // no more files
}

}  // namespace

// ---- names and files -------------------------------------------------------------------

std::string host_path(std::string_view dos_name) {
    std::string name(dos_name);
    std::replace(name.begin(), name.end(), '\\', '/');
    std::string base;
    if (drive_of(name) >= 0) {
        // The drive must be looked up before the prefix is erased. A letter that is no diskette
        // starts at the host's root, so "C:\X.DAT" and "C:X.DAT" both lead to "/X.DAT".
        const std::optional<Drive> diskette = diskette_of(name);
        name.erase(0, 2);
        base = diskette ? drive_directory(*diskette) : std::string("/");
        while (!name.empty() && name[0] == '/') name.erase(0, 1);
    } else if (!name.empty() && name[0] == '/') {
        base = "/";
        name.erase(0, 1);
    }
    std::string path = base;
    std::size_t start = 0;
    // Each part is matched inside the directory resolved so far, because the next lookup needs the
    // real spelling of its parent: "\daten\x.dat" may go from "/" to "/Daten" to "/Daten/X.DAT".
    // Empty parts from doubled slashes are skipped.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos
                                                                         : slash - start);
        if (!part.empty()) {
            std::string dir = path;
            // A drive directory may be configured with a trailing slash. The root keeps its slash,
            // since an empty dir would mean the current directory to match_entry.
            if (!dir.empty() && dir != "/" && dir.back() == '/') dir.pop_back();
            std::string entry = match_entry(dir, part);
            if (path.empty()) path = entry;
            else if (path.back() == '/') path += entry;
            else path += "/" + entry;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return path.empty() ? "." : path;
}

bool exists(std::string_view dos_name) {
    struct stat st {};
    return ::stat(host_path(dos_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::FILE* open(std::string_view dos_name, const char* mode) {
    const std::optional<Drive> drive = diskette_of(dos_name);
    // The '+' makes "r+" count as writing, so a write-protected diskette is reported before fopen
    // is tried.
    bool writing = std::strpbrk(mode, "wa+") != nullptr;
    if (drive && !check_drive(*drive, writing)) return nullptr;
    return std::fopen(host_path(dos_name).c_str(), mode);
}

bool remove(std::string_view dos_name) { return std::remove(host_path(dos_name).c_str()) == 0; }

bool rename(std::string_view from, std::string_view to) {
    return std::rename(host_path(from).c_str(), host_path(to).c_str()) == 0;
}

// Takes a host path as it stands, without drive letters or case matching; false also when the
// directory already exists.
bool make_directory(std::string_view host_dir) {
    std::string d(host_dir);
    return ::mkdir(d.c_str(), 0777) == 0;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    std::string pb, pe, nb, ne;
    // A pattern without a dot has a blank extension field: "*" matches "README" but not "A.TXT",
    // while "*.*" matches both.
    std::size_t dot = pattern.find('.');
    pb = std::string(pattern.substr(0, dot));
    pe = dot == std::string_view::npos ? std::string() : std::string(pattern.substr(dot + 1));
    if (!split_83(name, nb, ne)) return false;
    return field_match(pb, nb, 8) && field_match(pe, ne, 3);
}

int find_first(std::string_view pattern, FindData& data) {
    std::string p(pattern);
    std::replace(p.begin(), p.end(), '\\', '/');
    // The separator stays with the directory part, so "A:*.DAT" splits into "A:", which host_path
    // can still recognise as a drive, and "*.DAT".
    std::size_t cut = p.find_last_of("/:");
    std::string dir_part = cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
    data.pattern = cut == std::string::npos ? p : p.substr(cut + 1);
    data.directory = dir_part.empty() ? std::string() : host_path(dir_part);
    data.next = 0;
    read_entries(data);
    return fill_next(data);
}

int find_next(FindData& data) { return fill_next(data); }

std::vector<NamedFile> files_ending_in(std::string_view dos_directory, std::string_view ending) {
    FindData data;
    data.directory = dos_directory.empty() ? std::string() : host_path(dos_directory);
    read_entries(data);
    std::vector<NamedFile> files;
    for (const std::string& n : data.entries) {
        // Names need not be 8.3 here. At least one character must precede the ending, and that
        // length test also keeps the subtraction below from going under zero.
        if (n.empty() || n[0] == '.' || n.size() <= ending.size() ||
            ::strncasecmp(n.c_str() + n.size() - ending.size(), std::string(ending).c_str(), ending.size()) != 0)
            continue;
        const std::string path = data.directory.empty() ? n : data.directory + "/" + n;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) files.push_back(NamedFile{n, std::uint64_t(st.st_size)});
    }
    return files;
}

namespace {

// A pattern longer than 8.3 (the SEPA files) is matched against the whole name, '*' standing
// for any run of characters; a DOS pattern as the directory search matches it.
bool saved_name_match(const std::string& pattern, std::string_view name) {
    std::string base, ext;
    if (split_83(pattern, base, ext)) return wildcard_match(pattern, name);
    return ::fnmatch(pattern.c_str(), std::string(name).c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace

// Call this while no FileWriter has an uncommitted file matching the pattern: its temporary has
// the same form and would be deleted as well.
int remove_stale_temporaries(std::string_view pattern) {
    FindData data;
    find_first(pattern, data);  // splits the pattern and reads the directory
    constexpr std::size_t SUFFIX = 7;  // ".XXXXXX" of mkstemp
    int removed = 0;
    for (const std::string& n : data.entries) {
        // The shortest candidate has nine characters: the dot, one character of the name and the
        // suffix.
        if (n.size() < 2 + SUFFIX || n[0] != '.' || n[n.size() - SUFFIX] != '.') continue;
        if (!std::all_of(n.end() - 6, n.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        // The pattern is compared with the target's name inside the temporary's: ".ZEP.DAT.a1B2c3"
        // is tested as "ZEP.DAT".
        if (!saved_name_match(data.pattern, std::string_view(n).substr(1, n.size() - 1 - SUFFIX))) continue;
        std::string path = data.directory.empty() ? n : data.directory + "/" + n;
        struct stat st {};
        // lstat does not follow symbolic links, so a link with a fitting name is left alone.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

void inject_write_failure_after(long bytes) { write_failure_budget = bytes; }
void set_after_commit(AfterCommit hook) { after_commit = hook; }

bool write_all(int fd, const void* data, std::size_t size, std::size_t* written) {
    const char* p = static_cast<const char*>(data);
    std::size_t allowed = size;
    // With a budget of 100, a first write of 60 succeeds and leaves 40; a second one of 60 puts
    // out 40 and returns false. From then on the budget is 0 and every write that is not empty
    // fails.
    if (write_failure_budget >= 0 && long(size) > write_failure_budget)
        allowed = std::size_t(write_failure_budget);
    std::size_t done = 0;
    while (done < allowed) {
        ssize_t n = ::write(fd, p + done, allowed - done);
        // An interrupted call is repeated and a short write continues at done; any other failure
        // ends the loop, with the bytes so far reported through written.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    if (write_failure_budget >= 0) write_failure_budget -= long(done);
    if (written) *written = done;
    return done == size;
}

// A writer that goes away before commit removes its temporary and leaves the target as it was;
// after a commit there is nothing left to remove.
FileWriter::~FileWriter() { abort(); }

namespace {

// The mode and group the file at path has, when it is a regular file.
bool mode_of(const std::string& path, mode_t& mode, gid_t& group) {
    // On false, mode and group stay untouched; create relies on this for its default of 0666.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    mode = st.st_mode & 0777;
    group = st.st_gid;
    return true;
}

// A new file beside the target, ".<name>.XXXXXX" with six random letters and digits, created
// with mode (less the umask, so never wider); -1 when none can be made.
int create_temporary(const std::string& target, mode_t mode, std::string& path) {
    static constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The temporary shares the target's directory so that the rename in commit stays within one
    // file system.
    const std::size_t slash = target.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." +
                               (slash == std::string::npos ? target : target.substr(slash + 1)) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) return -1;
        path = prefix;
        for (unsigned char r : random) path += LETTERS[r % (sizeof LETTERS - 1)];
        // O_EXCL makes a name already in use fail with EEXIST instead of opening that file; only
        // this error leads to another try with new letters.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool FileWriter::create(std::string_view dos_name, std::string_view copy_of) {
    // Reusing a writer drops whatever it had not committed.
    abort();
    const std::optional<Drive> drive = diskette_of(dos_name);
    if (drive && !check_drive(*drive, true)) return false;
    target_path_ = host_path(dos_name);
    // A directory of the target's name cannot be replaced: the file cannot be created.
    if (is_directory(target_path_)) return false;
    mode_t mode = 0666;
    gid_t group = 0;
    // The target's own mode and group come first; copy_of is asked only when there is no such
    // regular file yet.
    const bool kept = mode_of(target_path_, mode, group) || (!copy_of.empty() && mode_of(host_path(copy_of), mode, group));
    // The temporary name begins with a dot so that no directory search of the program finds it.
    fd_ = create_temporary(target_path_, mode, temp_path_);
    if (fd_ < 0) {
        temp_path_.clear();
        return false;
    }
    if (kept) {
        // The group the old file had, or none of the rights it gave that group.
        struct stat st {};
        // If the group cannot be set, the new file's group gets just what others have, since its
        // members may be different people: 0664 becomes 0644.
        if (::fstat(fd_, &st) == 0 && st.st_gid != group && ::fchown(fd_, uid_t(-1), group) != 0)
            mode = (mode & ~mode_t(070)) | ((mode & 07) << 3);
        ::fchmod(fd_, mode);  // the umask may have narrowed it
    }
    contents_.clear();
    contents_.reserve(128 * 1024);  // the largest files, a full block and its DTAUS file, fit
    return true;
}

bool FileWriter::write(const void* data, std::size_t size) {
    if (fd_ < 0) return false;
    // Data is only collected here, so a full disk shows up in finish or commit, not in this
    // result.
    contents_.append(static_cast<const char*>(data), size);
    return true;
}

bool FileWriter::finish() {
    // A repeated call does nothing, which lets commit call finish whether or not the caller
    // already has. Until commit or abort the complete data waits under the temporary name.
    if (finished_) return true;
    if (fd_ < 0) return false;
    // The data is forced to disk before commit renames the file, so that a crash does not leave
    // the target's name on contents that were never stored.
    bool ok = write_all(fd_, contents_.data(), contents_.size()) && ::fsync(fd_) == 0;
    // close comes first in the expression so that it runs even after a failed write; its own error
    // counts as well.
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    contents_.clear();
    if (!ok) {
        ::unlink(temp_path_.c_str());
        temp_path_.clear();
    }
    finished_ = ok;
    return ok;
}

bool FileWriter::commit() {
    if (!finish()) return false;
    // Clearing this makes a second commit fail in finish, as the descriptor is closed by then.
    finished_ = false;
    // rename replaces an existing target in one step; if it fails, the old file remains and the
    // temporary is deleted.
    bool ok = std::rename(temp_path_.c_str(), target_path_.c_str()) == 0;
    if (!ok) ::unlink(temp_path_.c_str());
    temp_path_.clear();
    if (ok && after_commit) after_commit(target_path_.c_str());
    return ok;
}

void FileWriter::abort() {
    finished_ = false;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Also covers a finished but uncommitted file, whose descriptor is closed while its temporary
    // still exists.
    if (!temp_path_.empty()) {
        ::unlink(temp_path_.c_str());
        temp_path_.clear();
    }
    contents_.clear();
}

// ---- drives --------------------------------------------------------------------------

std::string drive_directory(Drive drive) {
    const char* var = drive == Drive::A ? "ZEP_DRIVE_A" : "ZEP_DRIVE_B";
    const char* v = std::getenv(var);
    // An empty variable counts as unset; the fallback is a directory "A" or "B" below the current
    // one.
    if (v && *v) return v;
    return drive == Drive::A ? "A" : "B";
}

bool drive_present(Drive drive) {
    const char* v = std::getenv(drive == Drive::A ? "ZEP_DRIVE_A" : "ZEP_DRIVE_B");
    // A configured drive is present even if its directory is missing at the moment; check_drive
    // then reports it as not ready.
    if (v && *v) return true;
    return is_directory(drive_directory(drive));
}

bool check_drive(Drive drive, bool for_writing) {
    for (;;) {
        // The directory is looked up anew in each round, so a retry sees a medium that has been
        // mounted meanwhile.
        std::string dir = drive_directory(drive);
        int error = -1;
        if (!is_directory(dir)) error = 2;                                   // drive not ready
        else if (for_writing && ::access(dir.c_str(), W_OK) != 0) error = 0;  // write-protected
        if (error < 0) return true;
        if (!critical_handler) return false;
        int answer = critical_handler(static_cast<int>(drive), error, nullptr);
        if (answer == CRITICAL_RETRY) continue;
        // exit_program throws, so control does not come back here; any answer other than retry or
        // abort makes the check fail.
        if (answer == CRITICAL_ABORT) exit_program(-1);
        return false;
    }
}

void set_critical_error_handler(CriticalErrorHandler handler) { critical_handler = handler; }

// Only the handler is reset; the write budget, the commit hook and the free memory figure keep
// their values.
void reset_dos_state() { critical_handler = nullptr; }

// ---- memory, date, ending ------------------------------------------------------------

std::uint16_t largest_free_paragraphs() { return free_paragraphs; }
void set_largest_free_paragraphs(std::uint16_t paragraphs) { free_paragraphs = paragraphs; }

void* allocate(std::size_t bytes) {
    // A paragraph is 16 bytes, so 4096 paragraphs allow a request of up to 65536 bytes. Each
    // request is measured alone, as allocations do not reduce the figure.
    return bytes > std::size_t(free_paragraphs) * 16 ? nullptr : std::malloc(bytes);
}

void release(void* block) { std::free(block); }

platform::Date get_date() { return platform::host().today(); }

platform::Time get_time() { return platform::host().time_of_day(); }

void print(std::string_view cp437_text) { platform::host().text_out(cp437::to_utf8(cp437_text)); }

void exit_program(int status) {
    // The printer is closed before the throw. The exception then unwinds the stack to whoever
    // catches it, and FileWriters on the way delete their temporaries.
    bios::printer_close();
    // Only the low eight bits are kept, so -1 ends as 255.
    throw platform::ProgramExit{status & 0xFF};
}

}  // namespace dos
