// The two-form large enemy's attack sequence: a launched pair whose first
// object's animation paces the enemy (a lunge or side parts, emissions, the
// volleys' start and the spin's slow-down), the spin of record 0 and the
// one-shot effect of record 5, and the two volleys timed by record 2's
// animation, after which the attack request is dropped.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Runs one frame of the attack as a chain of steps that call one another and end in leave(). With
// a request standing, start() either launches the pair, hands over to follow(), or goes straight
// to effect(). follow() picks the next step from the launched object's pattern and script
// position, and control then passes, by way of spin() or directly, to effect() and volleys().
// Whatever must last until the next frame is kept in the enemy's fields and records, because the
// stack frame with its list copies is rebuilt on every call.
Routine r_060EB24A{module, 0x060EB24A, f_060EB24A, 1354};

namespace {
using namespace l_slot;

constexpr u32 kPairObject = 0x0C;
// While this is nonzero, volley() returns before it steps record 2's animation, so a pending
// volley is held back rather than lost.
constexpr u32 kHold = 0x5A;
constexpr u32 kAttackWord = 0x70;
constexpr u32 kTimer = 0x72; // signed
constexpr u32 kVolleyWord = 0x74;
constexpr u32 kEffect = 0x76;
constexpr u32 kBursts = 0x7E;
constexpr u32 kObjectScript = 0x68;

constexpr u32 kPairActive = 0x8000;
constexpr u32 kSecondPresent = 0x4000;
constexpr u32 kRequest = 0x1000;
constexpr u32 kArrival = 0x0800;
constexpr u32 kLunge = 0x0400;
// Has the same value as kArrival but belongs to the word at 0x74, not the one at 0x70. The same
// goes for kFirstPending and kLunge, so a mask must be paired with the right word.
constexpr u32 kVolleysRunning = 0x0800;
constexpr u32 kFirstPending = 0x0400;
constexpr u32 kSecondPending = 0x0200;

// Fields of the run's records.
constexpr u32 kRecordPattern = 0x04;
constexpr u32 kSpinPhase = 0x4A;
constexpr u32 kSpinSpeed = 0x4C;
constexpr u32 kRecordAngle = 0x4E;

constexpr u32 kFirstPair = 0x060F2B60;
constexpr u32 kSecondPair = 0x060F2B90;
constexpr u32 kFirstVolley = 0x060F2BC0;
constexpr u32 kSecondVolley = 0x060F2C50;
constexpr u32 kFirstVolleyLate = 0x060F2CE0;
constexpr u32 kAfterFirst = 0x060F27E4;
constexpr u32 kAfterSecond = 0x060F27AC;
constexpr u32 kPairScript = 0x0606EA28;
// 0x0606EA28 + 88 gives 0x0606EA80, and kPointB follows 20 bytes later at 0x0606EA94. follow()
// compares the object's script address with both.
constexpr u32 kPointA = kPairScript + 88;  // the volleys start
constexpr u32 kPointB = kPairScript + 108; // the spin slows, the effect runs
constexpr u32 kHalfTurn = 0xFFFF8000;
constexpr u32 kVolleyDepth = 0x00020000;

// The stack frame and where the lists' copies sit in it.
constexpr u32 kFrameBytes = 572;
constexpr u32 kCounter = 0; // the first spawn, then the emission count
constexpr u32 kEmission1 = 4;
constexpr u32 kEmission2 = 8;
// The copies fill the frame without gaps: 12 + 176 = 188, 188 + 144 = 332, 332 + 144 = 476, 476 +
// 48 = 524 and 524 + 48 = 572. Changing one size moves every offset above it and kFrameBytes too.
constexpr u32 kLateCopy = 12;
constexpr u32 kSecondVolleyCopy = 188;
constexpr u32 kFirstVolleyCopy = 332;
constexpr u32 kSecondPairCopy = 476;
constexpr u32 kFirstPairCopy = 524;
// Skips the first half of a 48-byte pair list: the launch uses the copy from its start, the
// emissions use it from byte 24.
constexpr u32 kEmissionOffset = 24;

namespace at {
constexpr u32 kCopyFirstVolley = 0x4E;
constexpr u32 kCopySecondVolley = 0x5C;
constexpr u32 kCopyLate = 0x6A;
constexpr u32 kFirstSpawn = 0xA2;
constexpr u32 kSecondSpawn = 0xBE;
constexpr u32 kLunge = 0x12A;
constexpr u32 kSide1 = 0x14A;
constexpr u32 kSide2 = 0x166;
constexpr u32 kEmit1 = 0x1A2;
constexpr u32 kEmit2 = 0x1C2;
constexpr u32 kLimit = 0x232;
constexpr u32 kAdvance = 0x242;
constexpr u32 kEffectStep = 0x25E;
constexpr u32 kEffectRestart = 0x272;
constexpr u32 kEffectDraw = 0x282;
constexpr u32 kEffectAdvance = 0x292;
constexpr u32 kFirstStep = 0x2C6;
constexpr u32 kFirstFire = 0x2F6;
constexpr u32 kFirstScript = 0x302;
constexpr u32 kSecondStep = 0x326;
constexpr u32 kSecondFire = 0x356;
constexpr u32 kSecondScript = 0x362;
constexpr u32 kEndStep = 0x37E;
constexpr u32 kEndScript = 0x38C;
} // namespace at

struct Attack {
    const OverlayCode& c;
    u32 s;
    u32 frame;

    u32 record(u32 i) const { return ld32(s + kPieces) + kPieceBytes * i; }
    u32 word(u32 field) const { return ld16(s + field); }
    void set(u32 field, u32 v) const { st16(s + field, v); }
    // The timer is compared as signed, so a negative value also counts as late. Late means that no
    // pair is launched or followed any more and the volleys start at once.
    bool late() const { return ld8(s + kPhase) == 3 || i32(lds16(s + kTimer)) < 30; }

    // Undoes the entry in reverse order: frame, return address, then the saved registers. Each
    // path must come here exactly once and do nothing to the stack afterwards.
    void leave() const {
        SH2Context& ctx = c.ctx;
        c.run(0x3A6, 0x3B8, 11);
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    }
    // A linked spawn with its count of 64 slots on the stack.
    u32 spawn(SH2Fn spawner, u32 jsr, u32 list, u32 angle, u32 first) const {
        SH2Context& ctx = c.ctx;
        c.run(jsr - 0x0C, jsr, 7);
        // The count is the fifth argument and travels on the stack, so these 4 bytes must come off
        // again after the call. With first = 256 the range is slots 256 to 319; the emissions pass
        // 320 and get 320 to 383.
        push(ctx, 64);
        const u32 r = c.call(spawner, jsr, s, list, angle, first);
        ctx.r[15] += 4;
        return r;
    }
    // The callee receives the address of record 0's phase, the signed speed and 6. Its result plus
    // 2 becomes the record's pattern, so a result of 0 selects pattern 2.
    void advance_spin(u32 jsr) const {
        const u32 r0 = record(0);
        c.run(jsr - 8, jsr, 5);
        const u32 whole = c.call(p_mnk::f_06031A92, jsr, r0 + kSpinPhase, lds16(r0 + kSpinSpeed), 6);
        c.run(jsr + 4, jsr + 0x0A, 4);
        st16(r0 + kRecordPattern, whole + 2);
    }

    void start() const;
    void follow() const;
    void start_volleys() const;
    void spin() const;
    void effect() const;
    void volley(u32 step_jsr, u32 fire_jsr, u32 script_jsr, u32 list, u32 script, u32 clear) const;
    void volleys() const;
};

// Decides whether this frame launches a pair. A launch that gets no first object leaves
// kPairActive clear, so it is tried again on the next frame while the request stands.
void Attack::start() const {
    c.run(0x7C, 0x86, 6);
    // Tested before kPairActive, so an arrival launches even if a pair is marked active. The bit
    // is cleared only once the first object exists; the burst field is set to 16, at which the
    // shot routine fires no burst shots.
    if ((word(kAttackWord) & kArrival) != 0) {
        c.run(0x88, 0x96, 7);
        set(kAttackWord, word(kAttackWord) | kLunge);
        set(kBursts, 16);
    } else {
        c.run(0x98, 0x9C, 3);
        if ((word(kAttackWord) & kPairActive) != 0) return follow();
        // The pair is over but its volleys are not, so no new pair may start; only the effect and
        // the volleys go on.
        if ((word(kVolleyWord) & kVolleysRunning) != 0) return effect();
        set(kAttackWord, word(kAttackWord) & 0xBBFF);
        // Too late for a pair, yet it is marked active without an object. follow() tests late()
        // again before it reads kPairObject, and from there starts the volleys.
        if (late()) {
            c.run(0xC4, 0xCC, 5);
            set(kAttackWord, (word(kAttackWord) & ~kArrival & 0xFFFF) | kPairActive);
            set(kEffect, 0);
            st16(record(0) + kSpinSpeed, 0);
            return effect();
        }
    }
    const u32 first = spawn(p_mnk::f_060324A4, at::kFirstSpawn, frame + kFirstPairCopy, kHalfTurn, 256);
    st32(frame + kCounter, first);
    c.run(at::kFirstSpawn + 4, at::kFirstSpawn + 8, 3);
    if (first == 0) return effect();
    // The second object is optional: if the spawn fails, kSecondPresent stays clear and only the
    // first object's emissions are made.
    const u32 second = spawn(p_mnk::f_060324A4, at::kSecondSpawn, frame + kSecondPairCopy, kHalfTurn, 256);
    c.run(at::kSecondSpawn + 4, at::kSecondSpawn + 8, 3);
    if (second != 0) set(kAttackWord, word(kAttackWord) | kSecondPresent);
    c.run(0xC4, 0xE0, 14);
    // Only the first object is remembered, since its pattern and script alone pace the sequence.
    st32(s + kPairObject, ld32(frame + kCounter));
    set(kAttackWord, (word(kAttackWord) & ~kArrival & 0xFFFF) | kPairActive);
    set(kEffect, 0);
    // The spin starts from rest, and spin() then builds it up from 0.
    st16(record(0) + kSpinSpeed, 0);
    effect();
}

void Attack::follow() const {
    SH2Context& ctx = c.ctx;
    c.run(0xE2, 0xF2, 8);
    // This test must come before any use of the object, because the late path in start() stores
    // none. Clearing 0xC000 also lets the end of the volleys drop the request.
    if (late()) {
        c.run(0xF4, 0xFC, 5);
        set(kAttackWord, word(kAttackWord) & 0x3FFF);
        return start_volleys();
    }
    c.run(0xFE, 0x108, 6);
    const u32 object = ld32(s + kPairObject);
    // Pattern 5 shows the lunge for an arrival attack and otherwise two parts at the enemy's
    // sides, whose stack arguments 0x2800 and 0xD800 (in 16 bits) mirror each other around zero.
    if (ld16(object + kPattern) == 5) {
        c.run(0x10A, 0x112, 5);
        if ((word(kAttackWord) & kLunge) != 0) {
            c.run(0x114, 0x12A, 6);
            c.call(p_mnk::f_06016520, at::kLunge, s + kX, ld16(s + kHeading), 256);
        } else {
            c.run(0x130, 0x14A, 12);
            push(ctx, 0x2800);
            c.call(p_mnk::f_06045988, at::kSide1, s + kRecord, 77, u32(-47), 384);
            ctx.r[15] += 4;
            c.run(0x14E, 0x166, 12);
            push(ctx, 0xFFFFD800);
            c.call(p_mnk::f_06045988, at::kSide2, s + kRecord, u32(-76), u32(-47), 384);
            ctx.r[15] += 4;
        }
    }
    c.run(0x16A, 0x172, 5);
    if (ld16(object + kPattern) < 4) {
        c.run(0x174, 0x186, 9);
        st32(frame + kEmission1, frame + kFirstPairCopy + kEmissionOffset);
        st32(frame + kEmission2, frame + kSecondPairCopy + kEmissionOffset);
        st32(frame + kCounter, 0);
        // One round more than the pattern number: pattern 0 gives one round, pattern 3 gives four,
        // or eight spawns with the second object present. The c.run in the condition also runs for
        // the last, failing test.
        while (c.run(0x188, 0x196, 7), i32(ld32(frame + kCounter)) < i32(ld16(object + kPattern) + 1)) {
            // The list address is the same in every round, and the result is ignored, so a failed
            // spawn simply means one emission less.
            spawn(p_mnk::f_060324A4, at::kEmit1, ld32(frame + kEmission1), lds16(record(1) + kRecordAngle),
                  320);
            c.run(0x1A6, 0x1AE, 5);
            if ((word(kAttackWord) & kSecondPresent) != 0)
                spawn(p_mnk::f_060324A4, at::kEmit2, ld32(frame + kEmission2),
                      lds16(record(1) + kRecordAngle), 320);
            c.run(0x1C6, 0x1CE, 5);
            st32(frame + kCounter, ld32(frame + kCounter) + 1);
        }
    }
    c.run(0x1D0, 0x1DC, 6);
    const u32 script = ld32(object + kObjectScript);
    // Must be tested before kPointA, which needs an exact match. At script addresses between the
    // two points the spin keeps speeding up.
    if (script >= kPointB) {
        c.run(0x1DE, 0x1F0, 10);
        const u32 speed = record(0) + kSpinSpeed;
        // Twice the rate of the build-up: from 256, sixteen frames bring the speed to 0. effect()
        // turns record 0 on this path, as spin() is skipped.
        st16(speed, ld16(speed) - 16);
        set(kEffect, 1);
        return effect();
    }
    c.run(0x1F2, 0x1F8, 4);
    if (script == kPointA) return start_volleys();
    spin();
}

void Attack::start_volleys() const {
    c.run(0x1FA, 0x206, 6);
    // Arms the running bit and both pending bits together (0x0E00). Without the test, a second
    // call during the volleys would set the pending bits again and repeat a volley already done.
    if ((word(kVolleyWord) & kVolleysRunning) == 0) {
        c.run(0x208, 0x210, 5);
        set(kVolleyWord, word(kVolleyWord) | 0x0E00);
    }
    spin();
}

// The spin speeds up by 8 a frame, to at most 256 either way.
void Attack::spin() const {
    c.run(0x212, 0x232, 14);
    const u32 speed = record(0) + kSpinSpeed;
    st16(speed, c.call(p_mnk::f_0602AE22, at::kLimit, lds16(speed) + 8, 256));
    advance_spin(at::kAdvance);
    effect();
}

void Attack::effect() const {
    c.run(0x250, 0x258, 5);
    if (word(kEffect) != 0) {
        c.run(0x25A, 0x25E, 3);
        const u32 r5 = record(5);
        // A negative result means the animation has ended; the script is then set back and nothing
        // is drawn on that frame.
        if (i32(c.call(p_mnk::f_0601612A, at::kEffectStep, r5)) < 0) {
            c.run(0x262, 0x272, 7);
            set(kEffect, 0);
            c.call(p_mnk::f_0601617C, at::kEffectRestart, r5, kEffectScript);
        } else {
            c.run(0x276, 0x282, 6);
            c.call(p_mnk::f_0600EC4C, at::kEffectDraw, r5, 0xFFFE0000);
        }
        // Runs on the effect's last frame too, so the spin does not skip a step when the flag is
        // cleared.
        advance_spin(at::kEffectAdvance);
    }
    volleys();
}

// Waits for record 2's animation to end, fires, starts the next script and clears one pending bit
// through the mask. Every path ends in leave(), so callers must return straight after it.
void Attack::volley(u32 step_jsr, u32 fire_jsr, u32 script_jsr, u32 list, u32 script, u32 clear) const {
    c.run(step_jsr - 0x0C, step_jsr - 4, 5);
    if (word(kHold) != 0) return leave();
    c.run(step_jsr - 4, step_jsr, 3);
    if (i32(c.call(p_mnk::f_0601612A, step_jsr, record(2))) >= 0) return leave();
    c.run(step_jsr + 4, step_jsr + 0x16, 10);
    const i32 z = i32(ld32(s + kZ));
    const u32 depth = z < 0 ? 0u - u32(z) : u32(z);
    // Outside 2.0 of depth zero the shots are left out, but the script and the pending bit still
    // move on, so the sequence cannot stall there.
    if (i32(depth) < i32(kVolleyDepth))
        spawn(p_mnk::f_06032562, fire_jsr, list, lds16(record(1) + kRecordAngle), 256);
    c.run(script_jsr - 8, script_jsr, 5);
    c.call(p_mnk::f_0601617C, script_jsr, record(2), script);
    c.run(script_jsr + 4, script_jsr + 0x0C, 5);
    set(kVolleyWord, word(kVolleyWord) & clear);
    leave();
}

// The pending bits give the order: first volley, second volley, then one more run of record 2's
// animation before the rest script. A single step is taken per frame.
void Attack::volleys() const {
    c.run(0x2A8, 0x2B0, 5);
    const u32 flags = word(kVolleyWord);
    if ((flags & kVolleysRunning) == 0) return leave();
    c.run(0x2B2, 0x2B8, 4);
    if ((flags & kFirstPending) != 0) {
        // In phase 3 the first volley uses the longer 176-byte list; the second volley has one
        // list for all phases.
        const u32 list = frame + (ld8(s + kPhase) == 3 ? kLateCopy : kFirstVolleyCopy);
        return volley(at::kFirstStep, at::kFirstFire, at::kFirstScript, list, kAfterFirst, 0xFBFF);
    }
    c.run(0x312, 0x318, 4);
    if ((flags & kSecondPending) != 0)
        return volley(at::kSecondStep, at::kSecondFire, at::kSecondScript, frame + kSecondVolleyCopy,
                      kAfterSecond, 0xFDFF);
    c.run(0x372, 0x37E, 6);
    if (i32(c.call(p_mnk::f_0601612A, at::kEndStep, record(2))) >= 0) return leave();
    c.run(0x382, 0x38C, 5);
    c.call(p_mnk::f_0601617C, at::kEndScript, record(2), kRestScript);
    c.run(0x390, 0x3A0, 8);
    set(kVolleyWord, word(kVolleyWord) & 0xF1FF);
    // The request is dropped only when no pair is active. Otherwise it must stand, since follow()
    // still has to reach its late branch and clear the pair bits.
    if ((word(kAttackWord) & kPairActive) == 0) set(kAttackWord, word(kAttackWord) & 0xEFFF);
    leave();
}

} // namespace

void f_060EB24A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060EB24A);
    u32* r = ctx.r;
    c.run(0x00, 0x40, 30);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    const u32 s = r[14] = r[4];
    // The lists are copied before the request is tested, so this work is done on every call, even
    // when there is no attack.
    copy_table(frame + kFirstPairCopy, kFirstPair, 48);
    copy_table(frame + kSecondPairCopy, kSecondPair, 48);
    const struct {
        u32 jsr, to, from, bytes;
    } copies[3] = {{at::kCopyFirstVolley, kFirstVolleyCopy, kFirstVolley, 144},
                   {at::kCopySecondVolley, kSecondVolleyCopy, kSecondVolley, 144},
                   {at::kCopyLate, kLateCopy, kFirstVolleyLate, 176}};
    for (const auto& k : copies) {
        c.run(k.jsr - 8, k.jsr, 5);
        // This routine takes its arguments in r0 to r2 (byte count, destination, source), not as
        // call parameters, so they must be set right before the call.
        r[0] = k.bytes;
        r[1] = frame + k.to;
        r[2] = k.from;
        c.call(p_mnk::f_060568D8, k.jsr);
    }
    const Attack a{c, s, frame};
    c.run(0x6E, 0x7A, 6);
    if ((a.word(kAttackWord) & kRequest) == 0) return a.leave();
    a.start();
}

} // namespace p_stg_l
