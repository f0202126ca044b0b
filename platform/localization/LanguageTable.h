#pragma once
// One language's terms, authored as assets/localization/<Language>.json:
//   {"language": "English", "code": "en", "default": true,
//    "terms": {"PLAY": "Play", "LEVEL_TITLE": "Level {LEVEL}"}}
// A term's text may hold parameters by name, "{LEVEL}", filled in when it is shown.
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

struct LanguageTable {
    std::string language;
    std::string code;
    bool isDefault = false;
    std::map<std::string, std::string> terms;

    // Raises AssetError naming the file and the entry when the table is malformed.
    static LanguageTable Load(const std::filesystem::path& file);
    static LanguageTable Parse(const nlohmann::json& doc, const std::string& file);

    const std::string* Find(const std::string& term) const;
};

}  // namespace Platform
