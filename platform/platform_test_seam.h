// What tests reach in the stand-in layer beyond the program's and the front ends' interfaces:
// failures they force, counts they read, and the default machine they start from.
#pragma once

namespace bios {
// Back to the start-up state: no printout, no forced status.
void printer_reset();
// Forces a printer status (e.g. 0x80 = off line) until cleared with -1.
void printer_force_status(int status);
// Forces the status once this many more characters have been written (a printer that fails in
// the middle of a line).
void printer_force_status_after(long characters, int status);
}  // namespace bios

namespace dos {
// A full disk: every write_all fails once this many more bytes were written (-1 = never).
void inject_write_failure_after(long bytes);
// Called with the host path of each file a FileWriter has just put in place, before the program
// reads anything of it: a test alters the written file there, as a faulty medium would. null:
// nothing is called.
using AfterCommit = void (*)(const char* host_path);
void set_after_commit(AfterCommit hook);
}  // namespace dos

namespace pdf {
// Loads cairo from this file at the next PDF printout (nullptr: the standard library); one that
// cannot be loaded fails the printouts as a missing cairo does.
void use_cairo_library(const char* file);
// The same for libqrencode, which only a printout with codes loads.
void use_qrencode_library(const char* file);
}  // namespace pdf

namespace cups {
// Loads libcups from this file at the next printer list or CUPS printout (nullptr: the standard
// library); one that cannot be loaded stands for a machine without it.
void use_cups_library(const char* file);
}  // namespace cups

namespace ems {
// Pages the manager has not handed out.
int free_pages();
}  // namespace ems

namespace platform {
// A termination signal that came (a test that sent one): forgotten.
void forget_termination_signal();
// The machine every test starts on: no host, a mouse driver and an expanded-memory manager with
// its default pages present, the default free memory, no failure forced, no file altered, no
// program directory locked, no termination signal pending. The run-time state is
// then reset with the program's (platform::reset_state).
void restore_default_machine();
}  // namespace platform
