// A turret part that opens on its parent's signal: closed for at least 60
// frames, it opens by its animation, aims at the nearer player for 180 frames
// (frames in which it waits for the part it fired do not count), firing parts
// on a random countdown, turns back to rest and closes. Only while open can
// it be hit; destroyed it scores 5000 and counts in its parent, and it
// explodes without score when the parent's hit points are gone.
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Runs the turret through a loop of phases: 0 sets up, 1 is closed, 2 opens, 3 aims and fires, 4
// turns back to rest, and 5 closes and returns to 1. Phases 1 to 5 first pass the parent check,
// which may end the call by itself. The open phases then finish in the shared hit test and draw,
// while the closed phase draws without a hit test. Drawing also sets a bit in the parent's command
// word, so turret and parent signal each other through that word. The hit block is copied into the
// eight-byte frame before any phase runs.
Routine r_060E38A4{module, 0x060E38A4, f_060E38A4, 435};

namespace {
using namespace part;

constexpr u32 kHitBlock = 0x060ED244, kPartWords = 0x060ED21C;
constexpr u32 kPartList = 0x060ED22C, kScript = 0x060EBED6;
// Turret fields.
constexpr u32 kTimer = 0x7A, kCleared = 0x7C, kPartWord = 0x72;
// Parent fields.
constexpr u32 kPartsDestroyed = 0x76;
constexpr u32 kMayOpen = 0x0004, kAlive = 0x0400, kRest = 0x8000, kClosedFrames = 60, kAimFrames = 180;
constexpr u32 kBandShift = 0xFFE00000, kScore = 5000, kFirstPattern = 75;

namespace at {
constexpr u32 kLevel = 0xB6, kStart = 0xEA, kFirstStep = 0xF2, kCheck = 0x10A, kDrawClosed = 0x170;
constexpr u32 kOpenStep = 0x1D8, kOpenRandom = 0x1E6, kHit = 0x212, kAward = 0x21E, kGroup = 0x22A;
constexpr u32 kHandOver = 0x232, kDraw = 0x24A, kAim = 0x2CC, kTurn = 0x2D8, kMayFire = 0x2FC;
constexpr u32 kFire = 0x310, kReloadRandom = 0x33A, kReturn = 0x36C, kSpentGroup = 0x400;
constexpr u32 kSpentHandOver = 0x408, kCloseStep = 0x414;
// Indexed by phase. Entry 0 is a filler, as phase 0 returns before the parent check.
constexpr u32 kFollow[6] = {0, 0x11C, 0x1BA, 0x28E, 0x352, 0x3E2};
} // namespace at

void leave(const StageCode& c) {
    c.run(0x42E, 0x446, 12);
    c.ctx.r[15] += 8;
    restore(c.ctx, 8);
    rts(c.ctx);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x4A, 0xB4, 50);
    // The hit flags start at 0; the lock-on flag is set when the turret begins to open and removed
    // when it has closed.
    mark_part(s, 0, 0x100, 2, 0);
    clear_flash(s);
    c.call(p_stv::f_06027B5C, at::kLevel, s, kPartHitPoints);
    c.run(0xBA, 0xE8, 22);
    st16(s + kScale2, 0x100);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kCountdown, 0);
    // The table entry is a word and the field a byte, so its low eight bits are kept. Firing later
    // reads them as a signed number.
    st8(s + kReload, ld16(kProgressLevels + 2 * level()));
    c.call(p_stv::f_060141CC, at::kStart, s + kRecord, kScript);
    c.run(0xEE, 0xF0, 2);
    c.call(p_stv::f_0601417A, at::kFirstStep, s + kRecord);
    c.run(0xF6, 0x108, 8);
    st16(s + kTimer, kClosedFrames);
    st16(s + kWord70, 0);
    st8(s + kPhase, 1);
    // A missing parent is tolerated at this point; the check at the start of the next call frees
    // the slot.
    const u32 parent = c.call(p_stv::f_0602F418, at::kCheck, s);
    c.run(0x10E, 0x110, 2);
    if (parent != 0) {
        c.run(0x112, 0x118, 4);
        st16(parent + kCommand, ld16(parent + kCommand) | kAlive);
    }
    leave(c);
}

// The parent, or 0 once the call has ended (slot freed, or the explosion
// without score when the parent is spent).
u32 parent_checks(const StageCode& c, u32 s, u32 phase) {
    SH2Context& ctx = c.ctx;
    const u32 jsr = at::kFollow[phase];
    const u32 parent = ctx.r[12] = c.call(p_stv::f_0602F462, jsr, s);
    const auto spent = [&] {
        c.run(0x3F4, 0x3FE, 5);
        death_group(c, s, at::kSpentGroup, at::kSpentHandOver);
        leave(c);
    };
    // Zero end bits mean that the parent's command word cannot end this part; a broken link or
    // spent hit points can. When the helper returns false the registers are already restored, so
    // the caller must return at once without calling leave.
    return keeps_parent(c, s, parent, jsr, 0x428, 0, leave, spent) ? parent : 0;
}

// The draw 32.0 nearer in its bands, and the parent's alive bit.
void draw(const StageCode& c, u32 s, u32 parent, u32 jsr) {
    c.call(p_stv::f_0600E778, jsr, s + kRecord, ld32(s + kZ) + kBandShift);
    c.run(jsr + 4, jsr + 12, 4);
    // The bit is set again on each drawn frame; a turret destroyed in this frame returns before
    // reaching it.
    st16(parent + kCommand, ld16(parent + kCommand) | kAlive);
    leave(c);
}

void hit_and_draw(const StageCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0x208, 0x210, 4);
    // The stack pointer itself is the address of the copied hit block, so anything pushed earlier
    // in the frame must be popped by now.
    if (c.call(p_stv::f_06024826, at::kHit, s, ctx.r[15]) == kDestroyed) {
        c.run(0x216, 0x21C, 3);
        c.call(p_stv::f_06026F26, at::kAward, s, kScore);
        c.run(0x222, 0x228, 3);
        death_group(c, s, at::kGroup, at::kHandOver);
        c.run(0x236, 0x240, 5);
        // This tally is kept in the parent's slot, where a lost turret adds one. The path for a
        // spent parent does not touch it.
        st16(parent + kPartsDestroyed, ld16(parent + kPartsDestroyed) + 1);
        return leave(c);
    }
    c.run(0x242, 0x248, 4);
    draw(c, s, parent, at::kDraw);
}

void closed(const StageCode& c, u32 s, u32 parent) {
    c.run(0x126, 0x136, 8);
    const u32 timer = ld16(s + kTimer);
    // A timer of 0 stays 0 and still counts as run out. After the 60 frames the turret therefore
    // waits without limit and reacts in the first frame that the parent's bit is set.
    bool run_out = true;
    if (timer != 0) {
        st16(s + kTimer, timer - 1);
        run_out = u16(timer - 1) == 0;
    }
    if (run_out) {
        c.run(0x138, 0x146, 6);
        if ((ld16(parent + kCommand) & kMayOpen) != 0) {
            // This frame still ends in a plain draw, so the first hit test comes with the next
            // call, in phase 2.
            st8(s + kHitFlags, kLockOn);
            st8(s + kPhase, 2);
        }
    }
    c.run(0x148, 0x16E, 14);
    // No hit test runs while closed, so the normal colour is put back here from the saved one.
    st16(s + kColour, ld16(s + kSavedColour));
    draw(c, s, parent, at::kDrawClosed);
}

void opening(const StageCode& c, u32 s, u32 parent) {
    c.run(0x1C4, 0x1D6, 7);
    c.call(p_stv::f_0601417A, at::kOpenStep, s + kRecord);
    c.run(0x1DC, 0x1E4, 4);
    // A nonzero flag byte marks the end of the opening animation. It is cleared below so that the
    // old mark is not left standing in the slot.
    if (ld8(s + kAnimFlags) != 0) {
        const u32 r = c.random(at::kOpenRandom);
        c.run(0x1EA, 0x206, 14);
        // The first shot waits 5 to 20 frames.
        st8(s + kCountdown, (r & 15) + 5);
        st16(s + kCleared, 0);
        st8(s + kAnimFlags, 0);
        // Aiming starts from the same rest heading that phase 4 later turns back to.
        st16(s + kHeading, kRest);
        st16(s + kTimer, kAimFrames);
        st8(s + kPhase, 3);
    }
    hit_and_draw(c, s, parent);
}

void heading_pattern(const StageCode& c, u32 s, u32 first) {
    c.run(first, first + 0x14, 10);
    // The heading is rounded to 32 directions: 0x0400 gives direction 1 and pattern 76, and the
    // rest heading 0x8000 gives 16 and pattern 91. The mask keeps the result within 75 to 106.
    st16(s + kPattern, kFirstPattern + (((lds16(s + kHeading) + 0x400) >> 11) & 31));
}

void fire(const StageCode& c, u32 s) {
    c.run(0x2F4, 0x2FA, 4);
    // A refusal here, or a spawn that returns 0, leaves the countdown at 0, so firing is tried
    // again on the next aiming frame.
    if (c.call(p_stv::f_0602E77E, at::kMayFire, s + kRecord) == 0) return;
    c.run(0x300, 0x30E, 7);
    const u32 p = spawn_linked(c, at::kFire, s, kPartList, lds16(s + kHeading), kShotSlots, kSlotsDown);
    c.run(0x314, 0x318, 3);
    if (p == 0) return;
    c.run(0x31A, 0x338, 14);
    st16(p + kPartWord, ld16(kPartWords + 2 * level()));
    // While this word is busy the aiming phase stops its timer, its turning and its countdown
    // together.
    st16(s + kWord70, kBusy);
    const u32 r = c.random(at::kReloadRandom);
    c.run(0x33E, 0x348, 5);
    // The table part is sign-extended before the random 0 to 31 is added: 20 with r = 37 gives 5 +
    // 20 = 25.
    st8(s + kCountdown, (r & 31) + exts8(ld8(s + kReload)));
}

void aiming(const StageCode& c, u32 s, u32 parent) {
    c.run(0x298, 0x2A4, 6);
    if ((ld16(s + kWord70) & kBusy) == 0) {
        c.run(0x2A6, 0x2CA, 16);
        const u32 timer = u16(ld16(s + kTimer) - 1);
        st16(s + kTimer, timer);
        // The change takes effect in the next call; this frame still turns and may still fire.
        if (timer == 0) st8(s + kPhase, 4);
        const u32 aim = c.call(p_stv::f_0602E6AC, at::kAim, s + kRecord);
        c.run(0x2D0, 0x2D6, 4);
        // The limit of 0x100 is about 1.4 degrees a frame, as a full turn is 0x10000.
        st16(s + kHeading, c.call(p_stv::f_0602E8B2, at::kTurn, lds16(s + kHeading), aim, 0x100));
        c.run(0x2DC, 0x2E6, 6);
        if (count_down(s + kCountdown)) fire(c, s);
    }
    heading_pattern(c, s, 0x34A - 0x16);
    hit_and_draw(c, s, parent);
}

void returning(const StageCode& c, u32 s, u32 parent) {
    c.run(0x35C, 0x36A, 6);
    // The target is the rest heading 0x8000 sign-extended, the same form that lds16 gives the
    // current heading. The limit is twice the one used for aiming.
    st16(s + kHeading, c.call(p_stv::f_0602E8B2, at::kReturn, lds16(s + kHeading), 0xFFFF8000, 0x200));
    c.run(0x370, 0x37C, 6);
    // A step of 0 means that there was nothing left to turn. The word is shared, so it is read
    // before anything else can turn.
    if (ld16(p_stv::enemies_bc::kStepClampWord) == 0) st8(s + kPhase, 5);
    heading_pattern(c, s, 0x37E);
    hit_and_draw(c, s, parent);
}

void closing(const StageCode& c, u32 s, u32 parent) {
    c.run(0x3EC, 0x412, 6);
    // Here the end of the script is taken from the step's return value, where opening looks at the
    // flag byte. The timer is reloaded, so the turret stays closed for another 60 frames at least.
    if (c.call(p_stv::f_0601417A, at::kCloseStep, s + kRecord) != 0) {
        c.run(0x418, 0x426, 7);
        st8(s + kHitFlags, 0);
        st16(s + kTimer, kClosedFrames);
        st8(s + kPhase, 1);
    }
    hit_and_draw(c, s, parent);
}
} // namespace

void f_060E38A4(SH2Context& ctx) {
    const StageCode c(ctx, r_060E38A4);
    save(ctx, 8);
    ctx.r[15] -= 8;
    c.run(0x00, 0x48, 34);
    ctx.r[8] = 0x400;
    ctx.r[9] = kExplosionHandler;
    ctx.r[10] = 0x0602EABA;
    ctx.r[11] = kSlotsDown;
    ctx.r[13] = 0;
    const u32 s = ctx.r[14] = ctx.r[4];
    copy_hit_block(ctx.r[15], kHitBlock);
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return set_up(c, s);
    // Unknown phases change nothing; the test also keeps the phase within the six call-site
    // offsets.
    if (phase > 5) return leave(c);
    const u32 parent = parent_checks(c, s, phase);
    // The parent check has already left the routine, so calling leave here would release the stack
    // twice.
    if (parent == 0) return;
    switch (phase) {
    case 1: return closed(c, s, parent);
    case 2: return opening(c, s, parent);
    case 3: return aiming(c, s, parent);
    case 4: return returning(c, s, parent);
    default: return closing(c, s, parent);
    }
}

} // namespace p_arcade_2
