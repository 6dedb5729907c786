// The large enemy's phased parts, in three groups by part number: each waits
// on its group's phase word, shows itself closed, opens with a debris burst,
// holds open or fires, and closes again. Group A can be shot down for a
// score; group C aims its shots at the nearest ship.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

// Runs one part for one frame. The entry links the slot, checks the command word of the part's own
// group and turns the state byte into a code offset through the dispatch table. run_state does
// that state's work and returns an Ending, which names the group whose word must be nonzero for
// the part to be drawn. Set-up picks one of three idle states from the part number; from there
// script ends and command words move the state on. Group A parts are counted in kUnitCount, which
// group C's aiming reads.
Routine r_060E0F04{module, 0x060E0F04, f_060E0F04, 650};

using namespace phased;

namespace {
constexpr u32 kState = 2, kPattern = 20, kDrawMode = 22, kColour = 24, kWord32 = 32, kX = 52;
constexpr u32 kWidth = 98, kRestore = 102, kDrawingPointer = 108, kPartNumber = 112, kMark = 114;
constexpr u32 kAimDistance = 118, kAimHeading = 120, kBurstTimer = 122, kBursts = 124;
constexpr u32 kWord8E = 0x8E, kTargetFlags = 0x90, kByte91 = 0x91, kFireCount = 0x96, kWord9E = 0x9E;
constexpr u32 kRecord = 16;

// What follows a state's work. hit_tail is only a step on the way: Part::hit_tail turns it into
// draw_a, so just group A's states ask for it.
enum class Ending { none, draw_a, draw_b, draw_c, hit_tail };

// The jsr arguments are call offsets from the routine's entry. The OverlayCode is held by
// reference, so a Part must not outlive the call that built it.
class Part {
  public:
    Part(const OverlayCode& code, u32 slot) : c(code), s(slot), rec(slot + kRecord) {}

    bool wrapped(u32 jsr) const { return i32(c.call(p_mnk::f_0601612A, jsr, rec)) < 0; }
    void start(u32 jsr, u32 script) const { c.call(p_mnk::f_0601617C, jsr, rec, script); }
    // Shows the script's first word as a still picture, without starting the script.
    void closed(u32 script) const { st16(s + kPattern, ld16(script)); }
    void state(u32 v) const { st8(s + kState, v); }
    // The low two bits of the draw pick one of four lists. The second call stands 8 bytes after
    // the random call, hence jsr + 8.
    void debris(u32 jsr) const {
        const u32 r = c.random(jsr);
        c.call(p_mnk::f_0602BE30, jsr + 8, s, ld32(kDebrisLists + 4 * (r & 3)));
    }
    // This helper takes its operands in r1 and r0 instead of the usual argument registers, so both
    // must be set just before the call.
    u32 unsigned_remainder(u32 jsr, u32 dividend, u32 divisor) const {
        c.ctx.r[1] = dividend;
        c.ctx.r[0] = divisor;
        return c.call(p_mnk::f_060567B8, jsr);
    }
    // The fifth argument, 128, goes on the stack, and the caller has to drop it again afterwards.
    u32 spawn(u32 jsr, u32 list, u32 angle) const {
        push(c.ctx, 128);
        const u32 last = c.call(p_mnk::f_06032562, jsr, s, list, angle, 256);
        c.ctx.r[15] += 4;
        return last;
    }
    // Serves the opening table as well as the closing one. Part 11 reads entry 0 and part 12 entry
    // 1; other part numbers must not come here.
    u32 closing_script(u32 table) const { return ld32(table + 4 * (lds16(s + kPartNumber) - 11)); }

    void set_up() const {
        c.run(0x60, 0x64, 3);
        st8(s, kKind);
        c.call(p_mnk::f_0602AE7C, 0x66, s, kHitPointTable);
        c.call(p_mnk::f_0602AD64, 0x6E, s);
        c.run(0x72, 0xA6, 28);
        st8(s + kRecord, 120);
        st16(s + kDrawMode, 0x80);
        st16(s + kColour, 0);
        st16(s + kRestore, 0);
        st16(s + kWidth, 384);
        st32(s + kDrawingPointer, kBodyDrawing);
        st16(s + kWord32, 0xFFFD);
        st16(s + kWord8E, 32);
        st8(s + kTargetFlags, 0);
        st8(s + kByte91, 2);
        st16(s + kWord9E, 128);
        // Part 10 starts in group B's idle state 2, parts 11 and 12 in group C's state 3, and the
        // others in group A's state 1. Only the last are counted.
        const u32 part = lds16(s + kPartNumber);
        if (part == 10) {
            state(2);
            closed(kOpenB);
        } else if (part == 11 || part == 12) {
            state(3);
            closed(kPictureC);
        } else {
            state(1);
            closed(kOpenA);
            st32(kUnitCount, ld32(kUnitCount) + 1);
        }
    }

    void unaimed_fire() const {
        c.run(0x300, 0x30A, 6);
        // The test uses the count from before the decrement, so a reload of 3 fires on the fourth
        // call. At zero the stored byte wraps to 255 for a moment, until the reload below replaces
        // it.
        const u32 old = ld8(s + kFireCount);
        st8(s + kFireCount, old - 1);
        if (old != 0) return;
        const u32 base = c.call(p_mnk::f_0602AF0C, 0x30C, 20, 8);
        // Adds 0 to 6 calls to the base, so the parts do not keep an even rhythm.
        const u32 extra = unsigned_remainder(0x31C, c.random(0x314), 7);
        st8(s + kFireCount, base + extra);
        spawn(0x32C, kShots, 0);
    }

    void aimed_fire() const {
        const u32 r = c.random(0x340);
        const u32 ws = exts16(c.call(p_mnk::f_0602AF0C, 0x348, 4096, 768));
        c.ctx.r[1] = r;
        c.ctx.r[0] = ws;
        const u32 rest = c.call(p_mnk::f_060566F0, 0x354);
        // Half of ws comes off, so a rest of 0 turns the shot by minus half the width: -2048 when
        // ws is 4096.
        const u32 spread = rest - u32(i32(ws) >> 1);
        c.call(p_mnk::f_0602B0E8, 0x360, s + kX, s + kAimDistance, s + kAimHeading);
        // Part 11 gives side 0 and part 12 side 1. A heading within 0x4000 of zero swaps them, and
        // the side decides below whether d is added or subtracted.
        u32 side = (lds16(s + kPartNumber) - 11) & 1;
        const u32 heading = lds16(s + kAimHeading);
        if (i32(c.call(p_mnk::f_06056D1C, 0x370, heading)) < 0x4000) side ^= 1;
        const u32 v = c.call(p_mnk::f_0602AF0C, 0x37C, 0x2900, 0x1900);
        const u32 count = ld32(kUnitCount);
        // The offset table is read at entries 0 to 10, so a larger count shares entry 10.
        const u32 k = count > 10 ? 10 : count;
        const u32 d = v - lds16(kAimOffsets + 2 * k);
        const u32 angle = side == 0 ? heading + spread + d : heading + spread - d;
        const u32 shot = spawn(0x3A0, kAimedShots, angle);
        c.run(0x3A4, 0x3A8, 3);
        // Zero means there is no shot to write to. Otherwise its mark word gets a value from -512
        // to 511.
        if (shot != 0) st16(shot + kMark, (c.random(0x3AA) & 0x3FF) - 512);
    }

    // Shot down: drawn once more, scored once, an explosion from the next frame.
    Ending hit_tail() const {
        // A result of zero or more leaves the part in its state. A negative one means it is shot
        // down, and the steps below prepare state 18.
        const u32 r = c.call(p_mnk::f_06027A2E, 0x3C0, s, kHitRecord);
        c.run(0x3C4, 0x3C8, 3);
        if (i32(r) >= 0) return Ending::draw_a;
        c.run(0x3CA, 0x3D8, 8);
        st16(s + kColour, ld16(s + kRestore));
        state(18);
        st16(s + kBurstTimer, 0);
        // 18 to 24 bursts.
        st16(s + kBursts, 18 + unsigned_remainder(0x3E2, c.random(0x3DA), 7));
        c.call(p_mnk::f_0602A246, 0x3EA, s, destructible::kScore);
        st8(s + kTargetFlags, 0);
        return Ending::draw_a;
    }

    const OverlayCode& c;
    const u32 s, rec;
};

// Undoes the entry's pushes in reverse order. It must also run before a tail jump, so that the
// target returns straight to this routine's caller.
void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

// One state's work; Ending::none returns without drawing.
Ending run_state(const Part& p, u32 entry, u32 a, u32 b, u32 c_word) {
    const u32 s = p.s;
    // The case labels are code offsets in decimal: 842 is 0x34A, just before its first call at
    // 0x350.
    switch (entry) {
    case 68:
        p.set_up();
        return Ending::none;
    case 842: // group A idle
        if (a == 0) return Ending::none;
        if (a == 1) {
            p.closed(kOpenA);
            return Ending::draw_a;
        }
        p.start(0x350, kOpenA);
        p.debris(0x358);
        p.state(4);
        // The flags are set as the part opens and cleared when it closes or is shot down. The
        // closed and closing states return draw_a and so skip the hit test.
        st8(s + kTargetFlags, 0x20);
        return Ending::hit_tail;
    case 964: // group A opening
        // The command may have changed while the script ran. From 2 up the part stays open, below
        // that it goes straight to closing.
        if (p.wrapped(0x3C8)) p.state(i32(ld32(kUnitCommandA)) >= 2 ? 5 : 7);
        return Ending::hit_tail;
    case 996:
        // Command 3 starts firing after a first wait drawn from 0 to 7, 2 holds the part open, and
        // any other value closes it.
        if (a == 3) {
            st8(s + kFireCount, p.c.random(0x3E8) & 7);
            p.state(6);
        } else if (a != 2) {
            p.state(7);
        }
        return Ending::hit_tail;
    case 1032:
        if (a != 3)
            p.state(7);
        else
            p.unaimed_fire();
        return Ending::hit_tail;
    case 1112: // group A closing
        // Falls through so that the closing script also advances in the frame that starts it;
        // groups B and C close the same way.
        p.start(0x458, kCloseA);
        st16(s + kColour, ld16(s + kRestore));
        st8(s + kTargetFlags, 0);
        p.state(8);
        [[fallthrough]];
    case 1134:
        if (p.wrapped(0x470)) p.state(1);
        return Ending::draw_a;
    case 204: // group B idle
        if (b == 0) return Ending::none;
        if (b == 1) {
            p.closed(kOpenB);
            return Ending::draw_b;
        }
        p.start(0xD0, kOpenB);
        p.debris(0xD8);
        p.state(9);
        return Ending::draw_b;
    case 262:
        if (p.wrapped(0x108)) p.state(i32(ld32(kUnitCommandB)) >= 2 ? 10 : 11);
        return Ending::draw_b;
    case 294:
        // Group B has no firing state, so a command of 3 closes it as well.
        if (b != 2) p.state(11);
        return Ending::draw_b;
    case 356:
        p.start(0x168, kCloseB);
        st8(s + kTargetFlags, 0);
        st16(s + kColour, ld16(s + kRestore));
        p.state(12);
        [[fallthrough]];
    case 378:
        if (p.wrapped(0x17C)) p.state(2);
        return Ending::draw_b;
    case 398: { // group C idle
        if (c_word == 0) return Ending::none;
        const u32 script = p.closing_script(kOpenC);
        if (c_word == 1) {
            p.closed(script);
            return Ending::draw_c;
        }
        p.start(0x1A0, script);
        p.debris(0x1A8);
        p.state(13);
        return Ending::draw_c;
    }
    case 476:
        if (p.wrapped(0x1E0)) p.state(i32(ld32(kUnitCommandC)) >= 2 ? 14 : 16);
        return Ending::draw_c;
    case 508:
        if (c_word == 3) {
            p.c.call(p_mnk::f_0602AEAA, 0x200, s, kFirePeriods);
            p.state(15);
        } else if (c_word != 2) {
            p.state(16);
        }
        return Ending::draw_c;
    case 576:
        if (c_word != 3) {
            // A shot leaves only on calls where this returns zero.
            p.state(16);
        } else if (p.c.call(p_mnk::f_0602B56C, 0x248, s) == 0) {
            p.aimed_fire();
        }
        return Ending::draw_c;
    case 798:
        p.start(0x320, p.closing_script(kCloseC));
        p.state(17);
        [[fallthrough]];
    case 822:
        if (p.wrapped(0x338)) p.state(3);
        return Ending::draw_c;
    case 1248:
        return Ending::draw_a;
    default:
        return Ending::none;
    }
}
} // namespace

void f_060E0F04(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0F04);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 10);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    const Part p(c, s);
    // Without a link the slot is freed by clearing its kind byte.
    if (c.call(p_mnk::f_06015D48, 0x12, s) == u32(-1)) {
        st8(s, 0);
        leave(ctx);
        rts(ctx);
        return;
    }
    c.run(0x16, 0x3E, 20);
    const u32 part = lds16(s + kPartNumber);
    const u32 own = part == 10 ? kUnitCommandB : (part == 11 || part == 12) ? kUnitCommandC : kUnitCommandA;
    // A negative command for the part's own group removes it in whatever state it is, with no
    // explosion.
    if (i32(ld32(own)) < 0) {
        st8(s, 0);
        leave(ctx);
        rts(ctx);
        return;
    }
    const u32 a = ld32(kUnitCommandA), b = ld32(kUnitCommandB), c_word = ld32(kUnitCommandC);
    const u32 state = ld8(s + kState);
    // A state beyond the dispatch table does no work but still takes the hit test and group A's
    // drawing.
    Ending ending = Ending::hit_tail;
    if (state < kStates) {
        c.run(0x40, 0x4C, 7);
        const u32 entry = lds16(kDispatch + 2 * state);
        if (entry == 1196) {
            c.run(0x4A0, 0x4B2, 10);
            // Takes back the count added in set_up; the zero test keeps it from wrapping.
            if (i32(part) <= 9 && ld32(kUnitCount) != 0) st32(kUnitCount, ld32(kUnitCount) - 1);
            r[4] = kExplosion;
            r[5] = s;
            leave(ctx);
            jump(ctx, p_mnk::f_06007EC8);
            return;
        }
        // These must match the cases in run_state. An offset missing here is run through call_via
        // and the part is not drawn that frame.
        static constexpr u32 kKnown[] = {68,  842, 204, 398, 964, 996, 1032, 1112, 1134, 262,
                                         294, 356, 378, 476, 508, 576, 798,  822,  1248};
        bool known = false;
        for (u32 k : kKnown)
            known = known || k == entry;
        if (!known) {
            c.call_via(kDispatchBase + entry, 0x4E);
            leave(ctx);
            rts(ctx);
            return;
        }
        ending = run_state(p, entry, a, b, c_word);
    }
    if (ending == Ending::hit_tail) ending = p.hit_tail();
    const u32 word = ending == Ending::draw_a   ? kUnitCommandA
                     : ending == Ending::draw_b ? kUnitCommandB
                     : ending == Ending::draw_c ? kUnitCommandC
                                                : 0;
    // The word is read again here, and zero hides the part even when its state asked for drawing.
    if (word == 0 || ld32(word) == 0) {
        leave(ctx);
        rts(ctx);
        return;
    }
    c.call(p_mnk::f_0602AA2A, 0x500, s + kRecord);
    r[4] = s + kRecord;
    leave(ctx);
    jump(ctx, p_mnk::f_0600F2C6);
}

} // namespace p_stg_b
