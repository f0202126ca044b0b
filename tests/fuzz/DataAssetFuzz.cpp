// Fuzzes the data-asset loader: any bytes are written as a resource of the assets copy and
// loaded by resource path, as the game loads its tunables and catalogues.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>

#include "platform/core/Assets.h"
#include "tests/fuzz/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = FuzzSupport::AssetsCopy() / "resources" / "Fuzz.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FuzzSupport::Session session;
    try {
        session.engine.GetAssets().LoadResource("Fuzz", Platform::ReadContext::AssetKind::Other);
        session.driver.Step(1);
    } catch (const std::exception&) {
    }
    return 0;
}
