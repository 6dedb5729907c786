// A stationary burst of two sprites at one point: the object's own record
// and one child record taken at the start. Both grow, each at its own rate,
// until the child reaches the target size in the script word; from then on
// only the own sprite is drawn, shrinking to a floor while it fades through
// its patterns, and the wrap of its phase word gives the record back and
// frees the slot. Bit 15 of the script word silences the sound and tints
// both sprites.
#include "recompiled/saturn/mnk/enemies_e/kind_steps.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b_memory.h"

namespace p_mnk {

Routine r_0604DB76{module, 0x0604DB76, f_0604DB76, 270};

namespace {
using namespace kind_steps;
using namespace kind_slot;
constexpr int kSaved = 13;
constexpr u32 kFirstPattern = 0x9D;
constexpr u32 kColourWord = 0x06B0;
constexpr u32 kTint = 0x7800;
constexpr u32 kQuiet = 0x8000;
constexpr u32 kSound = 36;
constexpr u32 kOwnGrowth = 0x100;
constexpr u32 kChildGrowth = 0xC0;
constexpr u32 kShrink = 0x40;
constexpr u32 kSmallest = 0x180;
constexpr u32 kPhaseStep = 0x80;
constexpr u32 kPatterns = 25;
// Fields of the child record.
constexpr u32 kRecordColour = 8;
constexpr u32 kRecordX = 36;
constexpr u32 kRecordY = 40;
constexpr u32 kRecordZ = 44;
constexpr u32 kRecordHeading = 78;
constexpr u32 kRecordSize = 82;

u32 child(u32 s) {
    return ld32(s + kRecordRun);
}
// Word sums are compared as the signed words they are stored as.
i32 sword(u32 a) {
    return i32(lds16(a));
}

void start(Walk& w) {
    const u32 s = w.slot();
    const u32 record = w.call(f_06017716, s, 1);
    w.run(2);
    if (record == 0) {
        w.run(2);
        st8(s + slot::kKind, 0);
        return leave(w, kSaved);
    }
    w.run(12);
    st16(s + kDrawMode, 0x80);
    st8(s + kSizeByte, 0x20);
    st16(s + kPattern, kFirstPattern);
    st32(s + kPatternTable, kCommonPatternTable);
    st8(s + kHitBytes, 0);
    st8(s + kHitBytes + 1, 0);
    st16(s + kSizeWord, 0x100);
    st16(s + kColour, kColourWord | 0x8000);
    w.run(6);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st32(s + kZ, ld32(s + kZ) + kind_data::kBurstRise);
    w.call(f_060448FC, s, 0, kCommonPatternTable);
    w.run(10);
    const u32 c = child(s);
    st16(c + kRecordSize, 0x80);
    st16(c + kRecordColour, kColourWord);
    st32(c + kRecordX, ld32(s + kX));
    st32(c + kRecordY, ld32(s + kY));
    st32(c + kRecordZ, ld32(s + kZ));
    w.run(3);
    if (ld16(s + kScriptWord) & kQuiet) {
        w.run(4);
        st16(child(s) + kRecordColour, kColourWord + kTint);
        st16(s + kFlags, 1);
    } else {
        w.run(2);
        st16(s + kFlags, 0);
        sound_of(w, kSound, s);
    }
    w.at = 0xC0;
    w.run(12);
    st16(s + kScriptWord, ld16(s + kScriptWord) & 0x7FFF);
    st16(s + kScriptCount, ld16(s + kHeading));
    st16(s + kParam1, 1);
    st16(s + kParam2, 0x100);
    st16(s + kParam3, 10);
    st16(s + kHeading, 0);
    st16(child(s) + kRecordHeading, 0);
    st8(s + slot::kPhase, 1);
    leave(w, kSaved);
}

void grow(u32 address, u32 by, i32 target) {
    st16(address, ld16(address) + by);
    if (sword(address) > target) st16(address, u32(target));
}

void running(Walk& w) {
    const u32 s = w.slot();
    w.at = 0x100;
    w.run(4);
    const i32 target = sword(s + kScriptWord);
    if (lds16(s + kParam1) != 0) {
        w.run(4);
        if (sword(child(s) + kRecordSize) < target) {
            w.run(12);
            grow(s + kSizeWord, kOwnGrowth, target);
            grow(child(s) + kRecordSize, kChildGrowth, target);
            w.call(f_0600F03E, s + kSprite);
            w.call(f_0600F03E, child(s));
            return leave(w, kSaved);
        }
        w.at = 0x150;
        w.run(10);
        st16(s + kDrawMode, 0x180);
        st16(s + kColour, kColourWord);
        if (lds16(s + kFlags) != 0) st16(s + kColour, kColourWord | kTint);
        st16(s + kSizeWord, u32(target));
        st16(s + kParam1, 0);
        w.call(f_0600F03E, s + kSprite);
        return leave(w, kSaved);
    }
    w.at = 0x180;
    w.run(2);
    const u32 whole = w.call(f_06031A92, s + kParam2, kPhaseStep, kPatterns);
    w.run(5);
    st16(s + kPattern, whole + kFirstPattern);
    if (ld8(kPhaseWrapFlag) != 0) {
        w.call(f_0601788A, s);
        w.run(2);
        st8(s + slot::kKind, 0);
        return leave(w, kSaved);
    }
    w.run(6);
    st16(s + kParam3, ld16(s + kParam3) - 1);
    if (lds16(s + kParam3) == 0) st16(s + kScriptCount, 0);
    w.run(6);
    st16(s + kSizeWord, ld16(s + kSizeWord) - kShrink);
    if (sword(s + kSizeWord) < i32(kSmallest)) st16(s + kSizeWord, kSmallest);
    w.call(f_0600F03E, s + kSprite);
    leave(w, kSaved);
}
} // namespace

void f_0604DB76(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604DB76);
    Walk w{c, 0};
    w.run(6);
    open_frame(ctx, kSaved);
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(4);
    if (phase == 0) return start(w);
    if (phase == 1) return running(w);
    w.at = 2 * r_0604DB76.size - 10;
    leave(w, kSaved);
}

} // namespace p_mnk
