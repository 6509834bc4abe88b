// Reports the top-level windows of one window class as Win32 sees them, one
// JSON object per line: handle, style, extended style, visibility, window
// and client rectangles in screen coordinates, the text that GetWindowTextW
// reads, and the document the runtime was asked to show (the text of its
// hidden "Static" child, or null without one), both as UTF-16 code units so
// that the output stays ASCII.
//
// Usage: window_probe.exe CLASS

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
  std::wstring class_name;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM l_param) {
  auto* search = reinterpret_cast<Search*>(l_param);
  wchar_t name[256];
  if (GetClassNameW(window, name, 256) && search->class_name == name)
    search->found.push_back(window);
  return TRUE;
}

void PrintRect(const char* name, const RECT& rect) {
  std::printf("\"%s\": [%ld, %ld, %ld, %ld]", name, rect.left, rect.top,
              rect.right, rect.bottom);
}

void PrintText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::vector<wchar_t> text(length + 1);
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  std::printf("[");
  for (int i = 0; i < copied; ++i)
    std::printf(i ? ", %u" : "%u", static_cast<unsigned>(text[i]));
  std::printf("]");
}

void Report(HWND window) {
  RECT window_rect = {};
  GetWindowRect(window, &window_rect);
  RECT client_rect = {};
  GetClientRect(window, &client_rect);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client_rect), 2);

  std::printf(
      "{\"handle\": %llu, \"style\": %lu, \"ex_style\": %lu, ",
      static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)),
      static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
      static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
  std::printf("\"visible\": %s, ", IsWindowVisible(window) ? "true" : "false");
  PrintRect("window_rect", window_rect);
  std::printf(", ");
  PrintRect("client_rect", client_rect);
  std::printf(", \"text\": ");
  PrintText(window);
  std::printf(", \"document\": ");
  if (HWND document = FindWindowExW(window, nullptr, L"Static", nullptr))
    PrintText(document);
  else
    std::printf("null");
  std::printf("}\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_probe.exe CLASS\n");
    return 2;
  }
  Search search;
  search.class_name = argv[1];
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  for (HWND window : search.found)
    Report(window);
  return 0;
}
