// The aimed charging shot part and the spawner that places such parts: the
// part sits on its parent's mount point, a fixed distance out along a
// heading aimed at the nearer player, plays the loaded stage's script and
// becomes an enemy shot when the script ends a cycle. The spawner also
// clears bit 15 of its caller's stacked word in place.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/parts.h"

namespace p_stv {

// Places child parts around a parent object and runs the handler that holds such a part in place
// until it fires. The spawner converts two offset arguments, derives a direction from them and
// leaves it in the child with the parent link and attach index. The handler sets itself up on its
// first call, and on each active call it checks the parent, moves the part out along its heading
// and steps the script. The sign of that step decides whether the part goes on charging or passes
// its slot to the shot handler.
Routine r_06043D52{module, 0x06043D52, f_06043D52, 87};
Routine r_06043E00{module, 0x06043E00, f_06043E00, 175};

namespace {
using namespace enemies_f;
// Three argument words, each in its own longword, then the 16-byte list: 28 bytes in all.
constexpr u32 kListBytes = 16, kLocals = 12 + kListBytes;
constexpr u32 kPartSlots = 0x100, kPartSlotCount = 64;
constexpr u32 kPartKind = 0x92, kDrawFlags = 0x0080, kPartColour = 0x0130, kDistance = 0x0C00;
constexpr u32 kShotHandler = 0x0602D046;
} // namespace

void f_06043D52(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06043D52);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    const u32 at = r_06043D52.address;
    const u32 parent = r[4];
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    const u32 sp = r[15];
    st16(sp, r[7]);
    st16(sp + 4, r[5]);
    st16(sp + 8, r[6]);
    for (u32 i = 0; i < kListBytes; i += 4)
        st32(sp + 12 + i, ld32(kPartSpawnList + i));
    r[5] = sp + 12;
    r[6] = kPartSlots;
    r[7] = kPartSlotCount;
    const u32 child = c.call(f_0602EABA, parent + part::kRecord, at + 0x2A);
    // Without a child nothing is written, and the caller's stacked word keeps its bit 15 as well.
    if (child != 0) {
        st32(child + part::kOffsetX, c.fixed(ld16(sp + 8), at + 0x36));
        st32(child + part::kOffsetY, c.fixed(ld16(sp), at + 0x42));
        r[5] = ld32(child + part::kOffsetY);
        const u32 a = c.call(f_06031E14, ld32(child + part::kOffsetX), at + 0x4E);
        // The signed byte direction fills the high byte, so its sign becomes bit 15 of the word:
        // -32 is stored as 0xE000.
        st16(child + part::kSpawnWord, exts8(a) << 8);
        // Above the 28 bytes of locals lie four saved registers (16 bytes), then the caller's
        // stacked longword; the extra 2 reaches its low half in big-endian order. Adding or
        // removing a push changes this offset.
        const u32 stacked = sp + kLocals + 16 + 2;
        st16(stacked, ld16(stacked) & 0x7FFF);
        st16(child + part::kWord114, 0);
        st16(child + part::kAttachIndex, ld16(stacked));
        st16(child + part::kExtraX, ld16(sp + 4));
        st32(child + part::kParent, parent);
        st8(child + part::kSerial, ld8(parent + slot::kKind));
    }
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06043E00(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06043E00);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    const u32 at = r_06043E00.address;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = 0;
    const u32 s = r[14];
    auto restore = [&] {
        r[15] += 8;
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
    };
    const u32 phase = ld8(s + part::kPhase);
    // Phase 0 sets up and falls through, so the part is placed and stepped in its first call;
    // phases above 1 leave the slot untouched.
    if (phase > 1) {
        restore();
        return rts(ctx);
    }
    if (phase == 0) {
        st8(s + slot::kKind, kPartKind);
        st16(s + part::kDrawFlags, kDrawFlags);
        st32(s + part::kFrameTable, kAimedPartPatterns);
        st16(s + part::kPattern, 1);
        st16(s + part::kSavedColour, kPartColour);
        st16(s + part::kColour, kPartColour);
        // Aimed once here and not again while the script runs, so a charging part does not follow
        // a moving player.
        st16(s + part::kHeading, c.call(f_0602E6AC, s + part::kRecord, at + 0x36));
        st16(s + part::kSpeed, kDistance);
        r[5] = kAimedPartScript;
        c.call(f_060141CC, s + part::kRecord, at + 0x48);
        st8(s + part::kScoreFlags, 0);
        st8(s + part::kHitMask, 0);
        st16(s + part::kWord122, 0);
        st16(s + part::kExtraX, i32(lds16(s + part::kSpawnWord)) < 0 ? 1 : 0);
        // Drops the top four bits; the rest is split for parent_gone below: 0x7312 becomes 0x0312,
        // then 0x12 and 0x0300.
        st16(s + part::kAttachIndex, ld16(s + part::kAttachIndex) & 0x0FFF);
        r[5] = 16;
        c.call(f_060407FA, s, at + 0x72);
        st16(s + part::kSizeWord, ld16(s + part::kExtraX));
        st8(s + part::kPhase, ld8(s + part::kPhase) + 1);
    }
    const u32 index = ld16(s + part::kAttachIndex);
    if (parent_gone(c, s, lds16(s + part::kSpawnWord), index & 0xFF, index & 0x0F00, at + 0xA2)) {
        st8(s + slot::kKind, 0);
        restore();
        return rts(ctx);
    }
    // The speed field holds the fixed distance from set-up and serves as the length of this move.
    r[5] = lds16(s + part::kHeading);
    r[6] = lds16(s + part::kSpeed);
    c.call(f_06014570, s + part::kX, at + 0xB4);
    // Zero or more means still charging. The stack and registers are restored before the jump
    // because the target returns straight to this routine's caller.
    if (i32(c.call(f_0601417A, s + part::kRecord, at + 0xBE)) >= 0) {
        restore();
        r[4] = s + part::kRecord;
        return jump(ctx, f_0600ECAA);
    }
    st16(s + part::kSpawnWord, ld16(s + part::kExtraX));
    if (ld16(s + part::kSpawnWord) & 0x0800)
        st16(s + part::kHeading, c.call(f_0602E6AC, s + part::kRecord, at + 0xE2));
    // The slot address is also in the local s, so popping r14 first loses nothing.
    restore();
    r[4] = kShotHandler;
    r[5] = s;
    jump(ctx, f_06005F68);
}

} // namespace p_stv
