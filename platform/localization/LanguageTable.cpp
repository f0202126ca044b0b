/*
 * Reads a language file into a table, checking it strictly on the way. Load handles reading and
 * JSON syntax, then Parse checks the structure; both report trouble as AssetError, so a caller has
 * one type to catch.
 */
#include "platform/localization/LanguageTable.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "platform/core/Errors.h"

namespace Platform {

namespace {
// Gives messages such as "file: terms.PLAY: expected the term's text".
[[noreturn]] void Reject(const std::string& file, const std::string& where, const std::string& what) {
    throw AssetError(file + ": " + where + ": " + what);
}
}  // namespace

LanguageTable LanguageTable::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string() + ": cannot be read");
    // The extra parentheses keep this from being read as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last argument turns off parse exceptions; bad JSON comes back as a discarded value
    // instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw AssetError(file.string() + ": not valid JSON");
    return Parse(doc, file.string());
}

LanguageTable LanguageTable::Parse(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object()) throw AssetError(file + ": expected {\"language\": ..., \"code\": ..., \"terms\": {...}}");
    LanguageTable t;
    for (auto& [key, v] : doc.items()) {
        if (key == "language") {
            if (!v.is_string() || v.get<std::string>().empty()) Reject(file, key, "expected the language's name");
            t.language = v.get<std::string>();
        } else if (key == "code") {
            // Unlike the language name, the code may be empty or left out.
            if (!v.is_string()) Reject(file, key, "expected a language code such as \"en\"");
            t.code = v.get<std::string>();
        } else if (key == "default") {
            if (!v.is_boolean()) Reject(file, key, "expected true or false");
            t.isDefault = v.get<bool>();
        } else if (key == "terms") {
            if (!v.is_object()) Reject(file, key, "expected an object of terms");
            for (auto& [term, textValue] : v.items()) {
                if (term.empty()) Reject(file, "terms", "a term needs a key");
                if (!textValue.is_string()) Reject(file, "terms." + term, "expected the term's text");
                t.terms[term] = textValue.get<std::string>();
            }
        } else {
            // Refusing unknown keys makes a misspelling such as "term" an error rather than a
            // table without terms.
            Reject(file, key, "only \"language\", \"code\", \"default\" and \"terms\" belong in a language table");
        }
    }
    // Catches a missing "language" key, since the loop only sees keys that are present.
    if (t.language.empty()) Reject(file, "language", "expected the language's name");
    return t;
}

// The pointer refers into terms and lasts only as long as that entry. An empty text is still
// found; null means there is no such term.
const std::string* LanguageTable::Find(const std::string& term) const {
    auto it = terms.find(term);
    return it == terms.end() ? nullptr : &it->second;
}

}  // namespace Platform
