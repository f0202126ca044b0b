#pragma once
// The start-up load: reads the saved values into Data and DataHander in a fixed order and
// runs the daily roll. The start-up scene runs it once, before any other object starts.
#include <functional>
#include <string>

namespace Quellbrook::Data {

class StartupLoad {
public:
    // What the load asks of the skin catalogue.
    struct Skins {
        // Reads each skin's ownership entry.
        std::function<void()> loadOwnership;
        // Marks the catalogue's first skin owned (rewriting every ownership entry) and
        // returns its id.
        std::function<std::string()> ownFirstSkin;
    };

    // The daily roll runs on the first call in the process only: a second roll would
    // advance the offered day again.
    static void Run(const Skins& skins = {});

    // Forgets that the roll ran, as a new process would.
    static void Reset() { rolled_ = false; }

private:
    static inline bool rolled_ = false;
};

}  // namespace Quellbrook::Data
