#pragma once
// The process-wide store the game reads and writes its saved values through.
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace Platform {

class Prefs {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Whether a store was installed (Store() would not make the stand-in).
    static bool HasStore();
    // Installs the store; null forgets it.
    static void Use(std::shared_ptr<KeyValueStore> store);
    // The current store. When none was installed, a memory store, with one warning that
    // nothing will be kept after the process ends.
    static std::shared_ptr<KeyValueStore> Store();
};

}  // namespace Platform
