// The palette-animation trigger: while the layer with id 4 is in use it
// starts the palette animation its parameter word chooses, and ends in the
// same call. The main program's player cycles the colours from then on.
#include "recompiled/saturn/stg_b/attached_objects.h"

#include <iterator>

#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b {

Routine r_060E6348{module, 0x060E6348, f_060E6348, 59};

namespace {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;
constexpr u32 kChoice = 112;
constexpr u32 kScoreBits = 144;
constexpr u32 kHitClass = 145;
constexpr u32 kLayerId = 4;
constexpr u32 kNoLayer = 0xFFFFFFFF;
constexpr u32 kAnimations[] = {0x06043D14, 0x06043D74, 0x06043EB0, 0x06043F00};

namespace at {
constexpr u32 kLink = 0x0E;
constexpr u32 kRegister = 0x46;
} // namespace at

void set_up(const OverlayCode& c, u32 s) {
    if (c.call(p_mnk::f_06015654, at::kLink, s, kLayerId) == kNoLayer) {
        st8(s + kKind, 0);
        return;
    }
    st8(s + kScoreBits, 0);
    st8(s + kHitClass, 0);
    const u32 choice = lds16(s + kChoice);
    if (choice < std::size(kAnimations)) c.call(p_mnk::f_06036370, at::kRegister, kAnimations[choice]);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    st8(s + kKind, 0);
}
} // namespace

void f_060E6348(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6348);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    const u32 phase = ld8(s + kPhase);
    if (phase == 0)
        set_up(c, s);
    else if (phase == 1)
        st8(s + kKind, 0);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_b
