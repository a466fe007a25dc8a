/*
 * Sets up a private directory tree with its own configuration, starts cupsd on it as a child
 * process and talks to it over a socket in that tree. The constructor returns once the server
 * answers; on failure it leaves a reason in why_ and pid_ at -1, which is what running() reports.
 * Job listing and resuming each open and close their own connection, and document bytes are read
 * straight from the spool directory. The destructor stops the child before it removes the tree.
 */
#include "tests/support/cups_server.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace test_support {
namespace {

constexpr const char* CUPSD = "/usr/sbin/cupsd";

// The temporary stream is closed at the end of the statement, so the text is written out before
// cupsd is started.
void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Gives "" for a missing file, so the logs can be read even if cupsd never wrote them.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// CUPS takes a host name that begins with a slash as a domain socket, and the port then plays no
// part. Gives up after 2000 ms with null; otherwise the caller must close the connection.
http_t* connect(const std::string& socket) {
    return httpConnect2(socket.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 2000, nullptr);
}

// IPP_TAG_ZERO accepts the attribute with any type, since an option may arrive as a number or as
// text: an integer 12 becomes "12". Only the first value is read, and a missing attribute gives
// "".
std::string text_attribute(ipp_t* response, const char* name) {
    ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_ZERO);
    if (!a) return {};
    if (ippGetValueTag(a) == IPP_TAG_INTEGER || ippGetValueTag(a) == IPP_TAG_ENUM)
        return std::to_string(ippGetInteger(a, 0));
    const char* s = ippGetString(a, 0, nullptr);
    return s ? s : "";
}

}  // namespace

CupsServer::CupsServer(std::vector<CupsQueue> queues) {
    if (::access(CUPSD, X_OK) != 0) {
        why_ = "cupsd is not installed (Debian package cups-daemon; scripts/setup.sh test installs it)";
        return;
    }
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array.
    char templ[] = "/tmp/zep-cups-XXXXXX";
    if (!::mkdtemp(templ)) {
        why_ = "no temporary directory for the CUPS server";
        return;
    }
    // Set only once the directory exists, so the destructor never removes anything after an
    // earlier return.
    dir_ = templ;
    namespace fs = std::filesystem;
    for (const char* d : {"etc", "spool/tmp", "run", "cache", "log"}) fs::create_directories(dir_ + "/" + d);
    socket_ = dir_ + "/cups.sock";
    // FileDevice Yes is needed because the queues print to file:/dev/null, and cupsd refuses file
    // devices by default.
    write(dir_ + "/etc/cups-files.conf",
          "ServerRoot " + dir_ + "/etc\nRequestRoot " + dir_ + "/spool\nStateDir " + dir_ + "/run\nCacheDir " +
              dir_ + "/cache\nTempDir " + dir_ + "/spool/tmp\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n" +
              "AccessLog " + dir_ + "/log/access_log\nErrorLog " + dir_ + "/log/error_log\nPageLog " + dir_ +
              "/log/page_log\nPrintcap " + dir_ + "/run/printcap\nFileDevice Yes\n");
    // Only this socket, no browsing, every operation allowed to whoever reaches the socket.
    write(dir_ + "/etc/cupsd.conf",
          "LogLevel info\nListen " + socket_ +
              "\nBrowsing No\nBrowseLocalProtocols none\nDefaultAuthType None\nWebInterface No\n"
              "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n");
    std::string printers;
    for (const CupsQueue& q : queues) {
        const char* tag = q.is_default ? "DefaultPrinter" : "Printer";
        printers += std::string("<") + tag + " " + q.name + ">\nDeviceURI file:/dev/null\nState " +
                    (q.stopped ? "Stopped" : "Idle") + "\nAccepting " + (q.accepting ? "Yes" : "No") + "\n";
        if (!q.message.empty()) printers += "StateMessage " + q.message + "\n";
        printers += "</Printer>\n";
    }
    write(dir_ + "/etc/printers.conf", printers);

    const std::string conf = dir_ + "/etc/cupsd.conf", files = dir_ + "/etc/cups-files.conf";
    const std::string log = dir_ + "/log/cupsd.out";
    // The -f option keeps cupsd in the foreground, so pid_ stays the process to signal and wait
    // for.
    pid_ = ::fork();
    if (pid_ == 0) {
        if (std::FILE* out = std::fopen(log.c_str(), "w")) {
            ::dup2(::fileno(out), 1);
            ::dup2(::fileno(out), 2);
        }
        ::execl(CUPSD, CUPSD, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Ready once it answers on its socket.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
        if (http_t* http = connect(socket_)) {
            httpClose(http);
            return;
        }
        int status = 0;
        // Notices a child that has already ended, for instance with 127 after a failed exec, and
        // leaves the loop at once instead of using up the 15 seconds.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why_ = "cupsd did not start: " + read(log) + read(dir_ + "/log/error_log");
    // Still positive only when the time ran out with the child alive.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

CupsServer::~CupsServer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) {
        // With an error code remove_all reports a failure there and does not throw out of the
        // destructor.
        std::error_code e;
        std::filesystem::remove_all(dir_, e);
    }
}

std::vector<CupsJob> CupsServer::jobs() const {
    std::vector<CupsJob> out;
    http_t* http = connect(socket_);
    if (!http) return out;
    cups_job_t* jobs = nullptr;
    // Asks for all queues and all users. An error gives -1, and the loop below then does not run.
    const int n = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = n - 1; i >= 0; --i) {  // the server lists the newest first
        CupsJob j{jobs[i].id, jobs[i].dest, jobs[i].title, int(jobs[i].state), {}, {}, {}};
        // The job list carries no cpi or lpi, so each job is asked for separately. cupsDoRequest
        // frees the request, which leaves only the response to delete.
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                     ("ipp://localhost/jobs/" + std::to_string(j.id)).c_str());
        if (ipp_t* response = cupsDoRequest(http, request, "/")) {
            j.cpi = text_attribute(response, "cpi");
            j.lpi = text_attribute(response, "lpi");
            ippDelete(response);
        }
        char name[64];
        // Names the first document of the job in the spool: job 7 is /spool/d00007-001.
        // PreserveJobFiles keeps it there after printing.
        std::snprintf(name, sizeof name, "/spool/d%05d-001", j.id);
        j.document = read(dir_ + name);
        out.push_back(j);
    }
    cupsFreeJobs(n, jobs);
    httpClose(http);
    std::sort(out.begin(), out.end(), [](const CupsJob& a, const CupsJob& b) { return a.id < b.id; });
    return out;
}

bool CupsServer::resume(const std::string& queue) const {
    http_t* http = connect(socket_);
    if (!http) return false;
    ipp_t* request = ippNewRequest(IPP_OP_RESUME_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 ("ipp://localhost/printers/" + queue).c_str());
    ippDelete(cupsDoRequest(http, request, "/admin/"));
    // The successful IPP codes run from 0 up to this one, so a success with ignored attributes
    // counts too.
    const bool ok = cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    httpClose(http);
    return ok;
}

}  // namespace test_support
