// A record dressed as one of the three one-shot effects that a script kind
// selects by kind mod 3: its pattern, draw mode, colour, pattern table and
// animation script, and the variant's sound placed by its bearing from the
// camera. Only a negative kind whose remainder is -1 or -2 stops short, after
// the draw mode and pattern words, with that remainder as the result.
#include "recompiled/saturn/mnk/enemies_e/kind_steps.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0604D384{module, 0x0604D384, f_0604D384, 180};

namespace {
using namespace kind_steps;

struct Variant {
    u32 patterns, script, sound;
};
const Variant kVariants[3] = {
    {kCommonPatternTable, kExplosionScript, 36},
    {kCommonPatternTable, kExplosionScript, 34},
    {kLargeExplosionPatterns, kLargeExplosionScript, 32},
};
constexpr int kSaved = 8;
} // namespace

void f_0604D384(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604D384);
    Walk w{c, 0};
    c.run(0, 0x24, 28);
    w.at = 0x26;
    open_frame(ctx, kSaved);
    const u32 record = ctx.r[14];
    st16(record + shot_record::kMode, 0x80);
    st16(record + shot_record::kPattern, 1);
    ctx.r[1] = exts16(ctx.r[5]);
    ctx.r[0] = 3;
    const u32 v = w.call(f_060566F0);
    w.run(4);
    if (v > 2) return leave(w, kSaved);
    const Variant& k = kVariants[v];
    w.run(6);
    if (v == 2) {
        st16(record + 8, ld16(record + 8) & 0xF000);
        st16(record + 8, ld16(record + 8) | 0x0680);
    } else {
        st16(record + 8, 0x06B0);
    }
    st32(record + 92, k.patterns);
    const u32 r = w.call(f_0605B91E);
    w.run(5);
    const u32 code = k.sound + ((r & 8) >= 4 ? 1 : 0);
    sound_at(w, code, ld32(record + 36), ld32(record + 44));
    w.call(f_0601617C, record, k.script);
    leave(w, kSaved);
}

} // namespace p_mnk
