// The Saturn program's calls through a register: the STG_ stage overlays.
#include "runtime/core/interrupt.h"
#include "runtime/core/overlay.h"

namespace {
// The overlays by the CRC-32 of their first 64 bytes, each with the CRC of its
// whole registered image: the head is cheap enough to check on every call.
constexpr OverlaySignature kOverlays[] = {
    {0xE98AC721, 0x4A932D6D}, // STG_A
    {0x25925759, 0x19A54D2E}, // STG_B
    {0xF9DCC0A7, 0x96EDBAEB}, // STG_C
    {0x178111EC, 0x5C946609}, // STG_E
    {0x0F2CDDE3, 0xDF21DBF1}, // STG_L
    {0xC457F081, 0xEAC5BF0F}, // STG_O
    {0xD1D12A66, 0x02ACB667}, // STG_S
};

} // namespace

void ostrel_call(SH2Context& ctx, u32 target) {
    if (!ostrel_call_overlay(ctx, target, kOverlays)) sh2_call(ctx, target);
}
