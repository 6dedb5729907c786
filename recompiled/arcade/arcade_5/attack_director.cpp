// The controller's attack director: a state machine that picks which group of
// the complex's parts attacks next through their order bytes and the launch
// signal, waits for the attack to end, and finally closes the fight down.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_5 {

// Runs one step of an eleven-state machine per call, for the object whose slot address arrives in
// r4. States 0 to 2 alternate the first stage's two attacks until that stage is over, then state 3
// picks an attack, sends its orders and moves to the state that watches it. States 4, 5 and 7
// return to 3 when their attack ends, while 6 waits for the closing. States 8 and 9 close the
// fight and 10 does nothing. The current state, timer and choice counter are kept in the slot, so
// they carry over between calls.
Routine r_060E25E4{module, 0x060E25E4, f_060E25E4, 506};

namespace {
namespace k = controller;
constexpr u32 kBase = 0x060E25E4;
// Eleven 16-bit offsets fill 0x060E2624 to 0x060E2639. They count from the dispatch base, so the
// first, 30, gives 0x060E263A, right after the table.
constexpr u32 kStates = 11, kDispatchTable = 0x060E2624, kDispatchBase = 0x060E261C;
constexpr u32 kPlateKind = 113, kBayKind = 116, kTurretKind = 118;
constexpr i32 kBonusFrames = 2700;
constexpr u32 kBonus = 50000, kClosingFirstSlot = 232, kClosingSlots = 24;
constexpr u32 kOpeningAngle = 0xFF00, kOpeningStep = 128;
constexpr i32 kOpenAngle = -6144;

// Return offsets of the calls, by state handler.
constexpr u32 kAt0End = 0x5E, kAt0Plates = 0x6A, kAt0Pair = 0x76, kAt0PairRandom = 0xA6, kAt0LaunchRandom = 0xC2;
constexpr u32 kAt1End = 0xDA, kAt1Bays = 0xF6;
constexpr u32 kAt2End = 0x106, kAt2Pair = 0x122;
constexpr u32 kAt3BGone = 0x150, kAt3Turrets = 0x16A, kAt3DGone = 0x176, kAt3Remainder = 0x196;
constexpr u32 kAt5Random = 0x1EC, kAt7Random = 0x222, kAt7Low = 0x232, kAt7PatternRandom = 0x248;
constexpr u32 kAt7High = 0x258;
constexpr u32 kAt4Pair = 0x2AA, kAt5BOne = 0x2CA, kAt6BGone = 0x2EE, kAt7EOne = 0x31A;
constexpr u32 kAt8Bonus = 0x33E, kAt8Closing = 0x37E;

// Holds no progress of its own: it is rebuilt on every call, and its const methods write to
// emulated memory.
struct Director {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    void state(u32 s) const { st16(obj + k::kDirectorState, s); }
    void timer(u32 t) const { st16(obj + k::kDirectorTimer, t); }
    // Counts the timer down; true when it has run out.
    bool timer_out() const {
        // The test uses the value before the decrement, so a timer set to 90 gives false 91 times
        // and true on the 92nd call.
        const u32 t = lds16(obj + k::kDirectorTimer);
        st16(obj + k::kDirectorTimer, t - 1);
        return i32(t) < 0;
    }
    // Writes the order bytes of a two-entry table, second entry first, and leaves the state bytes
    // to the parts.
    static void order_backwards(u32 array, u32 value) {
        st8(array + kSignalBytes + kSignalOrder, value);
        st8(array + kSignalOrder, value);
    }
    u32 kinds(u32 kind, u32 at) const { return c.call(p_stv::f_06013978, at, kind); }
    bool first_stage_over(u32 at) const { return c.call(f_060E24A4, at, obj) == 0xFFFFFFFF; }

    void first_choice() const {
        // Bit 0 rules out the launch (no plate left) and bit 1 the pair attack (both parts gone),
        // so 1 means pair, 2 launch and 3 the second stage. With neither bit set, the counter's
        // parity decides: even gives 1, odd gives 2.
        u32 choice = first_stage_over(kAt0End) ? 3 : 0;
        if (kinds(kPlateKind, kAt0Plates) == 0) choice |= 1;
        if (i32(c.bare(f_060E2432, kAt0Pair)) >= 2) choice |= 2;
        if (choice == 0) {
            const u32 n = lds16(obj + k::kChoiceCounter);
            st16(obj + k::kChoiceCounter, n + 1);
            choice = (n & 1) + 1;
        }
        if (choice == 1) {
            order_all(kPartSignalsD, 2, 1);
            state(2);
            timer((c.random(kAt0PairRandom) & 63) + 90);
        } else if (choice == 2) {
            timer((c.random(kAt0LaunchRandom) & 63) + 120);
            st8(kLaunchSignal, 1);
            state(1);
        } else if (choice == 3) {
            state(3);
        }
    }
    void launching() const {
        if (first_stage_over(kAt1End)) return state(3);
        if (timer_out()) return state(0);
        if (kinds(kBayKind, kAt1Bays) == 0) state(0);
    }
    void pair_attack() const {
        if (first_stage_over(kAt2End)) return state(3);
        if (timer_out()) return state(0);
        if (c.bare(f_060E2452, kAt2Pair) == 0) state(0);
    }
    void second_choice() const {
        st32(kComplexStageWord, 1);
        if (i32(c.bare(f_060E23B6, kAt3BGone)) >= 4) return state(8);
        const u32 n = lds16(obj + k::kChoiceCounter) + 1;
        st16(obj + k::kChoiceCounter, n);
        // Here bit 0 means no turret is left and bit 1 that both pair parts are gone. The states
        // chosen below avoid whatever is missing; with both gone, state 6 is all that remains.
        u32 choice = kinds(kTurretKind, kAt3Turrets) == 0 ? 1 : 0;
        if (i32(c.bare(f_060E2432, kAt3DGone)) >= 2) choice |= 2;
        u32 next;
        switch (choice) {
        case 0:
            next =
                lds16(kAttackChoiceTable + 2 * c.call_r1_r0(p_stv::f_060531F4, kAt3Remainder, n & 0xFFFF, 3));
            break;
        case 1: next = (n & 1) ? 4 : 5; break;
        case 2: next = (n & 1) ? 7 : 5; break;
        default: next = 6; break;
        }
        state(next);
        // The new state's handler first runs on the next call, so the orders and timer it relies
        // on must be set here.
        switch (i32(next)) {
        case 4: order_all(kPartSignalsD, 2, 1); break;
        case 5:
            timer((c.random(kAt5Random) & 63) + 120);
            order_all(kPartSignalsB, 4, 1);
            break;
        case 6:
            timer(0xFFFF);
            order_all(kPartSignalsB, 4, 1);
            break;
        case 7: turret_attack(); break;
        default: break;
        }
    }
    void turret_attack() const {
        const u32 r = c.random(kAt7Random);
        const u32 f = exts16(c.call(p_stv::f_06027BEC, kAt7Low, 60, 180));
        // The mask bounds the timer by f + 63 but skips values: f = 60 gives 123, whose bit 2 is
        // clear, so 4 can't occur.
        timer((f + 63) & r);
        const u32 b = c.random(kAt7PatternRandom) & 1;
        const u32 g = exts16(c.call(p_stv::f_06027BEC, kAt7High, 1, 6));
        // Takes its lowest bit from the timer just stored, so timer() must come first. With b = 1,
        // g = 3 and an odd timer the order is 9.
        const u32 pattern = 2 * (b + g) + (ld8(obj + k::kDirectorTimerLow) & 1);
        order_all(kPartSignalsE, 2, pattern);
    }
    void pair_under_way() const {
        // No timer here: the state lasts until the helper returns 0.
        if (c.bare(f_060E2452, kAt4Pair) == 0) state(3);
    }
    void limited_attack() const {
        if (!timer_out() && c.bare(f_060E23F4, kAt5BOne) != 0) return;
        order_all(kPartSignalsB, 4, 0);
        state(3);
    }
    void attack_to_the_end() const {
        if (i32(c.bare(f_060E23B6, kAt6BGone)) >= 4) state(8);
    }
    void turrets_under_way() const {
        if (!timer_out() && c.bare(f_060E2472, kAt7EOne) != 0) return;
        order_backwards(kPartSignalsE, 0);
        state(3);
    }
    void ending() const {
        if (i32(lds16(obj + k::kFightFrames)) > kBonusFrames) c.call(p_stv::f_0602712C, kAt8Bonus, kBonus);
        order_backwards(kPartSignalsE, 0xFF);
        st32(kComplexStageWord, 2);
        order_all(kPartSignalsD, 2, 0);
        state(9);
        st16(obj + k::kSidePieceAngle, kOpeningAngle);
        // The fifth argument goes on the stack, after the four in registers. The caller drops it
        // afterwards, or restore() would read the wrong words.
        push(ctx, kClosingSlots);
        c.call(p_stv::f_0602F2C4, kAt8Closing, obj, kClosingGroupList, 0, kClosingFirstSlot);
        ctx.r[15] += 4;
        order_all(kPartSignalsA, 4, 3);
    }
    void opening() const {
        // Starts at -256 and loses 128 a call. The 46th call reaches exactly -6144, which doesn't
        // pass the strict test, so the 47th, at -6272, moves to state 10.
        const u32 angle = lds16(obj + k::kSidePieceAngle) - kOpeningStep;
        st16(obj + k::kSidePieceAngle, angle);
        if (i32(exts16(angle)) < kOpenAngle) state(10);
    }

    // The handler for a table offset; false for an offset that is none of them.
    bool run(u32 offset) const {
        switch (offset) {
        case 30: first_choice(); return true;
        case 158: launching(); return true;
        case 202: pair_attack(); return true;
        case 268: second_choice(); return true;
        case 618: pair_under_way(); return true;
        case 636: limited_attack(); return true;
        case 690: attack_to_the_end(); return true;
        case 724: turrets_under_way(); return true;
        case 762: ending(); return true;
        case 862: opening(); return true;
        case 894: return true;
        default: return false;
        }
    }
};
} // namespace

void f_060E25E4(SH2Context& ctx) {
    enter(ctx, r_060E25E4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, kBase};
    save(ctx, 8);
    const Director d{ctx, c, ctx.r[14] = ctx.r[4]};
    const u32 s = lds16(d.obj + k::kDirectorState);
    // The sign-extended state is compared unsigned, so a negative one also fails and no handler
    // runs.
    if (s < kStates) {
        ctx.r[0] = lds16(kDispatchTable + 2 * s);
        if (!d.run(ctx.r[0])) {
            // For an offset run() doesn't know, control goes to that address with r14 and the
            // saved registers still in place, so restore and rts are skipped here.
            jump_via(ctx, kDispatchBase + ctx.r[0]);
            return;
        }
    }
    restore(ctx, 8);
    rts(ctx);
}
} // namespace p_arcade_5
