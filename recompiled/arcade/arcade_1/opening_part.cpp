// The large enemy's opening parts, in three groups by child index: group A
// opens, can be shot down while open and fires a shot list after random
// delays; group B only opens and shuts; group C, a mirrored pair, fires
// aimed shots beside the nearest player. Each group follows its signal long
// from the large enemy: negative ends the part, 0 hides it, 1 shows the shut
// frame, 2 holds it open, 3 makes it fire.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_1 {

// Runs one part for one frame as a state machine keyed by the byte at +0x02 of its slot. The
// handler first keeps the part on its parent and ends it if the parent is gone or the signal is
// negative. It then copies the three signals and sends the state through an offset table to a
// method of Part. That method returns a Tail, which settles whether the frame ends at once, runs
// the hit test or goes straight to drawing. The long at kLivingPartsA is shared between parts:
// group A's set-up raises it, the branch that hands a slot to the explosion lowers it, and group
// C's aim reads it.
Routine r_060E0E94{module, 0x060E0E94, f_060E0E94, 651};

namespace {
constexpr u32 kRandom = 0x06058176; // kept in r13 for the states

constexpr u32 kPartKind = 84;
constexpr u32 kState = 0x02, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16, kColour = 0x18;
constexpr u32 kWord20 = 0x20, kX = 0x34, kScale = 0x62, kSavedColour = 0x66, kDrawing = 0x6C;
constexpr u32 kChildIndex = 0x70, kDistance = 0x76, kDirection = 0x78, kFragmentTimer = 0x7A;
constexpr u32 kFragmentsLeft = 0x7C, kShape = 0x8E, kHitFlags = 0x90, kHitKinds = 0x91;
constexpr u32 kFireCountdown = 0x96, kHitWord = 0x9E, kShotMark = 0x72;

constexpr u32 kStateTable = 0x060E0F5C, kStateBase = 0x060E0F40, kStates = 20;
constexpr u32 kDurabilities = 0x060E7C8A, kHitParameters = 0x060E7C9A, kDrawingData = 0x060EA90C;
constexpr u32 kOpenA = 0x060E78E2, kShutA = 0x060E7B9E, kOpenB = 0x060E7932, kShutB = 0x060E7BD6;
constexpr u32 kShutPatternC = 0x060E7966, kOpenC = 0x060EAB38, kShutC = 0x060EAB40;
constexpr u32 kDebrisLists = 0x060EAB78, kShotListA = 0x060E82EC, kShotListC = 0x060E832C;
constexpr u32 kFireIntervalsC = 0x060E7CB2, kAngleCorrections = 0x060E7DA0;
constexpr u32 kExplosionHandler = 0x0602926C;
constexpr u32 kGroupB = 10, kGroupC = 11, kShotFirstSlot = 256, kShotSlots = 128, kScore = 10000;

// The routines the frame keeps in registers for the states.
constexpr u32 kStepRegister = 0x0601417A, kStartRegister = 0x060141CC;

// The way a state's frame ends: plain returns undrawn, hit runs the hit test and goes on as
// display_a, and each display value draws only while its own group's signal is not 0.
enum class Tail { plain, hit, display_a, display_b, display_c };

// Child 10 reads the second of three consecutive longs, 11 and 12 the third, and every other index
// the first. The index arrives as a zero-extended word, so it is narrowed to a signed one before
// the comparisons.
u32 signal_of(u32 index) {
    const i32 i = i32(i16(index));
    if (i == i32(kGroupB)) return kGroupSignals + 4;
    if (i == i32(kGroupC) || i == i32(kGroupC) + 1) return kGroupSignals + 8;
    return kGroupSignals;
}

struct Part {
    const StageCode& c;
    u32 s, rec;
    // Copied once before the state runs. The shut, open and firing states decide on these copies,
    // while the opening states read memory again through now() after their script step.
    i32 a, b, cs; // the frame's signals of groups A, B and C

    void set_state(u32 v) const { st8(s + kState, v); }
    u32 random(u32 jsr) const { return c.random(jsr); }
    void start(u32 jsr, u32 script) const { c.call(p_stv::f_060141CC, jsr, rec, script); }
    bool ended(u32 jsr) const { return i32(c.call(p_stv::f_0601417A, jsr, rec)) < 0; }
    // Gives 0 for child 11 and 1 for child 12, so it is a valid table index only in group C.
    u32 side() const { return u32(lds16(s + kChildIndex) - kGroupC); }
    i32 now(u32 signal) const { return i32(ld32(signal)); }
    u32 unsigned_mod7(u32 v, u32 jsr) const { return c.unsigned_remainder(v, 7, jsr); }

    // The group's opening script started, with a random one of four debris lists.
    void open(u32 script, u32 jsr) const {
        start(jsr, script);
        const u32 r = random(jsr + 6);
        // The mask keeps the index in 0 to 3: a random word of 0x1236 gives 2 and so the list
        // pointer at kDebrisLists + 8.
        c.call(p_stv::f_06028B10, jsr + 0x12, s, ld32(kDebrisLists + 4 * (r & 3)));
    }

    // The child index picks the group's shut state, 1, 2 or 3, and its first pattern. Groups A and
    // B take the first word of their opening script as the shut pattern. The handler gives this
    // state the plain tail, so nothing is drawn on the set-up frame.
    void set_up() const {
        c.run(0xF0, 0xF4, 3);
        st8(s, kPartKind);
        c.call(p_stv::f_06027B5C, 0xF6, s, kDurabilities);
        c.call(p_stv::f_06027A44, 0xFE, s);
        c.run(0x102, 0x12E, 22);
        st8(s + kRecord, 120);
        st16(s + kDrawFlags, 128);
        st16(s + kColour, 0);
        st16(s + kSavedColour, 0);
        st16(s + kScale, 384);
        st32(s + kDrawing, kDrawingData);
        st16(s + kWord20, 0xFFFD);
        st16(s + kShape, 32);
        st8(s + kHitFlags, 0);
        st8(s + kHitKinds, 2);
        st16(s + kHitWord, 128);
        const i32 index = i32(lds16(s + kChildIndex));
        if (index == i32(kGroupB)) {
            set_state(2);
            st16(s + kPattern, ld16(kOpenB));
        } else if (index == i32(kGroupC) || index == i32(kGroupC) + 1) {
            set_state(3);
            st16(s + kPattern, ld16(kShutPatternC));
        } else {
            set_state(1);
            st16(s + kPattern, ld16(kOpenA));
            st32(kLivingPartsA, ld32(kLivingPartsA) + 1);
        }
    }

    // Group A.
    Tail shut_a() const {
        c.run(0x3F6, 0x3FC, 4);
        if (a == 0) return Tail::plain;
        if (a == 1) {
            st16(s + kPattern, ld16(kOpenA));
            return Tail::display_a;
        }
        open(kOpenA, 0x404);
        set_state(4);
        // Set as the part starts to open and cleared when it starts to shut or is destroyed. The
        // hit tail returned here means the part is already hit-tested on this frame.
        st8(s + kHitFlags, 0x20);
        return Tail::hit;
    }
    Tail opening_a() const {
        // The script plays to its end even if the signal drops meanwhile. Only then is the signal
        // read: 2 or 3 leads to the open state 5, while 0 or 1 leads to state 7, which shuts the
        // part again.
        if (ended(0x470)) set_state(now(kGroupSignals) >= 2 ? 5 : 7);
        return Tail::hit;
    }
    Tail open_a() const {
        c.run(0x490, 0x496, 4);
        if (a == 3) {
            // The first delay is a random 0 to 7, so parts that get signal 3 together need not
            // fire together.
            st8(s + kFireCountdown, random(0x498) & 7);
            set_state(6);
        } else if (a != 2) {
            set_state(7);
        }
        return Tail::hit;
    }
    Tail firing_a() const {
        c.run(0x4B4, 0x4BA, 4);
        if (a != 3) {
            set_state(7);
            return Tail::hit;
        }
        // The value before the decrement is tested, so a count of 3 lets three frames pass and
        // fires on the fourth. On the firing frame the byte has wrapped to 0xFF, and the reload
        // below must replace it.
        const u32 v = ld8(s + kFireCountdown);
        st8(s + kFireCountdown, v - 1);
        if (v != 0) return Tail::hit;
        const u32 r = random(0x4CA);
        const u32 k = c.call(p_stv::f_06027BEC, 0x4D0, 20, 8);
        const u32 m = unsigned_mod7(r, 0x4DA);
        // The reload is a random 0 to 6 on top of the game-progress figure: a figure of 20 gives
        // 20 to 26, and one of 8 gives 8 to 14.
        st8(s + kFireCountdown, m + k);
        // The slot count travels on the stack. The pointer has to be raised again after the call,
        // or leave() would restore the registers from the wrong place.
        push(c.ctx, kShotSlots);
        c.call(p_stv::f_0602F07E, 0x4F2, s, kShotListA, 0, kShotFirstSlot);
        c.ctx.r[15] += 4;
        return Tail::hit;
    }
    Tail start_shutting_a() const {
        c.run(0x504, 0x508, 3);
        st16(s + kColour, ld16(s + kSavedColour));
        start(0x50A, kShutA);
        st8(s + kHitFlags, 0);
        set_state(8);
        // The shutting script gets its first step on the frame it starts. Its tail is display_a,
        // so a shutting part is no longer hit-tested.
        return shutting_a();
    }
    Tail shutting_a() const {
        if (ended(0x51A)) set_state(1);
        return Tail::display_a;
    }

    // Group B.
    Tail shut_b() const {
        c.run(0x178, 0x17E, 4);
        if (b == 0) return Tail::plain;
        if (b == 1) {
            st16(s + kPattern, ld16(kOpenB));
            return Tail::display_b;
        }
        open(kOpenB, 0x186);
        set_state(9);
        return Tail::display_b;
    }
    Tail opening_b() const {
        if (ended(0x1B2)) set_state(now(kGroupSignals + 4) >= 2 ? 10 : 11);
        return Tail::display_b;
    }
    Tail open_b() const {
        c.run(0x1D2, 0x1D6, 3);
        // Signal 3 shuts this group as well, since it has no firing state to move to.
        if (b != 2) set_state(11);
        return Tail::display_b;
    }
    Tail start_shutting_b() const {
        start(0x210, kShutB);
        st8(s + kHitFlags, 0);
        st16(s + kColour, ld16(s + kSavedColour));
        set_state(12);
        return shutting_b();
    }
    Tail shutting_b() const {
        if (ended(0x226)) set_state(2);
        return Tail::display_b;
    }

    // Group C.
    Tail shut_c() const {
        c.run(0x23A, 0x240, 4);
        if (cs == 0) return Tail::plain;
        // Each of the mirrored parts has its own script, reached through a pointer table by
        // side(). The script's first word doubles as the shut pattern.
        const u32 script = ld32(kOpenC + 4 * side());
        if (cs == 1) {
            st16(s + kPattern, ld16(script));
            return Tail::display_c;
        }
        open(script, 0x24C);
        set_state(13);
        return Tail::display_c;
    }
    Tail opening_c() const {
        if (ended(0x288)) set_state(now(kGroupSignals + 8) >= 2 ? 14 : 16);
        return Tail::display_c;
    }
    Tail open_c() const {
        c.run(0x2A8, 0x2AE, 4);
        if (cs == 3) {
            // Loads the countdown before state 15 begins to step it.
            c.call(p_stv::f_06027B8A, 0x2B0, s, kFireIntervalsC);
            set_state(15);
        } else if (cs != 2) {
            set_state(16);
        }
        return Tail::display_c;
    }
    Tail firing_c() const {
        c.run(0x2EC, 0x2F2, 4);
        if (cs != 3) {
            set_state(16);
            return Tail::display_c;
        }
        if (c.call(p_stv::f_0602824C, 0x2F4, s) == 0) aimed_shot();
        return Tail::display_c;
    }
    void aimed_shot() const {
        SH2Context& ctx = c.ctx;
        // The random number waits in the frame's one local long while the next call runs.
        st32(ctx.r[15], random(0x2FE));
        const u32 w = exts16(c.call(p_stv::f_06027BEC, 0x308, 4096, 768));
        // Taking off half the width centres the spread: with a width of 4096, a remainder of 3000
        // gives 3000 - 2048 = 952.
        const u32 spread = c.remainder(ld32(ctx.r[15]), w, 0x312) - u32(i32(w) >> 1);
        c.call(p_stv::f_06027DC8, 0x320, s + kX, s + kDistance, s + kDirection);
        u32 flip = side();
        // A result below 0x4000 makes the two parts trade sides, so child 11 then aims below the
        // player's direction and child 12 above it.
        if (i32(c.call(p_stv::f_0605376C, 0x32A, lds16(s + kDirection))) < 0x4000) flip ^= 1;
        const u32 base = c.call(p_stv::f_06027BEC, 0x33C, 0x2900, 0x1900);
        c.run(0x340, 0x35A, 13);
        u32 n = ld32(kLivingPartsA);
        // The cap keeps the lookup within entries 0 to 10. The aim's offset from the player thus
        // depends on how many group A parts are left.
        if (n > 10) n = 10;
        const u32 k = base - lds16(kAngleCorrections + 2 * n);
        const u32 direction = lds16(s + kDirection);
        // With direction 0x4000, spread 0x100 and k 0x2900, a flip of 1 gives 0x1800 and a flip of
        // 0 gives 0x6A00.
        const u32 angle = flip == 1 ? direction + spread - k : direction + spread + k;
        push(ctx, kShotSlots);
        const u32 o = c.call(p_stv::f_0602F07E, 0x372, s, kShotListC, angle, kShotFirstSlot);
        ctx.r[15] += 4;
        c.run(0x376, 0x37A, 3);
        if (o == 0) return;
        const u32 r2 = random(0x37C);
        // The mark lies between -512 and 511. It is written only after the test above, because a
        // result of 0 leaves no shot to write to.
        st16(o + kShotMark, (r2 & 1023) - 512);
    }
    Tail start_shutting_c() const {
        start(0x3CC, ld32(kShutC + 4 * side()));
        set_state(17);
        return shutting_c();
    }
    Tail shutting_c() const {
        if (ended(0x3E2)) set_state(3);
        return Tail::display_c;
    }

    // The hit tail: group A's states and those of 20 and above.
    void hit() const {
        // A result of 0 or more leaves the part in its state. A negative one moves it to state 18
        // with 18 to 24 fragments to come: 18 plus a remainder of 0 to 6.
        const u32 r = c.call(p_stv::f_06024826, 0x590, s, kHitParameters);
        c.run(0x594, 0x598, 3);
        if (i32(r) >= 0) return;
        c.run(0x59A, 0x5A6, 7);
        st16(s + kColour, ld16(s + kSavedColour));
        set_state(18);
        st16(s + kFragmentTimer, 0);
        const u32 v = random(0x5A8);
        st16(s + kFragmentsLeft, unsigned_mod7(v, 0x5B0) + 18);
        c.call(p_stv::f_06026F26, 0x5BE, s, kScore);
        st8(s + kHitFlags, 0);
    }
};

// Undoes the prologue in reverse order, the local long before the eight saved registers. It has to
// run before every return or tail jump.
void leave(SH2Context& ctx) {
    ctx.r[15] += 4;
    restore(ctx, 8);
}
} // namespace

void f_060E0E94(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0E94);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 10);
    save(ctx, 8);
    r[15] -= 4;
    r[14] = r[4];
    const u32 s = r[14];
    const u32 signal = signal_of(ld16(s + kChildIndex));
    // The parent call comes first, so an orphaned part ends whatever its signal says.
    if (c.call(p_stv::f_06013D98, 0x12, s) == u32(-1) || i32(ld32(signal)) < 0) {
        c.run(0x16, 0x1A, 3);
        st8(s, 0);
        leave(ctx);
        rts(ctx);
        return;
    }
    c.run(0x20, 0x3A, 14);
    // r8 to r13 are filled before the dispatch, so the default branch's jump leaves with these
    // values and with the slot in r14.
    r[12] = 0;
    r[8] = kStepRegister;
    r[9] = 2;
    r[10] = kStartRegister;
    r[11] = kLivingPartsA;
    r[13] = kRandom;
    r[6] = ld32(kGroupSignals + 4);
    r[4] = ld32(kGroupSignals + 8);
    r[5] = ld32(kGroupSignals);
    const Part p{c, s, s + kRecord, i32(r[5]), i32(r[6]), i32(r[4])};
    const u32 state = ld8(s + kState);
    Tail tail = Tail::hit;
    if (state < kStates) {
        // The table holds offsets from kStateBase, so the cases below are code offsets and not
        // state numbers.
        r[0] = ld16(kStateTable + 2 * state);
        switch (r[0]) {
        case 68:
            p.set_up();
            tail = Tail::plain;
            break;
        case 842:
            tail = p.shut_a();
            break;
        case 204:
            tail = p.shut_b();
            break;
        case 398:
            tail = p.shut_c();
            break;
        case 964:
            tail = p.opening_a();
            break;
        case 996:
            tail = p.open_a();
            break;
        case 1032:
            tail = p.firing_a();
            break;
        case 1112:
            tail = p.start_shutting_a();
            break;
        case 1134:
            tail = p.shutting_a();
            break;
        case 262:
            tail = p.opening_b();
            break;
        case 294:
            tail = p.open_b();
            break;
        case 356:
            tail = p.start_shutting_b();
            break;
        case 378:
            tail = p.shutting_b();
            break;
        case 476:
            tail = p.opening_c();
            break;
        case 508:
            tail = p.open_c();
            break;
        case 576:
            tail = p.firing_c();
            break;
        case 798:
            tail = p.start_shutting_c();
            break;
        case 822:
            tail = p.shutting_c();
            break;
        case 1196: {
            c.run(0x558, 0x566, 8);
            // Only parts with an index up to 9 take part in the count, and the zero test keeps it
            // from wrapping to 0xFFFFFFFF.
            if (i32(lds16(s + kChildIndex)) <= 9 && ld32(kLivingPartsA) != 0)
                st32(kLivingPartsA, ld32(kLivingPartsA) - 1);
            r[4] = kExplosionHandler;
            r[5] = s;
            leave(ctx);
            jump(ctx, p_stv::f_06005F68);
            return;
        }
        case 1248:
            tail = Tail::display_a;
            break;
        default:
            jump_via(ctx, kStateBase + r[0]);
            return;
        }
    }
    // The hit test falls through to the drawing, so a part destroyed on this frame can still be
    // drawn once more.
    if (tail == Tail::hit) {
        p.hit();
        tail = Tail::display_a;
    }
    if (tail == Tail::plain) {
        leave(ctx);
        rts(ctx);
        return;
    }
    c.run(0x5CA, 0x5D4, 6);
    const u32 shown = tail == Tail::display_a   ? kGroupSignals
                      : tail == Tail::display_b ? kGroupSignals + 4
                                                : kGroupSignals + 8;
    if (ld32(shown) == 0) {
        leave(ctx);
        rts(ctx);
        return;
    }
    c.call(p_stv::f_0602770A, 0x5EC, s + kRecord);
    r[4] = s + kRecord;
    leave(ctx);
    jump(ctx, p_stv::f_0600EF32);
}

} // namespace p_arcade_1
