#pragma once
// What the fuzz targets share: a private copy of the project's assets (so that templates an
// input names resolve, and an input written as a resource never touches the real folder), and
// one engine per input, run headless, so no input sees what an earlier one left.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace FuzzSupport {

inline const std::filesystem::path& AssetsCopy() {
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellbrook-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::filesystem::path dir = std::filesystem::path(pattern) / "assets";
        std::filesystem::copy(QUELLBROOK_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
        return dir;
    }();
    return root;
}

// An engine over the copied assets, with a fixed-step driver and the log kept quiet: an input
// that is refused is the expected case, not news.
struct Session {
    Platform::LogRecorder log;
    Platform::Engine engine{Platform::EngineOptions{.assetsRoot = AssetsCopy()}};
    Platform::FixedStepDriver driver{engine, 1.0 / 60.0};
};

}  // namespace FuzzSupport
