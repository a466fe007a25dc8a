// A CUPS server of a test's own: cupsd on a socket in a temporary directory with a private
// configuration, never the system's server and never a real printer. Its queues are raw ones on
// file:/dev/null that keep every document they are sent, so a test reads back each job: its
// title, its state, its options and its bytes.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct CupsQueue {
    std::string name;
    bool is_default = false;
    bool accepting = true;    // false: the queue refuses jobs (with message as its reason)
    bool stopped = false;     // true: jobs wait
    std::string message;      // the printer's state message
};

struct CupsJob {
    int id = 0;
    std::string destination, title;
    int state = 0;             // IPP job state: 3 pending ... 7 canceled, 9 completed
    std::string cpi, lpi;      // the job's options as the server keeps them
    std::string document;      // the bytes it was sent
};

class CupsServer {
public:
    explicit CupsServer(std::vector<CupsQueue> queues);
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // False when cupsd is not installed or did not start; why() then says what to do.
    bool running() const { return pid_ > 0; }
    const std::string& why() const { return why_; }
    // The socket, for CUPS_SERVER.
    const std::string& socket() const { return socket_; }
    // Every job the server knows, oldest first.
    std::vector<CupsJob> jobs() const;
    // The queue prints again (cupsenable).
    bool resume(const std::string& queue) const;

private:
    std::string dir_, socket_, why_;
    int pid_ = -1;
};

// Skips the test when the server did not start.
#define SKIP_WITHOUT_CUPSD(server) \
    if (!(server).running()) GTEST_SKIP() << (server).why()

}  // namespace test_support
