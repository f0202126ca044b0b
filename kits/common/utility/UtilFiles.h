#pragma once
// The game's ".kz" file checks (its `Util` takes them in): the file is path + "/" + name +
// ".kz". The name must stay inside the folder: an empty or absolute name, or one with a
// separator or "..", is an argument error naming "name".
#include <string_view>

namespace Kestrelvane::Utility {

class UtilFiles {
public:
    static bool ExistsFile(std::string_view path, std::string_view name);
    // Deletes the file when it exists; a missing file is no error, a failed delete raises.
    static void RemoveFile(std::string_view path, std::string_view name);
};

}  // namespace Kestrelvane::Utility
