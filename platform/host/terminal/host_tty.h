// The terminal on standard input in raw mode while a program runs: no echo,
// no line editing, no signals from keys (Ctrl+C arrives as the byte 3), no
// output processing (a line feed moves down only, as on the DOS console).
// The settings found at the start come back on every way out: the exit,
// a signal that ends the process, and around every command that is run.
#pragma once

namespace ko::host {

// Raw mode on fd for the rest of the run (nothing while raw mode is on);
// false when fd is no terminal.
// SIGTERM, SIGHUP, SIGQUIT and (until a break handler takes it) SIGINT
// then put the settings back before they end the process.
bool StartRawTerminal(int fd);
// The settings found at the start back in force (safe in a signal handler).
void RestoreTerminal();
// Raw mode again after RestoreTerminal.
void ResumeRawTerminal();

// Ctrl+Z: the settings found at the start back in force, and the job (the
// process group) stopped, as the terminal would stop it outside raw mode.
// When the job goes on in the foreground, raw mode comes back. A SIGTSTP
// from elsewhere does the same.
void SuspendTerminal();
// True once after raw mode came back from a stop: the screen is to be
// drawn again.
bool TakeResumed();

}  // namespace ko::host
