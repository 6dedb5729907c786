// The carried homing part: rides on its parent at a fixed offset, shifted by
// the parent's sideways motion, until the parent's kind reads 0x7F; then it
// flies off on its own, steers toward the nearer player every fourth frame
// and speeds up. Each frame it lives it draws a second image of itself in
// player 1's view and its own record.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Runs one call of the part's slot by its phase byte: set_up() once, then running() on each later
// call. The launch flag divides its life in two: attached() follows the parent and sets the flag,
// and launched() flies the part from the next call on. Both return false once they have given up
// the slot or handed it to the blast, and running() then skips the drawing. The 16-byte stack
// frame holds the shift table that attached() reads through r15.
Routine r_0603CF8C{module, 0x0603CF8C, f_0603CF8C, 1040};

namespace {
using namespace large_slot;
using namespace carried_part;

constexpr u32 kFrame = 16; // the copy of the shift table
constexpr u32 kCarryAngle = 0x8000;
constexpr u32 kDrawDepth = 0xFFFE0000;
constexpr u32 kShiftLimit = 0x20000;
constexpr u32 kShiftBucket = 0x4924;
constexpr u32 kSteerWindow = 0x1000;
constexpr u32 kTopSpeed = 0xF00;
constexpr u32 kLaunchKind = 0x7F;
constexpr u32 kDeathShots = 1;

void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x3F6, 0x40E, 12);
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// A result of 1 means that the part can no longer ride; attached() acts on it, while set_up() uses
// the call only to place the part.
u32 carry(const HandlerCode& c, u32 s, u32 jsr) {
    return c.call(f_0604831E, jsr, s, kCarryAngle, 0, 0);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x40, 0x42, 2);
    if (c.call(f_06017716, 0x44, s, 1) == 0) {
        c.run(0x48, 0x4C, 3);
        st8(s + slot::kKind, 0);
        return leave(ctx, c);
    }
    c.run(0x4E, 0x7E, 14);
    st8(s + slot::kKind, kKind);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, 1);
    st8(s + kSize, 48);
    st32(s + kGraphics, kPictures);
    st16(s + kBaseColour, 0x7A0);
    st16(s + kColour, 0x7A0);
    st8(s + kHitFlags, 0);
    // The mask stays 0 while the part is carried; attached() gives it the enemy mask at launch.
    st8(s + kHitMask, 0);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kMultiplier, 0);
    c.call(f_0604432E, 0x80, s, 16);
    c.run(0x84, 0x8A, 4);
    carry(c, s, 0x8C);
    c.run(0x90, 0x92, 2);
    c.call(f_0600C1F4, 0x94, s + kRecord);
    c.run(0x98, 0xB4, 14);
    // One entry serves 16 steps of progress: progress 35 reads entry 2, at byte 4 of the table.
    st16(s + kHitPoints, ld16(kHitPointTable + 2 * (ld32(kGameProgress) >> 4)));
    st16(s + kHeading, 0x8000);
    st16(s + kWord98, 0x180);
    // Gives a speed of 256 to 319, so that parts launched together drift apart.
    const u32 speed = 0x100 + (c.random(0xB6) & 63);
    c.run(0xBA, 0xC4, 6);
    st16(s + kSpeed, speed);
    st16(s + kLockEntry, 0);
    // Waits 28 to 43 frames. Only launched() counts it down, so the wait starts at launch and not
    // at creation.
    const u32 countdown = 28 + (c.random(0xC6) & 15);
    c.run(0xCA, 0xDA, 9);
    st16(s + kCountdown, countdown);
    st16(s + kFlightFrames, 0);
    st16(s + kLaunchFlag, 0);
    c.call(f_06044370, 0xDC, s, 0);
    c.run(0xE0, 0xEE, 8);
    st16(s + kWord9E, 16);
    st8(s + kEntryPower, 1);
    st8(s + slot::kPhase, 1);
    leave(ctx, c);
}

// Returns false when the part ended this frame.
bool attached(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x140, 0x146, 4);
    if (carry(c, s, 0x148) == 1) {
        c.run(0x14C, 0x150, 3);
        // The position is tested before the slot's records are given up. Outside, the slot is
        // simply emptied; inside, it goes to the blast with its kind byte kept.
        const u32 off = c.call(f_0604ED9E, 0x152, s + kRecord, 0);
        c.run(0x156, 0x158, 2);
        c.call(f_0601788A, 0x15A, s);
        c.run(0x15E, 0x162, 3);
        if (off == 0xFFFFFFFF) {
            st8(s + slot::kKind, 0);
        } else {
            c.run(0x164, 0x166, 2);
            c.call(f_06007EC8, 0x168, kSmallBlast, s);
        }
        return false;
    }
    c.run(0x16C, 0x178, 8);
    const u32 parent = ld32(s + slot::kParent);
    const u32 pvx = ld32(parent + kVx);
    // The limit protects the table index: 0x20000 over 0x4924 is 7, the last of the eight words
    // copied to the stack. A speed of 0x10000 gives entry 3.
    const u32 v = c.call(f_0602AE54, 0x17A, pvx, kShiftLimit);
    r[1] = long_magnitude(v);
    r[0] = kShiftBucket;
    // Called directly because it takes its operands in r1 and r0; its result in r0 is the table
    // index.
    polled_call(ctx, c.tm, f_06056594, c.base + 0x18A);
    c.run(0x18A, 0x1A4, 14);
    const u32 shift = u32(ld16(r[15] + 2 * r[0])) << 16;
    const i32 offset = i32(ld32(s + kOffsetX));
    // Only the part on the side away from the motion is shifted, and outwards: with the parent
    // moving left, a part at a positive offset gets a larger x. A parent at rest counts as moving
    // right.
    if (i32(pvx) < 0 && offset > 0)
        st32(s + kX, ld32(s + kX) + shift);
    else if (i32(pvx) >= 0 && offset < 0)
        st32(s + kX, ld32(s + kX) - shift);
    c.run(0x1A6, 0x1BA, 10);
    st16(s + kHeading, ld16(parent + kHeading));
    // The launch only sets the state here. This frame the part is still drawn at its carried
    // place.
    if ((ld16(parent + kKindWord) & 0x7F) == kLaunchKind) {
        c.run(0x1BC, 0x1CA, 8);
        st16(s + kHeading, 0x8000);
        st16(s + kLaunchFlag, 1);
        st8(s + kHitMask, kEnemyHitMask);
    }
    return true;
}

bool launched(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x200, 0x20E, 8);
    const u32 frames = (ld16(s + kFlightFrames) + 1) & 0xFFFF;
    st16(s + kFlightFrames, frames);
    if ((frames & 3) == 0) {
        c.run(0x210, 0x212, 2);
        const u32 aim = exts16(c.call(f_06031B90, 0x214, s + kRecord));
        c.run(0x218, 0x22C, 12);
        const u32 heading = lds16(s + kHeading);
        // Compares magnitudes, not the angle between the two, so headings on either side of 0x8000
        // count as close: 0x7F00 and 0x8100 both give 0x7F00. From heading 0x8000, an aim of
        // 0x7800 is 0x800 away and steers, while 0x6000 is 0x2000 away and does not.
        const i32 d = std::abs(i32(long_magnitude(aim)) - i32(long_magnitude(heading)));
        if (d < i32(kSteerWindow)) {
            c.run(0x22E, 0x232, 3);
            st16(s + kHeading, c.call(f_06031D96, 0x234, heading, aim, 0x100));
        }
    }
    c.run(0x238, 0x242, 6);
    const u32 countdown = ld16(s + kCountdown);
    if (countdown != 0) {
        st16(s + kCountdown, countdown - 1);
    } else {
        c.run(0x244, 0x256, 10);
        u32 pattern = (ld16(s + kPattern) + 1) & 0xFFFF;
        // Pattern 1 is shown until the countdown ends; after that the patterns run 2, 3, 4 and
        // back to 2, one per frame.
        if (pattern == 5) pattern = 2;
        st16(s + kPattern, pattern);
        // The speed is tested before 28 to 35 is added, so it can end a little over the top: 0xEFF
        // may become 0xF22.
        if (i32(lds16(s + kSpeed)) < i32(kTopSpeed)) {
            const u32 more = 28 + (c.random(0x258) & 7);
            c.run(0x25C, 0x266, 6);
            st16(s + kSpeed, ld16(s + kSpeed) + more);
        }
    }
    c.run(0x268, 0x276, 8);
    // The velocity is worked out afresh from heading and speed on every frame, so the changes
    // above count at once and what was in kVx before is lost.
    c.call(f_06045F14, 0x278, s + kVx, ld16(s + kHeading),
               long_magnitude(lds16(s + kSpeed)) & 0xFFFF);
    c.run(0x27C, 0x27E, 2);
    c.call(f_060163C2, 0x280, s);
    c.run(0x284, 0x288, 3);
    if (c.call(f_0604ED9E, 0x28A, s + kRecord, 0) == 0xFFFFFFFF) {
        c.run(0x28E, 0x290, 2);
        c.call(f_0601788A, 0x292, s);
        c.run(0x296, 0x29A, 3);
        st8(s + slot::kKind, 0);
        return false;
    }
    return true;
}

void draw(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x300, 0x310, 10);
    push(ctx, 1);
    // The slot's one extra record takes the second image. The pushed fifth argument must come off
    // again before leave() pops PR.
    c.call(f_060444D4, 0x312, s, ld32(s + kFirstRecord), 2, 3);
    r[15] += 4;
    c.run(0x316, 0x31E, 5);
    c.call(f_0600E454, 0x320, ld32(s + kFirstRecord), kDrawDepth);
    c.run(0x324, 0x328, 3);
    c.call(f_0600E454, 0x32A, s + kRecord, kDrawDepth);
}

void running(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x100, 0x104, 3);
    // Tested before any movement, in both halves of the part's life. The slot's records are given
    // up before the blast takes the slot over.
    if (c.call(f_06027A2E, 0x106, s, kHitBlock) == 0xFFFFFFFF) {
        c.run(0x10A, 0x10C, 2);
        c.call(f_060464A8, 0x10E, s + kRecord, kDeathShots);
        c.run(0x112, 0x114, 2);
        c.call(f_0602A246, 0x116, s, kScore);
        c.run(0x11A, 0x11C, 2);
        c.call(f_0601788A, 0x11E, s);
        c.run(0x122, 0x124, 2);
        c.call(f_06007EC8, 0x126, kSmallBlast, s);
        return leave(ctx, c);
    }
    c.run(0x12A, 0x132, 6);
    const bool alive = ld16(s + kLaunchFlag) == 0 ? attached(ctx, c) : launched(ctx, c);
    if (alive) draw(ctx, c);
    leave(ctx, c);
}

} // namespace

void f_0603CF8C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603CF8C);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    // Copies eight words, two per step. attached() indexes them from r15, so nothing may be left
    // pushed when it reads them.
    for (u32 k = 0; k < 16; k += 4) {
        c.run(0x14, 0x1C, 6);
        st32(r[15] + k, ld32(kShiftTable + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x1E, 0x2C, 8);
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return running(ctx, c);
    default:
        return leave(ctx, c);
    }
}

} // namespace p_mnk
