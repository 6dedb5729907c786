// A homing shot with a trail of six records: it rides on its parent until its
// animation launches it, brakes for 31 frames, takes aim at the nearer player
// and then homes in with a limited turn, the trail showing where it was. Off
// screen or on touching a hit entry it goes, trail and all.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_2 {

// Handles one call for the shot according to its phase byte: 0 sets it up and goes straight on to
// the held step, 1 is held, 3 is flight, and other values only return. The held step passes to
// flight through launch, which sets phase 3 directly. The six trail records are reserved in
// set-up, placed on the shot at launch and handed older positions during flight. Each path must
// reach leave exactly once, directly or through draw_shot or remove, because leave undoes the
// register save and stack frame made at entry.
Routine r_060E4048{module, 0x060E4048, f_060E4048, 300};

namespace {
using namespace part;

constexpr u32 kShotKind = 0x9B;
constexpr u32 kScript = 0x060EC442, kSpeeds = 0x060ED294, kTurnLimits = 0x060ED2B4;
// Shot fields.
constexpr u32 kTurnLimit = 0x72, kBraking = 0x7C, kHitByte = 0x98, kTrail = 0xBC;
constexpr u32 kRecords = 6, kRecordBytes = 96, kFirstTrailPattern = 9, kBrakeFrames = 30, kBrakeCount = 31;
constexpr u32 kLaunchSound = 47;

// Trail record fields (record offsets).
namespace trail {
constexpr u32 kPattern = 4, kDrawFlags = 6, kColour = 8, kX = 36, kDrawData = 92;
} // namespace trail

namespace fr {
// The parent's address takes bytes 0 to 3 and the 12-byte position bytes 4 to 15, which fills the
// frame exactly.
constexpr u32 kParent = 0, kPosition = 4, kBytes = 16;
} // namespace fr

namespace at {
constexpr u32 kReserve = 0x86, kStart = 0xFC, kFollow = 0x108, kHeldRelease = 0x114, kStep = 0x120;
constexpr u32 kLaunchVelocity = 0x164, kDepth = 0x16E, kBrakeSteps = 0x17C, kSound = 0x1E4, kBrake = 0x208;
constexpr u32 kSnapAim = 0x21E, kSnapVelocity = 0x22A, kAim = 0x236, kTurn = 0x244, kVelocity = 0x250;
constexpr u32 kMove = 0x256, kOffScreen = 0x25C, kTouch = 0x266, kRelease = 0x270, kTrailDraw = 0x296;
constexpr u32 kFirstDraw = 0x2AC, kDraw = 0x2B2;
} // namespace at

void leave(const StageCode& c) {
    c.run(0x2B6, 0x2C6, 9);
    c.ctx.r[15] += fr::kBytes;
    restore(c.ctx, 9);
    rts(c.ctx);
}

void draw_shot(const StageCode& c, u32 s) {
    c.call(p_stv::f_0600DBAE, at::kDraw, s + kRecord);
    leave(c);
}

u32 record(u32 s, u32 i) {
    return ld32(s + kTrail) + kRecordBytes * i;
}

void copy_position(u32 to, u32 from) {
    copy_longs(to, from, 12);
}

// Callers must return straight after this, since leave has already dropped the frame and restored
// the registers.
void remove(const StageCode& c, u32 s, u32 jsr) {
    c.call(p_stv::f_06015792, jsr, s);
    c.run(jsr + 4, jsr + 8, 3);
    st8(s + kKind, 0);
    leave(c);
}

// False when no run of six records is free (the slot is freed).
bool set_up(const StageCode& c, u32 s) {
    c.run(0x60, 0x84, 26);
    mark_shot(s, kShotKind);
    // On a zero result nothing was reserved, so only the kind byte is cleared and f_06015792 is
    // not called. On success the records are reached through the kTrail field, not through the
    // returned value.
    if (c.call(p_stv::f_0601562A, at::kReserve, s, kRecords) == 0) {
        c.run(0x8A, 0x8E, 3);
        st8(s + kKind, 0);
        leave(c);
        return false;
    }
    for (u32 i = 0; i < kRecords; i++) {
        c.run(0x90, 0xB0, 16);
        const u32 r = record(s, i);
        // The records get patterns 9 to 14. Draw flags, draw data and colour are copied only here,
        // so a later change to the shot's own fields does not reach the trail.
        st16(r + trail::kPattern, kFirstTrailPattern + i);
        st16(r + trail::kDrawFlags, ld16(s + kDrawFlags));
        st32(r + trail::kDrawData, ld32(s + kDrawData));
        st16(r + trail::kColour, ld16(s + kColour));
        if (i + 1 < kRecords) c.loop();
    }
    c.run(0xB2, 0xFA, 24);
    st16(s + kTurnLimit, ld16(kTurnLimits + 2 * level16()));
    c.call(p_stv::f_060141CC, at::kStart, s + kRecord, kScript);
    c.run(0x100, 0x104, 3);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return true;
}

void launch(const StageCode& c, u32 s, u32 parent) {
    c.run(0x128, 0x162, 30);
    st16(parent + kWord70, ld16(parent + kWord70) & 0x7FFF);
    st8(s + kHitMask, 0x41);
    st8(s + kHitFlags, 0);
    st16(s + kHitShape, 1);
    st8(s + kHitByte, 10);
    // The speed is looked up at launch, the turn limit at set-up, so a change of level in between
    // affects only the speed. It is stored before f_060315C4, which is handed nothing but the
    // record's address.
    st16(s + kSpeed, ld16(kSpeeds + 2 * level16()));
    c.call(p_stv::f_060315C4, at::kLaunchVelocity, s + kRecord);
    c.run(0x168, 0x16C, 3);
    // Spreads the way to depth 0 over 30 steps: a z of 30.0 (0x001E0000) gives -1.0 (0xFFFF0000) a
    // step.
    st32(s + kVelocityZ, c.divide(0 - ld32(s + kZ), kBrakeFrames, at::kDepth));
    c.run(0x172, 0x17A, 5);
    c.call(p_stv::f_06014E84, at::kBrakeSteps, s, kBrakeFrames);
    c.run(0x180, 0x186, 4);
    st16(s + kBraking, kBrakeCount);
    // All six records start on the shot itself, so the trail grows out of the launch point.
    for (u32 i = 0; i < kRecords; i++) {
        c.run(0x188, 0x1A6, 14);
        copy_position(record(s, i) + trail::kX, s + kX);
        if (i + 1 < kRecords) c.loop();
    }
    c.run(0x1A8, 0x1E2, 8);
    st8(s + kPhase, 3);
    c.call(p_stv::f_06011B44, at::kSound, kLaunchSound);
    c.run(0x1E8, 0x1EA, 2);
    draw_shot(c, s);
}

void held(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 parent = c.call(p_stv::f_0602F42E, at::kFollow, s);
    c.run(0x10C, 0x110, 3);
    // Kept in the frame because launch needs the parent again after the f_0601417A call, to clear
    // the top bit of its word.
    st32(ctx.r[15] + fr::kParent, parent);
    if (parent == 0) return remove(c, s, at::kHeldRelease);
    c.run(0x118, 0x11E, 3);
    if ((c.call(p_stv::f_0601417A, at::kStep, s + kRecord) & 1) == 0) {
        c.run(0x124, 0x126, 2);
        return draw_shot(c, s);
    }
    launch(c, s, ld32(ctx.r[15] + fr::kParent));
}

void steer(const StageCode& c, u32 s) {
    c.run(0x1FC, 0x206, 6);
    // Starting from 31, flight calls 1 to 31 brake. The 31st also brings the count to 0 and takes
    // the full aim as the heading, with no turn limit; limited turning begins with call 32.
    if (ld16(s + kBraking) != 0) {
        c.call(p_stv::f_060150BA, at::kBrake, s + kRecord);
        c.run(0x20C, 0x21C, 8);
        const u32 left = u16(ld16(s + kBraking) - 1);
        st16(s + kBraking, left);
        if (left != 0) return;
        st16(s + kHeading, c.call(p_stv::f_0602E6AC, at::kSnapAim, s + kRecord));
        c.run(0x222, 0x228, 3);
        c.call(p_stv::f_060315C4, at::kSnapVelocity, s + kRecord);
        return;
    }
    c.run(0x22E, 0x234, 3);
    const u32 aim = c.call(p_stv::f_0602E6AC, at::kAim, s + kRecord);
    c.run(0x23A, 0x242, 5);
    st16(s + kHeading, c.call(p_stv::f_0602E8B2, at::kTurn, lds16(s + kHeading), aim, lds16(s + kTurnLimit)));
    c.run(0x248, 0x24E, 4);
    c.call(p_stv::f_060315C4, at::kVelocity, s + kRecord);
}

void flight(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 kept = ctx.r[15] + fr::kPosition;
    c.run(0x1EC, 0x1FA, 8);
    // Saved before steering and moving, so that record 0 later shows where the shot was one move
    // ago.
    copy_position(kept, s + kX);
    steer(c, s);
    c.run(0x254, 0x254, 1);
    c.call(p_stv::f_06014380, at::kMove, s);
    c.run(0x25A, 0x25A, 1);
    if (c.call(p_stv::f_06014634, at::kOffScreen, s) != 0) return remove(c, s, at::kRelease);
    c.run(0x260, 0x264, 3);
    // The two tests read opposite ways: non-zero removes the shot above, zero removes it here.
    // Both come before the drawing, so a removed shot is not queued in that call.
    if (c.call(p_stv::f_06024BDA, at::kTouch, s) == 0) return remove(c, s, at::kRelease);
    // Runs from the last record down so that each takes its neighbour's position before that is
    // overwritten; counting up would spread one position over all of them. Afterwards record i
    // lies i + 1 moves back, record 5 six moves.
    for (u32 i = kRecords - 1; i >= 1; i--) {
        c.run(0x27C, 0x294, 14);
        const u32 r = record(s, i);
        copy_position(r + trail::kX, record(s, i - 1) + trail::kX);
        c.call(p_stv::f_0600DBAE, at::kTrailDraw, r);
        if (i > 1) c.loop();
    }
    c.run(0x29A, 0x2AA, 10);
    const u32 first = record(s, 0);
    copy_position(first + trail::kX, kept);
    c.call(p_stv::f_0600DBAE, at::kFirstDraw, first);
    c.run(0x2B0, 0x2B0, 1);
    draw_shot(c, s);
}
} // namespace

void f_060E4048(SH2Context& ctx) {
    const StageCode c(ctx, r_060E4048);
    save(ctx, 9);
    ctx.r[15] -= fr::kBytes;
    c.run(0x00, 0x5E, 30);
    const u32 s = ctx.r[14] = ctx.r[4];
    switch (ld8(s + kPhase)) {
    case 0:
        if (!set_up(c, s)) return;
        return held(c, s);
    case 1: return held(c, s);
    case 3: return flight(c, s);
    default: return leave(c);
    }
}

} // namespace p_arcade_2
