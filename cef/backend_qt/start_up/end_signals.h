#ifndef CEF_BACKEND_QT_START_UP_END_SIGNALS_H_
#define CEF_BACKEND_QT_START_UP_END_SIGNALS_H_

namespace backend_qt {

// The signals that ask a run to end: SIGINT (Ctrl-C in the terminal),
// SIGHUP (the terminal went) and SIGTERM (logout, a service manager's
// stop). The browser process reads them from a descriptor in its event
// loop rather than in a handler, so no code runs where a signal lands.

// Blocks them in the calling thread, and so in every thread it starts
// later: called before Qt and the engine start any, so that none of them
// takes a signal in place of the descriptor.
void BlockEndSignals();

// A descriptor that reads each blocked end signal as it comes,
// non-blocking and closed on exec; -1 when it cannot be made.
int OpenEndSignalReader();

// Moves a sub-process out of the terminal's process group: a closed
// terminal hangs up its whole foreground group, and a page's renderer
// ending there would leave its page nothing to answer the browser's
// leave-page question with. A sub-process still ends with the browser
// process, whose connection to it goes.
void LeaveTheTerminalsGroup();

// Reads the next signal from |reader|: its number, or 0 when none is
// pending.
int ReadEndSignal(int reader);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_START_UP_END_SIGNALS_H_
