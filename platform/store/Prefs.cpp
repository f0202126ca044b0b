/*
 * Forwards saved-value calls to one process-wide store, held in a shared pointer behind a mutex.
 * Use should run before the first read or write: without it Store creates a memory store, and
 * values written there are not copied when another store is installed.
 */
#include "platform/store/Prefs.h"

#include <mutex>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

namespace Platform {
namespace {

std::mutex& StoreMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<KeyValueStore>& Current() {
    static std::shared_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

// The mutex covers the choice of store, not the operations on it. Returning a shared pointer keeps
// the store alive through a caller's operation even if Use swaps it meanwhile.
std::shared_ptr<KeyValueStore> Prefs::Store() {
    std::lock_guard lock(StoreMutex());
    auto& store = Current();
    if (!store) {
        store = std::make_shared<MemoryStore>();
        Log::Warning("No saved data store was set up; saved values are kept in memory and will not persist.");
    }
    return store;
}

bool Prefs::HasStore() {
    std::lock_guard lock(StoreMutex());
    // Also true once Store has created its memory store.
    return Current() != nullptr;
}

void Prefs::Use(std::shared_ptr<KeyValueStore> store) {
    std::lock_guard lock(StoreMutex());
    Current() = std::move(store);
}

bool Prefs::HasKey(std::string_view key) { return Store()->HasKey(key); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return Store()->GetInt(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string defaultValue) {
    return Store()->GetString(key, std::move(defaultValue));
}
void Prefs::SetInt(std::string_view key, int value) { Store()->SetInt(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store()->SetString(key, value); }
void Prefs::DeleteKey(std::string_view key) { Store()->DeleteKey(key); }
void Prefs::DeleteAll() { Store()->DeleteAll(); }

}  // namespace Platform
