// The spark orb: three spark records circle a centre that grows on its
// parent for 48 frames, then drifts on a slowly curving heading, losing
// speed; both phases run one pass of the side's spawn list every frame. A
// hit or coming to rest turns it into a burst whose script frames give the
// hit radius; the burst's end releases the sparks and the slot.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Each call copies the spawn lists into the stack frame, then the phase byte selects create(),
// charge(), fly() or burst(). charge() and fly() first update growth, or speed and heading, and
// then share spark_step(), which places the sparks, spawns and draws. The side sets the sign of
// turn, spin and spacing and picks the list, so the two sides mirror each other. Clearing the kind
// byte gives up the slot.
Routine r_060E7D8E{module, 0x060E7D8E, f_060E7D8E, 598};

namespace {
namespace f = spark_orb;
using p_stv::kDirectionXTable;
using p_stv::kDirectionYTable;

constexpr u32 kFrameBytes = 64, kListBytes = 32;
constexpr u32 kOrbFlags = 0x80, kOrbColour = 0x0200, kFlightRadius = 12;
constexpr u32 kSlowest = 0x200, kSpeedBits = 0x1FF, kTurnBits = 0xFF;
constexpr u32 kSparks = 3, kSparkBytes = 96, kSound = 74;
constexpr u32 kCharged = 0x180, kGrowStep = 8, kSlowStep = 4, kAnimationFrames = 4;
constexpr u32 kSpacing = 0x5500, kCircle = 0x600;
constexpr u32 kSpawnFirstSlot = 0x140, kSpawnSlots = 64;

struct Orb {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    u32 rec() const { return obj + f::kRecord; }
    // Records lie 96 bytes apart in one run, so spark 2 starts 192 bytes in.
    u32 spark(u32 k) const { return ld32(obj + f::kRun) + kSparkBytes * k; }
    bool side_one() const { return ld16(obj + f::kSide) != 0; }

    void create() const {
        st16(obj + f::kPattern, 0);
        st16(obj + f::kDrawFlags, kOrbFlags);
        st16(obj + f::kColour, kOrbColour);
        st16(obj + f::kSavedColour, kOrbColour);
        st32(obj + f::kDrawingLong, kDrawingData);
        st8(obj + f::kHitMask, 0x41);
        st8(obj + f::kHitCredit, 0);
        st16(obj + f::kHitShape, 1);
        st8(obj + f::kDamage, 1);
        st8(obj + f::kScoreByte, 0);
        st8(obj + f::kFlash, 0);
        st16(obj + f::kGrowth, 0);
        st8(obj + f::kSize, kFlightRadius);
        // The starting speed is 0x200 to 0x3FF; the turn added to the heading per frame is at most
        // 0xFF either way.
        st16(obj + f::kSpeed, kSlowest + (c.random(0x58) & kSpeedBits));
        const u32 turn = c.random(0x66) & kTurnBits;
        st16(obj + f::kTurn, ld16(obj + f::kSide) == 0 ? 0u - turn : turn);
        // The three sparks are claimed together. On failure the orb gives up its slot at once,
        // since the later phases use the records without checking.
        if (c.call(p_stv::f_0601562A, 0x80, obj, kSparks) == 0) {
            st8(obj + f::kKind, 0);
            return;
        }
        for (u32 k = 0; k < kSparks; k++) {
            const u32 s = spark(k);
            st16(s + f::kSparkFlags, kOrbFlags);
            st32(s + f::kSparkDrawingData, kDrawingData);
            st16(s + f::kSparkColour, kOrbColour);
            st32(s + f::kSparkZ, 0);
        }
        c.call(p_stv::f_06011B44, 0xC0, kSound);
        st8(obj + f::kPhase, 1);
    }
    void spark_step(bool projected) const {
        const bool one = side_one();
        const u32 v = lds16(obj + f::kSpeed);
        // A full circle is 0x10000, so speed 0x200 turns the sparks by 0x2000, an eighth of a
        // circle, per frame. The spin slows down with the orb.
        st16(obj + f::kSpin, ld16(obj + f::kSpin) + (one ? 16 * v : 0u - 16 * v));
        const u32 advance = u32(i32(v) >> 2);
        const u32 frame_no = c.call(p_stv::f_0602E5AE, 0x1B0, obj + f::kAnimation, one ? advance : 0u - advance,
                                    kAnimationFrames);
        // Entries are 4 bytes long and the pattern is their second halfword; the sparks share one
        // animation frame.
        const u32 pattern = ld16(kSparkPatterns + 4 * frame_no + 2);
        for (u32 k = 0; k < kSparks; k++)
            st16(spark(k) + f::kSparkPattern, pattern);
        st16(obj + f::kSpacing, one ? kSpacing : 0u - kSpacing);
        u32 angle = 0;
        for (u32 k = 0; k < kSparks; k++) {
            // With spin 0 on side one the sparks stand at 0, 0x5500 and 0xAA00, which select table
            // entries 0, 85 and 170: close to thirds of a circle. The mask wraps larger sums.
            angle = (ld16(obj + f::kSpin) + k * ld16(obj + f::kSpacing)) & 0xFFFF;
            const u32 d = angle >> 8;
            st32(spark(k) + f::kSparkX, ld32(obj + f::kX) + lds16(kDirectionXTable + 2 * d) * kCircle);
            st32(spark(k) + f::kSparkY, ld32(obj + f::kY) - lds16(kDirectionYTable + 2 * d) * kCircle);
        }
        // angle still holds the third spark's value from the loop and goes with that spark's
        // record. The call follows the loop so that it gets this frame's position.
        c.call5(p_stv::f_0602EDEC, 0x25A, spark(2), frame + kListBytes * (one ? 1 : 0), angle, kSpawnFirstSlot,
                kSpawnSlots);
        for (u32 k = 0; k < kSparks; k++) {
            if (projected)
                c.call(p_stv::f_0600E352, 0x2A0 + 8 * k, spark(k));
            else
                c.call(p_stv::f_0600ECAA, 0x280 + 8 * k, spark(k));
        }
    }
    void charge() const {
        if (c.call(p_stv::f_0602F42E, 0xE0, obj) == 0) {
            st8(obj + f::kKind, 0);
            return;
        }
        const u32 growth = c.call(p_stv::f_0602E8B2, 0xF0, lds16(obj + f::kGrowth), kCharged, kGrowStep);
        st16(obj + f::kGrowth, growth);
        for (u32 k = kSparks; k-- > 0;)
            st16(spark(k) + f::kSparkScale, ld16(obj + f::kGrowth));
        // Growth starts at 0 and 0x180 is a multiple of the step, so the equality is met on the
        // 48th frame. That frame still draws with projected false; fly() takes over on the next.
        if (ld16(obj + f::kGrowth) == kCharged) st8(obj + f::kPhase, 2);
        spark_step(false);
    }
    void fly() const {
        // Losing 4 per frame, a speed of 0x200 lasts 128 frames unless a hit comes first. Speed
        // and heading are stored before the record call that works from them.
        st16(obj + f::kSpeed, c.call(p_stv::f_0602E8B2, 0x120, lds16(obj + f::kSpeed), 0, kSlowStep));
        st16(obj + f::kHeading, ld16(obj + f::kHeading) + ld16(obj + f::kTurn));
        c.call(p_stv::f_060315C4, 0x13A, rec());
        c.call(p_stv::f_06014412, 0x140, obj);
        const u32 radius = c.call(p_stv::f_06057B4C, 0x14A, lds8(obj + f::kSize));
        const u32 hit = c.call(p_stv::f_06024D50, 0x152, obj, radius);
        // The script is only started here; burst() advances it from the next frame, and the sparks
        // get one last step below.
        if (hit != 0 || ld16(obj + f::kSpeed) == 0) {
            c.call(p_stv::f_060141CC, 0x168, rec(), kBurstScript);
            st8(obj + f::kPhase, 3);
        }
        spark_step(true);
    }
    void burst() const {
        // A negative result marks the script's end. The sparks are released before the slot, which
        // holds the address of their run.
        if (i32(c.call(p_stv::f_0601417A, 0x1F0, rec())) < 0) {
            c.call(p_stv::f_06015792, 0x1FA, obj);
            st8(obj + f::kKind, 0);
            return;
        }
        const u32 radius = c.call(p_stv::f_06057B4C, 0x206, lds8(obj + f::kBurstRadius));
        // The result is ignored: a hit does not cut the burst short, and the test is repeated
        // every frame with that frame's radius.
        c.call(p_stv::f_06024D50, 0x20E, obj, radius);
        c.call(p_stv::f_0600E352, 0x216, rec());
    }
};
} // namespace

void f_060E7D8E(SH2Context& ctx) {
    saved_frame(ctx, r_060E7D8E, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        const Orb o{ctx, c, obj, frame};
        // The frame holds two 32-byte lists; spark_step() takes the second for side one.
        copy_longs(frame, kOrbSpawnLists, kFrameBytes);
        switch (ld8(obj + f::kPhase)) {
        case 0: o.create(); break;
        case 1: o.charge(); break;
        case 2: o.fly(); break;
        case 3: o.burst(); break;
        default: break;
        }
    });
}

} // namespace p_arcade_6
