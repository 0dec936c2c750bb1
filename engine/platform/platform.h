#pragma once

#include <filesystem>
#include <string>

namespace engine::platform {

/// The persistent data folder: --data-dir or HILLHORDE_DATA_DIR when set,
/// else $XDG_DATA_HOME/hillhorde (as SDL_GetPrefPath gives it). Created on first use.
const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

/// The folder for what the game can make again (painted art): HILLHORDE_CACHE_DIR
/// when set, else $XDG_CACHE_HOME/hillhorde, else ~/.cache/hillhorde. Not
/// created here: whoever writes makes it, and anything in it may vanish.
const std::filesystem::path& CacheFolder();
void SetCacheFolder(std::filesystem::path folder);

/// Installed memory in MB.
int SystemMemoryMB();
/// "desktop": the game runs on desktop machines, with touch optional.
std::string DeviceType();
std::string DeviceModel();
/// The user's preferred language as a lower-case ISO 639-1 code ("en", "tr"), from
/// HILLHORDE_LANGUAGE when set, else the system's locales; "en" when unknown.
std::string PreferredLanguage();
/// That language's name in English ("Turkish"), or "Unknown".
std::string LanguageDisplayName(const std::string& code);

/// Whether the display may go to sleep while the game runs.
void SetScreenSleepAllowed(bool allowed);
bool screenSleepAllowed();

/// The app's name and version as the platform reports them; the program sets
/// them once at start (both empty until then).
void SetProductInfo(std::string productName, std::string version);
const std::string& ProductName();
const std::string& AppVersion();

/// The system's mouse pointer over the window (a window with no mouse still
/// remembers the choice and applies it once video is up).
void ShowSystemCursor(bool visible);
bool systemCursorVisible();

}  // namespace engine::platform
