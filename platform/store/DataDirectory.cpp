/*
 * Picks the folder for saved data and makes sure it exists. A path recorded by Set wins; otherwise
 * the environment is consulted again on each call, as the result is not cached. Set touches
 * nothing on disk, so a problem with its path surfaces from the next Path or StoreFile call.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "platform/store/StoreError.h"

namespace Platform {
namespace {

std::mutex& OverrideMutex() {
    static std::mutex m;
    return m;
}

std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

// Relative values are ignored, as the XDG base directory rules ask.
std::filesystem::path DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "quellbrook";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "quellbrook";
    throw StoreError("No folder for saved data: neither XDG_DATA_HOME nor HOME is set; pass --data-dir.");
}

}  // namespace

std::filesystem::path DataDirectory::Path() {
    std::filesystem::path path;
    {
        std::lock_guard lock(OverrideMutex());
        // Copied under the lock so that the file system work below runs without holding it.
        path = Override();
    }
    if (path.empty()) path = DefaultPath();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A creation error skips the is_directory call, which would overwrite ec, so the message keeps
    // its cause.
    if (ec || !std::filesystem::is_directory(path, ec))
        throw StoreError("Could not create the folder for saved data '" + path.string() + "'" +
                         (ec ? ": " + ec.message() : std::string(": a file of that name is in the way")));
    return path;
}

void DataDirectory::Set(std::filesystem::path path) {
    std::lock_guard lock(OverrideMutex());
    Override() = std::move(path);
}

std::filesystem::path DataDirectory::StoreFile() { return Path() / "prefs.db"; }

}  // namespace Platform
