// The carrier flyer: flies in on its movement program, levels off, turns to
// the nearer player, releases its parts one at a time while the way is clear,
// then turns away and accelerates out of the play area.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_arcade_4 {

// Runs one enemy through its phases: each call does the step for the current phase and then,
// except on the set-up call, the shared tail. The steps settle heading, pitch and speed, derive
// the velocity from them and choose the pattern; the tail tests for hits, moves the flyer, drops
// it once it is out of the area and draws it. The param word changes its meaning on the way: it
// selects the movement program at the start and afterwards holds the release flags. The pattern
// number also tells the tail which drawing routine to use.
Routine r_060E4574{module, 0x060E4574, f_060E4574, 726};

namespace {
namespace f = slot;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kGameProgress;
using p_stv::enemies_bc::kStepClampWord;
using p_stv::enemies_bc::kWorkVector;
constexpr u32 kBlockBytes = 8;
constexpr u32 kCarrierKind = 0x8C, kCarrierColour = 0x0780;
constexpr u32 kDebrisGroup = 0x060667F8; // in the main program's image
constexpr u32 kPartSlots = 0x100, kSlotRange = 0xFFFF8040; // 64 slots, from the top
// Top bit of the param word, set once a part has really come out. Bit 0 of the same word
// alternates between the two part lists.
constexpr u32 kReleased = 0x8000;
// Angles are 16-bit with 0x10000 as a full circle, so the turn for leaving is 101.25 degrees and
// one turn step about 2.8.
constexpr u32 kTurnStep = 0x200, kCruise = 32, kSpeedStep = 16, kLeaveTurn = 0x4800;
constexpr u32 kTopSpeed = 0x00048000; // 4.5 a frame
constexpr u32 kPerspectivePatterns = 17;

// One pattern for each 32nd of a circle, counted downward: pitch 0 gives 16, 0x4000 gives 8 and
// 0x8000 gives 0.
u32 pitch_pattern(u32 obj) { return (17 - (((ld16(obj + f::kPitch) >> 11) + 1) & 31)) & 0xFFFF; }
// Rounds to the nearest of 32 directions and gives 17 to 48: 0x4000 gives 25, and 0xFC00 wraps
// round to 17. The result never falls below kPerspectivePatterns, which the tail relies on.
u32 heading_pattern(u32 obj) { return 17 + (((ld16(obj + f::kHeading) + 0x400) & 0xF800) >> 11); }

struct Carrier {
    const Calls& c;
    u32 obj;

    // A 16-bit value moved toward a target by at most a step.
    void step(u32 field, u32 target, u32 by, u32 at) const {
        st16(obj + field, c.call(p_stv::f_0602E8B2, at, ld16(obj + field), target, by));
    }
    void aim(u32 at) const {
        step(f::kHeading, c.call(p_stv::f_0602E6AC, at, obj + f::kRecord), kTurnStep, at + 0xC);
    }
    void velocity(u32 at) const { c.call(p_stv::f_06031718, at, obj + f::kRecord); }
    bool on_screen(u32 at) const { return c.call(p_stv::f_06014634, at, obj) == 0; }

    void start() const {
        st8(obj + f::kKind, kCarrierKind);
        st16(obj + f::kDrawFlags, 0x0098);
        st32(obj + f::kDrawData, kCarrierDrawData);
        st16(obj + f::kPattern, 0);
        st16(obj + f::kBaseColour, kCarrierColour);
        st16(obj + f::kColour, kCarrierColour);
        st8(obj + f::kHitKinds, 0x44);
        st8(obj + f::kScoreFlags, 0x20);
        st16(obj + f::kHitShape, 1);
        st8(obj + f::kFlash, 0);
        st8(obj + f::kScoreByte, 0);
        st8(obj + f::kSize, 24);
        st16(obj + f::kScale2, 0x0180);
        st16(obj + f::kPushDivisor, 0x0180);
        for (u32 k = 0; k < 6; k++)
            st32(obj + f::kPush + 4 * k, 0);
        // A wait of 1 makes the first release due on the first call of that phase; later waits use
        // the interval in kWaitBias.
        st8(obj + f::kWait, 1);
        // One table entry for every 32 steps of game progress, so a progress of 64 reads entry 2
        // of both tables.
        const u32 i = ld32(kGameProgress) >> 5;
        st8(obj + f::kWaitBias, ld16(kCarrierIntervals + 2 * i));
        st16(obj + f::kCounter, 30);
        st16(obj + f::kPartsLeft, ld16(kCarrierPartCounts + 2 * i));
        c.call(p_stv::f_06027B5C, 0x6A, obj, kCarrierHitPoints);
        c.call(p_stv::f_06030BDC, 0x7C, obj, ld32(kCarrierPrograms + 4 * lds16(obj + f::kParam)));
        // Program 0 gets a random x from -256 to just under 256. This test and the program lookup
        // need the original param, so it is cleared for its second use only after them.
        if (ld16(obj + f::kParam) == 0) st32(obj + f::kX, (c.random(0x8A) & 0x01FFFFFF) + 0xFF000000);
        c.call(p_stv::f_0600BEF8, 0x9A, obj + f::kRecord);
        st16(obj + f::kParam, 0);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
    }
    void next_phase() const { st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1); }

    // Follows the movement program. Unlike the next three steps, this one does not advance the
    // phase itself.
    void program() const {
        c.call(p_stv::f_06030D30, 0xC0, obj);
        st16(obj + f::kPattern, pitch_pattern(obj));
        velocity(0xCC);
    }
    void level_off() const {
        const u32 t = lds16(kCarrierLevelOff + 2 * ((lds16(obj + f::kPitch) >> 8) & 127));
        // The height needed to level off is the speed times a table value for the current pitch.
        // With speed 128 and an entry of 256 it is 32768, so the pull-out begins once z is above
        // -32768; until then the velocity is left alone.
        const i32 reach = i32(lds16(obj + f::kSpeed) * t);
        if (i32(ld32(obj + f::kZ)) > i32(0u - u32(reach))) {
            if (on_screen(0xF0)) aim(0xFC);
            step(f::kPitch, 0, 0x100, 0x112);
            velocity(0x11C);
            // The pitch closes on 0 by at most 0x100 a call, so a pitch of 0x4000 needs 64 calls.
            if (ld16(obj + f::kPitch) == 0) next_phase();
        }
        st16(obj + f::kPattern, pitch_pattern(obj));
    }
    void face_player() const {
        // Off the screen nothing turns or counts, so the 30 calls allowed for turning are calls
        // spent on the screen.
        if (on_screen(0x138)) {
            aim(0x144);
            const u32 left = (ld16(obj + f::kCounter) - 1) & 0xFFFF;
            st16(obj + f::kCounter, left);
            // Read straight after the turn, because the speed step below goes through the same
            // f_0602E8B2. A value from -1 to 1 means the heading has practically arrived and ends
            // the phase early.
            const i32 applied = i16(ld16(kStepClampWord));
            if (left == 0 || (applied >= -1 && applied <= 1)) next_phase();
            step(f::kSpeed, kCruise, kSpeedStep, 0x17A);
            velocity(0x184);
        }
        st16(obj + f::kPattern, heading_pattern(obj));
    }
    void release() const {
        // After the first part is out the flyer holds its heading, both here and in leave().
        if ((ld16(obj + f::kParam) & kReleased) == 0) aim(0x1A0);
        if (ld16(obj + f::kPartsLeft) != 0) {
            const u32 timer = ld8(obj + f::kWait);
            // The timer is stored back inside the condition. Zero is tested first because taking 1
            // from it would wrap the byte to 255 and delay the release.
            const bool due = timer == 0 || (st8(obj + f::kWait, timer - 1), timer - 1 == 0);
            if (due) {
                if (c.call(p_stv::f_0602E77E, 0x1D0, obj + f::kRecord) != 0) {
                    // The bit flips before the list is chosen, so the first try uses the odd list.
                    // It does not flip when the way is blocked.
                    const u32 flags = ld16(obj + f::kParam) ^ 1;
                    st16(obj + f::kParam, flags);
                    const u32 list = (flags & 1) != 0 ? kCarrierPartsOdd : kCarrierPartsEven;
                    if (c.call(p_stv::f_0602EF48, 0x1F0, obj, list, kPartSlots, kSlotRange) != 0)
                        st16(obj + f::kParam, ld16(obj + f::kParam) | kReleased);
                }
                // Counted down even if the way was blocked or no part came out, so a blocked flyer
                // still leaves after a limited number of tries.
                st16(obj + f::kPartsLeft, ld16(obj + f::kPartsLeft) - 1);
                st8(obj + f::kWait, ld8(obj + f::kWaitBias));
            }
        } else {
            const u32 a = c.call(p_stv::f_0602E6AC, 0x21A, obj + f::kRecord);
            st16(obj + f::kSavedHeading, a);
            const i32 diff = i32(i16(ld16(obj + f::kHeading))) - i32(i16(a));
            // Leaves on the side it already leans to: with heading 0x1000 and the player at 0x0800
            // the target is 0x0800 + 0x4800 = 0x5000.
            st16(obj + f::kSavedHeading, diff > 0 ? a + kLeaveTurn : a - kLeaveTurn);
            next_phase();
        }
        st16(obj + f::kPattern, heading_pattern(obj));
        step(f::kSpeed, kCruise, kSpeedStep, 0x25A);
        velocity(0x264);
    }
    void leave() const {
        if ((ld16(obj + f::kParam) & kReleased) == 0)
            step(f::kHeading, ld16(obj + f::kSavedHeading), kTurnStep, 0x280);
        st16(obj + f::kPattern, heading_pattern(obj));
        // The thrust is picked up from the shared work vector right after this call and added to
        // the velocity, so speed builds up from call to call. Using velocity() here as the earlier
        // steps do would derive it from the speed field instead.
        c.call(p_stv::f_0602E3D8, 0x29A, ld16(obj + f::kHeading), ld16(obj + f::kPitch), 12);
        for (u32 k = 0; k < 3; k++)
            st32(obj + f::kVelX + 4 * k, ld32(obj + f::kVelX + 4 * k) + ld32(kWorkVector + 4 * k));
        c.call(p_stv::f_0602E540, 0x2C0, obj + f::kRecord, kTopSpeed);
    }

    // The hit test comes first: a destroyed flyer explodes, throws debris, is counted and returns
    // before the move and the draw.
    void tail(u32 block) const {
        if (c.call(p_stv::f_06024A90, 0x2D4, obj, block) == 0xFFFFFFFF) {
            c.call(p_stv::f_06026F26, 0x2E4, obj, 800);
            c.call(p_stv::f_06005F68, 0x30A, explosion_for(c, obj, 0x2EE), obj);
            if (ld16(obj + f::kPattern) >= kPerspectivePatterns) st16(obj + f::kHeading, 0);
            c.call(p_stv::f_0602EABA, 0x326, obj + f::kRecord, kDebrisGroup, 0x140, kSlotRange);
            st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
            return;
        }
        c.call(p_stv::f_06014380, 0x33C, obj);
        // The phase is read afresh, so a step that has just reached 3 is tested in the same call.
        // Phases 1 and 2 are exempt, which keeps a flyer that is still coming in from being
        // removed.
        if (ld8(obj + f::kPhase) >= 3 && c.call(p_stv::f_0602E0E4, 0x34C, obj) != 0) {
            st8(obj + f::kKind, 0);
            return;
        }
        c.call(p_stv::f_0602770A, 0x35C, obj + f::kRecord);
        c.call(ld16(obj + f::kPattern) < kPerspectivePatterns ? p_stv::f_0600ECAA : p_stv::f_0600E352, 0x370,
               obj + f::kRecord);
    }
};
} // namespace

void f_060E4574(SH2Context& ctx) {
    enter(ctx, r_060E4574);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E4574.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    // The block is a copy on the emulated stack and is valid only until r15 is raised again below,
    // which must happen before pr and r14 are popped.
    const u32 block = copy_to_frame(ctx, kCarrierHitBlock, kBlockBytes);
    const Carrier k{c, ctx.r[14] = ctx.r[4]};
    const u32 phase = ld8(k.obj + f::kPhase);
    switch (phase) {
    case 0: k.start(); break;
    case 1: k.program(); break;
    case 2: k.level_off(); break;
    case 3: k.face_player(); break;
    case 4: k.release(); break;
    case 5: k.leave(); break;
    default: break;
    }
    // Tests the phase from before the step, so the set-up call skips the tail although start() has
    // already moved the phase on.
    if (phase >= 1 && phase <= 6) k.tail(block);
    ctx.r[15] += kBlockBytes;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_4
