// The lock-on homing shot: thrown out in one of eight directions at a random
// speed (rising along +y), it slows to a stop, homes on its target and turns
// into a hit spark on the enemy it struck, then plays the spark's animation
// and ends. It draws its head, a launch flash at its starting point and up to
// seven trail records along the newest points of its ring, each one unit of
// z further back.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Runs one step of the shot per call, chosen by the phase byte in its slot. Phase 0 sets the slot
// up, phase 1 carries the throw, phase 2 steers at the target, and a reported hit moves the shot
// to phase 4 or 5, where the spark script plays out. The flying phases draw through tail_a and the
// spark phases through tail_b, which also shortens the trail by raising the cut. Head, child
// records, trail ring and web-lock entry are all reached from the slot, and release gives back as
// much of them as has been claimed.
Routine r_0601DB42{module, 0x0601DB42, f_0601DB42, 718};

using namespace weapons;

namespace {
constexpr u32 kFrame = 28;
constexpr u32 kChildren = 8;
constexpr u32 kChildRecords = 0xBC;
constexpr u32 kSpeed = 88;
constexpr u32 kHeading = 94;
constexpr u32 kSizeWord = 98;
constexpr u32 kDrawTable = 108;
// The trail shot reads its launch offset index from this same field; here it holds the distance to
// the target once launch has run.
constexpr u32 kDistance = slot::kLaunchIndex; // +114
constexpr u32 kColour = 32;
constexpr u32 kSparkColour = 0x06B0;
constexpr u32 kDrawFlags = 0x1080;
constexpr u32 kScale = 0x0180;
constexpr u32 kFlashTurn = 0xA000;
constexpr i32 kHitReach = 10;
constexpr i32 kLastCut = 300;
// Child record 0 is the flash and records 1 to 7 are the trail, which makes up the run of eight.
constexpr u32 kSegments = 7;
// Where the screen test reads when no record was placed in the frame: the
// register that holds the animation step's address.
constexpr u32 kNoRecord = kAnimationStep;

// Passed by reference to the spark code, which zeroes the entry so that a later release leaves the
// returned lock alone.
struct Spread {
    u32 slot;
    u32 entry; // the web-lock entry read on entry; 0 once released
    u32 child(u32 j) const { return ld32(slot + kChildRecords) + render_queue::sprite::kSize * j; }
};

// The release from its level: 1 the child run, then 2 the ring, then 3 the
// web lock and the slot.
void release(SH2Context& ctx, const Timing& tm, const Spread& s, u32 level) {
    // Level 1 falls through all the steps, level 2 starts at the ring, and level 3 touches only
    // the lock and the slot.
    if (level == 1) call1(ctx, tm, f_06015792, s.slot, 0x0601E0A6);
    if (level <= 2) st8(kTrailInUse + lds16(s.slot + slot::kCount), 0);
    if (s.entry != 0 && ld8(s.entry + entry::kKind) != 0) st8(s.entry + entry::kKind, 0);
    st8(s.slot + object::kKind, 0);
}

// The shift puts the low byte of the result into the high byte of a halfword angle, so 0x40
// becomes 0x4000.
u32 heading(SH2Context& ctx, const Timing& tm, u32 x, u32 y, u32 ret) {
    return call2(ctx, tm, f_06031E14, x, y, ret) << 8;
}

// 0 when set up, else the release level.
u32 launch(SH2Context& ctx, const Timing& tm, const Spread& s) {
    const u32 a = s.slot;
    // A failure here leaves no ring or child run to return, hence level 3; the next failure
    // already has a ring, hence level 2.
    if (call1(ctx, tm, f_0601E116, a, 0x0601DB8A) == 0xFFFFFFFF) return 3;
    if (call2(ctx, tm, f_060156EC, a, kChildren, 0x0601DB9A) == 0) return 2;
    st16(a + slot::kSprite + render_queue::sprite::kPattern, ld16(kSpreadHeadPattern));
    st32(a + kDrawTable, kSpritePatternTable);
    st16(a + slot::kColour, kColour);
    st16(a + slot::kDrawMode, kDrawFlags);
    st16(a + kSizeWord, kScale);
    st8(a + object::kPhase, 1);
    st8(a + slot::kHitClass, 0x3E);
    st16(a + slot::kWord9E, 16);
    st8(a + slot::kHitStrength, 6);
    polled_call(ctx, tm, f_06058176, 0x0601DBE4);
    // Taken from r0 before another call can overwrite it. One number feeds three choices: 0x12345
    // gives a speed of 0x345 + 0x600 = 0x945, a rise of 0x12300 + 0x50000 = 0x62300 and a count of
    // 5 + 10 = 15.
    const u32 random = ctx.r[0];
    st16(a + kHeading, ld16(kSpreadAngles + 2 * (ld16(a + slot::kRangeIndex) & 7)));
    st16(a + kSpeed, (random & 0x3FF) + 0x600);
    call2(ctx, tm, f_06014498, a, lds16(a + kHeading), 0x0601DC10);
    // The second velocity component moves to the third before the random rise replaces it;
    // swapping these two lines would lose it.
    st32(a + slot::kVelocity + 8, ld32(a + slot::kVelocity + 4));
    st32(a + slot::kVelocity + 4, (random & 0x3FF00) + 0x50000);
    // The table angle only served to spread the shots, so the heading is worked out again from the
    // finished velocity.
    st16(a + kHeading, heading(ctx, tm, ld32(a + slot::kVelocity), ld32(a + slot::kVelocity + 4), 0x0601DC32));
    call2(ctx, tm, f_06014E84, a, (random & 7) + 10, 0x0601DC44);
    st16(a + slot::kHitPhase, 16);
    st16(a + slot::kReference, 16);
    st16(a + slot::kCut, 0);
    st16(a + slot::kAge, 0);
    st32(a + slot::kTarget, ld32(s.entry + entry::kTarget));
    call1(ctx, tm, f_0601E15C, a, 0x0601DC6A);
    // Starting above kHitReach keeps the hit-box call in tail_a off until homing stores a distance
    // below 10.
    st16(a + kDistance, 100);
    for (u32 i = 0; i < kChildren; i++) {
        const u32 rec = s.child(i);
        st16(rec + render_queue::sprite::kColour, kColour);
        st16(rec + render_queue::sprite::kDrawMode, kDrawFlags);
        st16(rec + render_queue::sprite::kSizeWord, kScale);
        st32(rec + render_queue::sprite::kPatternTable, kSpritePatternTable);
        // Record 0 gets no pattern here because trail sets the flash pattern whenever it draws it;
        // record 7 takes table entry 6.
        if (i != 0) st16(rec + render_queue::sprite::kPattern, ld16(kSpreadSegmentPatterns + 2 * (i - 1)));
        branch_poll(ctx, tm);
    }
    return 0;
}

void become_spark(SH2Context& ctx, const Timing& tm, Spread& s, u32 phase) {
    const u32 a = s.slot;
    // The lock is freed in the entry, in the local copy and in the slot together, so neither this
    // call nor a later one frees it a second time.
    if (ld8(s.entry + entry::kKind) != 0) {
        st8(s.entry + entry::kKind, 0);
        s.entry = 0;
        st32(a + slot::kEntry, 0);
    }
    // The zero check keeps the unsigned halfword from wrapping to 65535, which would leave the hit
    // box active.
    const u32 budget = ld16(a + slot::kHitPhase);
    if (budget != 0) st16(a + slot::kHitPhase, budget - 1);
    st16(a + slot::kColour, kSparkColour);
    st32(a + kDrawTable, kSparkPatterns);
    call2(ctx, tm, f_060141CC, a + slot::kSprite, ld32(kSparkScripts + 4 * ld16(a + slot::kShotKind)),
              0x0601DDDA);
    // This takes the first step of the new script; its result is ignored, and the end is looked
    // for from the next call on.
    call1(ctx, tm, f_0601417A, a + slot::kSprite, 0x0601DDE2);
    st8(a + object::kPhase, phase);
}

// The limits are strict: a width of 320 gives a half of 160, so a result of 159 passes and 160
// fails. The y call is made only if x passed.
bool inside(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    const u32 hw = ld32(render_queue::kScreenWidth) >> 1, hh = ld32(render_queue::kScreenHeight) >> 1;
    return hw > call1(ctx, tm, f_0605376C, lds16(at), ret) && hh > call1(ctx, tm, f_0605376C, lds16(at + 2), ret + 12);
}

// The launch flash, the trail records and the screen test; true when the
// shot was released.
bool trail(SH2Context& ctx, const Timing& tm, const Spread& s) {
    const u32 a = s.slot;
    const u32 k = lds16(a + slot::kCount);
    const u32 w = lds16(kTrailWrite + 2 * k);
    const i32 n = i16(u16(ld16(kTrailFill + 2 * k)));
    const i32 cut = i16(u16(ld16(a + slot::kCut)));
    const u32 flash = ld16(kTailPatterns + 2 * w);
    u32 last = kNoRecord;
    // Point 0 is used as the starting point only while fewer than 32 points are recorded; a zero
    // pattern for this write position also means no flash.
    if (cut == 0 && n < 32 && flash != 0) {
        const u32 rec = s.child(0);
        st16(rec + render_queue::sprite::kPattern, flash);
        for (u32 c = 0; c < 12; c += 4)
            st32(rec + render_queue::sprite::kX + c, ld32(trail_point(k, 0) + c));
        // The sum is stored as a halfword and wraps: 0x8000 + 0xA000 is kept as 0x2000.
        st16(rec + render_queue::sprite::kAngle, ld16(a + kHeading) + kFlashTurn);
        call1(ctx, tm, f_0600ECAA, rec, 0x0601DF02);
        last = rec;
    }
    if (n > 2) {
        const i32 capped = n < 8 ? n : 8;
        if (capped <= cut) return false;
        // With 20 points and no cut this is 8, giving records 1 to 7; a cut of 3 makes it 5 and
        // leaves records 1 to 4.
        const u32 m = u32(capped - cut);
        u32 px = ld32(a + slot::kPosition), py = ld32(a + slot::kPosition + 4);
        // A cut past 32767 would ask for more records than the run holds;
        // the seventh is the last.
        u32 i = 1;
        for (; i32(i) < i32(m) && i <= kSegments; i++) {
            const u32 rec = s.child(i);
            // Record i sits i + 1 points back, so the highest is at most the capped count and no
            // unrecorded point is read.
            const u32 p = trail_point(k, call2(ctx, tm, f_0601C822, w, i + 1, 0x0601DF4E));
            for (u32 c = 0; c < 12; c += 4)
                st32(rec + render_queue::sprite::kX + c, ld32(p + c));
            // Each record is turned towards its newer neighbour, the first one towards the head.
            st16(rec + render_queue::sprite::kAngle,
                 heading(ctx, tm, px - ld32(rec + render_queue::sprite::kX), py - ld32(rec + render_queue::sprite::kY),
                         0x0601DF7C));
            const u32 d = fixed_through_doubles(ctx, tm, i, 0x0601DF9A);
            // The z was copied fresh from the ring above, so the offset does not build up from
            // frame to frame.
            st32(rec + render_queue::sprite::kZ, ld32(rec + render_queue::sprite::kZ) - d);
            call1(ctx, tm, f_0600ECAA, rec, 0x0601DFC4);
            px = ld32(rec + render_queue::sprite::kX);
            py = ld32(rec + render_queue::sprite::kY);
            branch_poll(ctx, tm);
        }
        last = s.child(i);
    }
    if (inside(ctx, tm, a + slot::kScreenX, 0x0601E030) && inside(ctx, tm, last + render_queue::sprite::kScreenX, 0x0601E05A))
        return false;
    // Being off the screen is not enough by itself. In phases 1 and 2 the cut is still 0, so trail
    // cannot release the shot there and tail_a's result may be ignored.
    if (cut < kLastCut) return false;
    release(ctx, tm, s, 1);
    return true;
}

bool tail_a(SH2Context& ctx, const Timing& tm, const Spread& s) {
    const u32 a = s.slot;
    call1(ctx, tm, f_0600ECAA, a + slot::kSprite, 0x0601DE9E);
    // The distance is compared as a signed halfword: 9 makes the call and 10 does not.
    if (ld16(a + slot::kHitPhase) != 0 && i16(u16(ld16(a + kDistance))) < kHitReach)
        call2(ctx, tm, f_060265A0, a, kSpreadHitBox, 0x0601DEB8);
    return trail(ctx, tm, s);
}

bool tail_b(SH2Context& ctx, const Timing& tm, const Spread& s) {
    const u32 a = s.slot;
    call1(ctx, tm, f_0600ECAA, a + slot::kSprite, 0x0601DE40);
    const u32 budget = ld16(a + slot::kHitPhase);
    if (budget != 0) {
        st16(a + slot::kHitPhase, budget - 1);
        call2(ctx, tm, f_060265A0, a, kSpreadHitBox, 0x0601DE5C);
    }
    // Raised before drawing, so the first spark frame already has a cut of 1: the flash is gone
    // and a full trail drops from seven records to six.
    st16(a + slot::kCut, ld16(a + slot::kCut) + 1);
    return trail(ctx, tm, s);
}

bool held(SH2Context& ctx, const Timing& tm, const Spread& s, u32 ret) {
    return call1(ctx, tm, f_0601C3F0, s.slot, ret) != 0xFFFFFFFF;
}
// A negative result from the animation step marks the end of the script.
bool animation_ended(SH2Context& ctx, const Timing& tm, const Spread& s, u32 ret) {
    return i32(call1(ctx, tm, f_0601417A, s.slot + slot::kSprite, ret)) < 0;
}

void homing(SH2Context& ctx, const Timing& tm, Spread& s) {
    const u32 a = s.slot;
    if (!held(ctx, tm, s, 0x0601DD16)) {
        // With the lock lost and no hit reported, the shot goes at once and nothing is drawn this
        // frame.
        if (ld8(a + slot::kHitReport) == 0) return release(ctx, tm, s, 1);
        // Phase 5 skips the f_06013AA2 step that phase 4 still makes, as there is no held lock
        // behind this spark.
        become_spark(ctx, tm, s, 5);
    } else {
        st16(a + kDistance, call2(ctx, tm, f_0601CD7A, a, ld32(a + slot::kTarget), 0x0601DD3A));
        call1(ctx, tm, f_06014380, a, 0x0601DD44);
        if (ld8(a + slot::kHitReport) != 0) {
            become_spark(ctx, tm, s, 4);
        } else {
            st16(a + kHeading, heading(ctx, tm, ld32(a + slot::kVelocity), ld32(a + slot::kVelocity + 4), 0x0601DD6C));
        }
    }
    call1(ctx, tm, f_0601E15C, a, 0x0601DD76);
    tail_a(ctx, tm, s);
}
} // namespace

void f_0601DB42(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601DB42);
    u32* r = ctx.r;
    open_saved_frame(ctx, 8, kFrame);
    Spread s{r[4], ld32(r[4] + slot::kEntry)};
    r[14] = s.slot;
    const u32 a = s.slot;
    switch (ld8(a + object::kPhase)) {
    case 0:
        if (const u32 level = launch(ctx, tm, s)) release(ctx, tm, s, level);
        break;
    case 1:
        if (!held(ctx, tm, s, 0x0601DCD2)) {
            release(ctx, tm, s, 1);
            break;
        }
        // The new phase counts from the next call; the rest of this frame still runs as phase 1.
        if (call1(ctx, tm, f_060150BA, a + slot::kSprite, 0x0601DCDE) == 0) st8(a + object::kPhase, 2);
        call1(ctx, tm, f_06014380, a, 0x0601DCE8);
        call1(ctx, tm, f_0601E15C, a, 0x0601DCF0);
        tail_a(ctx, tm, s);
        break;
    case 2:
        homing(ctx, tm, s);
        break;
    case 3:
    case 4:
        // An all-ones result moves phase 3 to 4 or phase 4 to 5, and in phase 5 this call is no
        // longer made.
        if (call1(ctx, tm, f_06013AA2, a, 0x0601DE0A) == 0xFFFFFFFF) st8(a + object::kPhase, ld8(a + object::kPhase) + 1);
        if (animation_ended(ctx, tm, s, 0x0601DE18)) {
            // The child run is given back here, so the drawing in tail_b must be skipped.
            release(ctx, tm, s, 1);
            break;
        }
        tail_b(ctx, tm, s);
        break;
    case 5:
        if (animation_ended(ctx, tm, s, 0x0601DE30)) {
            release(ctx, tm, s, 1);
            break;
        }
        tail_b(ctx, tm, s);
        break;
    default:
        tail_b(ctx, tm, s);
        break;
    }
    // Released or not, all phases leave through this line, which undoes the frame opened at the
    // top.
    close_saved_frame(ctx, 8, kFrame);
}

} // namespace p_stv
