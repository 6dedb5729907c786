// The large enemy body: it rides on linked entry 4 with a drawn attack record
// and two anchor records placed by its heading. After settling it fires
// script-paced volleys for its attack time, then repeats a programme of part
// groups, turns and sweeping volleys; its attack signal drives the stage's
// parts. Destroyed, it explodes for 240 frames with three last aimed shots.
// Also the clearing of that signal at the stage's set-up.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_6 {

// Runs one frame of a large enemy per call. f_060E838C picks a Body block through a phase table
// held in memory and passes the Step it returns to finish(), which, as far as that Step allows,
// does the hit check, the bounds or lifetime check, the placing of the linked records and the draw
// calls. Blocks hand over to each other by rewriting the phase byte, and they share the object's
// timers, its heading and the script state in record 0. set_up() must succeed first, since
// finish() and the attack blocks use the records it asks for. Locals and some arguments live on
// the stack addressed by ctx.r[15], so pushes and adjustments must balance.
Routine r_060E8368{module, 0x060E8368, f_060E8368, 4};
Routine r_060E838C{module, 0x060E838C, f_060E838C, 1062};

// Puts the signal at 0 before a body exists. set_up() clears it again, which matters because a
// destroyed body leaves it at 0xFFFF.
void f_060E8368(SH2Context& ctx) {
    enter(ctx, r_060E8368);
    ctx.r[1] = kBodySignal;
    ctx.r[3] = 0;
    st16(kBodySignal, 0);
    rts(ctx);
}

namespace {
using p_stv::kDirectionXTable;
using p_stv::kDirectionYTable;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kGameProgress;
using p_stv::enemies_bc::kStepClampWord;
// Twelve phases share eleven blocks, so a phase number is not a block index. The set_phase() calls
// use phase numbers, while block() takes the position of an offset in kBodyBlockOffsets.
constexpr u32 kBodyCases = 0x060E83DC, kBodyCaseBase = 0x060E83D0, kBodyPhases = 12, kBodyBlocks = 11;
constexpr u16 kBodyBlockOffsets[kBodyBlocks] = {36, 208, 280, 482, 524, 578, 1370, 1540, 1664, 1806, 2054};
constexpr u32 kBodyScript = 0x060F0B28, kAttackScriptA = 0x060F0B70, kAttackScriptB = 0x060F0BB4;
// The tables lie close together, so their spacing limits the indices: 16 bytes separate
// kBodyVolleyCounts from kPhase9Lists, which is eight 16-bit entries, and kPhase9Lists has room
// for nine lists of 36 bytes before kPhase10Lists begins.
constexpr u32 kBodyHitPoints = 0x060F49C0, kBodyPartList = 0x060F49D0, kBodyVolleyIntervals = 0x060F4A00;
constexpr u32 kBodyVolleyCounts = 0x060F4A20, kPhase9Lists = 0x060F4A30, kPhase10Lists = 0x060F4B74;
constexpr u32 kPhase6Lists = 0x060F4BE0, kFinalShotLists = 0x060F4C60, kBodyHitBlock = 0x060F4CC0;
// The object holds a record of its own at kRecord, laid out like the linked ones: kX is 0x10 +
// kRecX (0x10 + 0x24 = 0x34), and kColour is 0x10 + kRecColour. This is why the same draw routine
// takes obj + kRecord and rec(0).
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kX = 0x34, kY = 0x38, kZ = 0x3C, kVelocityX = 0x40, kVelocityY = 0x44;
constexpr u32 kVelocityZ = 0x48, kScale2 = 0x62, kSavedColour = 0x66, kDrawData = 0x6C, kHeading = 0x72;
constexpr u32 kSweep = 0x74, kCountdown = 0x7A, kFinalList = 0x7C, kTimer = 0x80, kLifetime = 0x82;
constexpr u32 kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kVolleyTimer = 0x96, kVolleyCounter = 0x97;
constexpr u32 kFlash = 0x9A, kMultiplier = 0x9C, kRun = 0xBC;
constexpr u32 kRecPattern = 4, kRecFlags = 3, kRecDrawFlags = 6, kRecColour = 8, kRecX = 36, kRecZ = 44;
constexpr u32 kRecHeading = 78, kRecScale2 = 82, kRecDrawData = 92, kRecBytes = 96;
constexpr u32 kKindBody = 0x9D, kKindBurning = 0xFF, kEntryId = 4, kScore = 200000, kLifetimeLimit = 7200;
constexpr u32 kDrawBias = 0xFFFE0000, kPartsFirst = 0x100, kPartsDown = 0xFFFF8040;
constexpr u32 kShotFirst = 0x140, kShotSlots = 64;
// Frame locals: the explosion object, the heading's address across a turn,
// and the copy of the hit block.
constexpr u32 kFrameBytes = 16, kLocalExplosion = 0, kLocalHeading = 4, kLocalHitBlock = 8;

// Tells finish() how much to do: a updates the pattern from the heading and then does everything
// else, b leaves the pattern alone, c also skips hits(), and end skips finish() altogether.
enum class Step { a, b, c, end };

struct Body {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    // The run's address is read from the object on each use. set_up() asks for three records, so i
    // must stay within 0 to 2.
    u32 rec(u32 i) const { return ld32(obj + kRun) + kRecBytes * i; }
    u32 phase() const { return ld8(obj + kPhase); }
    void set_phase(u32 p) const { st8(obj + kPhase, p); }
    void place(u32 at) const { c.call(p_stv::f_06013748, at, obj); }
    // One 16-bit entry serves 32 steps of progress: progress 70 gives entry 2, at byte 4. For
    // kBodyVolleyCounts progress must stay below 256, because entry 8 would already be read from
    // kPhase9Lists.
    u32 progress(u32 table) const { return ld16(table + 2 * (ld32(kGameProgress) >> 5)); }
    // A byte counter: true when it was 0 already or has just reached 0.
    static bool counted8(u32 a) {
        // A counter at 0 stays there and keeps returning true, so a block can go on acting every
        // frame once its wait is over. A counter set to 60 first returns true on the 60th call.
        u32 v = ld8(a);
        if (v != 0) st8(a, --v);
        return v == 0;
    }
    static bool counted16(u32 a) {
        u32 v = ld16(a);
        if (v != 0) st16(a, --v);
        return v == 0;
    }
    // The operands go in registers, value in r1 and divisor in r0, and the result comes back in
    // r0, replacing the divisor.
    u32 remainder(u32 value, u32 divisor, u32 at) const {
        ctx.r[1] = value;
        ctx.r[0] = divisor;
        c.bare(p_stv::f_060531F4, at);
        return ctx.r[0];
    }
    void volley(u32 list, u32 angle, u32 at) const {
        c.call5(p_stv::f_0602EFC0, at, obj, list, angle, kPartsFirst, kPartsDown);
    }
    void turn(u32 target, u32 step, u32 at) const {
        // The heading's address stays on the stack during the call and is popped for the store
        // afterwards. Callers test kStepClampWord straight after turn() and take 0 to mean that
        // the turn is finished.
        st32(frame + kLocalHeading, obj + kHeading);
        push(ctx, obj + kHeading);
        const u32 heading = c.call(p_stv::f_0602E8B2, at, lds16(obj + kHeading), target, step);
        st16(pop(ctx), heading);
    }

    Step set_up() const {
        st8(obj + kKind, kKindBody);
        st16(obj + kDrawFlags, 0x80);
        st32(obj + kDrawData, kSharedDrawData);
        st16(obj + kPattern, 1);
        st16(obj + kSavedColour, 0x100);
        st16(obj + kColour, 0x100);
        st8(obj + kHitMask, 0x84);
        st8(obj + kHitFlags, 0x20);
        st16(obj + kHitShape, 52);
        st8(obj + kMultiplier, 0);
        st8(obj + kFlash, 0);
        c.call(p_stv::f_06027B5C, 0x62, obj, kBodyHitPoints);
        st16(obj + kScale2, 0x180);
        st8(obj + kSize, 64);
        c.call(p_stv::f_060136A4, 0x76, obj, kEntryId);
        st32(obj + kVelocityZ, 0);
        st32(obj + kVelocityY, 0);
        st32(obj + kVelocityX, 0);
        st16(obj + kLifetime, 0);
        st16(obj + kHeading, 0);
        c.call(p_stv::f_060141CC, 0x98, obj + kRecord, kBodyScript);
        const u32 r = c.call(p_stv::f_0601562A, 0xA2, obj, 3);
        // Without records the body cannot run, so its kind is cleared and the frame ends. The
        // signal, the appeared count and the phase are touched only after this test, so a failed
        // start is not counted as an enemy.
        if (r == 0) {
            st8(obj + kKind, 0);
            return Step::end;
        }
        st16(r + kRecDrawFlags, 0x80);
        st32(r + kRecDrawData, ld32(obj + kDrawData));
        st16(r + kRecPattern, 18);
        st16(r + kRecScale2, 0x180);
        st16(kBodySignal, 0);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        set_phase(phase() + 1);
        return Step::end;
    }
    Step settling() const {
        // kVelocityY serves as scratch here: it takes the old Y, then the old Y minus the new one.
        // The first frame in which place() leaves Y unchanged ends the settling and sets an attack
        // time of 180 to 307 frames.
        st32(obj + kVelocityY, ld32(obj + kY));
        place(0xDA);
        st32(obj + kVelocityY, ld32(obj + kVelocityY) - ld32(obj + kY));
        if (ld32(obj + kVelocityY) == 0) {
            set_phase(phase() + 1);
            st16(obj + kTimer, (c.random(0xF4) & 127) + 180);
        }
        // Settling makes its own call with the hit block and returns Step::c, so hits() is skipped
        // and the body cannot enter its destruction phase yet.
        c.call(p_stv::f_06024998, 0x102, obj, frame + kLocalHitBlock);
        return Step::c;
    }
    Step choice() const {
        place(0x11E);
        // Attack time is used up both here and in attack_time(), which stops at 0 so that a
        // running script can finish. The next visit then makes it -1, which ends the attacks.
        // While time remains, one of two scripts is loaded into record 0 with even odds.
        const u32 t = exts16(lds16(obj + kTimer) - 1);
        st16(obj + kTimer, t);
        if (i32(t) > 0) {
            st16(kBodySignal, 1);
            if ((c.random(0x132) & 1) == 0) {
                c.call(p_stv::f_060141CC, 0x144, rec(0), kAttackScriptA);
                st8(obj + kVolleyTimer, progress(kBodyVolleyIntervals));
                set_phase(9);
            } else {
                c.call(p_stv::f_060141CC, 0x164, rec(0), kAttackScriptB);
                // A zero timer lets the first volley go as soon as the script asks for one, and
                // the counter fixes how many volleys attack_b() fires before the script moves on.
                st8(obj + kVolleyTimer, 0);
                st8(obj + kVolleyCounter, progress(kBodyVolleyCounts));
                set_phase(10);
            }
        } else {
            st16(kBodySignal, 0);
            st16(obj + kTimer, 30);
            set_phase(phase() + 1);
        }
        return Step::b;
    }
    Step pause() const {
        place(0x1E6);
        const u32 t = exts16(lds16(obj + kTimer) - 1);
        st16(obj + kTimer, t);
        // Adding 1 to the phase, not storing a fixed number, lets the block serve whichever phase
        // the table sends here: from 3 it leads to 4, from 7 to 8.
        if (i32(t) <= 0) set_phase(phase() + 1);
        return Step::b;
    }
    Step part_group() const {
        place(0x210);
        c.call5(p_stv::f_0602F07E, 0x224, obj, kBodyPartList, 0, kPartsFirst, kPartsDown);
        // Sixty frames pass before turning() starts to move the heading.
        st8(obj + kVolleyTimer, 60);
        st16(obj + kSweep, 0);
        set_phase(5);
        return Step::b;
    }
    Step turning() const {
        place(0x246);
        if (!counted8(obj + kVolleyTimer)) return Step::a;
        const u32 p = ld32(kGameProgress);
        // The target grows with progress and meets its upper limit without a jump: progress 0
        // gives 0x3E00, 32 gives 0x3F00, and 64 or more gives 0x4000.
        turn(p >= 64 ? 0x4000 : 0x3E00 + 8 * p, 0xC0, 0x27A);
        if (ld16(kStepClampWord) == 0) {
            st16(obj + kSweep, 30);
            st8(obj + kVolleyTimer, 0);
            st8(obj + kVolleyCounter, progress(kBodyVolleyCounts));
            set_phase(6);
        }
        return Step::a;
    }
    Step sweeping() const {
        place(0x560);
        // The timer is reloaded with 2, so a volley leaves every second frame. This goes on during
        // the turn back to heading 0, because the firing comes before the kSweep test.
        if (counted8(obj + kVolleyTimer)) {
            // The fifth argument is pushed before the random and remainder calls and must stay on
            // the stack until f_0602EFC0 has run. The addition of 4 to r15 then removes it.
            push(ctx, kPartsDown);
            const u32 angle = 0x6000 + (c.random(0x572) & 0x3FFF);
            const u32 n = ld8(obj + kVolleyCounter) - 1;
            st8(obj + kVolleyCounter, n);
            // The counter steps through five lists of 24 bytes in falling order: a stored 3
            // becomes 2 and picks the list at byte 48. From 0 it wraps to 255, and 255 mod 5 picks
            // list 0, so the cycle goes on without a break.
            const u32 k = remainder(n & 0xFF, 5, 0x58A);
            c.call(p_stv::f_0602EFC0, 0x59E, obj, kPhase6Lists + 24 * k, angle, kPartsFirst);
            ctx.r[15] += 4;
            st8(obj + kVolleyTimer, 2);
        }
        if (!counted16(obj + kSweep)) return Step::a;
        turn(0, 0x100, 0x5D2);
        if (ld16(kStepClampWord) == 0) {
            st16(obj + kTimer, 0);
            set_phase(8);
        }
        return Step::a;
    }
    Step next_programme() const {
        place(0x60A);
        // sweeping() leaves the timer at 0, so the choice falls on the first frame here: either
        // phase 7 with a timer of 300 to 555, or straight back to the part group of phase 4.
        const u32 t = ld16(obj + kTimer);
        if (t != 0) {
            st16(obj + kTimer, t - 1);
        } else if ((c.random(0x620) & 1) == 0) {
            set_phase(7);
            st16(obj + kTimer, (c.random(0x630) & 255) + 300);
        } else {
            set_phase(4);
        }
        return Step::b;
    }
    void attack_time() const {
        const u32 t = ld16(obj + kTimer);
        if (i32(i16(t)) > 0) st16(obj + kTimer, t - 1);
    }
    bool step_script(u32 at) const {
        // A negative result means the script has ended, and phase 2 then decides whether there is
        // time for another attack.
        if (i32(c.call(p_stv::f_0601417A, at, rec(0))) < 0) set_phase(2);
        return true;
    }
    Step attack_a() const {
        place(0x686);
        // The flag byte of record 0 holds the volleys still owed. At 0 the script advances;
        // otherwise the script waits while volleys go out at the interval set by progress. The
        // lowered count is also the list index, so a count of 3 fires lists 2, 1 and 0.
        if (ld8(rec(0) + kRecFlags) == 0) {
            step_script(0x698);
        } else if (counted8(obj + kVolleyTimer)) {
            push(ctx, kPartsDown);
            const u32 n = ld8(rec(0) + kRecFlags) - 1;
            st8(rec(0) + kRecFlags, n);
            c.call(p_stv::f_0602EFC0, 0x6D2, obj, kPhase9Lists + 36 * exts8(n), 0, kPartsFirst);
            ctx.r[15] += 4;
            st8(obj + kVolleyTimer, progress(kBodyVolleyIntervals));
        }
        attack_time();
        return Step::b;
    }
    Step attack_b() const {
        place(0x714);
        if (ld8(rec(0) + kRecFlags) == 0) {
            step_script(0x726);
        } else if (counted8(obj + kVolleyTimer)) {
            push(ctx, kPartsDown);
            // The angle spreads over -0x1000 to 0x0FFF, to either side of 0.
            const u32 angle = 0xFFFFF000 + (c.random(0x748) & 0x1FFF);
            const u32 count = ld8(obj + kVolleyCounter);
            // The list comes from the count before it is lowered: a count of 4 fires lists 1, 0, 2
            // and 1, four frames apart. Here the flag byte only says that volleys are due, so it
            // has to be cleared when the counter reaches 0, or the script would never go on.
            const u32 k = remainder(count, 3, 0x75C);
            c.call(p_stv::f_0602EFC0, 0x770, obj, kPhase10Lists + 36 * k, angle, kPartsFirst);
            st8(obj + kVolleyTimer, 4);
            st8(obj + kVolleyCounter, count - 1);
            ctx.r[15] += 4;
            if (ld8(obj + kVolleyCounter) == 0) st8(rec(0) + kRecFlags, 0);
        }
        attack_time();
        return Step::b;
    }
    Step destruction() const {
        place(0x80C);
        const u32 c0 = u32(count_down(obj + kCountdown));
        if (c0 == 1) {
            c.call(p_stv::f_06015792, 0x824, obj);
            st8(obj + kKind, 0);
            return Step::end;
        }
        // At 25 the signal changes to 0xFFFF, a third value beside the 1 of attack time and the 0
        // of rest. It stays so after the object is gone, until something clears it.
        if (c0 == 25) st16(kBodySignal, 0xFFFF);
        if (c0 == 25 || c0 == 15 || c0 == 20) {
            // kFinalList starts at 0 in hits(), so the counts 25, 20 and 15 use lists 0, 1 and 2,
            // which exactly fill the 96 bytes before kBodyHitBlock.
            const u32 n = ld16(obj + kFinalList);
            st16(obj + kFinalList, n + 1);
            c.call(p_stv::f_0602EBDC, 0x85E, obj + kRecord, kFinalShotLists + 32 * n, kShotFirst, kShotSlots);
        }
        const u32 left = c0 - 1;
        // Explosions come on every second frame and end when c0 is 17, before the last shot at 15.
        // Each lands within 0x300000 of the body in X and 0x200000 in Y, and 0x70 alternates
        // between two values. If no object is available, that explosion is left out.
        if (i32(left) > 15 && (left & 1) == 0) {
            const u32 o = c.call(p_stv::f_06005D8C, 0x880, kStayingExplosionHandler, kShotFirst, kShotSlots);
            st32(frame + kLocalExplosion, o);
            if (o != 0) {
                push(ctx, o + kX);
                const u32 dx = (c.random(0x894) & 0x5FFFFF) - 0x300000;
                const u32 xa = pop(ctx);
                st32(xa, ld32(obj + kX) + dx);
                push(ctx, o + kY);
                const u32 dy = (c.random(0x8AC) & 0x3FFFFF) - 0x200000;
                const u32 ya = pop(ctx);
                st32(ya, ld32(obj + kY) + dy);
                st32(o + kZ, ld32(obj + kZ));
                st16(o + 0x70, (left & 3) == 0 ? 0x100 : 0x200);
            }
        }
        // Step::end makes finish() return at once, so the body's record is passed on here and the
        // linked records are no longer updated.
        c.call(p_stv::f_0600EE28, 0x8E0, obj + kRecord);
        return Step::end;
    }
    Step block(int index) const {
        switch (index) {
        case 0:
            return set_up();
        case 1:
            return settling();
        case 2:
            return choice();
        case 3:
            return pause();
        case 4:
            return part_group();
        case 5:
            return turning();
        case 6:
            return sweeping();
        case 7:
            return next_programme();
        case 8:
            return attack_a();
        case 9:
            return attack_b();
        default:
            return destruction();
        }
    }

    // One anchor coordinate through the run-time doubles: v + 1.5 x w, or
    // v - 1.5 x w with minus set.
    u32 anchor(u32 v, u32 w, bool minus, u32 at) const {
        ctx.r[15] -= 16;
        const u32 a1 = ctx.r[15];
        push(ctx, a1);
        ctx.r[0] = v;
        c.bare(p_stv::f_06053BF4, at);
        ctx.r[15] -= 16;
        const u32 a2 = ctx.r[15];
        push(ctx, a2);
        ctx.r[0] = w;
        c.bare(p_stv::f_06053BF4, at + 0x0C);
        // The words 0x3FF80000 and 0 form the double 1.5. The low word is pushed first so that the
        // high word gets the lower address, as big-endian order requires. Nothing here gives back
        // the two 16-byte areas, so the called routines have to leave the stack balanced.
        push(ctx, 0);
        push(ctx, 0x3FF80000);
        push(ctx, a2 + 8);
        c.bare(p_stv::f_06053CEC, at + 0x18);
        push(ctx, a1 + 8);
        branch_poll(ctx, c.tm);
        if (minus)
            call(ctx, p_stv::f_060537F0, c.ret(at + 0x20));
        else
            call(ctx, p_stv::f_060538A8, c.ret(at + 0x20));
        c.bare(p_stv::f_06053B68, at + 0x26);
        return ctx.r[0];
    }
    void place_anchor(u32 r, u32 angle, u32 k, u32 at) const {
        // Storing the angle cuts it to 16 bits before its high byte becomes the table index:
        // heading 0xC000 plus 0x4000 wraps to 0 and reads entry 0, not entry 256.
        st16(r + kRecHeading, angle);
        const u32 h = ld16(r + kRecHeading) >> 8;
        const u32 s = lds16(kDirectionXTable + 2 * h), cy = lds16(kDirectionYTable + 2 * h);
        st32(r + kRecX, anchor(ld32(obj + kX) + k, s * 0x1B00, false, at));
        st32(r + kRecX + 4, anchor(ld32(obj + kY) + 0xFFEB0000, cy << 13, true, at + 0x30));
        st32(r + kRecZ, ld32(obj + kZ));
    }
    void hits() const {
        // Any result but 0xFFFFFFFF leaves the body alive. The branch below runs once per body,
        // because phase 11 returns Step::end and so does not come back through finish().
        if (c.call(p_stv::f_06024A90, 0x900, obj, frame + kLocalHitBlock) != 0xFFFFFFFF) return;
        c.call(p_stv::f_06026F26, 0x90C, obj, kScore);
        st16(obj + kColour, ld16(obj + kSavedColour));
        st8(obj + kHitFlags, 0);
        st16(obj + kCountdown, 0xF0);
        st16(obj + kFinalList, 0);
        st8(obj + kKind, kKindBurning);
        set_phase(11);
        st16(kBodySignal, 0);
        // This switches finish() from counting the lifetime to the bounds test, and does so in the
        // same frame, since hits() runs before that test.
        st32(kBoundsCheck, 0xFFFFFFFF);
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    }
    void finish(Step s) const {
        if (s == Step::end) return;
        if (s == Step::a) {
            const u32 h = lds16(obj + kHeading);
            // The added 0x200 rounds to the nearest 0x400 step, and the mask leaves 32 patterns
            // for half a turn. Heading 0 gives 1 and 0x4000 gives 17, while 0x8000 gives 1 again,
            // so opposite headings share a pattern.
            st16(obj + kPattern, ((u32(i32(h + 0x200) >> 10)) & 31) + 1);
        }
        if (s != Step::c) hits();
        // While kBoundsCheck is 0 the body only ages, and passing 7200 frames turns the check on.
        // From then on a non-zero result from the bounds test removes the body before anything is
        // placed or drawn.
        if (ld32(kBoundsCheck) != 0) {
            if (c.call(p_stv::f_0602DF38, 0x94A, obj + kRecord) != 0) {
                c.call(p_stv::f_06015792, 0x956, obj);
                st8(obj + kKind, 0);
                return;
            }
        } else {
            const u32 life = lds16(obj + kLifetime) + 1;
            st16(obj + kLifetime, life);
            if (i32(life) > i32(kLifetimeLimit)) st32(kBoundsCheck, 0xFFFFFFFF);
        }
        const u32 r0 = rec(0);
        st16(r0 + kRecColour, ld16(obj + kColour));
        copy_longs(r0 + kRecX, obj + kX, 12);
        // The two angles add up to 0x10000, so the anchors swing as mirror images: heading 0x1000
        // gives 0x5000 and 0xB000. Their X offsets are not quite symmetrical, 0x1B0000 against
        // -0x198000.
        place_anchor(rec(1), ld16(obj + kHeading) + 0x4000, 0x001B0000, 0x99C);
        place_anchor(rec(2), 0xC000 - ld16(obj + kHeading), 0xFFE68000, 0xA10);
        c.call(p_stv::f_0600E8B8, 0xA80, obj + kRecord, kDrawBias);
        c.call(p_stv::f_0600E8B8, 0xA8A, r0, kDrawBias);
    }
};

} // namespace

void f_060E838C(SH2Context& ctx) {
    enter(ctx, r_060E838C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E838C.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[14] = ctx.r[4];
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    // The hit block is copied afresh for every call, so the hit routines get a pointer into the
    // frame and not to the table itself.
    copy_longs(frame + kLocalHitBlock, kBodyHitBlock, 8);
    const Body b{ctx, c, ctx.r[14], frame};
    const u32 phase = b.phase();
    // A phase of 12 or more skips all the work and goes straight to restoring the registers.
    if (phase < kBodyPhases) {
        const int index = case_index(kBodyCases, phase, kBodyBlockOffsets, kBodyBlocks);
        if (index >= 0) {
            b.finish(b.block(index));
        } else {
            // An offset that names none of the blocks: the game's jump goes there.
            branch_poll(ctx, tm);
            // This path bypasses finish(), so the code jumped to must do its own hit checks and
            // drawing.
            call_via(ctx, kBodyCaseBase + lds16(kBodyCases + 2 * phase), c.ret(0x50));
        }
    }
    // The frame is released first and the registers are popped in the reverse of the order in
    // which they were pushed.
    ctx.r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_6
