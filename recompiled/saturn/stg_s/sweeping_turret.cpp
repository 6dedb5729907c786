// The retractable turret pair of the multi-part enemy: hidden until its entry
// of table e commands a sweep, it opens, turns to a target beside the
// players' bearing and sweeps across it leg by leg while firing along its
// aim, then turns back to rest and closes. Shot down it scores and becomes
// its wreck.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Runs one turret of a pair as a phase machine, one step a frame, with its two-byte entry of table
// e as the link to the enemy: the command byte starts or ends a sweep, and the status byte reports
// 1 while active, 0 when closed and 0xFF when destroyed. A sweep swings the aim between targets on
// alternate sides of a stored centre, which f_060E1358 derives from the leg number. The leg and
// centre must therefore be stored before that routine is called. Shots and the picture both follow
// the aim, reduced to one of 32 sectors.
Routine r_060E1358{module, 0x060E1358, f_060E1358, 24};
Routine r_060E1388{module, 0x060E1388, f_060E1388, 366};

namespace {
constexpr u32 kKind = 0x76;
constexpr u32 kHitPoints = 0x060ECA24;
constexpr u32 kHalfWidths = 0x060EBF68; // by progress / 16
constexpr u32 kFirePeriods = 0x060EBF88;
constexpr u32 kTurnSteps = 0x060EBF90;
constexpr u32 kOpening = 0x060EB604;
constexpr u32 kClosing = 0x060EB62C;
constexpr u32 kDestructionScripts = 0x060EED0C; // by side
constexpr u32 kHitBlock = 0x060ECAAC;
constexpr u32 kShotList = 0x060EECA4;
constexpr u32 kMuzzles = 0x060EBD02;
constexpr u32 kShotSlots = 0xFFFF8040; // 64 from slot 319 down
constexpr u32 kScore = 80000;
constexpr u32 kWreck = 0x060E16DA;
constexpr u32 kRest = 0x8000;
constexpr u32 kFirstPattern = 141;
constexpr u32 kDepthBias = 0xFFEC0000; // -20.0

namespace field {
constexpr u32 kPattern = 20;
constexpr u32 kColour = 24;
constexpr u32 kAim = 94;
constexpr u32 kBaseColour = 102;
constexpr u32 kSide = 112;
constexpr u32 kLeg = 114;
constexpr u32 kLegsLeft = 116;
constexpr u32 kCentre = 118;
constexpr u32 kStep = 120;
constexpr u32 kTarget = 130;
constexpr u32 kScoreFlags = 0x90;
} // namespace field

namespace at {
// These are the second arguments of c.call, one for each call in the class, and not object offsets
// like those in field.
constexpr u32 kOnParent = 0x0E;
constexpr u32 kDefaults = 0x30;
constexpr u32 kHitPoints = 0x4A;
constexpr u32 kOpening = 0x7A;
constexpr u32 kFirePeriod = 0x9C;
constexpr u32 kStep = 0xC8;
constexpr u32 kFirstTarget = 0xDA;
constexpr u32 kTurn = 0xF4;
constexpr u32 kTarget = 0x10C;
constexpr u32 kLegTurn = 0x124;
constexpr u32 kLegTarget = 0x15E;
constexpr u32 kCountdown = 0x168;
constexpr u32 kShot = 0x1A4;
constexpr u32 kRestTurn = 0x1BA;
constexpr u32 kClosing = 0x1CC;
constexpr u32 kHit = 0x224;
constexpr u32 kAward = 0x250;
constexpr u32 kDestruction = 0x266;
} // namespace at

// Adding half a sector rounds to the nearest of 32 directions, and the mask drops the carry past a
// full turn: 0x8000 gives 16, while 0xFC00 gives 0x10000 and so sector 0.
u32 sector_of(u32 aim) {
    return ((aim + 0x400) & 0xF800) >> 11;
}

class Turret {
  public:
    // The registers and pr pushed here come off in restore, so each way out of run has to pass
    // through leave, draw or destruction exactly once.
    explicit Turret(SH2Context& ctx) : c(ctx, r_060E1388), s(ctx.r[4]) {
        push_saved(ctx, 12);
        push(ctx, ctx.pr);
        ctx.r[14] = s;
    }

    void run() {
        if (c.call(p_mnk::f_06015A52, at::kOnParent, s) == u32(-1)) {
            st8(s + p_mnk::slot::kKind, 0);
            return leave();
        }
        side = ld16(s + field::kSide) & 1;
        entry = kPartTableE + part_entry::kSize * side;
        switch (ld8(s + p_mnk::slot::kPhase)) {
        case 0:
            set_up();
            [[fallthrough]];
        case 1:
            // On false, hidden has already restored the registers and left, so nothing more may
            // run here. On true the opening script takes its first step in this same frame.
            if (!hidden()) return;
            [[fallthrough]];
        case 2:
            return opening();
        case 3:
            if (turn(ld16(s + field::kTarget), lds16(s + field::kStep))) return hit_and_draw();
            // The centre is not refreshed here, so the first full leg crosses to the opposite side
            // of the bearing taken when the sweep was ordered.
            st16(s + field::kLeg, ld16(s + field::kLeg) + 1);
            c.call(f_060E1358, at::kTarget, s);
            set_phase(4);
            return hit_and_draw();
        case 4:
            leg_step();
            fire_step();
            return hit_and_draw();
        case 5:
            if (c.call(p_mnk::f_0602B358, at::kRestTurn, s + field::kAim, kRest, 0x400) != 0)
                return hit_and_draw();
            c.call(p_mnk::f_0601617C, at::kClosing, s + 16, kClosing);
            set_phase(6);
            st16(s + field::kColour, ld16(s + field::kBaseColour));
            return draw();
        case 6:
            if (i32(script_step()) < 0) {
                st8(s + field::kScoreFlags, 0);
                // The status returns to 0 only once the closing script has ended, so the enemy
                // sees the turret as busy through the turn back and the closing.
                st8(entry + part_entry::kStatus, 0);
                set_phase(1);
            }
            return draw();
        case 7:
            st8(s + p_mnk::slot::kKind, 0);
            return leave();
        default:
            return hit_and_draw();
        }
    }

  private:
    void set_phase(u32 p) const { st8(s + p_mnk::slot::kPhase, p); }
    u32 command() const { return lds8(entry + part_entry::kCommand); }
    u32 script_step() const { return c.call(p_mnk::f_0601612A, at::kStep, s + 16); }
    u32 progress_word(u32 table, u32 shift) const {
        return ld16(table + 2 * (ld32(p_mnk::kGameProgress) >> shift));
    }

    void restore() const {
        c.ctx.pr = pop(c.ctx);
        pop_saved(c.ctx, 12);
    }
    void leave() const {
        restore();
        rts(c.ctx);
    }
    void draw() const {
        c.ctx.r[4] = s + 16;
        c.ctx.r[5] = kDepthBias;
        restore();
        jump(c.ctx, p_mnk::f_0600EC4C);
    }
    void destruction() const {
        c.call(p_mnk::f_0601617C, at::kDestruction, s + 16, ld32(kDestructionScripts + 4 * side));
        st8(entry + part_entry::kStatus, 0xFF);
        c.ctx.r[4] = kWreck;
        c.ctx.r[5] = s;
        restore();
        jump(c.ctx, p_mnk::f_06007EC8);
    }
    void hit_and_draw() const {
        // A negative result means the turret is shot down. The test belongs to this path alone, so
        // the turret takes no hits here while hidden, opening or closing, and a destroy command,
        // which skips this path, earns no score.
        if (i32(c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock)) < 0) {
            c.call(p_mnk::f_0602A246, at::kAward, s, kScore);
            return destruction();
        }
        st16(s + field::kPattern, kFirstPattern + sector_of(ld16(s + field::kAim)));
        draw();
    }
    // Returns whether the aim is still turning.
    bool turn(u32 target, u32 step) const {
        return c.call(p_mnk::f_0602B358, at::kTurn, s + field::kAim, target, step) != 0;
    }

    void set_up() const {
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E08F6, at::kDefaults, s + 16);
        st16(s + field::kPattern, 0);
        st8(s + 0x91, 2);
        st8(s + field::kScoreFlags, 0);
        st16(s + 0x8E, 4);
        c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPoints);
        set_phase(1);
    }

    // Returns whether a sweep starts in this frame.
    bool hidden() const {
        const u32 cmd = command();
        // The command is sign-extended, so byte 0xFF arrives as -1. It destroys the turret from
        // this phase; a turret already sweeping finishes and closes first.
        if (cmd == u32(-1)) {
            destruction();
            return false;
        }
        if (cmd == 0) {
            leave();
            return false;
        }
        c.call(p_mnk::f_0601617C, at::kOpening, s + 16, kOpening);
        // The side flips the parity, so one command sends the two turrets to opposite sides:
        // command 4 gives leg 4 on side 0, below the centre, and leg 5 on side 1, above it.
        st16(s + field::kLeg, cmd + side);
        st16(s + field::kLegsLeft, u32(i32(cmd) >> 1));
        st16(s + field::kCentre, ld16(kPlayerBearing));
        c.call(p_mnk::f_0602AEAA, at::kFirePeriod, s, kFirePeriods);
        st16(s + field::kStep, progress_word(kTurnSteps, 5));
        st8(entry + part_entry::kStatus, 1);
        set_phase(2);
        return true;
    }

    void opening() const {
        if (i32(script_step()) < 0) {
            st8(s + field::kScoreFlags, 0x20);
            c.call(f_060E1358, at::kFirstTarget, s);
            set_phase(3);
        }
        draw();
    }

    void leg_step() const {
        if (c.call(p_mnk::f_0602B358, at::kLegTurn, s + field::kAim, ld16(s + field::kTarget),
                   lds16(s + field::kStep)) != 0)
            return;
        st16(s + field::kCentre, ld16(kPlayerBearing));
        const u32 left = ld16(s + field::kLegsLeft);
        st16(s + field::kLegsLeft, left - 1);
        // The count is tested before its decrement, so a sweep runs one leg more than was stored:
        // command 4 stores 2 and gives three legs after the first turn. A command cleared to 0
        // ends the sweep at the end of the current leg.
        if (u16(left) == 0 || command() == 0) set_phase(5);
        st16(s + field::kLeg, ld16(s + field::kLeg) + 1);
        c.call(f_060E1358, at::kLegTarget, s);
    }

    void fire_step() const {
        if (c.call(p_mnk::f_0602B56C, at::kCountdown, s) != 0) return;
        const u32 sector = sector_of(ld16(s + field::kAim));
        // The shot list is shared by both turrets, so its muzzle offset and direction are written
        // anew right before each volley. The direction counts 256 to a turn: sector 16 becomes
        // 128, half a turn.
        st16(kShotList + 4, ld16(kMuzzles + 4 * sector));
        st16(kShotList + 6, ld16(kMuzzles + 4 * sector + 2));
        st16(kShotList + 10, sector * 8);
        push(c.ctx, kShotSlots);
        c.call(p_mnk::f_06032562, at::kShot, s, kShotList, 0, 256);
        c.ctx.r[15] += 4;
    }

    const OverlayCode c;
    const u32 s;
    u32 side = 0, entry = 0;
};
} // namespace

// Odd legs aim above the centre and even legs below it, so adding one to the leg swaps sides. The
// half width comes from a word table that advances one entry for every 16 of game progress, and
// the sum wraps at 16 bits like any heading.
void f_060E1358(SH2Context& ctx) {
    enter(ctx, r_060E1358);
    const u32 s = ctx.r[4];
    const u32 half = ld16(kHalfWidths + 2 * (ld32(p_mnk::kGameProgress) >> 4));
    const u32 centre = ld16(s + field::kCentre);
    st16(s + field::kTarget, (ld16(s + field::kLeg) & 1) ? centre + half : centre - half);
    rts(ctx);
}

void f_060E1388(SH2Context& ctx) {
    Turret(ctx).run();
}

} // namespace p_stg_s
