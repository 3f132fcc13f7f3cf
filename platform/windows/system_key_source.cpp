#include "platform/system_key_source.h"

#include "platform/windows/low_level_hook_source.h"

namespace keyloom {

std::unique_ptr<KeySource> CreateSystemKeySource() {
    return CreateLowLevelHookSource();
}

}  // namespace keyloom
