// Stage 3's homing part: it rides on its parent while its animation runs,
// then, released, brakes while it sinks to depth 0, speeds up and for a while
// turns toward the nearer player. In flight it shows as a ribbon of up to
// five quads laid along the positions it passed, kept in a lock-on ring, with
// a blinking line back to the living parent while its countdown runs.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_2 {

// Steps one homing part through its phases: 0 sets it up and goes on to 1 in the same call, 1
// rides the parent, 2 brakes, 3 homes and 4 frees it. From set-up on, the part owns a lock-on ring
// as well as its slot, and both have to be given back together. Phases 2 and 3 first settle speed
// and velocity, then share flight_tail, which moves the part, draws ribbon and line and decides
// whether it has left the view. kCountdown limits both the line and the homing, and a lost parent
// sets it to 0.
Routine r_060E1D64{module, 0x060E1D64, f_060E1D64, 522};

namespace {
namespace homing {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kDrawFlags = 0x16, kColour = 0x18;
constexpr u32 kScreenX = 0x1C, kScreenY = 0x1E, kX = 0x34, kY = 0x38, kZ = 0x3C, kVelocityX = 0x40;
constexpr u32 kVelocityY = 0x44, kVelocityZ = 0x48, kSpeed = 0x58, kHeading = 0x5E, kScale2 = 0x62;
constexpr u32 kSavedColour = 0x66, kSprite = 0x6C, kTargetSpeed = 0x74, kRing = 0x7A, kCountdown = 0x7C;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91;
constexpr u32 kParentFlags = 0x70, kParentPosition = 0x34;
} // namespace homing
using namespace homing;

constexpr u32 kHomingKind = 0x9C, kColourWord = 0x0290, kLineColour = 0x0296;
constexpr u32 kFrameBytes = 28;
constexpr u32 kNoRing = 0xFFFFFFFF;
constexpr u32 kReleaseSound = 0x40, kBrakeDivisor = 30;
// The three ring sizes depend on each other: 32 entries of 12 bytes make the 384 bytes of one
// ring.
constexpr u32 kQuads = 5, kQuadPattern = 0x0262, kRingEntries = 32, kRingBytes = 384, kEntryBytes = 12;
constexpr u32 kPlayerY = 4;

// Undoes the frame and the register save of f_060E1D64. It must run exactly once on each way out,
// before the return or the tail jump.
void release_frame(SH2Context& ctx) {
    ctx.r[15] += kFrameBytes;
    restore(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
}

void leave(const StageCode& c) {
    c.run(0x3E8, 0x3F8, 10);
    release_frame(c.ctx);
    rts(c.ctx);
}

void free_all(u32 s) {
    // The ring's mark is cleared while the slot still holds its number. Losing the slot alone
    // would leave the ring taken for good.
    st8(p_stv::kEnemyRingInUse + ld16(s + kRing), 0);
    st8(s + kKind, 0);
}

void draw_sprite(const StageCode& c, u32 s) {
    c.run(0x3D4, 0x3E6, 12);
    release_frame(c.ctx);
    // r4 is loaded after the registers are restored, and s is a local copy, so it outlives the
    // restored r14.
    c.ctx.r[4] = s + kRecord;
    jump(c.ctx, p_stv::f_0600DBAE);
}

u32 rank() {
    return ld32(p_stv::kGameProgress);
}

// Returns false when the part's slot is gone.
bool first_frame(const StageCode& c, u32 s) {
    c.run(0x40, 0x72, 26);
    st8(s + kKind, kHomingKind);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kSprite, kHomingSprite);
    st16(s + kSavedColour, kColourWord);
    st16(s + kColour, kColourWord);
    st8(s + kHitMask, 0x41);
    st8(s + kHitFlags, 0);
    st8(s + kRecord, 0);
    st16(s + kScale2, 0x0100);
    st32(s + kVelocityZ, 0);
    // With no ring to be had, only the slot is freed, since there is no ring to give back;
    // free_all would clear the mark of whatever number kRing held.
    if (c.call(p_stv::f_06027274, 0x74, s) == kNoRing) {
        st8(s + kKind, 0);
        return false;
    }
    c.call(p_stv::f_060141CC, 0x80, s + kRecord, kHomingScript);
    c.run(0x84, 0x88, 3);
    st8(s + kPhase, 1);
    return true;
}

void riding(const StageCode& c, u32 s) {
    c.run(0x8A, 0x8E, 3);
    const u32 parent = c.call(p_stv::f_0602F42E, 0x90, s);
    c.run(0x94, 0x98, 3);
    if (parent == 0) {
        c.run(0x9A, 0xA8, 7);
        // A part still on its mount does not outlive its parent, whereas a released one flies on
        // without it.
        free_all(s);
        return leave(c);
    }
    // Zero means the animation has not reached its release point, so the part is just drawn and
    // stays in phase 1.
    if (c.call(p_stv::f_0601417A, 0xAA, s + kRecord) == 0) return draw_sprite(c, s);
    c.call(p_stv::f_060272BA, 0xB2, s);
    c.run(0xB6, 0xC4, 8);
    // One speed word for every 16 of progress: progress 0x35 reads entry 3, at byte 6. It serves
    // as the starting speed now and as the goal when the part speeds up again after braking.
    const u32 speed = ld16(kHomingSpeeds + 2 * (rank() >> 4));
    st16(s + kTargetSpeed, speed);
    st16(s + kSpeed, speed);
    c.call(p_stv::f_060315C4, 0xC6, s + kRecord);
    c.call(p_stv::f_06014E84, 0xCE, s, kBrakeDivisor);
    c.run(0xD2, 0xE6, 11);
    st16(s + kCountdown, 20);
    st8(s + kPhase, 2);
    // Clears the parent's bit 0x8000 at the moment of release; the parent is known to be nonzero
    // here.
    st16(parent + kParentFlags, ld16(parent + kParentFlags) & 0x7FFF);
    c.call(p_stv::f_06011B44, 0xE8, kReleaseSound);
    draw_sprite(c, s);
}

// True when the screen words at xy lie within the view.
bool in_view(const StageCode& c, u32 xy, u32 jsr) {
    const u32 w = ld32(p_stv::render_queue::kScreenWidth) >> 1;
    const u32 h = ld32(p_stv::render_queue::kScreenHeight) >> 1;
    // Limits are half the screen size and inclusive, so a value equal to the half still counts as
    // inside. The second word is not tested once the first fails.
    if (c.call(p_stv::f_0605376C, jsr, lds16(xy)) > w) return false;
    c.run(jsr + 4, jsr + 8, 3);
    return c.call(p_stv::f_0605376C, jsr + 10, lds16(xy + 2)) <= h;
}

// The ribbon; the result of the last quad drawn, or 0.
u32 ribbon(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 ring = ld16(s + kRing);
    const u32 head = ld16(p_stv::kTrailWriteIndex + 2 * ring);
    const u32 count = ld16(p_stv::kLockFilled + 2 * ring);
    const u32 entries = p_stv::kTrailEntries + kRingBytes * ring;
    u32 last = 0, previous = 0;
    for (u32 i = 0; i < kQuads; i++) {
        c.run(0x1D0, 0x1F0, 18);
        const u32 back = ld32(kRibbonOffsets + 4 * i);
        // Steps back from the newest entry by the offset, but no further than the entries filled.
        // With head 3, offset 8 and 20 filled, 3 - 8 = -5 wraps to entry 27, at byte 324 of the
        // ring.
        i32 e = i32(head) - (i32(back) <= i32(count) ? i32(back) : i32(count));
        if (e < 0) e += kRingEntries;
        const u32 point = entries + kEntryBytes * u32(e);
        const u32 record = c.call(p_stv::f_0600DB80, 0x1F2);
        c.run(0x1F6, 0x1FA, 3);
        // Without a draw record this quad is left out, yet previous still advances below, so the
        // next quad starts from the right point.
        if (record != 0) {
            c.run(0x1FC, 0x214, 14);
            st16(record + 6, 0x0080);
            st16(record + 4, kQuadPattern + i);
            st16(record + 8, kColourWord);
            const u32 half = ld32(kRibbonHalfWidths + 4 * i);
            u32 quad;
            // No quad drawn so far means this one starts at the part's own position. Later ones
            // take the result of the quad before, so that the edges join.
            if (last == 0) {
                quad = c.call(p_stv::f_0600F778, 0x216, record, s + kX, point, half);
            } else {
                // The half width is the fifth argument and goes on the stack; the 4 added after
                // the call takes it off again.
                push(ctx, half);
                quad = c.call(p_stv::f_0600FB18, 0x222, record, previous, point, last);
                ctx.r[15] += 4;
            }
            c.run(0x226, 0x22A, 3);
            // A failed quad ends the ribbon and returns 0 even if earlier quads were drawn, which
            // flight_tail takes as no quad.
            if (quad == 0) return 0;
            last = quad;
        }
        previous = point;
        c.run(0x22C, 0x234, 5);
        // Stops when the offset has just used up the filled entries. An offset beyond them does
        // not stop the loop: its point is held at the oldest entry.
        if (back == count) break;
        c.loop();
    }
    return last;
}

void flight_tail(const StageCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0x1B4, 0x1B8, 3);
    c.call(p_stv::f_06014412, 0x1BA, s);
    c.call(p_stv::f_06024BDA, 0x1C2, s);
    const u32 last = ribbon(c, s);
    c.run(0x236, 0x244, 7);
    bool line = false;
    if (ld16(s + kCountdown) != 0) {
        const u32 left = ld16(s + kCountdown) - 1;
        st16(s + kCountdown, left);
        // Odd values draw the line, so it shows on every other frame: a countdown of 20 becomes 19
        // and draws, then 18 and does not.
        if ((left & 1) != 0 && parent != 0) {
            const u32 record = c.call(p_stv::f_0600DB80, 0x246);
            c.run(0x24A, 0x24E, 3);
            if (record != 0) {
                c.run(0x250, 0x25A, 6);
                st16(record + 8, kLineColour);
                st16(record + 6, 0x00C0);
                c.call(p_stv::f_0600F444, 0x25C, record, s + kX, parent + kParentPosition);
                line = true;
            }
        }
    }
    // Runs on each frame without a line, whether the countdown is over, the value is even, the
    // parent is gone or no draw record was free.
    if (!line) c.call(p_stv::f_0600BEF8, 0x264, s + kRecord);
    c.run(0x268, 0x276, 8);
    // Out of view with no quad drawn this frame, it keeps flying.
    if (!in_view(c, s + kScreenX, 0x278) && last != 0 && !in_view(c, last, 0x290)) {
        c.run(0x2A0, 0x2A6, 4);
        // The slot and the ring stay taken until the next call, when phase 4 frees them.
        st8(s + kPhase, 4);
        return leave(c);
    }
    c.run(0x2A8, 0x2B8, 10);
    release_frame(ctx);
    ctx.r[4] = s;
    jump(ctx, p_stv::f_060272BA);
}

void braking(const StageCode& c, u32 s) {
    c.run(0xF0, 0xF4, 3);
    const u32 parent = c.call(p_stv::f_0602F418, 0xF6, s);
    c.run(0xFA, 0xFE, 3);
    // Ends the line at once. If braking also finishes in this frame, the 120 stored below replaces
    // the 0, but flight_tail still draws no line without a parent, and homing_flight looks the
    // parent up again.
    if (parent == 0) st16(s + kCountdown, 0);
    if (c.call(p_stv::f_060150DE, 0x100, s + kRecord) == 0) {
        c.run(0x104, 0x112, 7);
        st16(s + kSpeed, 0);
        // flight_tail takes 1 off in this same frame, so homing_flight begins with 119 and can
        // steer for at most 119 frames.
        st16(s + kCountdown, 120);
        st8(s + kPhase, 3);
    }
    c.run(0x114, 0x11A, 4);
    // Asks for a step of half a unit (0x8000 in 16.16) toward depth 0. homing_flight makes no such
    // step, so the sinking ends with this phase.
    st32(s + kZ, c.call(p_stv::f_0602E928, 0x11C, ld32(s + kZ), 0, 0x8000));
    flight_tail(c, s, parent);
}

void homing_flight(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x124, 0x12C, 5);
    st16(s + kSpeed, c.call(p_stv::f_0602E8B2, 0x12E, lds16(s + kSpeed), lds16(s + kTargetSpeed), 32));
    u32 parent = 0;
    c.run(0x132, 0x138, 4);
    if (ld16(s + kCountdown) != 0) {
        parent = c.call(p_stv::f_0602F418, 0x13A, s);
        c.run(0x13E, 0x142, 3);
        if (parent != 0) {
            const u32 p = exts8(c.call(p_stv::f_0602E804, 0x144, s + kRecord));
            c.run(0x148, 0x15E, 12);
            const u32 player = p_stv::kPlayerPositions + 12 * p;
            const u32 dx = ld32(player) - ld32(s + kX), dy = ld32(player + kPlayerY) - ld32(s + kY);
            // The heading is set outright, with no limit on the turn. The path still bends
            // gradually, because the heading only directs what is added to the velocity below.
            st16(s + kHeading, c.call(p_stv::f_06031E14, 0x160, dx, dy) << 8);
        } else {
            st16(s + kCountdown, 0);
        }
    }
    c.run(0x164, 0x17C, 14);
    // Rounds the heading to the nearest of 256 directions: 0x12C0 gives 0x13, and 0xFFC0 wraps
    // round to 0.
    const u32 d = ((lds16(s + kHeading) + 0x80) >> 8) & 0xFF;
    const u32 divisor = ld32(kHomingDivisors + 4 * (rank() >> 5));
    const i32 speed = i32(lds16(s + kSpeed));
    ctx.r[1] = u32(i32(lds16(p_stv::kDirectionXTable + 2 * d)) * speed);
    ctx.r[0] = divisor;
    // Adds a share of the speed along the heading on every frame, even after the countdown, when
    // the last heading stays in use. A larger divisor makes the part slower to change course.
    st32(s + kVelocityX, ld32(s + kVelocityX) + c.call(p_stv::f_06053098, 0x17E));
    c.run(0x182, 0x192, 8);
    // The y share is subtracted, as the table's y runs opposite to the velocity. Both registers
    // are loaded anew because this division takes its operands in r0 and r1.
    ctx.r[1] = 0 - u32(i32(lds16(p_stv::kDirectionYTable + 2 * d)) * speed);
    ctx.r[0] = divisor;
    st32(s + kVelocityY, ld32(s + kVelocityY) + c.call(p_stv::f_06053098, 0x194));
    c.run(0x198, 0x1A4, 6);
    c.call(p_stv::f_0602E540, 0x1A6, s + kRecord, u32(speed) << 8);
    flight_tail(c, s, parent);
}
} // namespace

void f_060E1D64(SH2Context& ctx) {
    const StageCode c(ctx, r_060E1D64);
    save(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    ctx.r[15] -= kFrameBytes;
    c.run(0x00, 0x3E, 30);
    const u32 s = ctx.r[14] = ctx.r[4];
    switch (ld8(s + kPhase)) {
    case 0:
        // A failed set-up still holds the frame, so it goes to the common leave. The other
        // handlers release the frame themselves and must return directly, or the stack would be
        // popped twice.
        if (!first_frame(c, s)) break;
        return riding(c, s);
    case 1: return riding(c, s);
    case 2: return braking(c, s);
    case 3: return homing_flight(c, s);
    case 4:
        c.run(0x2BA, 0x2C8, 7);
        free_all(s);
        break;
    default: break;
    }
    leave(c);
}

} // namespace p_arcade_2
