/*
 * Answers questions about the machine and holds a few process-wide settings: folders, product
 * info, screen sleep and the cursor. Each folder is worked out on first use from the environment,
 * SDL or the home folder, then kept until its setter replaces it. The sleep and cursor flags are
 * stored whether or not SDL's video is up, but SDL itself is told only when it is.
 */
#include "engine/platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/static_resets.h"

namespace engine::platform {
namespace {

// Empty until the folder is first asked for or set. As a function-local static it is built on the
// first call, whichever file's code makes it.
std::optional<std::filesystem::path>& Folder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::optional<std::filesystem::path>& Cache() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

bool g_screenSleepAllowed = true;
bool g_cursorVisible = true;

struct ProductInfo {
  std::string name, version;
};

ProductInfo& Product() {
  static ProductInfo info;
  return info;
}

// The variable exists only so that its initialiser runs the call at program start.
[[maybe_unused]] const int kScreenSleepReset = StaticResets::Keep(g_screenSleepAllowed, g_cursorVisible);

// An environment variable that is set but empty counts as unset, here and in the cache folder's
// lookup.
std::filesystem::path DefaultFolder() {
  if (const char* env = std::getenv("HILLHORDE_DATA_DIR"); env && *env) return env;
  if (char* pref = SDL_GetPrefPath("", "hillhorde")) {
    std::filesystem::path p(pref);
    // SDL allocated the string, so it goes back to SDL's own free, after the path has copied it.
    SDL_free(pref);
    return p;
  }
  // Reached when SDL has no folder to offer; without HOME the path is relative to the working
  // directory.
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/hillhorde";
}

std::filesystem::path DefaultCacheFolder() {
  if (const char* env = std::getenv("HILLHORDE_CACHE_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hillhorde";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".cache/hillhorde";
}

}  // namespace

const std::filesystem::path& CacheFolder() {
  auto& f = Cache();
  if (!f) f = DefaultCacheFolder();
  return *f;
}

void SetCacheFolder(std::filesystem::path folder) { Cache() = std::move(folder); }

// The folder is created only when the default is first worked out. A failure is logged and the
// path returned all the same, so callers meet the error when they write. The reference is to the
// stored path: a later SetDataFolder changes what it reads.
const std::filesystem::path& DataFolder() {
  auto& f = Folder();
  if (!f) {
    f = DefaultFolder();
    std::error_code ec;
    std::filesystem::create_directories(*f, ec);
    if (ec) LogError("Couldn't create the data folder " + f->string() + ": " + ec.message());
  }
  return *f;
}

void SetDataFolder(std::filesystem::path folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) LogError("Couldn't create the data folder " + folder.string() + ": " + ec.message());
  Folder() = std::move(folder);
}

int SystemMemoryMB() { return SDL_GetSystemRAM(); }

std::string DeviceType() { return "desktop"; }

std::string DeviceModel() {
  // Linux exposes the machine's model name here; where the file can't be read or its first line is
  // empty, the generic name stands in.
  std::ifstream f("/sys/devices/virtual/dmi/id/product_name");
  std::string model;
  if (f && std::getline(f, model) && !model.empty()) return model;
  return "Desktop";
}

std::string PreferredLanguage() {
  std::string code;
  if (const char* env = std::getenv("HILLHORDE_LANGUAGE"); env && *env) {
    code = env;
  } else if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the array with an entry whose language is null, so an empty list is caught here.
    // The array is one allocation, released by a single SDL_free.
    if (locales[0].language) code = locales[0].language;
    SDL_free(locales);
  }
  // "de_DE" is cut to "de" and "TR" becomes "tr"; the bare "C" locale is one letter long and ends
  // as "en".
  code = code.substr(0, std::min<size_t>(2, code.size()));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  if (code.size() != 2 || code == "c") return "en";
  return code;
}

std::string LanguageDisplayName(const std::string& code) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},    {"de", "German"},  {"es", "Spanish"}, {"fr", "French"}, {"it", "Italian"},
      {"pt", "Portuguese"}, {"ru", "Russian"}, {"tr", "Turkish"}, {"sk", "Slovak"}, {"zh", "Chinese"},
      {"ja", "Japanese"},   {"ko", "Korean"},  {"pl", "Polish"},  {"nl", "Dutch"},  {"uk", "Ukrainian"},
      {"cs", "Czech"},      {"sv", "Swedish"}, {"ar", "Arabic"},  {"hi", "Hindi"},  {"id", "Indonesian"},
  };
  // The match is exact, so "DE" or "de_DE" gives "Unknown"; pass a code as PreferredLanguage
  // returns it.
  for (auto& [c, n] : kNames) {
    if (code == c) return n;
  }
  return "Unknown";
}

void SetScreenSleepAllowed(bool allowed) {
  g_screenSleepAllowed = allowed;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (allowed) {
      SDL_EnableScreenSaver();
    } else {
      SDL_DisableScreenSaver();
    }
  }
}

bool screenSleepAllowed() { return g_screenSleepAllowed; }

void SetProductInfo(std::string productName, std::string version) {
  Product() = {std::move(productName), std::move(version)};
}

const std::string& ProductName() { return Product().name; }

const std::string& AppVersion() { return Product().version; }

void ShowSystemCursor(bool visible) {
  g_cursorVisible = visible;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool systemCursorVisible() { return g_cursorVisible; }

}  // namespace engine::platform
