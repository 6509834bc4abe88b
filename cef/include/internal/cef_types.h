#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_H_

#include <cstddef>
#include <cstdint>

#include "include/internal/cef_string.h"

#if defined(_WIN32)
#include "include/internal/cef_types_win.h"
#else
#include "include/internal/cef_types_linux.h"
#endif

// Network error codes as the engine reports them: zero or negative.
enum cef_errorcode_t : int32_t {
  ERR_NONE = 0,
#define NET_ERROR(name, number) ERR_##name = number,
#include "include/internal/cef_net_error_list.h"
#undef NET_ERROR
};

// Tri-state for browser settings that default to the engine's choice.
enum cef_state_t {
  STATE_DEFAULT = 0,
  STATE_ENABLED,
  STATE_DISABLED,
};

enum cef_process_id_t {
  PID_BROWSER,
  PID_RENDERER,
};
using CefProcessId = cef_process_id_t;

// Where a page asked a new window to go.
enum cef_window_open_disposition_t {
  WOD_UNKNOWN,
  WOD_CURRENT_TAB,
  WOD_SINGLETON_TAB,
  WOD_NEW_FOREGROUND_TAB,
  WOD_NEW_BACKGROUND_TAB,
  WOD_NEW_POPUP,
  WOD_NEW_WINDOW,
  WOD_SAVE_TO_DISK,
  WOD_OFF_THE_RECORD,
  WOD_IGNORE_ACTION,
};

// Process-wide settings. A default-constructed value is the engine's
// default: every flag zero and every string empty.
struct CefSettings {
  size_t size = sizeof(CefSettings);
  int single_process = 0;
  int no_sandbox = 0;
  CefString browser_subprocess_path;
  int multi_threaded_message_loop = 0;
  int command_line_args_disabled = 0;
  int remote_debugging_port = 0;
};

// Per-browser settings; defaults leave every choice to the engine.
struct CefBrowserSettings {
  size_t size = sizeof(CefBrowserSettings);
  cef_state_t javascript = STATE_DEFAULT;
};

// Geometry and flags a page asked for when opening a pop-up.
struct CefPopupFeatures {
  int x = 0;
  bool x_set = false;
  int y = 0;
  bool y_set = false;
  int width = 0;
  bool width_set = false;
  int height = 0;
  bool height_set = false;
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
