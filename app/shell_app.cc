/*
 * Opens the shell's window once the engine reports its context ready, on the address --url gives
 * or a built-in page.
 */
#include "app/shell_app.h"

#include <cstdio>
#include <string>

#include "app/plain_arguments.h"
#include "handler/shell_handler.h"
#include "include/cef_browser.h"
#include "include/cef_command_line.h"

namespace {

constexpr char kCaption[] = "Ravelune";
constexpr char kUrlSwitch[] = "url";
constexpr char kDefaultUrl[] = "file:///data/index.html";

}  // namespace

CefRefPtr<CefBrowserProcessHandler> ShellApp::GetBrowserProcessHandler() {
  // The application is its own browser process handler, so the engine's OnContextInitialized call
  // lands on this same object.
  return this;
}

void ShellApp::OnContextInitialized() {
  CefWindowInfo window_info;
  window_info.SetAsPopup(kNullWindowHandle, kCaption);

  // This local reference ends with the method; the one handed to CreateBrowser carries the handler
  // on.
  CefRefPtr<ShellHandler> handler(new ShellHandler());
  CefBrowserSettings browser_settings;

  CefRefPtr<CefCommandLine> command_line =
      CefCommandLine::GetGlobalCommandLine();
  // The run goes on with what --url names.
  const std::string note = PlainArgumentsNote(*command_line);
  if (!note.empty())
    std::fputs(note.c_str(), stderr);
  std::string url = command_line->GetSwitchValue(kUrlSwitch).ToString();
  // A missing switch and a bare `--url=` both read as empty here.
  if (url.empty())
    url = kDefaultUrl;

  // The browser arrives later, through the handler's callbacks.
  CefBrowserHost::CreateBrowser(window_info, handler, url, browser_settings,
                                nullptr);
}
