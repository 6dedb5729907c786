// One-shot animated sprites: placed by their installer, they drift with a
// fixed velocity (and, unless told otherwise, with the stage scroll), are
// drawn in perspective at a size of their own, play their pictures once and
// vanish. Two count pictures with an 8.8 phase; the third plays the script
// of an effect parameter record.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/memory_map.h"

namespace p_mnk {

// Each call runs one frame of the sprite whose slot address is in r4. Phase 0 sets the slot up and
// falls straight through to the running steps, phase 1 repeats those steps until the pictures run
// out and the slot is freed, and a higher phase does nothing. The two counted routines share
// run_counted and differ in the Counted row they pass, while f_0604635A fills its slot from the
// effect record. All three read the spawn flags and the rate word during set-up, so the installer
// has to write both before the first call.
Routine r_060460C4{module, 0x060460C4, f_060460C4, 173};
Routine r_0604621E{module, 0x0604621E, f_0604621E, 158};
Routine r_0604635A{module, 0x0604635A, f_0604635A, 167};

namespace {
using namespace kit_part;

constexpr u32 kNoScrollFollow = 114; // 0x8000: the velocity stays as installed
constexpr u32 kRate = 94;            // 1/256 picture a frame, 1-256
constexpr u32 kPhase = 122;          // 8.8 picture count
constexpr u32 kSizeWord = 112;
constexpr u32 kBlastColour = 0x07E0;

// What differs between the counted routines. Their steps sit at the same offsets up to the
// epilogue, so only its offset is carried here.
struct Counted {
    const Routine& self;
    u32 pictures;
    bool two_looks; // spawn-flags bit 12 picks the kind and colour
    u32 end;        // the epilogue's offset
};

// Undoes the entry pushes in reverse, return address first and then r14, so a path out after those
// pushes has to end here exactly once.
void leave(SH2Context& ctx, const HandlerCode& k, u32 at) {
    k.run(at, at + 6, 6);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// Set-up steps 7 to 10 of the counted members and the rate of the third.
void split_flags(const HandlerCode& k, u32 slot, u32 at) {
    k.run(at, at + 16, 14);
    // One word carries several settings: 0x9040 keeps the installed velocity (bit 15) and gives
    // size 0x040 (bits 0-11), and its bit 12 is left for the two_looks choice.
    const u32 flags = ld16(slot + kFlags);
    st16(slot + kNoScrollFollow, flags & 0x8000);
    st16(slot + kSizeWord, flags & 0x0FFF);
}
void set_rate(const HandlerCode& k, u32 slot, u32 at) {
    k.run(at, at + 12, 10);
    // The installer leaves the rate in the high byte: 0x4000 becomes 0x0040, a quarter of a
    // picture a frame. The result overwrites its source, so a second pass would turn 0x0040 into 0
    // and then into 0x0100.
    st16(slot + kRate, (lds16(slot + kRate) >> 8) & 0xFF);
    if (ld16(slot + kRate) == 0) {
        k.run(at + 14, at + 16, 2);
        // A rate of 0 would hold the count still and the sprite would never end, so it becomes one
        // whole picture a frame.
        st16(slot + kRate, 0x0100);
    }
}

// Running steps 1 and 2.
void drift(const HandlerCode& k, u32 slot, u32 at) {
    // The same steps start at 0x5E in the counted pair and at 0x80 in the third routine, hence the
    // offset parameter.
    k.run(at, at + 6, 6);
    if (ld16(slot + kNoScrollFollow) == 0) k.call(f_0602AAF4, at + 8, slot + 16);
    k.run(at + 12, at + 14, 2);
    k.call(f_060163C2, at + 16, slot);
}

void run_counted(SH2Context& ctx, const Counted& m) {
    const HandlerCode k(ctx, m.self);
    u32* r = ctx.r;
    k.run(0, 0x0A, 9);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 slot = r[14];
    const u32 phase = ld8(slot + slot::kPhase);
    if (phase > 1) return leave(ctx, k, m.end);
    if (phase == 0) {
        k.run(0x0C, 0x30, 24);
        u32 kind = 0xDC, colour = kBlastColour, table = kProjectileBurstDrawing;
        if (m.two_looks) {
            const bool bit12 = (ld16(slot + kFlags) & 0x1000) != 0;
            kind = bit12 ? 0xCF : 0xCE;
            colour = bit12 ? 0x0460 : 0x0470;
            table = kEffectPatterns;
            st16(slot + kMode, kKitMode);
            st32(slot + kPatternTable, table);
            st16(slot + kPattern, 1);
            st8(slot + slot::kKind, kind);
        } else {
            st8(slot + slot::kKind, kind);
            st16(slot + kMode, kKitMode);
            st32(slot + kPatternTable, table);
            st16(slot + kPattern, 1);
        }
        st16(slot + kBaseColour, colour);
        st16(slot + kColour, colour);
        st8(slot + kHitResponse, 0);
        st8(slot + kPlayerBits, 0);
        split_flags(k, slot, 0x32);
        st16(slot + kPhase, 0);
        set_rate(k, slot, 0x44);
        k.run(0x56, 0x5C, 5);
        // From the next call on set-up is skipped; otherwise the count would go back to 0 and the
        // rate be converted again every frame.
        st8(slot + slot::kPhase, ld8(slot + slot::kPhase) + 1);
    }
    drift(k, slot, 0x5E);
    k.run(0x74, 0x7E, 8);
    const u32 picture =
        k.call(f_06031A92, 0x80, slot + kPhase, lds16(slot + kRate), m.pictures);
    k.run(0x84, 0x8C, 8);
    // The count starts at 0 but patterns are numbered from 1, so picture 0 shows pattern 1 and
    // picture 7 shows pattern 8.
    st16(slot + kPattern, picture + 1);
    // The flag lives at a fixed address and not in the slot, so it is tested right after the
    // counting call. The slot is freed before the draw call, so the picture just stored is not
    // shown.
    if (ld8(kPhaseWrapFlag) != 0) {
        k.run(0x8E, 0x92, 3);
        free_slot(slot);
        return leave(ctx, k, m.end);
    }
    k.run(0x94, 0x96, 2);
    k.call(f_0600E6E6, 0x98, slot + 16);
    // A size below kSizedFrom leaves the scale words as they stand after f_0600E6E6. A size equal
    // to it is scaled here but not in f_0604635A, which passes kSizedFrom + 1.
    sized_scale(k, slot, lds16(slot + kSizeWord), kSizedFrom, 0xB0);
    leave(ctx, k, m.end);
}

const Counted kEight{r_060460C4, 8, true, 0x150};
const Counted kThirteen{r_0604621E, 13, false, 0x132};

} // namespace

void f_060460C4(SH2Context& ctx) {
    run_counted(ctx, kEight);
}

void f_0604621E(SH2Context& ctx) {
    run_counted(ctx, kThirteen);
}

void f_0604635A(SH2Context& ctx) {
    const HandlerCode k(ctx, r_0604635A);
    u32* r = ctx.r;
    k.run(0, 0x0A, 9);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 slot = r[14];
    const u32 phase = ld8(slot + slot::kPhase);
    if (phase > 1) return leave(ctx, k, 0x144);
    if (phase == 0) {
        k.run(0x0C, 0x12, 6);
        const u32 rec = ld32(slot + kEffectRecord);
        // Tested before any field of the record is read; a slot without a record is freed on its
        // first call.
        if (rec == 0) {
            k.run(0x14, 0x16, 2);
            free_slot(slot);
            return leave(ctx, k, 0x144);
        }
        k.run(0x18, 0x34, 22);
        st16(slot + kMode, ld8(rec + effect_parameters::kMode));
        st32(slot + kPatternTable, ld32(rec + effect_parameters::kPatternTable));
        st16(slot + kBaseColour, ld16(rec + effect_parameters::kColour));
        st16(slot + kColour, ld16(slot + kBaseColour));
        st16(slot + kSpeed, ld16(rec + effect_parameters::kSpeed));
        k.call(f_0601617C, 0x36, slot + 16, ld32(rec + effect_parameters::kScript));
        k.run(0x3A, 0x48, 12);
        const u32 flags = ld16(slot + kFlags);
        st16(slot + kNoScrollFollow, flags & 0x8000);
        // A size in the flags wins over the record's: 0x8020 gives 0x020, while 0x8000 takes the
        // record's kSize, which is not masked to 12 bits.
        if ((flags & 0x0FFF) != 0) {
            k.run(0x4A, 0x4E, 4);
            st16(slot + kSizeWord, flags & 0x0FFF);
        } else {
            k.run(0x50, 0x54, 4);
            st16(slot + kSizeWord, ld16(ld32(slot + kEffectRecord) + effect_parameters::kSize));
        }
        k.run(0x56, 0x64, 10);
        st8(slot + slot::kKind, 0xE1);
        st16(slot + kPattern, 1);
        st8(slot + kHitResponse, 0);
        st8(slot + kPlayerBits, 0);
        set_rate(k, slot, 0x66);
        k.run(0x78, 0x7E, 5);
        st8(slot + slot::kPhase, ld8(slot + slot::kPhase) + 1);
    }
    drift(k, slot, 0x80);
    k.run(0x96, 0x98, 2);
    // A negative step, read as signed, ends the sprite before the draw call, so nothing is drawn
    // in that frame.
    if (i32(k.call(f_0601612A, 0x9A, slot + 16)) < 0) {
        k.run(0x9E, 0xA2, 3);
        free_slot(slot);
        return leave(ctx, k, 0x144);
    }
    k.run(0xA4, 0xA6, 2);
    k.call(f_0600E6E6, 0xA8, slot + 16);
    sized_scale(k, slot, lds16(slot + kSizeWord), kSizedFrom + 1, 0xB4);
    leave(ctx, k, 0x144);
}

} // namespace p_mnk
