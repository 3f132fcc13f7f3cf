#pragma once

#include "core/capture/capture_consumer.h"
#include "core/capture/capture_state.h"
#include "core/capture/key_event.h"
#include "core/keys/key_names.h"
#include "core/keys/vk_table.h"

namespace keyloom {

// The keyboard hook procedure, apart from the platform that calls it.
//
// How a window takes keys (the testers now, the macro editors while they record):
//  1. It owns its pair of key tables (LoadKeyNames / LoadVkTable): the capture table and the
//     capture VK variant for the testers and the macro editor, the Yrk Custom table and VK
//     variant for the static macro editor.
//  2. It sets its part of the CaptureState: keyTesterActive or debounceTesterActive for the
//     testers; captureTarget = kCaptureTargetMacro ("Quorl") or kCaptureTargetStatic ("Custom")
//     for the macro editors, which also set keyTesterActive = false when they load.
//  3. It starts a key source (platform/key_source.h) whose handler calls
//       KeyHookProc(state, event, {m_names, m_vk}, *this) == HookResult::Swallow
//     with itself as the CaptureConsumer, and stops the source when recording ends or the
//     window closes.
//
// Routing: the first of key tester, debounce tester, static macro editor (captureTarget
// "Custom"), macro editor that applies gets the event; only the key tester swallows.

// The key tables of the window that takes the keys; both must outlive the call.
struct CaptureTables {
    const KeyNameTable& names;
    const VkTable& vk;
};

enum class HookResult { Pass, Swallow };

// Messages 256, 257, 260 and 261 are examined; anything else only reaches the result step.
bool IsExaminedMessage(int message);

// The key number of an event: the virtual-key code, except Enter (13) whose flags are neither
// 0 nor 0x80 (the keypad Enter, or an Enter with Alt held), which is 108.
int KeyNumberOf(int vk, std::uint32_t flags);

// Routes one event to the branch the state selects and tells whether to swallow it.
HookResult KeyHookProc(CaptureState& state, const KeyEvent& event, const CaptureTables& tables,
                       CaptureConsumer& consumer);

// The macro editor's modifier indicators: the indicator bit a KeyCode of the capture table
// lights (1 Ctrl/L .. 128 Gui/R; Hanja shares 16 with Ctrl/R, Hangle 64 with Alt/R), 0 for
// any other code.
int IndicatorBitOfKeyCode(int code);

// The modifier byte made of the indicators that are on (getFnKeyCode).
int ModifierByteOf(const CaptureConsumer& consumer);

// The Yrk Custom modifier KeyCodes 150..157 (Ctrl/L .. Gui/R) that the static macro editor
// records at press and at release.
inline constexpr int kYrkFirstModifierCode = 150;
inline constexpr int kYrkLastModifierCode = 157;

}  // namespace keyloom
