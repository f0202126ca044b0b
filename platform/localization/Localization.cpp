/*
 * Holds the language tables, tracks the current language and looks up terms in it. Get loads the
 * asset folder once, choosing a default and then the stored choice if it has a table. current_
 * holds a language name rather than a pointer, so it survives tables being sorted or replaced.
 * LanguageChanged is raised after current_ has its new value, so handlers can look up terms right
 * away.
 */
#include "platform/localization/Localization.h"

#include <algorithm>
#include <system_error>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace Platform {

Localization& Localization::Get() {
    Localization& l = Engine::Require().GetOrAddModule<Localization>();
    l.EnsureLoaded();
    return l;
}

void Localization::EnsureLoaded() {
    if (loaded_) return;
    // Set before loading because LoadFolder can raise LanguageChanged; a handler that calls Get
    // then returns here instead of loading again.
    loaded_ = true;
    std::filesystem::path folder = Engine::Require().GetAssets().Root() / "localization";
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) LoadFolder(folder);
}

void Localization::LoadFolder(const std::filesystem::path& folder) {
    loaded_ = true;
    tables_.clear();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified. Sorting makes the same file win each time two give the same
    // language.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        try {
            LanguageTable t = LanguageTable::Load(file);
            // Table also matches codes, so a language named like an earlier table's code is
            // refused too.
            if (Table(t.language) != nullptr)
                throw AssetError(file.string() + ": language: \"" + t.language + "\" is already given by another table");
            tables_.push_back(std::move(t));
        } catch (const AssetError& e) {
            // A bad file costs only its own language; the loop goes on with the rest.
            Log::Error(std::string("Language table left out: ") + e.what());
        }
    }
    // By language name, which may differ from file order; Languages and the last fallback in
    // PickDefault follow it.
    std::sort(tables_.begin(), tables_.end(), [](const LanguageTable& a, const LanguageTable& b) { return a.language < b.language; });
    PickDefault();
    // Runs after PickDefault so that the stored choice wins and the default remains if its table
    // is gone. If both change current_, LanguageChanged is raised twice.
    RestoreStored();
}

void Localization::RestoreStored() {
    if (!Prefs::HasStore() || !Prefs::HasKey(kStoredLanguageKey)) return;
    const std::string stored = Prefs::GetString(kStoredLanguageKey);
    const LanguageTable* t = Table(stored);
    if (t == nullptr) {
        Log::Warning("The stored language \"" + stored + "\" has no table; the language stays \"" + current_ + "\"");
        return;
    }
    if (t->language == current_) return;
    current_ = t->language;
    LanguageChanged.Invoke();
}

void Localization::AddTable(LanguageTable table) {
    loaded_ = true;
    for (auto& t : tables_)
        if (t.language == table.language) {
            t = std::move(table);
            // The new table may hold terms that were missing, so each may be warned about afresh.
            warned_.clear();
            return;
        }
    tables_.push_back(std::move(table));
    std::sort(tables_.begin(), tables_.end(), [](const LanguageTable& a, const LanguageTable& b) { return a.language < b.language; });
    // A current language that still has a table is kept, even when the added table is marked
    // default.
    if (current_.empty() || Table(current_) == nullptr) PickDefault();
}

// Tries the first table marked default, then English, then the first by name: French and German
// with no mark give French.
void Localization::PickDefault() {
    std::string before = current_;
    current_.clear();
    for (const auto& t : tables_)
        if (t.isDefault) {
            current_ = t.language;
            break;
        }
    if (current_.empty() && Table("English")) current_ = "English";
    if (current_.empty() && !tables_.empty()) current_ = tables_.front().language;
    if (current_ != before) LanguageChanged.Invoke();
}

// Names are searched in all tables before any code, so a name wins over another table's equal
// code. The pointer holds only until tables_ changes.
const LanguageTable* Localization::Table(const std::string& nameOrCode) const {
    for (const auto& t : tables_)
        if (t.language == nameOrCode) return &t;
    for (const auto& t : tables_)
        if (!t.code.empty() && t.code == nameOrCode) return &t;
    return nullptr;
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> out;
    for (const auto& t : tables_) out.push_back(t.language);
    return out;
}

bool Localization::HasLanguage(const std::string& nameOrCode) const { return Table(nameOrCode) != nullptr; }

const std::string& Localization::CurrentLanguageCode() const {
    // Static so that the returned reference outlives the call.
    static const std::string none;
    const LanguageTable* t = Table(current_);
    return t ? t->code : none;
}

bool Localization::SetCurrentLanguage(const std::string& nameOrCode) {
    const LanguageTable* t = Table(nameOrCode);
    if (t == nullptr) {
        Log::Warning("No language \"" + nameOrCode + "\"; the language stays \"" + current_ + "\"");
        return false;
    }
    // Choosing the current language again succeeds without writing the store or raising the event.
    if (t->language == current_) return true;
    // Takes the table's name even when a code was given, so "en" is stored as "English".
    current_ = t->language;
    if (Prefs::HasStore()) Prefs::SetString(kStoredLanguageKey, current_);
    LanguageChanged.Invoke();
    return true;
}

// On failure text is left untouched.
bool Localization::TryGetTranslation(const std::string& term, std::string& text, const TermParameters& parameters) const {
    const LanguageTable* t = Table(current_);
    const std::string* found = t ? t->Find(term) : nullptr;
    if (found == nullptr) return false;
    text = ApplyParameters(*found, parameters);
    return true;
}

std::string Localization::GetTranslation(const std::string& term, const TermParameters& parameters) {
    std::string text;
    if (TryGetTranslation(term, text, parameters)) return text;
    // insert reports whether the pair is new, so each missing term is logged once per language,
    // not on every lookup.
    if (warned_.insert(current_ + "\n" + term).second)
        Log::Warning("Missing term \"" + term + "\" in language \"" + current_ + "\"; its key is shown");
    return term;
}

// Scans left to right: "Level {LEVEL}" with LEVEL set to 7 gives "Level 7".
std::string Localization::ApplyParameters(const std::string& text, const TermParameters& parameters) {
    if (parameters.empty() || text.find('{') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t close = text.find('}', i + 1);
            if (close != std::string::npos) {
                std::string name = text.substr(i + 1, close - i - 1);
                auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == name; });
                if (it != parameters.end()) {
                    out += it->second;  // values are shown as given, never read as placeholders
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unclosed brace or unknown name stays as written. Only the brace is copied before
        // scanning resumes, so "{{LEVEL}" still becomes "{7".
        out += text[i++];
    }
    return out;
}

}  // namespace Platform
