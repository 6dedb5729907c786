// A piece of stage 1's scenery: a sprite that hangs on one of the frame
// entries, runs a movement script with a little speed jitter while in view,
// and frees its slot once it has been seen and leaves the visible volume.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_arcade_1 {

// Runs one scenery sprite per call, driven by the phase byte in its slot. Phase 0 links the slot
// to a frame entry, fills in its fields and goes straight on to the first frame step; phase 1 does
// the frame step alone, and other phases change nothing in the slot. An exit flag in the slot,
// cleared at set-up and not cleared again afterwards, decides when the leaving check may free the
// slot.
Routine r_060E5A74{module, 0x060E5A74, f_060E5A74, 259};

namespace {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kDrawMode = 0x16;
constexpr u32 kColour = 0x18, kY = 0x38, kSpeed = 0x58, kScale = 0x60, kSecondScale = 0x62;
constexpr u32 kSavedColour = 0x66, kPatternTable = 0x6C, kSpawn = 0x70, kScriptVariable = 0x74;
constexpr u32 kExitTest = 0x78, kCountdown = 0x8C, kCredit = 0x90, kHitMask = 0x91;

constexpr u32 kKindByte = 0xEF, kScenePatterns = 0x060F1D94, kScriptStart = 0x0603EBC0;
constexpr u32 kFirstColour = 0x22D0, kLowest = 0x01000000;
constexpr u32 kNoEntry = 0xFFFFFFFF;

namespace at {
constexpr u32 kLink = 0x04A, kColourRemainder = 0x07C, kPlace = 0x098, kClear = 0x0A2, kProject = 0x0AC;
constexpr u32 kScript = 0x0BE, kFollow = 0x0E0, kViewTest = 0x0EA, kStep = 0x0F8, kJitterDraw = 0x10E;
constexpr u32 kAmountDraw = 0x11A, kMove = 0x14A, kQueue = 0x154, kOutProject = 0x16A, kExitCheck = 0x196;
} // namespace at

// False when no entry has the id: the slot is freed.
bool set_up(const StageCode& c, u32 s) {
    c.run(0x01C, 0x046, 20);
    if (c.call(p_stv::f_060136A4, at::kLink, s, linked_entry_id(ld16(s + kSpawn))) == kNoEntry) {
        c.run(0x04E, 0x052, 3);
        st8(s + kKind, 0);
        return false;
    }
    c.run(0x054, 0x07A, 18);
    st8(s + kKind, kKindByte);
    st16(s + kDrawMode, 0x0080);
    // The spawn word packs several values: the id taken out by linked_entry_id, the pattern in the
    // top four bits and the script variable in the low byte. 0x3205 gives pattern 3 and script
    // variable 5.
    st16(s + kPattern, ld16(s + kSpawn) >> 12);
    st8(s + kSize, 16);
    st32(s + kPatternTable, kScenePatterns);
    // Patterns take three colours in turn. Pattern 3 has remainder 2 and gets 0x22D0 + 32 =
    // 0x22F0; pattern 4 has remainder 0 and gets 0x22D0 again.
    const u32 shade = c.remainder(ld16(s + kPattern) - 1, 3, at::kColourRemainder);
    c.run(0x080, 0x096, 10);
    const u32 colour = shade * 16 + kFirstColour;
    st16(s + kSavedColour, colour);
    st16(s + kColour, colour);
    st8(s + kCredit, 0);
    st8(s + kHitMask, 0);
    c.call(p_stv::f_06013748, at::kPlace, s);
    c.call(p_stv::f_060407FA, at::kClear, s, 0);
    c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
    c.run(0x0B0, 0x0BC, 6);
    st16(s + kScriptVariable, ld16(s + kSpawn) & 0xFF);
    c.call(p_stv::f_06030BDC, at::kScript, s, kScriptStart);
    c.run(0x0C2, 0x0D6, 10);
    st16(s + kSecondScale, 0x0180);
    st16(s + kScale, 0x0100);
    st16(s + kExitTest, 0);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return true;
}

// Acts only when the frame counter is a multiple of 64. The change goes onto the current speed,
// not onto a fixed base, so successive changes add up.
void jitter(const StageCode& c, u32 s) {
    c.run(0x0FC, 0x10C, 7);
    if ((ld32(kFrameCounter) & 63) != 0) return;
    const u32 side = c.random(at::kJitterDraw) & 31;
    const u32 amount = c.random(at::kAmountDraw) & 31;
    c.run(0x11E, 0x13A, 12);
    // Side values 0 to 14 subtract and 15 to 31 add; the amount is 0 to 31.
    st16(s + kSpeed, side < 15 ? ld16(s + kSpeed) - amount : ld16(s + kSpeed) + amount);
    st16(s + kCountdown, 1);
}

void frame_step(const StageCode& c, u32 s) {
    c.run(0x0D8, 0x0DE, 3);
    c.call(p_stv::f_06013728, at::kFollow, s);
    if (c.call(p_stv::f_0604ADD2, at::kViewTest, s + kRecord) == 0) {
        c.run(0x0EE, 0x0F6, 4);
        c.call(p_stv::f_06030D30, at::kStep, s);
        jitter(c, s);
        c.run(0x13C, 0x148, 6);
        c.call(p_stv::f_06014412, at::kMove, s);
        c.call(p_stv::f_0600ECAA, at::kQueue, s + kRecord);
        c.run(0x158, 0x160, 5);
        st16(s + kExitTest, 1);
    } else {
        c.run(0x162, 0x168, 4);
        c.call(p_stv::f_0600BEF8, at::kOutProject, s + kRecord);
        c.run(0x16E, 0x17E, 8);
        // Out of view, the flag is set only by a Y above 0x01000000, compared as signed. A sprite
        // that has neither been in view nor passed that height keeps its slot.
        if (i32(ld32(s + kY)) > i32(kLowest)) st16(s + kExitTest, 1);
    }
    c.run(0x180, 0x18A, 5);
    c.ctx.r[0] = kExitTest; // the flag's offset, what r0 holds when the flag is clear
    if (ld16(s + kExitTest) == 0) return;
    c.run(0x18C, 0x194, 4);
    if (c.call(p_stv::f_0604AF96, at::kExitCheck, s + kRecord, 0) == kNoEntry) {
        c.run(0x19A, 0x19E, 3);
        st8(s + kKind, 0);
    }
}

} // namespace

void f_060E5A74(SH2Context& ctx) {
    const StageCode c(ctx, r_060E5A74);
    c.run(0x000, 0x018, 13);
    const u32 s = ctx.r[4];
    save(ctx, {14, 13, 12, 11, 8});
    ctx.r[0] = ld8(s + kPhase);
    // A failed set-up has just freed the slot, so its false result must skip the frame step.
    if (ctx.r[0] == 0 ? set_up(c, s) : ctx.r[0] == 1) frame_step(c, s);
    c.run(0x1A0, 0x1B0, 8);
    restore(ctx, {14, 13, 12, 11, 8});
    rts(ctx);
}

} // namespace p_arcade_1
