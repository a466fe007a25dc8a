// Printing through the CUPS server of the desktop: its destinations, and a printout as one job
// of UTF-8 text. libcups finds the server as every program of the desktop does (CUPS_SERVER,
// client.conf, the local socket), read anew at every call, and is loaded at the first call: a
// start that prints nothing neither maps it nor asks any server.
#pragma once

#include <string>
#include <vector>

namespace cups {

struct Destinations {
    std::vector<std::string> names;  // as the server lists them
    int default_index = -1;          // the default destination among them, -1 for none
};
// Empty when libcups cannot be loaded or no server answers.
Destinations destinations();
// The default destination's name; "" when there is none (or no server).
std::string default_destination();

struct Job {
    std::string destination;  // "" for the default one
    std::string title;        // the job's name, UTF-8
    std::string text;         // UTF-8, with its form feeds
    int characters_per_inch = 10;
    int lines_per_inch = 6;
};

enum class Outcome {
    Accepted,     // the queue took it: printing, printed, or waiting behind other jobs
    Refused,      // the server would not take it (a queue that rejects jobs, say)
    Stopped,      // it waits in a stopped queue; job_id names it
    Failed,       // it was aborted or cancelled on the server
    NotFound,     // no such destination, or no default one
    Unreachable,  // no server answered, or libcups is missing
};

struct Result {
    Outcome outcome = Outcome::Unreachable;
    std::string destination;  // the destination's name (the default one's too), UTF-8
    std::string reason;       // the server's or the printer's own words, UTF-8; may be empty
    int job_id = 0;           // the job that waits (Stopped)
};

// Creates the job, sends the text and follows the job's state until the queue has taken it,
// it failed, or the queue is found stopped; never longer than a few seconds.
Result print(const Job& job);
// Follows a job that waited in a stopped queue again (after the user's retry).
Result follow(const std::string& destination, int job_id);
// Cancels a job that waits (the user gave the printout up).
void cancel(const std::string& destination, int job_id);

}  // namespace cups
