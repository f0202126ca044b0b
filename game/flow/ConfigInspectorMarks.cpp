// The tunables' play-test fields show in the inspector without being editable.
#include <memory>

#include "game/flow/Config.h"
#include "kits/common/Attributes.h"
#include "platform/core/TypeMetadata.h"

namespace {
const bool kConfigMarks = [] {
    Platform::TypeMetadata::Describe<Quellbrook::Common::Config>()
        .FieldAttribute("isPlayTest", std::make_shared<Velmo::Common::ReadOnlyAttribute>())
        .FieldAttribute("levelTest", std::make_shared<Velmo::Common::ReadOnlyAttribute>());
    return true;
}();
}  // namespace
