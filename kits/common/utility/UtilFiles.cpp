/*
 * Checks for and deletes a single file addressed by a folder and a bare name. Both operations
 * build the path through one helper that tests the name first, so a rejected name raises before
 * the disk is touched.
 */
#include "kits/common/utility/UtilFiles.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Errors.h"

namespace Kestrelvane::Utility {
namespace {

std::filesystem::path FileOf(std::string_view path, std::string_view name) {
    bool bad = name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
               name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos ||
               std::filesystem::path(std::string(name)).is_absolute();
    if (bad) throw Platform::ArgumentError("The file name must name a file inside the folder.", "name");
    // A path of "saves" and a name of "slot1" give "saves/slot1.kz", so callers pass the name
    // without its extension.
    std::string full(path);
    full += '/';
    full += name;
    full += ".kz";
    return std::filesystem::path(full);
}

}  // namespace

bool UtilFiles::ExistsFile(std::string_view path, std::string_view name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(FileOf(path, name), ec);
}

void UtilFiles::RemoveFile(std::string_view path, std::string_view name) {
    std::filesystem::path file = FileOf(path, name);
    std::error_code ec;
    // A directory of that name, or a failed status query, also counts as nothing to delete.
    if (!std::filesystem::is_regular_file(file, ec)) return;
    if (!std::filesystem::remove(file, ec) || ec)
        throw std::filesystem::filesystem_error("The file could not be deleted", file, ec);
}

}  // namespace Kestrelvane::Utility
