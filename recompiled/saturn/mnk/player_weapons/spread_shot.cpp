// The spread homing shot: thrown out in one of eight directions at a random
// speed (rising along +y), it brakes to a stop, flies at its target, sticks to
// what it struck, plays its impact animation and ends. It draws itself, a
// launch flash at its starting point and up to seven trail records along the
// last positions of its ring, each one unit of z further back.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/player_weapons/lock_shots.h"

namespace p_mnk {

// Runs one step of the shot per call, picked by the slot's phase byte: set-up in 0, braking in 1,
// homing in 2, impact from 3 on. A step reports how far the shot must be taken down, or none, and
// the entry routine hands that to finish() in one place. The shot's state lives in its object
// slot, a claimed trail ring and a block of child records, and set_up() must obtain the last two
// before a drawing step runs. The moving phases append the position to the ring before drawing,
// because trail() reads it back.
Routine r_06020C02{module, 0x06020C02, f_06020C02, 640};

namespace {
constexpr u32 kChildren = 8;
constexpr u32 kRecordSize = 96;
constexpr u32 kChildRecords = 0xBC;
constexpr u32 kSpeed = 88;
constexpr u32 kHeadingWord = 94;
constexpr u32 kDrawing = 108;
constexpr u32 kColour = 32;
constexpr u32 kImpactColour = 0x6B0;
constexpr u32 kDrawFlags = 0x1080;
constexpr u32 kScale = 0x180;
constexpr u32 kFlashTurn = 0x6000;
constexpr i32 kHitDistance = 10;
constexpr i32 kLastTrailCut = 300;
constexpr u32 kTrailRecords = 7;
// Must cover the scratch words of trail(): the highest is the 32-bit word at offset 24, which ends
// exactly at 28. set_up() keeps its random value in the same area, at offset 8.
constexpr u32 kLocals = 28;

struct Spread {
    u32 slot;
    u32 entry; // the web-lock entry, as read on entry; 0 once given back
    u32 word(u32 field) const { return lds16(slot + field); }
    // Records lie back to back, so child 7 starts 672 bytes into the block. Child 0 is the launch
    // flash and children 1 to 7 are the trail.
    u32 child(u32 j) const { return ld32(slot + kChildRecords) + kRecordSize * j; }
};

// Ordered by what the shot holds: entry means neither ring nor children were obtained, ring means
// the ring alone was, children means both were. Naming a later stage than was reached would
// release something this shot never claimed.
enum class End { none, children, ring, entry };

// The end sequence from the step it is entered at: the child records, then the
// ring, then the web-lock entry, and the slot.
void finish(SH2Context& ctx, const Timing& tm, const Spread& s, End from) {
    if (from == End::children) call1(ctx, tm, f_0601788A, s.slot, 0x0602114A);
    block(ctx, tm, 12);
    // After a failed claim the trail index is still whatever the slot's last user left, so
    // clearing a claim byte through it could free a ring another object holds. End::entry
    // therefore skips this.
    if (from == End::children || from == End::ring) st8(kTrailClaims + s.word(lock_shot::kTrailIndex), 0);
    if (s.entry != 0 && ld8(s.entry + lock_entry::kKind) != 0) st8(s.entry + lock_entry::kKind, 0);
    // The weapon spawner takes a slot with a zero kind byte as free, so this write comes after the
    // last use of the slot's fields.
    st8(s.slot + slot::kKind, 0);
}

// Keeps only the low byte of the direction and moves it to the high byte of a word: 0xC0 becomes
// 0xFFFFC000 and is stored as 0xC000.
u32 heading_of(SH2Context& ctx, const Timing& tm, u32 x, u32 y, u32 ret) {
    return exts8(call2(ctx, tm, f_060355B8, x, y, ret)) << 8;
}

End set_up(SH2Context& ctx, const Timing& tm, const Spread& s) {
    const u32 a = s.slot;
    u32* r = ctx.r;
    if (call1(ctx, tm, f_060211D6, a, 0x06020C4A) == 0xFFFFFFFF) return End::entry;
    // The ring is already claimed here, so a failure must also give it back.
    if (call2(ctx, tm, f_060177E4, a, kChildren, 0x06020C5A) == 0)
        return End::ring;
    block(ctx, tm, 28);
    st16(a + slot::kSprite + 4, ld16(kSpreadPattern));
    st32(a + kDrawing, kCommonPatternTable);
    st16(a + slot::kSprite + 8, kColour);
    st16(a + slot::kSprite + 6, kDrawFlags);
    st16(a + slot::kSprite + 82, kScale);
    st8(a + slot::kPhase, ld8(a + slot::kPhase) + 1);
    st8(a + lock_shot::kHitMask, 62);
    st16(a + lock_shot::kShotWord, 16);
    st8(a + lock_shot::kHitLevel, 6);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0605B91E, 0x06020CA4);
    const u32 random = r[0];
    block(ctx, tm, 14);
    st32(r[15] + 8, random);
    // The heading word first holds the throwing direction, which the call below takes, and is
    // later overwritten with the direction of the finished velocity. The spawn index wraps at
    // eight, so index 9 uses entry 1.
    st16(a + kHeadingWord, ld16(kSpreadHeadings + 2 * (s.word(lock_shot::kSpawnIndex) & 7)));
    // Gives a speed from 1536 to 2559.
    st16(a + kSpeed, (random & 0x3FF) + 0x600);
    call2(ctx, tm, f_06016448, a, s.word(kHeadingWord), 0x06020CD0);
    block(ctx, tm, 10);
    // The y part moves to z first, because the next line replaces y with the random rise of
    // 0x50000 to 0x8FF00.
    st32(a + slot::kVelocity + 8, ld32(a + slot::kVelocity + 4));
    st32(a + slot::kVelocity + 4, (random & 0x3FF00) + 0x50000);
    st16(a + kHeadingWord,
         heading_of(ctx, tm, ld32(a + slot::kVelocity), ld32(a + slot::kVelocity + 4), 0x06020CF2));
    call2(ctx, tm, f_06016E34, a, (random & 7) + 10, 0x06020D04);
    block(ctx, tm, 14);
    st16(a + lock_shot::kHitsLeft, 16);
    st16(a + lock_shot::kHitsBase, 16);
    st16(a + lock_shot::kTrailCut, 0);
    st16(a + lock_shot::kFlightTime, 0);
    st32(a + slot::kTarget, ld32(s.entry + lock_entry::kTarget));
    call1(ctx, tm, f_0602121C, a, 0x06020D2A);
    block(ctx, tm, 16);
    // Any value of kHitDistance or more keeps the hit box call in draw_a() off. It stays at 100
    // through the braking phase, until homing() writes its own result here.
    st16(a + lock_shot::kLaunchWord, 100);
    const u32 flash = s.child(0);
    st16(flash + 8, kColour);
    st16(flash + 6, kDrawFlags);
    st32(flash + 92, kCommonPatternTable);
    st16(flash + 82, kScale);
    // These fields are written once; trail() later fills in only position and heading. Record k
    // takes pattern k - 1, since record 0 is the flash.
    for (u32 k = 1; k < kChildren; k++) {
        block(ctx, tm, 16);
        const u32 rec = s.child(k);
        st16(rec + 4, ld16(kSpreadTrailPatterns + 2 * (k - 1)));
        st16(rec + 8, kColour);
        st16(rec + 6, kDrawFlags);
        st16(rec + 82, kScale);
        st32(rec + 92, kCommonPatternTable);
        branch_poll(ctx, tm);
    }
    return End::none;
}

void impact(SH2Context& ctx, const Timing& tm, Spread& s, u32 phase) {
    const u32 a = s.slot;
    block(ctx, tm, 8);
    // The entry is forgotten in the slot as well as in s, so neither finish() in this call nor a
    // later call clears it again after it may have been taken for another lock.
    if (ld8(s.entry + lock_entry::kKind) != 0) {
        st8(s.entry + lock_entry::kKind, 0);
        s.entry = 0;
        st32(a + lock_shot::kWebLockEntry, 0);
    }
    block(ctx, tm, 10);
    const u32 left = s.word(lock_shot::kHitsLeft);
    if (left != 0) st16(a + lock_shot::kHitsLeft, left - 1);
    st16(a + slot::kSprite + 8, kImpactColour);
    st32(a + kDrawing, kImpactDrawing);
    call2(ctx, tm, f_0601617C, a + slot::kSprite,
          ld32(kSpreadImpactScripts + 4 * ld16(a + lock_shot::kVariant)), 0x06020E9A);
    // Takes the first animation step at once. Its result is not looked at; animation_ended() tests
    // from the next call on.
    call1(ctx, tm, f_0601612A, a + slot::kSprite, 0x06020EA2);
    block(ctx, tm, 3);
    st8(a + slot::kPhase, phase);
}

// The launch flash and the trail records; End::children when the shot ends.
End trail(SH2Context& ctx, const Timing& tm, const Spread& s) {
    const u32 a = s.slot;
    u32* r = ctx.r;
    block(ctx, tm, 20);
    const u32 ring = s.word(lock_shot::kTrailIndex);
    const u32 h = lds16(kTrailHeads + 2 * ring), c = lds16(kTrailCounts + 2 * ring);
    st32(r[15] + 12, trail_point(ring, 0));
    st32(r[15] + 16, kTrailRingSize * ring);
    st16(r[15] + 8, h);
    st16(r[15] + 4, c);
    const u32 cut = s.word(lock_shot::kTrailCut);
    const u32 pattern = lds16(kLaunchFlashPatterns + 2 * h);
    st16(r[15], pattern);
    // Until the ring wraps, the head equals the count, so the pattern follows the number of points
    // appended. Point 0 is the starting point only until the append after the 32nd overwrites it,
    // hence the limit on c.
    if (cut == 0 && i32(c) < 32 && pattern != 0) {
        block(ctx, tm, 20);
        const u32 flash = s.child(0);
        st16(flash + 4, pattern);
        for (u32 k = 0; k < 12; k += 4)
            st32(flash + 36 + k, ld32(trail_point(ring, 0) + k));
        st16(flash + 78, s.word(kHeadingWord) - kFlashTurn);
        call1(ctx, tm, f_0600F03E, flash, 0x06020F6A);
    }
    block(ctx, tm, 4);
    // The cut limit is tested only while the ring holds two points or fewer; with a longer trail,
    // phases 3 to 5 end the shot through their animation check.
    if (i32(c) <= 2) return i32(cut) >= kLastTrailCut ? End::children : End::none;
    const u32 n = i32(c) < 8 ? c : 8;
    st16(r[15] + 4, n);
    if (i32(n) <= i32(cut)) return End::none;
    block(ctx, tm, 10);
    // The cut shortens the trail from its far end: with n at 8, a cut of 0 draws seven records, a
    // cut of 3 draws four and a cut of 7 none.
    const u32 m = n - cut;
    st16(r[15] + 4, m);
    u32 qx = ld32(a + slot::kPosition), qy = ld32(a + slot::kPosition + 4);
    // A trail cut that has run past 32767 would ask for more records than
    // there are; the seventh is the last.
    for (u32 j = 1; i32(j) < i32(m) && j <= kTrailRecords; j++) {
        block(ctx, tm, 8);
        st16(r[15], j);
        st32(r[15] + 20, qx);
        st32(r[15] + 24, qy);
        const u32 rec = s.child(j);
        // The head names the next write, so one step back is the newest point, and j + 1 skips it
        // because the shot itself is drawn there. With h at 5, record 1 uses point 3. As j + 1
        // never exceeds the count, no unwritten point is read.
        const u32 p = trail_point(ring, call2(ctx, tm, f_0601F8E2, h, j + 1, 0x06020FB6));
        block(ctx, tm, 12);
        for (u32 k = 0; k < 12; k += 4)
            st32(rec + 36 + k, ld32(p + k));
        // Each record faces the one ahead of it, the first facing the shot; qx and qy are moved on
        // at the end of the pass.
        st16(rec + 78, heading_of(ctx, tm, qx - ld32(rec + 36), qy - ld32(rec + 40), 0x06020FE4));
        const u32 d = fix_through_doubles(ctx, tm, j, f_060571A4, 0x06021010);
        block(ctx, tm, 6);
        // The position is copied afresh from the ring on each call, so this offset does not build
        // up.
        st32(rec + 44, ld32(rec + 44) - d);
        call1(ctx, tm, f_0600F03E, rec, 0x06021034);
        block(ctx, tm, 6);
        qx = ld32(rec + 36);
        qy = ld32(rec + 40);
        branch_poll(ctx, tm);
    }
    return End::none;
}

End draw_a(SH2Context& ctx, const Timing& tm, const Spread& s) {
    call1(ctx, tm, f_0600F03E, s.slot + slot::kSprite, 0x06020F0A);
    block(ctx, tm, 8);
    if (s.word(lock_shot::kHitsLeft) != 0 && i32(s.word(lock_shot::kLaunchWord)) < kHitDistance)
        call2(ctx, tm, f_060298C0, s.slot, kSpreadHitBox, 0x06020F24);
    return trail(ctx, tm, s);
}

End draw_b(SH2Context& ctx, const Timing& tm, const Spread& s) {
    const u32 a = s.slot;
    call1(ctx, tm, f_0600F03E, a + slot::kSprite, 0x06021060);
    block(ctx, tm, 6);
    const u32 left = s.word(lock_shot::kHitsLeft);
    // Counting stops at 0, so the word cannot wrap. The call that takes it from 1 to 0 still uses
    // the hit box.
    if (left != 0) {
        st16(a + lock_shot::kHitsLeft, left - 1);
        call2(ctx, tm, f_060298C0, a, kSpreadHitBox, 0x0602107C);
    }
    block(ctx, tm, 5);
    // Raised before trail() runs, so the first call here already drops the launch flash and one
    // trail record.
    st16(a + lock_shot::kTrailCut, s.word(lock_shot::kTrailCut) + 1);
    return trail(ctx, tm, s);
}

bool lock_lost(SH2Context& ctx, const Timing& tm, const Spread& s, u32 ret) {
    return call1(ctx, tm, f_0601F484, s.slot, ret) == 0xFFFFFFFF;
}
bool animation_ended(SH2Context& ctx, const Timing& tm, const Spread& s, u32 ret) {
    return i32(call1(ctx, tm, f_0601612A, s.slot + slot::kSprite, ret)) < 0;
}

End homing(SH2Context& ctx, const Timing& tm, Spread& s) {
    const u32 a = s.slot;
    if (lock_lost(ctx, tm, s, 0x06020DA6)) {
        block(ctx, tm, 4);
        // A lost lock without a recorded hit ends the shot at once. With a hit it still plays its
        // impact, but in phase 5, which leaves out the f_06015A52 call of phases 3 and 4.
        if (ld8(a + lock_shot::kHitNote) == 0) return End::children;
        impact(ctx, tm, s, 5);
        call1(ctx, tm, f_0602121C, a, 0x06020DC2);
        return draw_a(ctx, tm, s);
    }
    st16(a + lock_shot::kLaunchWord, call2(ctx, tm, f_0601FE3A, a, ld32(a + slot::kTarget), 0x06020DDA));
    call1(ctx, tm, f_06016330, a, 0x06020DE4);
    block(ctx, tm, 4);
    if (ld8(a + lock_shot::kHitNote) != 0)
        impact(ctx, tm, s, 4);
    else
        st16(a + kHeadingWord,
             heading_of(ctx, tm, ld32(a + slot::kVelocity), ld32(a + slot::kVelocity + 4), 0x06020E0C));
    // Appended after the movement call, so the newest ring point is the position being drawn.
    call1(ctx, tm, f_0602121C, a, 0x06020E16);
    return draw_a(ctx, tm, s);
}
} // namespace

void f_06020C02(SH2Context& ctx) {
    enter(ctx, r_06020C02);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    // Read again from the slot on each call; impact() stores 0 there once it has given the entry
    // back.
    Spread s{r[4], ld32(r[4] + lock_shot::kWebLockEntry)};
    r[14] = s.slot;
    const u32 a = s.slot;
    End end = End::none;
    switch (ld8(a + slot::kPhase)) {
    case 0:
        end = set_up(ctx, tm, s);
        break;
    case 1:
        if (lock_lost(ctx, tm, s, 0x06020D7A)) {
            end = End::children;
            break;
        }
        if (call1(ctx, tm, f_0601706A, a + slot::kSprite, 0x06020D84) == 0) {
            block(ctx, tm, 3);
            st8(a + slot::kPhase, ld8(a + slot::kPhase) + 1);
        }
        call1(ctx, tm, f_06016330, a, 0x06020D8E);
        call1(ctx, tm, f_0602121C, a, 0x06020D96);
        end = draw_a(ctx, tm, s);
        break;
    case 2:
        end = homing(ctx, tm, s);
        break;
    case 3:
    case 4:
        // The phase moves on but the animation is still stepped in this same call, so no frame of
        // it is lost.
        if (call1(ctx, tm, f_06015A52, a, 0x06020EC0) == 0xFFFFFFFF) {
            block(ctx, tm, 3);
            st8(a + slot::kPhase, ld8(a + slot::kPhase) + 1);
        }
        end = animation_ended(ctx, tm, s, 0x06020ECE) ? End::children : draw_b(ctx, tm, s);
        break;
    case 5:
        end = animation_ended(ctx, tm, s, 0x06020EE6) ? End::children : draw_b(ctx, tm, s);
        break;
    default:
        end = draw_b(ctx, tm, s);
        break;
    }
    if (end != End::none) finish(ctx, tm, s, end);
    block(ctx, tm, 12);
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
