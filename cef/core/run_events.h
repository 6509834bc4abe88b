#ifndef CEF_CORE_RUN_EVENTS_H_
#define CEF_CORE_RUN_EVENTS_H_

namespace cef_core {

// The one way up from the backend for the run as a whole: what the
// system or the user asked of the whole program, in the backend's words.
// The core decides what each browser does about it. Valid from the
// backend's Start to its destruction; every call comes on the UI thread.
class RunEvents {
 public:
  virtual ~RunEvents() = default;

  // The user asked the program to end (Ctrl-C in its terminal, the
  // terminal closed): every window closes as its close button would close
  // it, its page asked first.
  virtual void EndAsked() = 0;
  // The system ends the program (logout, a service manager's stop): every
  // window closes without asking its page.
  virtual void EndOrdered() = 0;
};

}  // namespace cef_core

#endif  // CEF_CORE_RUN_EVENTS_H_
