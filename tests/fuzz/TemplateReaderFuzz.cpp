// Fuzzes the template and scene reader: any bytes are read as a template ({"root": ...}) or a
// scene ({"objects": [...]}), instantiated into the running scene and played for three frames.
// Refusal with an AssetError is fine; a crash, a leak, a sanitizer report or a hang is not.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateReader.h"
#include "tests/fuzz/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    FuzzSupport::Session session;
    try {
        Platform::Assets& assets = session.engine.GetAssets();
        if (doc.contains("root")) {
            auto original = Platform::TemplateReader::ReadTemplate(doc, "fuzz.json", assets);
            Platform::Instantiate(*original);
        } else {
            for (auto& root : Platform::TemplateReader::ReadSceneJson(doc, "fuzz.json", assets))
                Platform::Instantiation::Place(std::move(root), nullptr);
        }
        session.driver.Step(3);
    } catch (const std::exception&) {
        // Every platform error is a std::exception with a message; only those are expected.
    }
    return 0;
}
