// The multi-variant enemy: one handler for a family of kinds, taken from the
// low byte of its spawn word. The set-up places it in front of the camera as
// its kind asks and takes hit points and shot timing by game progress; each
// frame tests hits, runs the movement script and the kind's step, and ends in
// the common tail that moves, shoots and draws it.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/large_enemies_c/multi_variant.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_0604E7D4(SH2Context& ctx); // point r4 placed on a line through the camera, block at r15
void f_0604E930(SH2Context& ctx); // point r4 placed about the camera

// Runs one frame of the enemy, chosen by the slot's phase: 0 sets it up, 1 plays it, and another
// value does nothing. The kind word carries the state between frames, with the kind in its low
// byte and flag bits raised above it by the kind steps. The spawn word keeps the options the enemy
// was created with and is read again at each stage of its life. Whatever the phase, the way out is
// leave, which undoes the stack frame made on entry.
Routine r_0603D39C{module, 0x0603D39C, f_0603D39C, 3124};

namespace {
using namespace large_slot;
using namespace variant;
using namespace multi_variant;

constexpr u32 kScore = 1000;
constexpr u32 kDeathShots = 2;
constexpr u32 kStageFive = 5;

namespace args {
// The three words fill bytes 0 to 5 and the ranges start at 8; bytes 6 and 7 are not written here
// but are copied along with the rest.
constexpr u32 kX = 0; // whole-unit words
constexpr u32 kY = 2;
constexpr u32 kZ = 4;
constexpr u32 kXRange = 8;
constexpr u32 kYRange = 12;
constexpr u32 kZRange = 16;
constexpr u32 kBytes = 20;
} // namespace args

// Undoes the entry in reverse order: the frame, then pr, then the saved registers. Whatever was
// pushed after the entry must be off the stack by now, and each path may come here only once.
void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0xC30, 0xC42, 10);
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void count_appearance() {
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
}

// placement_args filled with the set-up position's whole parts and the
// ranges, copied onto the stack and handed to a placement routine. A
// placement that passes no z range uses the one the block holds.
void place(const HandlerCode& c, u32 s, SH2Fn routine, u32 x_word, u32 x_range, const u32* z_range, u32 jsr) {
    SH2Context& ctx = c.ctx;
    c.run(jsr - 0x28, jsr - 4, 14);
    st16(kPlacementArgs + args::kX, x_word);
    st16(kPlacementArgs + args::kY, ld32(s + kY) >> 16);
    st16(kPlacementArgs + args::kZ, ld32(s + kZ) >> 16);
    st32(kPlacementArgs + args::kXRange, x_range);
    st32(kPlacementArgs + args::kYRange, 0);
    if (z_range) st32(kPlacementArgs + args::kZRange, *z_range);
    ctx.r[15] -= args::kBytes;
    for (u32 k = 0; k < args::kBytes; k += 4)
        st32(ctx.r[15] + k, ld32(kPlacementArgs + k));
    c.call(routine, jsr, s + kX);
    ctx.r[15] += args::kBytes;
}

// Needs the kind word already set and the slot's position filled in, as the placements start from
// it. Kinds 18 and 20 are left out of the appearance count, and 10 and 19 count only with a
// record; destroyed keeps to the same rule, so the two totals match.
void place_by_kind(const HandlerCode& c, u32 s) {
    const u32 kind = ld16(s + kKindWord);
    c.run(0x120, 0x13C, 14);
    switch (kind) {
    case 7: {
        const u32 side = c.random(0x140) & 15;
        u32 x_word = ld32(s + kX) >> 16;
        // Draws 8 to 15 of 0 to 15 flip the side, half of them.
        if (side >= 8) x_word = 0u - x_word;
        place(c, s, f_0604E7D4, x_word, 0x200000, nullptr, 0x170);
        c.run(0x174, 0x184, 10);
        const u32 x = ld32(s + kX);
        const bool right = i32(x) >= 0;
        // Aims at the far side, 352.0 beyond the centre, at a height of -56 to -49 in whole units.
        // The side is judged after the placement, since its range may have moved x.
        const u32 dx = (right ? 0xFEA00000 : 0x01600000) - x;
        const u32 dy = (c.random(0x186) & 0x70000) - 0x380000 - ld32(s + kY);
        c.run(0x18A, 0x192, 6);
        const u32 angle = c.call(f_060355B8, 0x194, dx, dy);
        c.run(0x198, 0x1B0, 12);
        // The direction's low byte becomes the high byte of the heading word: 0xC0 is stored as
        // 0xC000.
        st16(s + kHeading, exts8(angle) << 8);
        // The spawn word's low byte becomes 8 while the kind word stays 7. The crossing step reads
        // that difference to tell a flight from the right from one that started on the left.
        if (right) st16(s + kSpawnWord, ld16(s + kSpawnWord) + 1);
        count_appearance();
        return;
    }
    case 10:
    case 19: {
        const u32 z_range = 0x180000;
        place(c, s, f_0604E930, ld32(s + kX) >> 16, 0xB40000, &z_range, 0x1E0);
        c.run(0x1E4, 0x1F0, 8);
        if (ld16(s + kSpawnWord) & kWithRecord) count_appearance();
        const u32 n = c.random(0x1F2) & 31;
        c.run(0x1F6, 0x200, 6);
        // An even draw between the two drift directions; the step of kind 10 lowers the x velocity
        // for 1 and raises it for 0.
        st16(s + kDriftWord, n < 16 ? 1 : 0);
        return;
    }
    case 18: {
        const u32 z_range = 0x560000;
        place(c, s, f_0604E7D4, ld32(s + kX) >> 16, 0x100000, &z_range, 0x230);
        // 22 draws of 32 start at depth 0 with a speed of 0x300 to 0x37F. The others keep the
        // placed depth and get 0x100 to 0x2FF. The depth matters later, as the step of kind 18
        // lets only those with a depth other than zero fall.
        if ((c.random(0x234) & 31) < 22) {
            c.run(0x238, 0x23E, 4);
            st32(s + kZ, 0);
            const u32 n = c.random(0x240) & 127;
            st16(s + kSpeed, 0x300 + n);
        } else {
            const u32 n = c.random(0x248) & 0x1FF;
            c.run(0x24C, 0x252, 4);
            st16(s + kSpeed, 0x100 + n);
        }
        return;
    }
    case 20: {
        const u32 z_range = 0x400000;
        place(c, s, f_0604E7D4, ld32(s + kX) >> 16, 0x100000, &z_range, 0x290);
        const u32 n = c.random(0x294) & 0x3FF;
        c.run(0x298, 0x29E, 4);
        st16(s + kSpeed, 0x180 + n);
        return;
    }
    default:
        c.run(0x2A0, 0x2A8, 6);
        count_appearance();
        return;
    }
}

// Fills the slot once and raises the phase at the very end, so the next frame goes to active.
void set_up(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x40, 0x66, 14);
    st8(s + slot::kKind, kKind);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, 1);
    st8(s + kSize, 30);
    st32(s + kGraphics, (ld16(s + kSpawnWord) & kMirrored) ? kPicturesMirrored : kPictures);
    c.run(0x68, 0x70, 5);
    if (ld16(s + kSpawnWord) & kWithRecord) {
        c.run(0x72, 0x74, 2);
        // When this call returns 0 the set-up is given up: the kind is cleared again and the enemy
        // is never counted as having appeared.
        if (c.call(f_06017716, 0x76, s, 1) == 0) {
            c.run(0x7A, 0x7E, 3);
            st8(s + slot::kKind, 0);
            return leave(ctx, c);
        }
        c.run(0x80, 0x82, 2);
        c.call(f_06044370, 0x84, s, 0);
    }
    c.run(0x88, 0xB6, 14);
    const u32 colour = ld32(kStagePhase) == kStageFive ? 0x700 : 0x2C0;
    st16(s + kBaseColour, colour);
    st16(s + kColour, colour);
    st8(s + kHitMask, kEnemyHitMask);
    st8(s + kHitFlags, kLockOnMark);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kMultiplier, 0);
    c.call(f_0604432E, 0xB8, s, 0);
    c.run(0xBC, 0xBE, 2);
    c.call(f_0600C1F4, 0xC0, s + kRecord);
    c.run(0xC4, 0xC6, 2);
    c.call(f_06034380, 0xC8, s, kFirstStep);
    c.run(0xCC, 0xDA, 8);
    st16(s + kAnimPhase, 0);
    // Keeps only the kind, so the flag bits start clear. place_by_kind switches on this word, so
    // it has to be written first.
    st16(s + kKindWord, ld16(s + kSpawnWord) & 0xFF);
    place_by_kind(c, s);
    c.run(0x2B0, 0x2CE, 14);
    st16(s + kShotHold, 0);
    // Delays are bytes, one for each 32 of progress, and hit points are words, one for each 16:
    // progress 100 reads delay 3 and hit point word 6.
    st8(s + kShotBase, ld8(kShotBaseDelays + (ld32(kGameProgress) >> 5)));
    const u32 n = c.random(0x2D0) & 31;
    c.run(0x2D4, 0x2F6, 14);
    // A random start of 0 to 31 frames keeps enemies that appear together from shooting in step.
    st8(s + kShotCounter, n);
    st16(s + kHitPoints, ld16(kHitPointTable + 2 * (ld32(kGameProgress) >> 4)));
    st8(s + kEntryPower, 1);
    st8(s + slot::kPhase, 1);
    leave(ctx, c);
}

void destroyed(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x320, 0x322, 2);
    c.call(f_060464A8, 0x324, s + kRecord, kDeathShots);
    c.run(0x328, 0x32A, 2);
    c.call(f_0602A246, 0x32C, s, kScore);
    c.run(0x330, 0x34A, 12);
    st16(s + kWord98, 0x180);
    st16(s + kSpeed, 0xFE00);
    st16(s + kHeading, 0);
    const u32 kind = ld16(s + kSpawnWord) & 0xFF;
    // The kind is read from the spawn word, where a kind 7 that started on the right now reads 8;
    // both are counted.
    const bool counted =
        (kind == 10 || kind == 19) ? (ld16(s + kSpawnWord) & kWithRecord) != 0 : kind != 18 && kind != 20;
    if (counted) {
        c.run(0x34C, 0x356, 6);
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    }
    c.run(0x358, 0x35A, 2);
    c.call(f_0601788A, 0x35C, s);
    c.run(0x360, 0x362, 2);
    // The plain explosion stays unless the lock search finds this slot; then one of eight handlers
    // is drawn.
    u32 handler = kPlainExplosion;
    if (c.call(find_enemy_web_lock_060214E0, 0x364, s) != 0xFFFFFFFF) {
        const u32 n = c.random(0x36C);
        c.run(0x370, 0x37C, 8);
        handler = ld32(kExplosionHandlers + 4 * (n & 7));
    }
    c.run(0x37E, 0x380, 2);
    c.call(f_06007EC8, 0x382, handler, s);
    leave(ctx, c);
}

void active(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x300, 0x304, 3);
    if (c.call(f_06027A2E, 0x306, s, kHitBlock) == 0xFFFFFFFF) return destroyed(ctx, c);
    c.run(0x390, 0x392, 2);
    c.call(f_060344D4, 0x394, s);
    c.run(0x398, 0x3AA, 10);
    // The low 11 bits hold the kind and its second form, so a raised shot-pending bit does not
    // change which step runs.
    const u32 value = ld16(s + kKindWord) & 0x7FF;
    Entry entry = Entry::a;
    // The second set is asked only when the first does not serve the value; if neither does, the
    // tail starts at entry A.
    if (!kind_step(c, s, value, entry)) variant_step(c, s, value, entry);
    tail(c, s, entry);
    leave(ctx, c);
}

} // namespace

void f_0603D39C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603D39C);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    c.run(0x14, 0x20, 7);
    // The copy routine takes length, target and source in r0, r1 and r2. The table is copied
    // before the phase is looked at, and the shots in the tail read it from this frame.
    r[0] = kVolleyTableBytes;
    r[1] = r[15] + kFrameVolleys;
    r[2] = variant::kVolleyTable;
    polled_call(ctx, c.tm, f_060568D8, c.base + 0x26);
    c.run(0x26, 0x34, 8);
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return active(ctx, c);
    default:
        return leave(ctx, c);
    }
}

} // namespace p_mnk
