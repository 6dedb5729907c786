// The twin-turret craft of stage 3: its body flies a movement program while
// two turret records ride 18.0 to either side and 45.0 below; the program's
// flags let the turrets aim and fire and let the craft drop out of view. It
// burns for 61 frames after its destruction, then becomes a large explosion.
#include "recompiled/arcade/arcade_2/craft_wreck.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Runs the craft by its phase byte: 0 reserves two turret records and places the craft, 1 flies,
// aims, fires and draws, 2 burns, and other values return at once. Entry copies six tables into
// the stack frame, and the steps reach them through f, which is valid only until leave drops the
// frame. During flight the turrets take position and colour from the craft anew before each
// drawing, while their angles carry over from call to call. Each path ends in exactly one leave,
// often by way of draw.
Routine r_060E481C{module, 0x060E481C, f_060E481C, 589};

namespace {

constexpr u32 kLiveKind = 0x94, kCraftColour = 0x0100;
constexpr u32 kCraftDrawData = 0x060EF528, kPlacements = 0x060EF5AC;
constexpr u32 kExplosionHandler = 0x0602F9AC; // the main program's explosion object, passed as a value
constexpr u32 kTurnLimit = 0x200, kWreckFrames = 60;
constexpr u32 kHighSlots = 0x140, kPartSlots = 0x100, kSlotsDown = 0xFFFF8040, kSlotCount = 64;

// The overlay image's tables, copied into the frame at each call.
constexpr u32 kFirstDelays = 0x060ED37C;  // 9 words
constexpr u32 kIntervals = 0x060ED38E;    // 8 words
constexpr u32 kShotValues = 0x060ED39E;   // 8 words
constexpr u32 kTurret0Parts = 0x060ED3B0; // 24 bytes
constexpr u32 kTurret1Parts = 0x060ED3C8; // 24 bytes
constexpr u32 kHitBlock = 0x060ED3E0;     // 8 bytes

namespace fr {
// The blocks follow each other without gaps: 4 bytes for the explosion, 8 for the hit block, 24
// for each parts list, 16 for each of two word tables and 18 for the first delays. That makes 110,
// rounded up to 112 to keep the stack long-aligned.
constexpr u32 kExplosion = 0, kHitBlock = 4, kTurret1Parts = 12, kTurret0Parts = 36;
constexpr u32 kShotValues = 60, kIntervals = 76, kFirstDelays = 92, kBytes = 112;
} // namespace fr

// Craft fields.
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kX = 0x34, kY = 0x38, kZ = 0x3C;
constexpr u32 kVectorX = 0x4C, kVectorY = 0x50, kVectorZ = 0x54, kHeading = 0x5E, kScale2 = 0x62;
constexpr u32 kBaseColour = 0x66, kDrawData = 0x6C, kSpawnArgument = 0x70, kFlags = 0x74, kWreckFrame = 0x7A;
constexpr u32 kCleared = 0x7C, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92, kDelay = 0x96, kReload = 0x97, kFlash = 0x9A, kScoreByte = 0x9C;
constexpr u32 kCompared = 0x9E, kExtraMotion = 0xA4, kTurrets = 0xBC;
constexpr u32 kMayDrop = 1, kTurretsActive = 2;
// A spawned part's word and an explosion's size word.
constexpr u32 kPartValue = 0x72, kExplosionSize = 0x70;

// Turret record fields.
namespace tr {
// These offsets match the craft's own fields less kRecord, for example kX 0x34 - 0x10 = 36 and
// kHeading 0x5E - 0x10 = 78. That is why the body and the turrets can go through the same draw
// call.
constexpr u32 kInUse = 0, kPattern = 4, kDrawFlags = 6, kColour = 8, kX = 36, kY = 40, kZ = 44;
constexpr u32 kAngle = 78, kScale2 = 82, kDrawData = 92, kBytes = 96;
} // namespace tr
constexpr u32 kLeftOffset = 0xFFEE0000;  // -18.0
constexpr u32 kRightOffset = 0x00120000; // +18.0
constexpr u32 kBelow = 0xFFD30000;       // -45.0

namespace at {
constexpr u32 kReserve = 0xF4, kPlace = 0x148, kMovement = 0x16A, kMove = 0x172, kOffView = 0x184;
constexpr u32 kRelease = 0x190, kHit = 0x1A6, kAward = 0x1B6, kDebris = 0x1C6;
// Both turrets need the same spacing, 0x10 from aim to turn and 0x1A from the firing test to the
// shot, because turn and fire derive their c.run ranges from these values.
constexpr u32 kAim0 = 0x254, kTurn0 = 0x264, kAim1 = 0x274, kTurn1 = 0x284;
constexpr u32 kMayFire0 = 0x2B2, kFire0 = 0x2CC, kMayFire1 = 0x300, kFire1 = 0x31A;
constexpr u32 kDrawBody = 0x390, kDrawTurret0 = 0x39A, kDrawTurret1 = 0x3A6, kParts = 0x3CC;
constexpr u32 kExplosion = 0x40A, kRandomX = 0x422, kRandomY = 0x43C, kWreckRelease = 0x4A2, kBecome = 0x4AE;
} // namespace at

void leave(const StageCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x4FC, 0x516, 14);
    ctx.r[15] += fr::kBytes;
    restore(ctx, 8);
    rts(ctx);
}

u32 level() {
    return ld32(p_stv::kGameProgress) >> 5;
}

void set_up(const StageCode& c, u32 s, u32 f) {
    c.run(0x7C, 0xF6, 62);
    st8(s + kKind, kLiveKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kDrawData, kCraftDrawData);
    st16(s + kPattern, 1);
    st16(s + kBaseColour, kCraftColour);
    st16(s + kColour, kCraftColour);
    st8(s + kHitMask, 0xC4);
    st8(s + kHitFlags, 0x20);
    st16(s + kHitShape, 42);
    st8(s + kScoreByte, 0);
    st8(s + kFlash, 0);
    st8(s + kSize, 0x2C);
    st16(s + kHitPoints, 60);
    st16(s + kCompared, 0x500);
    st32(s + kVectorZ, 0);
    st32(s + kVectorY, 0);
    st32(s + kVectorX, 0);
    for (u32 i = 24; i > 0; i -= 4)
        st32(s + kExtraMotion + i - 4, 0);
    // Only the low byte of each table word is kept. This first delay counts once; after a shot the
    // reload value beside it takes over.
    st8(s + kDelay, ld16(f + fr::kFirstDelays + 2 * level()));
    st8(s + kReload, ld16(f + fr::kIntervals + 2 * level()));
    st16(s + kCleared, 0);
    const u32 t = c.call(p_stv::f_0601562A, at::kReserve, s, 2);
    c.run(0xF8, 0xFC, 3);
    // Without both records the craft gives up its slot before being counted as appeared.
    if (t == 0) {
        c.run(0xFE, 0x102, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x104, 0x14A, 36);
    const u32 t1 = t + tr::kBytes;
    for (u32 r : {t, t1})
        st16(r + tr::kDrawFlags, 0x80);
    for (u32 r : {t, t1})
        st32(r + tr::kDrawData, kCraftDrawData);
    for (u32 r : {t, t1})
        st16(r + tr::kScale2, 0x180);
    for (u32 r : {t, t1})
        st8(r + tr::kInUse, 20);
    for (u32 r : {t, t1})
        st16(r + tr::kAngle, 0x8000);
    // The spawn argument is a signed index into a table of placement addresses. The craft is only
    // placed in this call; the first movement and drawing come with phase 1.
    c.call(p_stv::f_06030BDC, at::kPlace, s, ld32(kPlacements + 4 * lds16(s + kSpawnArgument)));
    c.run(0x14C, 0x162, 12);
    st16(s + kFlags, 0);
    st8(s + kPhase, 1);
    st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
    leave(c);
}

// Patterns from the turret angles, the three records queued and the parts
// drawn for the change of velocity that the vector carries across calls.
void draw(const StageCode& c, u32 s, u32 t) {
    const u32 t1 = t + tr::kBytes;
    c.run(0x35A, 0x392, 28);
    // Turret patterns run from 2 to 33, as pattern 1 is the body. The starting angle 0x8000 gives
    // 16 + 2 = 18.
    for (u32 r : {t, t1})
        st16(r + tr::kPattern, (((lds16(r + tr::kAngle) + 0x40) >> 11) & 31) + 2);
    c.call(p_stv::f_0600E352, at::kDrawBody, s + kRecord);
    c.run(0x394, 0x39C, 4);
    c.call(p_stv::f_0600E352, at::kDrawTurret0, t);
    c.run(0x39E, 0x3A8, 5);
    c.call(p_stv::f_0600E352, at::kDrawTurret1, t1);
    c.run(0x3AA, 0x3CE, 18);
    craft::draw_parts(c, s, at::kParts);
    leave(c);
}

void destroyed(const StageCode& c, u32 s) {
    c.run(0x1AC, 0x1B8, 6);
    craft::wreck_begins(c, s, 2, at::kAward, at::kDebris);
}

// One turret's volley: its part's value and the delay reloaded on a spawn.
void fire(const StageCode& c, u32 s, u32 t, u32 list, u32 f, u32 may_fire, u32 jsr) {
    SH2Context& ctx = c.ctx;
    // When the test fails or no part is spawned, the delay stays at 0, so the turret tries again
    // on the next call.
    if (c.call(p_stv::f_0602E77E, may_fire, t) == 0) return;
    c.run(may_fire + 6, may_fire + 0x18, 10);
    push(ctx, kSlotsDown);
    const u32 part = c.call(p_stv::f_0602EFC0, jsr, s, list, lds16(t + tr::kAngle), kPartSlots);
    ctx.r[15] += 4;
    c.run(jsr + 4, jsr + 8, 3);
    if (part == 0) return;
    c.run(jsr + 10, jsr + 0x2A, 17);
    st16(part + kPartValue, ld16(f + fr::kShotValues + 2 * level()));
    st8(s + kDelay, ld8(s + kReload));
}

// Swings the turret toward its aim by at most 0x200 a call, 1/128 of a full turn, and stores the
// new angle for the pattern, the shot and the next call.
void turn(const StageCode& c, u32 t, u32 aim_at, u32 turn_at) {
    const u32 aim = c.call(p_stv::f_0602E6AC, aim_at, t);
    c.run(aim_at + 4, turn_at - 2, 6);
    st16(t + tr::kAngle, c.call(p_stv::f_0602E8B2, turn_at, lds16(t + tr::kAngle), aim, kTurnLimit));
}

void flight(const StageCode& c, u32 s, u32 f) {
    c.run(0x15E, 0x16C, 6);
    c.call(p_stv::f_06030D30, at::kMovement, s);
    c.run(0x16E, 0x174, 3);
    c.call(p_stv::f_06014412, at::kMove, s);
    c.run(0x176, 0x17C, 5);
    // Leaving the view ends the craft only once the movement program has set this flag, so it can
    // start or pass outside the view before that. The turret records are released before the slot
    // is given up.
    if ((ld16(s + kFlags) & kMayDrop) != 0) {
        c.run(0x17E, 0x186, 4);
        if (c.call(p_stv::f_0602E23A, at::kOffView, s) != 0) {
            c.run(0x188, 0x192, 4);
            c.call(p_stv::f_06015792, at::kRelease, s);
            c.run(0x194, 0x198, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
    }
    c.run(0x19A, 0x1A8, 6);
    const u32 t = ld32(s + kTurrets), t1 = t + tr::kBytes;
    // There is no return after the destruction: the rest of this call still places the turrets and
    // draws the craft.
    if (c.call(p_stv::f_06024826, at::kHit, s, f + fr::kHitBlock) == 0xFFFFFFFF) destroyed(c, s);
    c.run(0x1F6, 0x24E, 44);
    st32(t + tr::kX, ld32(s + kX));
    st32(t1 + tr::kX, ld32(s + kX));
    // The offsets are negative 16.16 values added with wraparound: a craft y of 100.0 (0x00640000)
    // plus 0xFFD30000 gives 55.0 (0x00370000).
    st32(t + tr::kY, ld32(s + kY) + kBelow);
    st32(t1 + tr::kY, ld32(s + kY) + kBelow);
    st32(t + tr::kX, ld32(t + tr::kX) + kLeftOffset);
    st32(t1 + tr::kX, ld32(t1 + tr::kX) + kRightOffset);
    st32(t + tr::kZ, ld32(s + kZ));
    st32(t1 + tr::kZ, ld32(s + kZ));
    st16(t + tr::kColour, ld16(s + kColour));
    st16(t1 + tr::kColour, ld16(s + kColour));
    // Turrets that are not active still ride along and are drawn, but their angles and the delay
    // stand still.
    if ((ld16(s + kFlags) & kTurretsActive) == 0) return draw(c, s, t);
    c.run(0x250, 0x256, 4);
    turn(c, t, at::kAim0, at::kTurn0);
    c.run(0x268, 0x276, 6);
    turn(c, t1, at::kAim1, at::kTurn1);
    c.run(0x288, 0x29A, 9);
    const u32 delay = ld8(s + kDelay);
    // A delay of 3 draws only on two calls and fires on the third, the one that brings it to 0.
    // With the delay already at 0, firing is tried on each call.
    if (delay != 0) {
        c.run(0x29C, 0x2A4, 5);
        st8(s + kDelay, delay - 1);
        if (u8(delay - 1) != 0) return draw(c, s, t);
    }
    c.run(0x2A6, 0x2B4, 6);
    fire(c, s, t, f + fr::kTurret0Parts, f, at::kMayFire0, at::kFire0);
    c.run(0x2F6, 0x302, 6);
    // One delay serves both turrets and is not tested again between them, so the second may fire
    // although the first has just reloaded it.
    fire(c, s, t1, f + fr::kTurret1Parts, f, at::kMayFire1, at::kFire1);
    draw(c, s, t);
}

// One explosion coordinate: the field's address rides on the stack for the draw.
u32 near_random(const StageCode& c, u32 field, u32 jsr) {
    SH2Context& ctx = c.ctx;
    // The push only moves the stack pointer down and is taken back after the draw. The value is
    // not read again here, and f stays valid because it was taken earlier.
    push(ctx, field);
    const u32 r = c.random(jsr);
    ctx.r[15] += 4;
    return r;
}

void wreck(const StageCode& c, u32 s, u32 f) {
    c.run(0x3E8, 0x40C, 14);
    // Asks for an explosion on every fourth count. When none can be had, the result is 0 and the
    // burning goes on without it.
    if ((ld16(s + kWreckFrame) & 3) == 0) {
        const u32 e = c.call(p_stv::f_06005D8C, at::kExplosion, kExplosionHandler, kHighSlots, kSlotCount);
        c.run(0x40E, 0x424, 8);
        st32(f + fr::kExplosion, e);
        if (e != 0) {
            const u32 rx = near_random(c, e + kX, at::kRandomX);
            c.run(0x426, 0x43E, 12);
            // The mask gives 0 to just under 64.0 and the constant is -32.0, so explosions spread
            // up to 32.0 to either side.
            st32(e + kX, (rx & 0x003FFFFF) + ld32(s + kX) + 0xFFE00000);
            const u32 ry = near_random(c, e + kY, at::kRandomY);
            c.run(0x440, 0x48E, 34);
            // The constant here is -48.0, so y ranges from 48.0 below the craft's value to just
            // under 16.0 above it.
            st32(e + kY, (ry & 0x003FFFFF) + ld32(s + kY) + 0xFFD00000);
            st32(e + kZ, ld32(s + kZ));
            st16(e + kExplosionSize, 0x100);
        }
    }
    c.run(0x490, 0x4A4, 10);
    const u32 count = ld16(s + kWreckFrame) + 1;
    st16(s + kWreckFrame, count);
    // Counting from 0, sixty calls draw the wreck and the 61st goes on to the change below. Flight
    // no longer runs, so the turrets are drawn from the records as it left them.
    if (i32(exts16(count)) <= i32(kWreckFrames)) {
        c.run(0x4CA, 0x4D2, 4);
        return draw(c, s, ld32(s + kTurrets));
    }
    // The turret records are given back before the slot changes hands, as the explosion has no use
    // for them here. The kind byte is not cleared, because the slot lives on as the explosion.
    c.call(p_stv::f_06015792, at::kWreckRelease, s);
    c.run(0x4A6, 0x4B0, 5);
    c.call(p_stv::f_06005F68, at::kBecome, kExplosionHandler, s);
    c.run(0x4B2, 0x4C8, 10);
    // Written after the change of handler, so that the new object starts with this size and no
    // rotation whatever the call did to the fields.
    st16(s + kScale2, 0x300);
    st16(s + kHeading, 0);
    leave(c);
}

} // namespace

void f_060E481C(SH2Context& ctx) {
    const StageCode c(ctx, r_060E481C);
    save(ctx, 8);
    ctx.r[15] -= fr::kBytes;
    c.run(0x00, 0x7A, 62);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 f = ctx.r[15];
    copy_longs(f + fr::kFirstDelays, kFirstDelays, 16);
    // The ninth word does not fit into the four longs copied above.
    st16(f + fr::kFirstDelays + 16, ld16(kFirstDelays + 16));
    // These two tables start on addresses that are not multiples of 4, where the SH-2 cannot read
    // longs, so they are copied by words.
    copy_words(f + fr::kIntervals, kIntervals, 16);
    copy_words(f + fr::kShotValues, kShotValues, 16);
    copy_longs(f + fr::kTurret0Parts, kTurret0Parts, 24);
    copy_longs(f + fr::kTurret1Parts, kTurret1Parts, 24);
    copy_longs(f + fr::kHitBlock, kHitBlock, 8);
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s, f);
    case 1: return flight(c, s, f);
    case 2: return wreck(c, s, f);
    default: return leave(c);
    }
}

} // namespace p_arcade_2
