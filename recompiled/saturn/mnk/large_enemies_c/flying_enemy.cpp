// The flying enemy: flies a movement script and banks, rolls and loops under
// its flight step, fires volleys of linked shots when its script asks, may
// bring linked children and a copy of itself drawn in player 1's frame, and
// is removed once it is off screen after its script set it leaving.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Runs the enemy one phase per call on the emulated SH-2 registers and stack. The handler first
// copies the volley table and child list into its frame, because the spawn routines take them by
// stack address. Phase 0 then fills in the slot and raises the phase, and phase 1 tests hits,
// moves, fires and draws, or turns to the destroyed path. The phases share the slot in r14 and the
// frame at r15, so each way out must end in exactly one call of leave.
Routine r_0603C2B4{module, 0x0603C2B4, f_0603C2B4, 1240};

namespace {
using namespace large_slot;
using namespace flyer;

constexpr u32 kFrame = 84; // +0 the child list, +24 the volley table
constexpr u32 kFrameChildren = 0;
constexpr u32 kFrameVolleys = 24;
constexpr u32 kScore = 1000;
constexpr u32 kShotPatternOnDeath = 3;
constexpr u32 kFireDistance = 0x00600000;
constexpr u32 kVolleyWindow = 0x20000; // |z| below 2.0
constexpr u32 kTimedVolleyDelay = 10;

// Undoes the handler's entry in reverse: the frame, then PR, then the eight saved registers. Any
// other order would give the caller wrong registers and a wrong return address.
void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x4C2, 0x4D6, 12);
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

bool special_kind(u32 kind) {
    return kind == 0 || kind == 1 || kind == 5 || kind == 19 || kind == 22;
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x40, 0x6E, 14);
    st8(s + slot::kKind, kKind);
    st16(s + kDrawFlags, 0x80);
    st8(s + kSize, 24);
    const u32 spawn = ld16(s + kSpawnWord);
    st16(s + kPattern, (spawn & kSpawnPattern49) ? 49 : 33);
    st32(s + kGraphics, (spawn & kSpawnPicturesB) ? kPicturesB : kPictures);
    st16(s + kBaseColour, 0x280);
    st16(s + kColour, 0x280);
    c.run(0x70, 0x8A, 12);
    st8(s + kHitMask, kEnemyHitMask);
    st8(s + kHitFlags, 0);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kMultiplier, 0);
    c.call(f_0604432E, 0x8C, s, 0);
    c.run(0x90, 0x92, 2);
    c.call(f_06034380, 0x94, s, kFirstStep);
    c.run(0x98, 0xA4, 7);
    // Only the low seven bits are taken, so the request and state bits above them start clear:
    // spawn word 0x0893 gives kind 19 with no volley requested, although its bit 0x0800 is set.
    st16(s + kKindWord, ld16(s + kSpawnWord) & kSpawnKind);
    c.call(f_0600C1F4, 0xA6, s + kRecord);
    c.run(0xAA, 0xBE, 12);
    st16(s + kRollCounter, 0);
    st16(s + kLoopTicks, 0);
    st16(s + kInvertedMark, 0);
    st16(s + kVolleyDelay, 0);
    const u32 kind = ld16(s + kKindWord);
    if (kind == 19) {
        c.run(0xC0, 0xD2, 12);
        st16(s + kColour, ld16(s + kColour) | 0x2000);
        st16(s + kBaseColour, ld16(s + kBaseColour) | 0x2000);
    }
    // Comes after the choice by spawn bit and overrides its picture set. The destroyed path later
    // reads the 0xFF mark.
    if (special_kind(kind)) {
        c.run(0xD4, 0xDE, 7);
        st32(s + kGraphics, kPicturesC);
        st16(s + kInvertedMark, 0xFF);
    }
    c.run(0xE0, 0xE8, 6);
    if (ld16(s + kSpawnWord) & kSpawnChildren) {
        c.run(0xEA, 0xF4, 7);
        c.call(f_0603242C, 0xF6, s, r[15] + kFrameChildren, kChildFirstSlot,
                   kChildSlots);
    }
    c.run(0xFA, 0x102, 6);
    if (ld16(s + kSpawnWord) & kSpawnCopy) {
        c.run(0x104, 0x106, 2);
        // A zero result gives the slot up: the kind byte goes to 0 and the phase stays 0, before
        // the enemy is counted as appeared.
        if (c.call(f_06017716, 0x108, s, 1) == 0) {
            c.run(0x10C, 0x110, 4);
            st8(s + slot::kKind, 0);
            return leave(ctx, c);
        }
        c.run(0x112, 0x114, 2);
        c.call(f_06044370, 0x116, s, 0);
    }
    c.run(0x11A, 0x146, 14);
    // One word per 16 steps of progress: 0x25 gives entry 2, at byte offset 4.
    st16(s + kHitPoints, ld16(kHitPointTable + 2 * (ld32(kGameProgress) >> 4)));
    st8(s + kEntryPower, 1);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
    leave(ctx, c);
}

void destroyed(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x160, 0x162, 2);
    c.call(f_060464A8, 0x164, s + kRecord, kShotPatternOnDeath);
    c.run(0x168, 0x16A, 2);
    c.call(f_0602A246, 0x16C, s, kScore);
    c.run(0x170, 0x180, 10);
    st16(s + kWord98, 0x180);
    if ((ld16(s + kSpawnWord) & kSpawnPicturesB) || ld16(s + kInvertedMark) == 0xFF) {
        c.run(0x182, 0x186, 3);
        st16(s + kSpeed, 0x200);
    } else {
        c.run(0x188, 0x198, 10);
        // 0xFE00 is -0x200 as a signed word. With the heading turned by half a circle, 0x2000 to
        // 0xA000, the two reversals cancel in a velocity made from both; only the facing changes.
        st16(s + kSpeed, 0xFE00);
        st16(s + kHeading, ld16(s + kHeading) + 0x8000);
    }
    c.run(0x19A, 0x1A6, 8);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    c.call(f_0601788A, 0x1A8, s);
    c.run(0x1AC, 0x1AE, 2);
    // A result of 0xFFFFFFFF keeps the plain explosion. Otherwise the random number's low three
    // bits pick one of eight handlers: 0x1D gives entry 5, at +20.
    u32 handler = kPlainExplosion;
    if (c.call(find_enemy_web_lock_060214E0, 0x1B0, s) != 0xFFFFFFFF) {
        const u32 n = c.random(0x1B8);
        c.run(0x1BC, 0x1C8, 8);
        handler = ld32(kExplosionHandlers + 4 * (n & 7));
    }
    c.run(0x1CA, 0x1CC, 2);
    c.call(f_06007EC8, 0x1CE, handler, s);
    leave(ctx, c);
}

// The slot count is the callee's stack argument and is dropped again afterwards. Callers work out
// the list address from r15 before this push moves it.
void fire(const HandlerCode& c, u32 list, u32 heading_base, u32 jsr) {
    SH2Context& ctx = c.ctx;
    push(ctx, kVolleySlots);
    c.call(f_060324A4, jsr, ctx.r[14], list, heading_base, kVolleyFirstSlot);
    ctx.r[15] += 4;
}

// Both bounds are exclusive: 0x1FFFF and -0x1FFFF pass, 0x20000 does not. The compare is unsigned,
// so the most negative depth, which keeps its value as a magnitude, fails too.
bool within_window(u32 z) {
    return long_magnitude(z) < kVolleyWindow;
}

// Answers a pending volley request in one of two ways. Without the timed bit it waits for a
// fitting pattern and depth, fires list A once and clears the request. With it, list B is fired
// repeatedly at random moments until a draw ends the request.
void volley(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x220, 0x22A, 7);
    if ((ld16(s + kSpawnWord) & kSpawnTimedVolleys) == 0) {
        c.run(0x2A0, 0x2B4, 12);
        const u32 p = ld16(s + kPattern);
        if (p != 1 && p != 17 && p != 33 && p != 49) return;
        c.run(0x2B6, 0x2C0, 7);
        if (!within_window(ld32(s + kZ))) return;
        c.run(0x2C2, 0x2CE, 8);
        fire(c, ctx.r[15] + kFrameVolleys, 0x8000, 0x2D0);
        c.run(0x2D4, 0x2DE, 6);
        st16(s + kKindWord, ld16(s + kKindWord) & ~kVolleyRequest);
        return;
    }
    const u32 delay = ld16(s + kVolleyDelay);
    if (delay != 0) {
        c.run(0x22C, 0x236, 7);
        st16(s + kVolleyDelay, delay - 1);
        // The frame that brings the delay to 0 goes straight on to the tests, so a delay of 10
        // blocks nine frames.
        if (((delay - 1) & 0xFFFF) != 0) return;
    }
    c.run(0x238, 0x240, 6);
    if (c.call(f_06045E40, 0x242, s + kRecord, kFireDistance, 0) != 1) return;
    // One frame in 32 passes on average. A miss leaves the delay at 0, so the draw is repeated
    // next frame.
    if ((c.random(0x24A) & 31) != 0) return;
    c.run(0x24E, 0x258, 7);
    if (!within_window(ld32(s + kZ))) return;
    c.run(0x25A, 0x266, 8);
    fire(c, ctx.r[15] + kFrameVolleys + kVolleyListB, 0, 0x268);
    // Two draws in 32 end the request, which makes about 16 volleys per request on average.
    if ((c.random(0x270) & 31) <= 1) {
        c.run(0x274, 0x27E, 6);
        st16(s + kKindWord, ld16(s + kKindWord) & ~kVolleyRequest);
    }
    c.run(0x280, 0x286, 4);
    st16(s + kVolleyDelay, kTimedVolleyDelay);
}

bool frame_entry_marked() {
    return ld16(ld32(kShadowPlane1) + kFrameEntryState) != kFrameEntryUnmarked;
}

void active(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x150, 0x15A, 6);
    // The destroyed path does its own leave, so nothing below may run after it.
    if (c.call(f_06027A2E, 0x15C, s, kHitBlock) == 0xFFFFFFFF) return destroyed(ctx, c);
    c.run(0x1E0, 0x1F0, 10);
    // Stores the whole byte, replacing any other hit flags.
    if (frame_entry_marked()) st8(s + kHitFlags, kLockOnMark);
    c.run(0x1F2, 0x1F4, 2);
    // The flight step comes before the volley and leaving tests, which therefore read the slot as
    // it stands after this frame's step.
    c.call(f_0603C78C, 0x1F6, s);
    c.run(0x1FA, 0x204, 6);
    if (ld16(s + kKindWord) & kVolleyRequest) volley(ctx, c);
    c.run(0x300, 0x30A, 6);
    if (ld16(s + kKindWord) & kLeaving) {
        c.run(0x30C, 0x316, 6);
        if (ld16(s + kSpawnWord) & kSpawnDriftOut) {
            c.run(0x318, 0x322, 6);
            // The sideways velocity is 1/256 of the position with its sign kept, so the enemy
            // speeds up away from the centre: x of 128.0 gives 0.5, -128.0 gives -0.5.
            st32(s + kVx, sar(ld32(s + kX), 8));
        }
        c.run(0x324, 0x326, 2);
        // Removal here adds neither score nor a destroyed count, and it skips the drawing below.
        if (c.call(f_0604ED24, 0x328, s) == 0xFFFFFFFF) {
            c.run(0x32C, 0x32E, 2);
            c.call(f_0601788A, 0x330, s);
            c.run(0x334, 0x338, 3);
            st8(s + slot::kKind, 0);
            return leave(ctx, c);
        }
    }
    c.run(0x340, 0x342, 2);
    c.call(f_0602AA2A, 0x344, s + kRecord);
    c.run(0x348, 0x34A, 2);
    c.call(f_060163C2, 0x34C, s);
    c.run(0x350, 0x35E, 8);
    if ((ld16(s + kSpawnWord) & kSpawnCopy) && frame_entry_marked()) {
        c.run(0x360, 0x372, 12);
        const u32 copy = ld32(s + kFirstRecord);
        push(ctx, 1);
        c.call(f_060444D4, 0x374, s, copy, 2, 3);
        r[15] += 4;
        c.run(0x378, 0x392, 12);
        // The copy is passed on only when the enemy's depth is greater than the frame entry's,
        // compared as signed values, and the plane flag is set.
        if (i32(ld32(s + kZ)) > i32(ld32(ld32(kShadowPlane1) + kFrameEntryDepth)) &&
            ld8(kShadowPlaneFlag) != 0) {
            c.run(0x394, 0x396, 2);
            c.call(f_0600E6E6, 0x398, ld32(s + kFirstRecord));
        }
    }
    c.run(0x3A0, 0x3A2, 2);
    c.call(f_0600E6E6, 0x3A4, s + kRecord);
    leave(ctx, c);
}

} // namespace

void f_0603C2B4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603C2B4);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    // Fifteen longs at +24 and then six at +0 fill the 84-byte frame exactly; a larger table needs
    // a larger kFrame.
    for (u32 k = 0; k < kVolleyTableBytes; k += 4) {
        c.run(0x14, 0x1C, 6);
        st32(r[15] + kFrameVolleys + k, ld32(flyer::kVolleyTable + k));
        branch_poll(ctx, c.tm);
    }
    for (u32 k = 0; k < kChildListBytes; k += 4) {
        c.run(0x1E, 0x26, 6);
        st32(r[15] + kFrameChildren + k, ld32(kChildList + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x28, 0x3E, 12);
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
