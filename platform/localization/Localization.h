#pragma once
// The localisation facility of the running engine: the language tables under
// assets/localization/, the current language and a change event. Tables are read on first
// use; a malformed one is left out with one error naming the file and the entry. The
// current language starts as the table marked "default" (else "English", else the first by
// name). The player's choice is kept across runs: every change is stored under
// kStoredLanguageKey, and when the tables load from their folder the stored language becomes
// current again (one that no table gives: one warning, the default stays). Without a saved-data
// store (Prefs) nothing is stored and the choice lasts for the run.
// A term missing from the current language shows its key and logs one warning per term.
#include <filesystem>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Engine.h"
#include "platform/localization/LanguageTable.h"

namespace Platform {

using TermParameters = std::vector<std::pair<std::string, std::string>>;

class Localization : public EngineModule {
public:
    // The running engine's facility, with its tables read.
    static Localization& Get();

    // Replaces the tables by those of `folder` (every *.json file in it).
    void LoadFolder(const std::filesystem::path& folder);
    // Adds or replaces one language (tests, tools).
    void AddTable(LanguageTable table);

    // Where the player's language is kept (the game's saved-data prefix).
    static constexpr const char* kStoredLanguageKey = "pelko.quellbrook.LANGUAGE";

    // Language names, in name order.
    std::vector<std::string> Languages() const;
    bool HasLanguage(const std::string& nameOrCode) const;
    const std::string& CurrentLanguage() const { return current_; }
    const std::string& CurrentLanguageCode() const;
    // By name or code. An unknown one logs a warning and keeps the current language. Raises
    // LanguageChanged only when the language changes.
    bool SetCurrentLanguage(const std::string& nameOrCode);
    Event<> LanguageChanged;

    bool TryGetTranslation(const std::string& term, std::string& text, const TermParameters& parameters = {}) const;
    // The term's text with its parameters filled in, or the term itself when it is missing.
    std::string GetTranslation(const std::string& term, const TermParameters& parameters = {});

    // Fills "{NAME}" with the parameter called NAME; placeholders without a parameter stay.
    static std::string ApplyParameters(const std::string& text, const TermParameters& parameters);

private:
    void EnsureLoaded();
    const LanguageTable* Table(const std::string& nameOrCode) const;
    void PickDefault();
    void RestoreStored();

    std::vector<LanguageTable> tables_;
    std::string current_;
    std::unordered_set<std::string> warned_;
    bool loaded_ = false;
};

}  // namespace Platform
