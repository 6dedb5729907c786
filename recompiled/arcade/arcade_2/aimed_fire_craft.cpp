// The aimed-fire craft of stage 3: it flies a movement program; when the
// program's flag lets it attack, its animation script fires lists of aimed
// shots. Destroyed, it burns for 61 frames with explosions bursting near it
// and then becomes a large explosion.
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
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

// Dispatches on the craft's phase byte: 0 sets it up, 1 flies and counts down to an attack, 2
// flies and steps the firing script, 4 burns the wreck. Flying and attacking both go through fly,
// then hit_handling, then draw, and an attack that ends hands back to phase 1. The handlers share
// a 12-byte stack frame that leave takes down, so each path must reach leave exactly once and do
// nothing to the craft afterwards.
Routine r_060E4490{module, 0x060E4490, f_060E4490, 367};

namespace {

constexpr u32 kLiveKind = 0x94, kCraftColour = 0x2100;
constexpr u32 kHitBlock = 0x060ED374, kScript = 0x060ECA10, kDrawData = 0x060EF4A4;
constexpr u32 kPlacements = 0x060EF5AC, kShotLists = 0x060ECACC;
constexpr u32 kExplosionHandler = 0x0602F9AC; // the main program's explosion object, passed as a value
constexpr u32 kWreckFrames = 60;
constexpr u32 kHighSlots = 0x140, kShotSlots = 0x100, kSlotsDown = 0xFFFF8040, kSlotCount = 64;
constexpr u32 kNear = 0xFFF00000; // z of -16.0
// The frame's first long holds the wreck's latest explosion, and the 8 bytes of the hit block
// follow it, 12 bytes in all.
constexpr u32 kFrameBytes = 12, kFrameHitBlock = 4;

// Craft fields.
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kX = 0x34, kY = 0x38, kZ = 0x3C;
constexpr u32 kVectorX = 0x4C, kVectorY = 0x50, kVectorZ = 0x54, kArgumentCopy = 0x58, kHeading = 0x5E;
constexpr u32 kScale2 = 0x62, kBaseColour = 0x66, kDrawDataPointer = 0x6C, kSpawnArgument = 0x70;
constexpr u32 kFlags = 0x74, kWreckFrame = 0x7A, kHitShape = 0x8E, kHitFlags = 0x90;
constexpr u32 kHitMask = 0x91, kHitPoints = 0x92, kCountdown = 0x96, kLevel = 0x97, kFlash = 0x9A;
constexpr u32 kScoreByte = 0x9C, kCompared = 0x9E, kExtraMotion = 0xA4;
constexpr u32 kMayDrop = 1, kMayAttack = 2;
// A field of the spawned explosion's slot; in the craft's own slot the same offset is the spawn
// argument.
constexpr u32 kExplosionSize = 0x70;

namespace at {
constexpr u32 kScriptStart = 0x8A, kPlace = 0x9A, kMovement = 0xE8, kMove = 0xF0, kOffView = 0x102;
constexpr u32 kRelease = 0x10E, kScriptStep = 0x176, kShots = 0x1A4, kHit = 0x1B4, kAward = 0x1C4;
constexpr u32 kDebris = 0x1D4, kQueue = 0x226, kParts = 0x24A, kExplosion = 0x27C, kRandomX = 0x290;
constexpr u32 kRandomY = 0x2AA, kBecome = 0x2F2;
} // namespace at

// Undoes the entry in reverse, frame first and then the registers, and returns. A second call in
// the same turn would unwind the stack too far.
void leave(const StageCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x30C, 0x31A, 8);
    ctx.r[15] += kFrameBytes;
    restore(ctx, {14, 13, 12, 11, 8});
    rts(ctx);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x2C, 0x8C, 50);
    st8(s + kKind, kLiveKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kDrawDataPointer, kDrawData);
    st16(s + kPattern, 1);
    st16(s + kBaseColour, kCraftColour);
    st16(s + kColour, kCraftColour);
    st8(s + kHitMask, 0xC4);
    st8(s + kHitFlags, 0x20);
    st16(s + kHitShape, 41);
    st8(s + kScoreByte, 0);
    st8(s + kFlash, 0);
    st8(s + kSize, 60);
    st16(s + kHitPoints, 60);
    st16(s + kCompared, 0x500);
    st16(s + kArgumentCopy, ld16(s + kSpawnArgument));
    st32(s + kVectorZ, 0);
    st32(s + kVectorY, 0);
    st32(s + kVectorX, 0);
    // Clears 24 bytes from the top down: i = 24 writes the long at offset 20, and i = 4 the one at
    // offset 0.
    for (u32 i = 24; i > 0; i -= 4)
        st32(s + kExtraMotion + i - 4, 0);
    c.call(p_stv::f_060141CC, at::kScriptStart, s + kRecord, kScript);
    c.run(0x8E, 0x9C, 6);
    c.call(p_stv::f_06030BDC, at::kPlace, s, ld32(kPlacements + 4 * lds16(s + kSpawnArgument)));
    c.run(0x9E, 0xCA, 20);
    st16(s + kFlags, 0);
    // A countdown of zero lets the first attack begin as soon as the attack flag is seen.
    st8(s + kCountdown, 0);
    // Each 32 steps of progress move on by one word, and only its low byte is kept: progress 70
    // gives index 2, the word at offset 4.
    st8(s + kLevel, ld16(kProgressLevels + 2 * (ld32(p_stv::kGameProgress) >> 5)));
    st8(s + kPhase, 1);
    st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
    leave(c);
}

// Movement, move and the view check; false when the craft was removed.
bool fly(const StageCode& c, u32 s) {
    c.run(0xE0, 0xEA, 5);
    c.call(p_stv::f_06030D30, at::kMovement, s);
    c.run(0xEC, 0xF2, 3);
    c.call(p_stv::f_06014412, at::kMove, s);
    c.run(0xF4, 0xFA, 4);
    // Until the drop flag is set the view check is skipped, so a craft that is still out of view
    // is not removed.
    if ((ld16(s + kFlags) & kMayDrop) == 0) return true;
    c.run(0xFC, 0x104, 4);
    if (c.call(p_stv::f_0602E23A, at::kOffView, s) == 0) return true;
    c.run(0x106, 0x110, 4);
    c.call(p_stv::f_06015792, at::kRelease, s);
    c.run(0x112, 0x116, 3);
    st8(s + kKind, 0);
    // The frame is already gone here, so a caller that gets false must return without touching the
    // stack or the craft.
    leave(c);
    return false;
}

// The draw tail: the parts are drawn for the change of velocity that the
// vector carries across calls.
void draw(const StageCode& c, u32 s) {
    c.run(0x20C, 0x228, 12);
    // Nearer than -16.0 the colour word loses its top four bits, 0x2100 becoming 0x0100; a z of
    // exactly -16.0 keeps them. This has to precede the queueing of the record.
    if (i32(ld32(s + kZ)) > i32(kNear)) st16(s + kColour, ld16(s + kColour) & 0x0FFF);
    c.call(p_stv::f_0600E352, at::kQueue, s + kRecord);
    c.run(0x22A, 0x24C, 16);
    craft::draw_parts(c, s, at::kParts);
    leave(c);
}

void hit_handling(const StageCode& c, u32 s, u32 frame) {
    c.run(0x1AC, 0x1B6, 5);
    // The test reads the hit block copied into the frame at entry. On destruction the 4 passed on
    // is the phase that the dispatcher sends to wreck, and the craft is still drawn in this call.
    if (c.call(p_stv::f_06024826, at::kHit, s, frame + kFrameHitBlock) == 0xFFFFFFFF) {
        c.run(0x1B8, 0x1C6, 6);
        craft::wreck_begins(c, s, 4, at::kAward, at::kDebris);
    }
    draw(c, s);
}

void flying(const StageCode& c, u32 s, u32 frame) {
    if (!fly(c, s)) return;
    c.run(0x118, 0x120, 4);
    if ((ld16(s + kFlags) & kMayAttack) != 0) {
        c.run(0x122, 0x12A, 5);
        const u32 n = ld8(s + kCountdown);
        // Zero is tested before the decrement, so the byte cannot wrap to 255. A countdown of 3
        // reaches phase 2 on the third call with the flag set; 0 and 1 both reach it on the first.
        if (n == 0) {
            st8(s + kPhase, 2);
        } else {
            c.run(0x12C, 0x136, 5);
            st8(s + kCountdown, n - 1);
            if (u8(n - 1) == 0) st8(s + kPhase, 2);
        }
    }
    // Hits are handled last, so the phase 2 store above cannot overwrite a wreck that starts in
    // this call.
    hit_handling(c, s, frame);
}

void attacking(const StageCode& c, u32 s, u32 frame) {
    // The attack flag is not looked at again here, so an attack under way runs until its script
    // ends.
    if (!fly(c, s)) return;
    c.run(0x16A, 0x178, 6);
    const u32 step = c.call(p_stv::f_0601417A, at::kScriptStep, s + kRecord);
    c.run(0x17A, 0x180, 3);
    if (i32(step) < 0) {
        c.run(0x182, 0x188, 3);
        // A negative step ends the script. The countdown is not reloaded here, so if it is still 0
        // the next flying call with the flag set attacks again.
        st8(s + kPhase, 1);
        return hit_handling(c, s, frame);
    }
    const u32 f = step & 31;
    if (f != 0) {
        c.run(0x18A, 0x1A6, 12);
        // The low five bits number the lists from 1, with 0 meaning no shots. Keeping the low byte
        // makes the offset 12 * (f - 1): f = 1 gives 3072, so 0, and f = 2 gives 3084, so 12. This
        // holds up to f = 22, offset 252; f = 23 would wrap to 8.
        const u32 list = kShotLists + ((12 * (255 + f)) & 0xFF);
        c.call(p_stv::f_0602EB30, at::kShots, s + kRecord, list, kShotSlots, kSlotsDown);
    }
    hit_handling(c, s, frame);
}

void wreck(const StageCode& c, u32 s, u32 frame) {
    c.run(0x264, 0x27E, 12);
    // Bursts come on counts divisible by four. The wreck neither flies nor takes hits, so it stays
    // in place while it burns.
    if ((ld16(s + kWreckFrame) & 3) == 0) {
        const u32 e = c.call(p_stv::f_06005D8C, at::kExplosion, kExplosionHandler, kHighSlots, kSlotCount);
        c.run(0x280, 0x292, 8);
        st32(frame, e);
        // With no explosion slot the burst is skipped along with both random draws, so the random
        // sequence advances only for explosions that exist.
        if (e != 0) {
            const u32 r1 = c.random(at::kRandomX);
            c.run(0x294, 0x2AC, 12);
            // The mask less its half spreads x from -32.0 to just under +32.0 around the craft.
            st32(e + kX, (r1 & 0x003FFFFF) + ld32(s + kX) - 0x00200000);
            const u32 r2 = c.random(at::kRandomY);
            c.run(0x2AE, 0x2D0, 18);
            // The y range is lopsided, from -80.0 to just under +48.0.
            st32(e + kY, (r2 & 0x007FFFFF) + ld32(s + kY) - 0x00500000);
            st32(e + kZ, ld32(s + kZ));
            st16(e + kExplosionSize, 0x100);
        }
    }
    c.run(0x2D2, 0x2E4, 9);
    const u32 count = ld16(s + kWreckFrame) + 1;
    st16(s + kWreckFrame, count);
    // Counting from 0, the sixtieth call stores 60 and still draws; the sixty-first stores 61 and
    // goes on to the change below.
    if (i32(exts16(count)) <= i32(kWreckFrames)) return draw(c, s);
    c.run(0x2E6, 0x2F4, 6);
    c.call(p_stv::f_06005F68, at::kBecome, kExplosionHandler, s);
    c.run(0x2F6, 0x30A, 10);
    // Scale and heading are written after the slot has been turned over to the explosion handler,
    // so that call cannot overwrite them. The craft itself is not drawn in this turn.
    st16(s + kScale2, 0x300);
    st16(s + kHeading, 0);
    leave(c);
}
} // namespace

void f_060E4490(SH2Context& ctx) {
    const StageCode c(ctx, r_060E4490);
    save(ctx, {14, 13, 12, 11, 8});
    ctx.r[15] -= kFrameBytes;
    c.run(0x00, 0x2A, 20);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 frame = ctx.r[15];
    copy_longs(frame + kFrameHitBlock, kHitBlock, 8);
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s);
    case 1: return flying(c, s, frame);
    case 2: return attacking(c, s, frame);
    case 4: return wreck(c, s, frame);
    // Any other phase, 3 included, only unwinds the frame: the craft neither moves nor is drawn.
    default: return leave(c);
    }
}

} // namespace p_arcade_2
