#pragma once
// Where the game keeps the player's saved data.
#include <filesystem>

namespace Platform {

class DataDirectory {
public:
    // The folder set with Set(), else $XDG_DATA_HOME/quellbrook (when that is an absolute
    // path), else $HOME/.local/share/quellbrook. Created when missing; StoreError when it
    // cannot be found or made.
    static std::filesystem::path Path();
    // The program's --data-dir. An empty path goes back to the default.
    static void Set(std::filesystem::path path);
    // <Path()>/prefs.db
    static std::filesystem::path StoreFile();
};

}  // namespace Platform
