/*
 * Tells whether a GPU is there from the names of device nodes alone, opening none of them; each
 * folder scan stops at the first name that fits.
 */
#include "cef/backend_qt/start_up/graphics_devices.h"

#include <dirent.h>

#include <cctype>
#include <cstring>

namespace backend_qt {

namespace {

// Whether |name| is |prefix| followed by a number.
bool IsNumbered(const char* name, const char* prefix) {
  const size_t length = std::strlen(prefix);
  // Without the test for an end right after the prefix, a bare "card" would pass the loop below
  // with no digit checked. "card0" passes; "card0-DP-1" and "nvidiactl" do not.
  if (std::strncmp(name, prefix, length) != 0 || name[length] == '\0')
    return false;
  for (const char* c = name + length; *c; ++c) {
    if (!std::isdigit(static_cast<unsigned char>(*c)))
      return false;
  }
  return true;
}

// Whether the folder |path| has an entry that |matches|.
template <typename Matches>
bool HasEntry(const std::string& path, Matches matches) {
  DIR* folder = opendir(path.c_str());
  // A folder that cannot be opened, such as a missing /dev/dri, counts as holding no match.
  if (!folder)
    return false;
  bool found = false;
  while (const dirent* entry = readdir(folder)) {
    if (matches(entry->d_name)) {
      found = true;
      break;
    }
  }
  closedir(folder);
  return found;
}

}  // namespace

bool HasGraphicsDevice(const std::string& dev) {
  return HasEntry(dev + "/dri",
                  [](const char* name) {
                    return IsNumbered(name, "card") ||
                           IsNumbered(name, "renderD");
                  }) ||
         HasEntry(dev,
                  [](const char* name) { return IsNumbered(name, "nvidia"); });
}

}  // namespace backend_qt
