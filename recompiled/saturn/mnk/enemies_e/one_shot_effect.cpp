// A short sprite effect: 23 patterns played once at half speed by its own
// phase word (the script it starts is never stepped), moved by the velocity
// its spawner gave and drawn in perspective at the spawner's size factor,
// which replaces the draw routine's scale for the frame. The wrap of the
// phase word frees the slot before the move.
#include "recompiled/saturn/mnk/enemies_e/kind_steps.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b_memory.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0604DE1C{module, 0x0604DE1C, f_0604DE1C, 84};

namespace {
using namespace kind_steps;
using namespace kind_slot;
constexpr int kSaved = 14;
constexpr u32 kFirstPattern = 159;
constexpr u32 kPhaseStep = 0x80;
constexpr u32 kPatterns = 23;

void start(Walk& w) {
    const u32 s = w.slot();
    w.run(12);
    st8(s + kSizeByte, 0x20);
    st8(s + kHitBytes, 0);
    st8(s + kHitBytes + 1, 0);
    st16(s + kDrawMode, 0x80);
    st32(s + kPatternTable, kCommonPatternTable);
    st16(s + kPattern, 1);
    st16(s + kColour, 0x06B0);
    st8(s + slot::kPhase, 2);
    st16(s + kParam2, 0);
    tail(w, kSaved, f_0601617C, s + kSprite, kExplosionScript);
}

void running(Walk& w) {
    const u32 s = w.slot();
    w.at = 0x50;
    w.run(2);
    const u32 whole = w.call(f_06031A92, s + kParam2, kPhaseStep, kPatterns);
    w.run(5);
    st16(s + kPattern, whole + kFirstPattern);
    if (ld8(kPhaseWrapFlag) != 0) {
        w.run(2);
        st8(s + slot::kKind, 0);
        return leave(w, kSaved);
    }
    w.call(f_06016330, s);
    w.call(f_0600DF42, s + kSprite);
    w.run(6);
    const u32 depth = ld32(kCameraPosition + 8) - ld32(s + kZ);
    const u32 scale = w.call(f_0605B2E0, lds16(s + kScriptWord) << 8, depth);
    w.run(2);
    st16(s + kScale, scale);
    leave(w, kSaved);
}
} // namespace

void f_0604DE1C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604DE1C);
    Walk w{c, 0};
    w.run(5);
    open_frame(ctx, kSaved);
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(4);
    if (phase <= 1) return start(w);
    if (phase == 2) return running(w);
    w.at = 2 * r_0604DE1C.size - 10;
    leave(w, kSaved);
}

} // namespace p_mnk
