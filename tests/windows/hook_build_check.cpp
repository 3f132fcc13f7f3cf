// Linked for Windows by scripts/check-windows-build.sh: proves that the core's capture routing
// and the low-level keyboard hook source build and link against the Windows libraries. It is
// not run.
#include "core/capture/key_hook.h"
#include "platform/system_key_source.h"

int main() {
    using namespace keyloom;
    const KeyNameTable names = LoadKeyNames(KeyTableVariant::Capture, FeatureFlags{}, layout::kNone);
    const VkTable vk = LoadVkTable(VkTableVariant::Capture);
    CaptureState state;
    CaptureConsumer nobody;
    auto source = CreateSystemKeySource();
    const KeySourceStatus status = source->Start([&](const KeyEvent& e) {
        return KeyHookProc(state, e, {names, vk}, nobody) == HookResult::Swallow;
    });
    source->Stop();
    return status.reach == KeyReach::SystemWide ? 0 : 1;
}
