#include "cef/backend_qt/start_up/process_environment.h"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <strings.h>
#include <unistd.h>

#include <QCoreApplication>

#include <string>

#include "cef/backend_qt/start_up/session_bus.h"

namespace backend_qt {

namespace {

// The locale categories besides LC_CTYPE that LC_ALL would set.
constexpr const char* kOtherCategories[] = {
    "LC_NUMERIC",   "LC_TIME",        "LC_COLLATE",       "LC_MONETARY",
    "LC_MESSAGES",  "LC_PAPER",       "LC_NAME",          "LC_ADDRESS",
    "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

bool IsUtf8(const char* codeset) {
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

bool IsSet(const char* name) {
  const char* value = getenv(name);
  return value && *value;
}

// Qt reads and writes text as UTF-8 whatever the locale says, and on a
// locale of another character set switches LC_CTYPE to a UTF-8 one itself,
// with a warning on stderr. Making the same choice here, in the
// environment, keeps the start quiet and gives every sub-process the same
// character type. Only LC_CTYPE changes: the language pages see stays.
void UseUtf8CharacterType() {
  setlocale(LC_ALL, "");
  if (IsUtf8(nl_langinfo(CODESET)))
    return;
  std::string language = setlocale(LC_CTYPE, nullptr);
  language = language.substr(0, language.find_first_of(".@"));
  const char* chosen = nullptr;
  for (const std::string& name :
       {language + ".UTF-8", std::string("C.UTF-8"), std::string("C.utf8")}) {
    if ((chosen = setlocale(LC_CTYPE, name.c_str())))
      break;
  }
  // Without any UTF-8 locale Qt's own warning is worth seeing.
  if (!chosen)
    return;
  const std::string character_type = chosen;
  if (IsSet("LC_ALL")) {
    // LC_ALL outranks LC_CTYPE: the other categories keep its value.
    const std::string all = getenv("LC_ALL");
    for (const char* category : kOtherCategories)
      setenv(category, all.c_str(), 1);
    unsetenv("LC_ALL");
  }
  setenv("LC_CTYPE", character_type.c_str(), 1);
}

// An address no D-Bus library can connect to: with it the libraries fail
// at once instead of autolaunching a bus that would outlive the run.
void AvoidBusAutolaunch(const StartUpDisplay& display) {
  if (!SessionBusExists(display))
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// Without a runtime directory the sound client makes a folder of its own
// in the temporary folder and links it from ~/.config/pulse; that folder
// could hold no sound server anyway. Pointed where nothing can be made, the
// client writes nothing and still finds a server named in PULSE_SERVER or
// on the display.
void KeepSoundClientOffHome() {
  if (!IsSet("XDG_RUNTIME_DIR") && !IsSet("PULSE_RUNTIME_PATH"))
    setenv("PULSE_RUNTIME_PATH", "/dev/null/pulse", 1);
}

// The empty directory that stands in for a missing runtime directory while
// Qt starts.
std::string g_stand_in_runtime_dir;

void EndStandInRuntimeDir() {
  if (g_stand_in_runtime_dir.empty())
    return;
  unsetenv("XDG_RUNTIME_DIR");
  rmdir(g_stand_in_runtime_dir.c_str());
  g_stand_in_runtime_dir.clear();
}

// Qt checks the runtime directory while it starts and, without one, warns
// and makes /tmp/runtime-<user>. An empty private directory stands in for
// that check only; it is gone once the application object has started,
// before any sub-process could inherit it. A set but unusable one still
// draws Qt's own warning.
void StandInForRuntimeDir() {
  if (IsSet("XDG_RUNTIME_DIR"))
    return;
  std::string path = IsSet("TMPDIR") ? getenv("TMPDIR") : "/tmp";
  path += "/ravelune-runtime-XXXXXX";
  if (!mkdtemp(path.data()))
    return;
  setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
  g_stand_in_runtime_dir = path;
  qAddPreRoutine(EndStandInRuntimeDir);
}

// Chromium takes the desktop's whole-number scale from GDK_SCALE, on top
// of the screen's scale from Xft.dpi; Qt reads only its own factor, which
// multiplies the same way. A factor the user gave Qt stays.
void FollowDesktopScale() {
  if (!IsSet("GDK_SCALE") || IsSet("QT_SCALE_FACTOR"))
    return;
  char* end = nullptr;
  const long scale = strtol(getenv("GDK_SCALE"), &end, 10);
  if (*end == '\0' && scale >= 1)
    setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
}

}  // namespace

void PrepareProcessEnvironment(const StartUpDisplay& display) {
  UseUtf8CharacterType();
  AvoidBusAutolaunch(display);
  KeepSoundClientOffHome();
  StandInForRuntimeDir();
  FollowDesktopScale();
}

}  // namespace backend_qt
