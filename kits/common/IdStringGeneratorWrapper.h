#pragma once
// Text ids: a prefix followed by a 64-bit generator's id through a converter (decimal,
// hexadecimal or base 32). No lock of its own: as safe to share as the base generator.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kits/common/IIdGenerator.h"

namespace Velmo::Common {

class IdStringGeneratorWrapper : public IIdGenerator<std::string> {
public:
    using Converter = std::function<std::string(std::int64_t)>;

    static const Converter Default;
    static const Converter UpperHex;  // two's complement digits for negatives, no leading zeros
    static const Converter LowerHex;
    static const Converter Base32;
    static const Converter Base32LeadingZero;

    // An absent prefix is the empty text.
    explicit IdStringGeneratorWrapper(std::shared_ptr<IIdGenerator<std::int64_t>> baseGenerator,
                                      std::optional<std::string> prefix = std::nullopt);
    IdStringGeneratorWrapper(std::shared_ptr<IIdGenerator<std::int64_t>> baseGenerator, Converter converter,
                             std::optional<std::string> prefix = std::nullopt);

    std::string GenerateId() override;

private:
    std::shared_ptr<IIdGenerator<std::int64_t>> _baseGenerator;
    Converter _converter;
    std::string _prefix;
};

}  // namespace Velmo::Common
