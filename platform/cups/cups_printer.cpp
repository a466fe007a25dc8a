/*
 * Prints UTF-8 text through libcups and reports what became of the job. The calls that reach the
 * server each open a Connection of their own and release it on return; the table of loaded
 * functions is the only state kept between them. print sends the text and then, like follow, polls
 * the job until it is being printed, has failed, waits in a stopped queue or has been watched long
 * enough. A Stopped result carries the job's id, with which the caller can follow or cancel it
 * later instead of printing again.
 */
#include "platform/cups/cups_printer.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "platform/loaded_library.h"
#include "platform/platform_test_seam.h"

namespace cups {
namespace {

using platform::find_function;

constexpr const char* CUPS_LIBRARY = "libcups.so.2";
constexpr int CONNECT_TIMEOUT_MS = 5000;
// How long a job's state is followed before a queue that neither prints it nor is stopped
// (a job held or waiting behind others) counts as having taken it.
constexpr auto FOLLOW_LIMIT = std::chrono::seconds(5);
// With 5 s in steps of 50 ms a job is asked about at most some 100 times, fewer in practice
// because each round also waits for its answers.
constexpr auto FOLLOW_STEP = std::chrono::milliseconds(50);

// libcups is loaded at the first printout or printer list, not linked: every start would map
// it and the libraries it brings (TLS, DNS-SD, Kerberos) for a program that may never print.
struct Library {
    const char* file = CUPS_LIBRARY;
    // Set only when every function below was found; until then none of the pointers may be called.
    bool loaded = false;
    // The types come from the declarations in cups.h. An operand of decltype is not evaluated, so
    // naming the functions here creates no link dependency.
    decltype(&::cupsSetServer) cupsSetServer;
    decltype(&::cupsServer) cupsServer;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::ippPort) ippPort;
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::httpClose) httpClose;
    decltype(&::cupsGetDests2) cupsGetDests2;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsGetOption) cupsGetOption;
    decltype(&::cupsAddOption) cupsAddOption;
    decltype(&::cupsFreeOptions) cupsFreeOptions;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo;
    decltype(&::cupsCreateDestJob) cupsCreateDestJob;
    decltype(&::cupsStartDestDocument) cupsStartDestDocument;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData;
    decltype(&::cupsFinishDestDocument) cupsFinishDestDocument;
    decltype(&::cupsCancelDestJob) cupsCancelDestJob;
    decltype(&::cupsLastErrorString) cupsLastErrorString;
    decltype(&::cupsDoRequest) cupsDoRequest;
    decltype(&::ippNewRequest) ippNewRequest;
    decltype(&::ippAddString) ippAddString;
    decltype(&::ippAddStrings) ippAddStrings;
    decltype(&::ippAddInteger) ippAddInteger;
    decltype(&::ippFindAttribute) ippFindAttribute;
    decltype(&::ippGetInteger) ippGetInteger;
    decltype(&::ippGetString) ippGetString;
    decltype(&::ippDelete) ippDelete;
};
Library lib;

// False while libcups or one of its functions is missing; tried again at every call, so that
// installing it mends a printer error's retry. The library is never unloaded.
bool load_library() {
    if (lib.loaded) return true;
    // RTLD_NOW resolves the library's own symbols here, so that a broken installation shows as a
    // failed load and not in the middle of a printout.
    void* const l = ::dlopen(lib.file, RTLD_NOW | RTLD_LOCAL);
    // The chain stops at the first missing function. The table may then be partly filled, but
    // loaded stays false and the next call fills it from the start.
    lib.loaded = l && find_function(l, "cupsSetServer", lib.cupsSetServer) &&
                 find_function(l, "cupsServer", lib.cupsServer) &&
                 find_function(l, "cupsEncryption", lib.cupsEncryption) && find_function(l, "ippPort", lib.ippPort) &&
                 find_function(l, "httpConnect2", lib.httpConnect2) && find_function(l, "httpClose", lib.httpClose) &&
                 find_function(l, "cupsGetDests2", lib.cupsGetDests2) &&
                 find_function(l, "cupsGetNamedDest", lib.cupsGetNamedDest) &&
                 find_function(l, "cupsFreeDests", lib.cupsFreeDests) &&
                 find_function(l, "cupsGetOption", lib.cupsGetOption) &&
                 find_function(l, "cupsAddOption", lib.cupsAddOption) &&
                 find_function(l, "cupsFreeOptions", lib.cupsFreeOptions) &&
                 find_function(l, "cupsCopyDestInfo", lib.cupsCopyDestInfo) &&
                 find_function(l, "cupsFreeDestInfo", lib.cupsFreeDestInfo) &&
                 find_function(l, "cupsCreateDestJob", lib.cupsCreateDestJob) &&
                 find_function(l, "cupsStartDestDocument", lib.cupsStartDestDocument) &&
                 find_function(l, "cupsWriteRequestData", lib.cupsWriteRequestData) &&
                 find_function(l, "cupsFinishDestDocument", lib.cupsFinishDestDocument) &&
                 find_function(l, "cupsCancelDestJob", lib.cupsCancelDestJob) &&
                 find_function(l, "cupsLastErrorString", lib.cupsLastErrorString) &&
                 find_function(l, "cupsDoRequest", lib.cupsDoRequest) &&
                 find_function(l, "ippNewRequest", lib.ippNewRequest) &&
                 find_function(l, "ippAddString", lib.ippAddString) &&
                 find_function(l, "ippAddStrings", lib.ippAddStrings) &&
                 find_function(l, "ippAddInteger", lib.ippAddInteger) &&
                 find_function(l, "ippFindAttribute", lib.ippFindAttribute) &&
                 find_function(l, "ippGetInteger", lib.ippGetInteger) &&
                 find_function(l, "ippGetString", lib.ippGetString) &&
                 find_function(l, "ippDelete", lib.ippDelete);
    return lib.loaded;
}

std::string text_of(const char* s) { return s ? std::string(s) : std::string(); }

// One connection to the server for one call; the server is looked up anew each time, so that
// a changed CUPS_SERVER or client.conf counts from the next printout on.
struct Connection {
    http_t* http = nullptr;
    Connection() {
        // http stays null here as it does after a failed connect, so callers have one test for
        // both.
        if (!load_library()) return;
        // Null drops the server name libcups remembers, so that cupsServer below works it out
        // again.
        lib.cupsSetServer(nullptr);
        // AF_UNSPEC admits IPv4 and IPv6; the 1 makes the connection blocking, so requests on it
        // wait for their answer.
        http = lib.httpConnect2(lib.cupsServer(), lib.ippPort(), nullptr, AF_UNSPEC, lib.cupsEncryption(), 1,
                                CONNECT_TIMEOUT_MS, nullptr);
    }
    ~Connection() {
        if (http) lib.httpClose(http);
    }
    // A copy would close the same connection twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

// A destination found by name ("" for the default one), freed with the holder.
struct NamedDest {
    // Null when nothing was found; callers test it before use.
    cups_dest_t* dest = nullptr;
    NamedDest(http_t* http, const std::string& name) {
        dest = lib.cupsGetNamedDest(http, name.empty() ? nullptr : name.c_str(), nullptr);
    }
    ~NamedDest() {
        // cupsFreeDests takes an array with its length; a single destination is an array of one.
        if (dest) lib.cupsFreeDests(1, dest);
    }
    NamedDest(const NamedDest&) = delete;
    NamedDest& operator=(const NamedDest&) = delete;
};

// The URI by which requests name this queue. A destination without the option is taken for a queue
// of that name on the local host.
std::string printer_uri(const cups_dest_t* dest) {
    if (const char* uri = lib.cupsGetOption("printer-uri-supported", dest->num_options, dest->options))
        return uri;
    return std::string("ipp://localhost/printers/") + dest->name;
}

struct State {
    // 0 means no answer, or one without the attribute; the IPP job and printer states begin at 3.
    int state = 0;
    std::string message;
};

// An attribute request on the printer's URI (and a job of it); the state and its message.
State ask(http_t* http, ipp_op_t op, const std::string& uri, int job_id, const char* state_name,
          const char* message_name) {
    ipp_t* request = lib.ippNewRequest(op);
    lib.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    // Job id 0 stands for a request about the printer itself.
    if (job_id > 0) lib.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_id);
    const char* const wanted[] = {state_name, message_name};
    lib.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    State s;
    // cupsDoRequest frees the request whatever the outcome, so only the response is deleted here.
    // Without a response the state stays 0 and the message empty.
    if (ipp_t* response = lib.cupsDoRequest(http, request, "/")) {
        if (ipp_attribute_t* a = lib.ippFindAttribute(response, state_name, IPP_TAG_ENUM))
            s.state = lib.ippGetInteger(a, 0);
        if (ipp_attribute_t* a = lib.ippFindAttribute(response, message_name, IPP_TAG_TEXT))
            s.message = text_of(lib.ippGetString(a, 0, nullptr));
        lib.ippDelete(response);
    }
    return s;
}

State printer_state(http_t* http, const std::string& uri) {
    return ask(http, IPP_OP_GET_PRINTER_ATTRIBUTES, uri, 0, "printer-state", "printer-state-message");
}

// The server's words for the last failed call, and the printer's own message when it has one.
std::string reason_now(http_t* http, const std::string& uri) {
    // Read first, because the request in printer_state is a libcups call too and can replace the
    // last error.
    std::string reason = text_of(lib.cupsLastErrorString());
    const std::string message = printer_state(http, uri).message;
    // A message equal to the reason is not repeated; a different one follows on its own line, or
    // stands alone when there is no reason.
    if (!message.empty() && message != reason) reason += reason.empty() ? message : "\n" + message;
    return reason;
}

// Starts from Accepted, so each return of an unchanged r means that the queue has the job.
Result follow_job(http_t* http, const cups_dest_t* dest, int job_id) {
    const std::string uri = printer_uri(dest);
    Result r{Outcome::Accepted, dest->name, {}, job_id};
    const auto until = std::chrono::steady_clock::now() + FOLLOW_LIMIT;
    for (;;) {
        const State job = ask(http, IPP_OP_GET_JOB_ATTRIBUTES, uri, job_id, "job-state", "job-state-message");
        if (job.state == IPP_JSTATE_PROCESSING || job.state == IPP_JSTATE_COMPLETED) return r;
        const State printer = printer_state(http, uri);
        // Tested before the stopped queue: a job that has ended must come back as Failed, since on
        // Stopped the caller keeps the id and waits for it.
        if (job.state == IPP_JSTATE_CANCELED || job.state == IPP_JSTATE_ABORTED) {
            r.outcome = Outcome::Failed;
            r.reason = !job.message.empty() ? job.message : printer.message;
            return r;
        }
        // A pending job in a stopped printer counts as well, even though its own state is not
        // stopped. It stays in the queue, and r holds the id to find it by.
        if (job.state == IPP_JSTATE_STOPPED || printer.state == IPP_PSTATE_STOPPED) {
            r.outcome = Outcome::Stopped;
            r.reason = printer.message;
            return r;
        }
        // Busy with other jobs, or a job held for later: the queue has it.
        if (printer.state == IPP_PSTATE_PROCESSING || job.state == 0 ||
            std::chrono::steady_clock::now() >= until)
            return r;
        // Reached while the job is pending or held and the printer is neither stopped nor
        // processing, for instance just before an idle printer picks the job up.
        std::this_thread::sleep_for(FOLLOW_STEP);
    }
}

}  // namespace

Destinations destinations() {
    Destinations out;
    Connection c;
    if (!c.http) return out;
    cups_dest_t* dests = nullptr;
    const int n = lib.cupsGetDests2(c.http, &dests);
    for (int i = 0; i < n; ++i) {
        const cups_dest_t& d = dests[i];
        // An instance is the same queue with other options: the queue is listed once.
        if (!d.instance) out.names.emplace_back(d.name);
        // The default can be an instance, so its queue is looked up by name. Only names listed so
        // far are searched, which relies on a queue coming before its instances.
        if (d.is_default)
            for (std::size_t k = 0; k < out.names.size(); ++k)
                if (out.names[k] == d.name) out.default_index = int(k);
    }
    lib.cupsFreeDests(n, dests);
    return out;
}

std::string default_destination() {
    Connection c;
    if (!c.http) return {};
    NamedDest d(c.http, "");
    // The name is copied before d frees the destination. Empty covers a missing library, server or
    // default alike, and the automatic printer choice then falls back to the spool.
    return d.dest ? std::string(d.dest->name) : std::string();
}

Result print(const Job& job) {
    Result r{Outcome::Unreachable, job.destination, {}, 0};
    Connection c;
    if (!c.http) {
        // The reason names the server that was tried. Without the library cupsServer cannot be
        // called, and the reason stays empty.
        if (lib.loaded) r.reason = text_of(lib.cupsServer());
        return r;
    }
    // Declared after c, so the destination is freed before the connection closes.
    NamedDest named(c.http, job.destination);
    if (!named.dest) {
        r.outcome = Outcome::NotFound;
        return r;
    }
    cups_dest_t* dest = named.dest;
    // An empty job.destination becomes the default queue's real name here, so the caller can
    // return to the same queue later.
    r.destination = dest->name;
    cups_dinfo_t* info = lib.cupsCopyDestInfo(c.http, dest);
    cups_option_t* options = nullptr;
    // cupsAddOption may move the array and returns its new length, so the second call must get the
    // count and pointer of the first.
    int count = lib.cupsAddOption("cpi", std::to_string(job.characters_per_inch).c_str(), 0, &options);
    count = lib.cupsAddOption("lpi", std::to_string(job.lines_per_inch).c_str(), count, &options);
    int job_id = 0;
    // The success statuses run from IPP_STATUS_OK up to this one, so a job whose options were
    // partly ignored or replaced still counts as created.
    bool sent = lib.cupsCreateDestJob(c.http, dest, info, &job_id, job.title.c_str(), count, options) <=
                IPP_STATUS_OK_CONFLICTING;
    if (sent) {
        // The text is written only once the server has agreed to take the document. The final 1
        // marks it as the job's last, so the server expects no more.
        sent = lib.cupsStartDestDocument(c.http, dest, info, job_id, job.title.c_str(), CUPS_FORMAT_TEXT, 0,
                                         nullptr, 1) == HTTP_STATUS_CONTINUE &&
               lib.cupsWriteRequestData(c.http, job.text.data(), job.text.size()) == HTTP_STATUS_CONTINUE;
        // Finished whatever happened, so that the connection is left in order.
        sent = lib.cupsFinishDestDocument(c.http, dest, info) <= IPP_STATUS_OK_CONFLICTING && sent;
        if (!sent) {
            // Asked before the cancel below, which would overwrite the last error.
            r.reason = reason_now(c.http, printer_uri(dest));
            // The job already exists on the server; left there, it would remain beside the one a
            // retry creates.
            lib.cupsCancelDestJob(c.http, dest, job_id);
        }
    } else {
        r.reason = reason_now(c.http, printer_uri(dest));
    }
    lib.cupsFreeOptions(count, options);
    if (info) lib.cupsFreeDestInfo(info);
    if (!sent) {
        r.outcome = Outcome::Refused;
        return r;
    }
    return follow_job(c.http, dest, job_id);
}

Result follow(const std::string& destination, int job_id) {
    Connection c;
    if (!c.http) return Result{Outcome::Unreachable, destination, {}, job_id};
    NamedDest named(c.http, destination);
    // With the queue gone there is no job left to follow, so the id comes back as 0.
    if (!named.dest) return Result{Outcome::NotFound, destination, {}, 0};
    return follow_job(c.http, named.dest, job_id);
}

// Reports nothing: without a connection or the queue the job is left as it is.
void cancel(const std::string& destination, int job_id) {
    Connection c;
    if (!c.http) return;
    NamedDest named(c.http, destination);
    if (named.dest) lib.cupsCancelDestJob(c.http, named.dest, job_id);
}

// Takes effect at the next load, which looks up every function again; null restores the usual
// library.
void use_cups_library(const char* file) {
    lib.file = file ? file : CUPS_LIBRARY;
    lib.loaded = false;
}

}  // namespace cups
