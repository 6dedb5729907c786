// Large enemy E: set up from a fixed placement with its variant's look, then
// each frame hit-tested, steered by its manoeuvres and movement script, with
// child groups on the script's request, and handed to a successor handler
// when destroyed or freed once it has left the view.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemy_e.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// The entry function copies two constant lists into its stack frame, then picks the step from the
// slot's phase byte: 0 sets up, 1 runs the frame, other values do nothing. Set-up raises the phase
// only when it completes, so running starts on a later call. State between frames lives in the
// slot, while the copied lists last for one call. The kManoeuvre halfword ties the steps together:
// it starts as the variant number, and its high bits are later read as requests for child groups
// or for leaving. The handler's hold on the slot ends in destroyed(), which passes it to another
// handler, or with kind 0.
Routine r_060387E8{module, 0x060387E8, f_060387E8, 506};

namespace {
using namespace large_enemies_de;
// The stage's counted and destroyed enemies, the progress value that picks
// hit points, player 1's reference record (display_text's first frame entry)
// and the linked entry flag are named with the display kit.
using enemies_bc::call_at;
using enemies_bc::call_fn;
namespace f = enemy_e;

constexpr u32 kLocals = 84;
// Both child lists come from one 60-byte copy that starts at kListA: 36 bytes for A, then 24 for
// B. 24 + 60 = 84 fills kLocals exactly, so a change of size here moves the other offsets too.
constexpr u32 kPartCopy = 0, kListA = 24, kListB = 60;
constexpr u32 kEnemyKind = 0xEE;
constexpr u32 kExplosion = 0x0602926C;
constexpr u32 kPlaneFlags = 0x80;

namespace spawn_flag {
constexpr u32 kVariant = 0x7F;
constexpr u32 kOtherTable = 0x100;
constexpr u32 kInvertedPose = 0x200;
constexpr u32 kDriftAway = 0x400;
constexpr u32 kParts = 0x800;
constexpr u32 kRepeated = 0x1000;
constexpr u32 kRecord = 0x2000;
} // namespace spawn_flag
// The request bits share kManoeuvre with the variant number. setup() stores only the low seven
// bits there, so both requests start clear.
constexpr u32 kChildRequest = 0x800;
constexpr u32 kLeaveRequest = 0x8000;
constexpr u32 kTurned = 0xFF;
constexpr u32 kNearDepth = 0x20000;

struct EnemyE {
    SH2Context& ctx;
    const Timing& tm;
    u32 s, frame;

    u32 flags() const { return ld16(s + f::kSpawnFlags); }
    bool flag(u32 b) const { return (flags() & b) != 0; }
    u32 args(u32 a4, u32 a5, u32 a6 = 0, u32 a7 = 0) const {
        ctx.r[4] = a4;
        ctx.r[5] = a5;
        ctx.r[6] = a6;
        ctx.r[7] = a7;
        return 0;
    }
    // Passes a fifth argument on the stack, after the four in r4 to r7. The push must be undone
    // after the call, or the entry function would restore its saved registers from the wrong
    // place.
    u32 with_stack(SH2Fn fn, u32 word, u32 ret) const {
        push(ctx, word);
        polled_call(ctx, tm, fn, ret);
        ctx.r[15] += 4;
        return ctx.r[0];
    }
    // Compares the distance from depth 0 on either side, so 0x1FFFF and -0x1FFFF are near and
    // 0x20000 is not.
    bool near_depth() const {
        const u32 z = ld32(s + f::kZ);
        return i32(i32(z) < 0 ? 0u - z : z) < i32(kNearDepth);
    }
    u32 reference() const { return ld32(kLinkedEntryPointer); }

    void setup() const {
        st8(s + object::kKind, kEnemyKind);
        st16(s + f::kDraw, kPlaneFlags);
        st8(s + f::kSize, 24);
        st16(s + f::kPattern, flag(spawn_flag::kInvertedPose) ? 49 : 33);
        st32(s + f::kTable, flag(spawn_flag::kOtherTable) ? kEnemyETableFlag : kEnemyETableLevel);
        st16(s + f::kSavedColour, 0x280);
        st16(s + f::kColour, 0x280);
        st8(s + f::kHitClass, 0x45);
        st8(s + f::kCredit, 0);
        st16(s + f::kHitShape, 1);
        st8(s + f::kFlash, 0);
        st8(s + f::kMultiplier, 0);
        args(s, 0);
        call_fn(ctx, tm, f_060407FA, 0x06038866);
        args(s, kEnemyEPlacement);
        call_fn(ctx, tm, f_06030BDC, 0x06038870);
        st16(s + f::kManoeuvre, flags() & spawn_flag::kVariant);
        ctx.r[4] = s + f::kSize;
        call_fn(ctx, tm, f_0600BEF8, 0x06038884);
        st16(s + f::kSwing, 0);
        st16(s + f::kRollTimer, 0);
        st16(s + f::kOrientation, 0);
        st16(s + f::kCountdown, 0);
        const u32 variant = ld16(s + f::kManoeuvre);
        if (variant == 19) {
            st16(s + f::kColour, ld16(s + f::kColour) | 0x2000);
            st16(s + f::kSavedColour, ld16(s + f::kSavedColour) | 0x2000);
        }
        // These variants replace the table chosen from the spawn flags above, so this must stay
        // after that choice. The orientation mark is read again in destroyed().
        if (variant == 0 || variant == 1 || variant == 5 || variant == 19 || variant == 22) {
            st32(s + f::kTable, kEnemyETableTurned);
            st16(s + f::kOrientation, kTurned);
        }
        if (flag(spawn_flag::kParts)) {
            args(s, frame + kPartCopy, 208, 48);
            call_fn(ctx, tm, f_0602EF48, 0x060388F0);
        }
        if (flag(spawn_flag::kRecord)) {
            args(s, 1);
            // A zero result gives the slot up at once. Returning here skips the appeared count and
            // the phase step, so an enemy that never ran is not counted.
            if (call_fn(ctx, tm, f_0601562A, 0x06038900) == 0) {
                st8(s + object::kKind, 0);
                return;
            }
            args(s, 0);
            call_fn(ctx, tm, f_0604083C, 0x0603890C);
        }
        // The table holds one halfword for each 16 steps of progress: progress 0x25 gives index 2,
        // which is byte offset 4.
        st16(s + f::kHitPoints, ld16(kEnemyEHitPoints + 2 * (ld32(kGameProgress) >> 4)));
        st8(s + f::kDamage, 1);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st8(s + object::kPhase, ld8(s + object::kPhase) + 1);
    }

    void destroyed() const {
        args(s + f::kSize, 3);
        call_fn(ctx, tm, f_06042974, 0x0603895A);
        args(s, 1000);
        call_fn(ctx, tm, f_06026F26, 0x06038966);
        st16(s + f::kWord98, 0x180);
        // The speed is a signed halfword, so 0xFE00 is -0x200. That branch also moves the heading
        // by half the 16-bit range, and the sum wraps when stored: 0xC000 becomes 0x4000.
        if (flag(spawn_flag::kOtherTable) || ld16(s + f::kOrientation) == kTurned) {
            st16(s + f::kSpeed, 0x200);
        } else {
            st16(s + f::kSpeed, 0xFE00);
            st16(s + f::kHeading, ld16(s + f::kHeading) + 0x8000);
        }
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        ctx.r[4] = s;
        call_fn(ctx, tm, f_06015792, 0x060389B0);
        ctx.r[4] = s;
        u32 successor;
        // The random number is drawn only when the result is not -1; its low three bits then pick
        // one of eight follow-up handlers.
        if (call_fn(ctx, tm, f_0601E420, 0x060389BA) == 0xFFFFFFFF) {
            successor = kExplosion;
        } else {
            successor = ld32(kFlyerFollowUps + 4 * (call_fn(ctx, tm, f_06058176, 0x060389CA) & 7));
        }
        args(successor, s);
        call_fn(ctx, tm, f_06005F68, 0x060389DE);
    }

    void child_groups() const {
        if ((ld16(s + f::kManoeuvre) & kChildRequest) == 0) return;
        if (flag(spawn_flag::kRepeated)) {
            // A countdown of 10 blocks nine calls and lets the tenth through. At zero it stays
            // there, so the tests below are repeated each frame until a group is released.
            const u32 left = ld16(s + f::kCountdown);
            if (left != 0) {
                st16(s + f::kCountdown, left - 1);
                if (((left - 1) & 0xFFFF) != 0) return;
            }
            args(s + f::kSize, 0x00600000, 0);
            if (call_fn(ctx, tm, f_0604230C, 0x06038A2C) != 1) return;
            // One draw in 32 passes. A near depth is tested after the draw, so a far enemy still
            // uses up a random number.
            if ((call_fn(ctx, tm, f_06058176, 0x06038A38) & 31) != 0) return;
            if (!near_depth()) return;
            args(s, frame + kListB, 0, 256);
            with_stack(f_0602EFC0, 64, 0x06038A6A);
            // Values 0 and 1 of 32 end the request, so a repeating enemy releases 16 groups on
            // average before it stops.
            if ((call_fn(ctx, tm, f_06058176, 0x06038A74) & 31) < 2)
                st16(s + f::kManoeuvre, ld16(s + f::kManoeuvre) & ~kChildRequest);
            st16(s + f::kCountdown, 10);
            return;
        }
        const u32 pattern = ld16(s + f::kPattern);
        // Outside these four patterns, or too far in depth, the request stays pending. It is
        // cleared only after the release, which gives one group per request.
        if (pattern != 1 && pattern != 17 && pattern != 33 && pattern != 49) return;
        if (!near_depth()) return;
        args(s, frame + kListA, 0xFFFF8000, 256);
        with_stack(f_0602EFC0, 64, 0x06038ABE);
        st16(s + f::kManoeuvre, ld16(s + f::kManoeuvre) & ~kChildRequest);
    }

    void run() const {
        args(s, kEnemyEHitBlock);
        // The hit test comes first, because a destroyed enemy's slot has already gone to its
        // successor and must not be steered or drawn by this handler in the same frame.
        if (call_fn(ctx, tm, f_06024826, 0x0603893E) == 0xFFFFFFFF) {
            destroyed();
            return;
        }
        if (ld16(reference() + kReferenceMode) != 6) st8(s + f::kCredit, 0x20);
        ctx.r[4] = s;
        call_fn(ctx, tm, f_06038CC0, 0x06038AD6);
        child_groups();
        if ((ld16(s + f::kManoeuvre) & kLeaveRequest) != 0) {
            // The signed shift makes the sideways speed 1/256 of the position and keeps its sign:
            // x = 0x400000 gives 0x4000, x = -0x400000 gives -0x4000. It is worked out again each
            // frame, so it follows the position.
            if (flag(spawn_flag::kDriftAway)) st32(s + f::kVelocityX, u32(i32(ld32(s + f::kX)) >> 8));
            ctx.r[4] = s;
            if (call_fn(ctx, tm, f_0604AF08, 0x06038AEA) == 0xFFFFFFFF) {
                ctx.r[4] = s;
                call_fn(ctx, tm, f_06015792, 0x06038AF4);
                st8(s + object::kKind, 0);
                return;
            }
        }
        ctx.r[4] = s + f::kSize;
        call_fn(ctx, tm, f_0602770A, 0x06038B06);
        ctx.r[4] = s;
        call_fn(ctx, tm, f_06014412, 0x06038B10);
        // The extra record is handled only outside mode 6. Its f_0600E352 call also needs the
        // enemy's depth to be greater than the reference's, compared as signed values, and the
        // shadow flag set; the enemy's own call below has no such condition.
        if (flag(spawn_flag::kRecord) && ld16(reference() + kReferenceMode) != 6) {
            const u32 record = ld32(s + f::kRecord);
            args(s, record, 2, 3);
            push(ctx, 1);
            call_fn(ctx, tm, f_060409A0, 0x06038B42);
            ctx.r[15] += 4;
            if (i32(ld32(s + f::kZ)) > i32(ld32(reference() + kReferenceZ)) && ld8(kShadowFlag) != 0) {
                ctx.r[4] = record;
                call_fn(ctx, tm, f_0600E352, 0x06038B6E);
            }
        }
        ctx.r[4] = s + f::kSize;
        call_fn(ctx, tm, f_0600E352, 0x06038B7A);
    }
};

} // namespace

void f_060387E8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060387E8);
    u32* r = ctx.r;
    enemies_bc::save(ctx, 8);
    r[15] -= kLocals;
    const u32 frame = r[15];
    r[14] = r[4];
    // The poll stands for the loop's backward branch, so it is left out after the last word: six
    // words make five polls here, and the 15 words below make 14.
    for (u32 k = 0; k < 24; k += 4) {
        st32(frame + kPartCopy + k, ld32(kPartList + k));
        if (k + 4 < 24) branch_poll(ctx, tm);
    }
    for (u32 k = 0; k < 60; k += 4) {
        st32(frame + kListA + k, ld32(kChildGroups + k));
        if (k + 4 < 60) branch_poll(ctx, tm);
    }
    const EnemyE e{ctx, tm, r[14], frame};
    switch (ld8(e.s + object::kPhase)) {
    case 0:
        e.setup();
        break;
    case 1:
        e.run();
        break;
    default:
        break;
    }
    r[15] += kLocals;
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
