// A turret riding on a linked entry. Its first form aims a gun record at the
// nearer player and fires bursts along it; shot down, it pauses and comes
// back as a sprite firing single shots in random directions, which ends shot
// down or a while after it was first seen, handing its slot to a follow-up.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Each call advances one slot by its phase byte. Phase 0 sets the slot up and phase 1 runs the gun
// form, and both return by themselves; phases 2 and 3 are the sprite form and break out to a
// shared tail that checks the lower edge, fires and ends the frame. The shot lists are copied to a
// stack frame on entry, and the spawners get pointers into it, so every exit goes through leave.
// Several slot fields change meaning between phases, notably kState, kTimer and kAim.
Routine r_060E5BB0{module, 0x060E5BB0, f_060E5BB0, 768};

namespace {
constexpr u32 kKind = 0xC9;
constexpr u32 kFrame = 76;
constexpr u32 kShotLists = 0x060EE108; // two lists of 24 bytes
constexpr u32 kBurstList = 0x060EE138;
constexpr u32 kFireDistance = 0x060EE148;
// The same address is registered as a routine in progress_word_table.cpp; here its halfwords are
// read as data.
constexpr u32 kBurstLengths = 0x060EE168;
constexpr u32 kHitDescriptor = 0x060F0098;
constexpr u32 kGunInterval = 0x060F00B0;
constexpr u32 kSpriteInterval = 0x060F00B8;
constexpr u32 kGunStrength = 0x060F0120; // by progress >> 4
constexpr u32 kDrawParameters = 0x060F0310;
constexpr u32 kGunDrawParameters = 0x060F0314;
constexpr u32 kSecondSetUp = 0x060F1438;
constexpr u32 kFollowUpHandlers = 0x06079E14;
constexpr u32 kShotSpawner = 0x060324A4;
constexpr u32 kShotSlots = 64;
constexpr u32 kLowestY = 0x01000000; // 256.0
constexpr u32 kSeen = 0x10;

namespace at {
constexpr u32 kSize = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kScreenY = 0x1E;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kGunLock = 0x5A;
constexpr u32 kAim = 0x5E; // the requested turn rate at creation
constexpr u32 kNormalColour = 0x66;
constexpr u32 kDrawParameter = 0x6C;
constexpr u32 kState = 0x70; // parent selector at creation
constexpr u32 kTurnRate = 0x72;
constexpr u32 kTimer = 0x7A;
constexpr u32 kShots = 0x7C;
constexpr u32 kBurstPause = 0x7E;
constexpr u32 kHitKind = 0x8E;
constexpr u32 kScoreFlags = 0x90;
constexpr u32 kHitClass = 0x91;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kCountdown = 0x96;
constexpr u32 kInterval = 0x97;
constexpr u32 kFlag98 = 0x98;
constexpr u32 kFlash = 0x9A;
constexpr u32 kMultiplier = 0x9C;
constexpr u32 kParentEntry = 0xA0;
constexpr u32 kRecords = 0xBC;
} // namespace at
namespace gun {
constexpr u32 kPattern = 4;
constexpr u32 kX = 36;
constexpr u32 kY = 40;
constexpr u32 kAngle = 78;
} // namespace gun
namespace frame {
constexpr u32 kGun = 0;
constexpr u32 kPlayer = 4;
constexpr u32 kPlayerIndex = 8;
constexpr u32 kBurstList = 12;
// The 48 bytes from 28 on end exactly at kFrame, so a longer list would overwrite the saved
// registers above.
constexpr u32 kShotLists = 28;
} // namespace frame

u32 parent_id(u32 selector) {
    static constexpr u8 ids[6] = {4, 8, 16, 32, 1, 2};
    // Only the low four bits select: 0 to 5 pick from the table, and 6 to 15 fall back to 4, the
    // same as 0.
    const u32 s = selector & 15;
    return s < 6 ? ids[s] : 4;
}
// The gun's angle in 32 patterns; the division by 8 truncates toward zero,
// so the negative angles fall into buckets shifted against the positive ones.
u32 gun_pattern(u32 angle) {
    // Angle 0x0400 gives 8, then 1, so pattern 2. Because of the truncation, pattern 1 covers
    // -0x0B00 to 0x03FF, wider than the 0x0800 of the other patterns.
    i32 s = i32(exts16(angle) + 0x400) >> 8;
    if (s < 0) s += 7;
    s >>= 3;
    return (u32(s) & 31) + 1;
}
bool below_screen(u32 s) {
    return i32(ld32(s + at::kY)) > i32(kLowestY);
}
} // namespace

void f_060E5BB0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5BB0);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrame;
    const u32 f = ctx.r[15];
    copy_table(f + frame::kShotLists, kShotLists, 48);
    copy_table(f + frame::kBurstList, kBurstList, 16);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 record = s + 16;
    const auto leave = [&] {
        // Set from f rather than adjusted, so r15 returns to the saved registers whatever was
        // pushed since. The pops must mirror the pushes at entry.
        ctx.r[15] = f + kFrame;
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
        rts(ctx);
    };
    const auto free_slot = [&] {
        st8(s + p_mnk::slot::kKind, 0);
        leave();
    };
    const auto next_phase = [&] { st8(s + p_mnk::slot::kPhase, ld8(s + p_mnk::slot::kPhase) + 1); };
    const u32 p5 = ld32(p_mnk::kGameProgress) >> 5;
    const auto fire = [&](u32 jsr, u32 list, u32 angle) {
        // The slot count is the fifth argument and goes on the stack; the list is passed as an
        // offset into the frame, not as an image address.
        push(ctx, kShotSlots);
        c.call(p_mnk::f_060324A4, jsr, s, f + list, angle, 0x100);
        ctx.r[15] += 4;
    };
    const auto in_range = [&](u32 jsr) {
        // Both gates ask this last, after their counters have run out. Out of range, the countdown
        // stays at 0 and the question is asked again each frame, so a shot leaves as soon as the
        // answer is 1.
        return c.call(p_mnk::f_06045E40, jsr, record, ld32(kFireDistance + 4 * p5), 0) == 1;
    };

    switch (ld8(s + p_mnk::slot::kPhase)) {
    case 0: {
        const u32 id = parent_id(ld16(s + at::kState));
        // Either call can refuse, and the slot is then given back before the turret is counted as
        // having appeared.
        if (c.call(p_mnk::f_06017716, 0x4C, s, 1) == 0) return free_slot();
        if (c.call(p_mnk::f_06015654, 0x5E, s, id) == 0xFFFFFFFF) return free_slot();
        st8(s + p_mnk::slot::kKind, kKind);
        st16(s + at::kDrawFlags, 0x80);
        st16(s + at::kPattern, 1);
        st8(s + at::kSize, 20);
        st32(s + at::kDrawParameter, kDrawParameters);
        st16(s + at::kNormalColour, 0x300);
        st16(s + at::kColour, 0x300);
        st8(s + at::kHitClass, 66);
        st8(s + at::kScoreFlags, 0x20);
        st16(s + at::kHitKind, 1);
        st8(s + at::kFlash, 0);
        st8(s + at::kMultiplier, 0);
        c.call(p_mnk::f_060156F8, 0xA0, s);
        c.call(p_mnk::f_0604432E, 0xA8, s, 0);
        c.call(p_mnk::f_060448FC, 0xB4, s, 0, kGunDrawParameters);
        c.call(p_mnk::f_0604EEA6, 0xBC, record);
        st16(ld32(s + at::kRecords) + gun::kAngle, 0x8000);
        st8(s + at::kInterval, ld8(kGunInterval + p5));
        // This random wait and the one in kBurstPause, 0 to 31 frames each, run one after the
        // other, so turrets created together do not open fire in step.
        st8(s + at::kCountdown, c.random(0xD6) & 31);
        st16(s + at::kHitPoints, ld16(p_mnk::progress_entry(kGunStrength, 4, 2)));
        c.call(p_mnk::f_06044B90, 0xF2, s, 0, 0, 0);
        st16(s + at::kGunLock, 0);
        st16(s + at::kTimer, 0);
        st16(s + at::kShots, 0);
        st16(s + at::kBurstPause, c.random(0x104) & 31);
        // The requested rate has to be read here, since phase 1 overwrites kAim with the firing
        // direction.
        st16(s + at::kTurnRate, c.call(p_mnk::f_0602AD80, 0x116, lds16(s + at::kAim), 0x100, 0x400));
        st8(s + at::kFlag98, 1);
        st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
        next_phase();
        return leave();
    }
    case 1: {
        if (c.call(p_mnk::f_06027A2E, 0x14A, s, kHitDescriptor) == 0xFFFFFFFF) {
            c.call(p_mnk::f_0602A246, 0x15A, s, 2000);
            c.call(p_mnk::f_0601788A, 0x162, s);
            c.call(p_mnk::f_060464A8, 0x16C, record, 3);
            const u32 spawned =
                c.call(p_mnk::f_06031F9E, 0x17C, record, f + frame::kBurstList, 0x140, kShotSlots);
            // The result is 0 when nothing was spawned, and must not be written through. Otherwise
            // the new object gets the same parent entry as the turret.
            if (spawned != 0) {
                st16(spawned + at::kAim, 0);
                st32(spawned + at::kParentEntry, ld32(s + at::kParentEntry));
            }
            // From here on the sprite's own interval applies, and the countdown starts full.
            st8(s + at::kInterval, ld8(kSpriteInterval + p5));
            st8(s + at::kCountdown, ld8(s + at::kInterval));
            next_phase();
            return leave();
        }
        c.call(p_mnk::f_060156D8, 0x1B8, s);
        c.call(p_mnk::f_06044B90, 0x1C4, s, 0, 0, 0);
        const u32 g = ld32(s + at::kRecords);
        st32(f + frame::kGun, g);
        const u32 index = c.call(p_mnk::f_06031CE8, 0x1D2, g);
        st8(f + frame::kPlayerIndex, index);
        const u32 player = p_mnk::kPlayerPositions + 12 * u32(exts8(ld8(f + frame::kPlayerIndex)));
        st32(f + frame::kPlayer, player);
        // The aim point lies 2.0 to the lower-x side of the player's position. The result is
        // shifted into the high byte below, to match 16-bit angles in which 0x10000 is a full
        // turn.
        const u32 d = c.call(p_mnk::f_060355B8, 0x1F6, ld32(player) - ld32(g + gun::kX) - 0x00020000,
                             ld32(player + 4) - ld32(g + gun::kY));
        const u32 target = exts16(d & 0xFFFF) << 8;
        // A nonzero lock only stops the turning; the pattern, the aim and the firing below still
        // follow the gun's present angle.
        if (ld16(s + at::kGunLock) == 0) {
            push(ctx, g + gun::kAngle);
            const u32 angle =
                c.call(p_mnk::f_06031D96, 0x214, lds16(g + gun::kAngle), target, lds16(s + at::kTurnRate));
            st16(pop(ctx), angle);
        }
        st16(g + gun::kPattern, gun_pattern(ld16(g + gun::kAngle)));
        // Shots follow the drawn pattern, not the exact angle: a gun at 0x0400 shows pattern 2 and
        // fires along 0x0800.
        st16(s + at::kAim, (ld16(g + gun::kPattern) - 1) << 11);

        const auto gate = [&] {
            if (ld16(s + at::kBurstPause) != 0) {
                // The frame that brings the pause to 0 goes straight on to the countdown. With an
                // interval of 4, a new burst can therefore start 64 frames after the last shot of
                // the one before.
                st16(s + at::kBurstPause, ld16(s + at::kBurstPause) - 1);
                if (ld16(s + at::kBurstPause) != 0) return false;
            }
            if (i32(lds16(s + at::kScreenY)) >= 56) return false;
            if (ld8(s + at::kCountdown) != 0) {
                st8(s + at::kCountdown, ld8(s + at::kCountdown) - 1);
                return false;
            }
            // The gun must have turned to within 0x200 of the target, under 3 degrees, before it
            // may fire.
            const i32 off = i32(exts16(target & 0xFFFF)) - i32(lds16(g + gun::kAngle));
            if (off >= 0x200 || off <= -0x200) return false;
            return in_range(0x2A2);
        };
        if (gate()) {
            fire(0x2C0, frame::kShotLists, lds16(s + at::kAim));
            st16(s + at::kShots, ld16(s + at::kShots) + 1);
            if (lds16(s + at::kShots) == lds16(p_mnk::progress_entry(kBurstLengths, 5, 2))) {
                st16(s + at::kShots, 0);
                st16(s + at::kBurstPause, 60);
            }
            st8(s + at::kCountdown, ld8(s + at::kInterval));
        }
        if (below_screen(s)) {
            c.call(p_mnk::f_0601788A, 0x31C, s);
            return free_slot();
        }
        c.call(p_mnk::f_0600C1F4, 0x32C, record);
        // Adding 0xFFFC0000 is subtracting 4.0 from the slot's z.
        c.call(p_mnk::f_0600E454, 0x33E, ld32(s + at::kRecords), ld32(s + at::kZ) + 0xFFFC0000);
        return leave();
    }
    case 2:
        // The timer is 0 from set-up, so this phase ends on its 16th frame. It makes no hit test
        // but does run the shared tail, where it can already fire.
        st16(s + at::kTimer, ld16(s + at::kTimer) + 1);
        if (i32(lds16(s + at::kTimer)) >= 16) {
            st16(s + at::kHitPoints, 7);
            st16(s + at::kTimer, 90);
            // The field held the parent selector until now; from here 0 means not yet seen.
            st16(s + at::kState, 0);
            next_phase();
        }
        break;
    case 3: {
        bool end = false;
        if (c.call(p_mnk::f_06027A2E, 0x3A0, s, kHitDescriptor) == 0xFFFFFFFF) {
            c.call(p_mnk::f_0602A246, 0x3B0, s, 20000);
            end = true;
        } else if (ld16(s + at::kState) != 0) {
            // The 90 frames run only once the state is set, so a sprite that has not yet been seen
            // does not time out.
            st16(s + at::kTimer, ld16(s + at::kTimer) - 1);
            end = ld16(s + at::kTimer) == 0;
        } else if (c.call(p_mnk::f_0604EC70, 0x3D6, record, ld8(s + at::kSize)) == 0) {
            // 17 contains the kSeen bit, which also switches on the lower-edge check in the tail.
            st16(s + at::kState, 17);
        }
        if (end) {
            // Running out of time counts as destroyed just like being shot down, while slots freed
            // at the lower edge are not counted. Losing the gun form adds nothing here either.
            st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
            c.call(p_mnk::f_0604940C, 0x40A, s, kSecondSetUp, 0);
            const u32 handler = ld32(kFollowUpHandlers + 4 * (c.random(0x414) & 7));
            c.call(p_mnk::f_06007EC8, 0x424, handler, s);
            // The slot is not freed, because the handler chosen from the eight has just been given
            // it.
            return leave();
        }
        break;
    }
    default:
        return leave();
    }

    c.call(p_mnk::f_060156D8, 0x43C, s);
    if ((ld16(s + at::kState) & kSeen) != 0 && below_screen(s)) {
        c.call(p_mnk::f_0601788A, 0x45A, s);
        return free_slot();
    }
    const auto gate = [&] {
        if (i32(lds16(s + at::kScreenY)) >= 55) return false;
        // Unlike the gun's gate, this one fires on the very frame the countdown reaches 0, so an
        // interval of 4 gives a shot every fourth frame.
        if (ld8(s + at::kCountdown) != 0) {
            st8(s + at::kCountdown, ld8(s + at::kCountdown) - 1);
            if (ld8(s + at::kCountdown) != 0) return false;
        }
        return in_range(0x48A);
    };
    if (gate()) {
        push(ctx, 0x100);
        const u32 r = c.random(0x49C);
        ctx.r[15] += 4;
        // Clearing the low byte leaves 256 possible directions, and the second list starts 24
        // bytes into the copy.
        fire(0x4B8, frame::kShotLists + 24, r & 0xFFFFFF00);
        st8(s + at::kCountdown, ld8(s + at::kInterval));
    }
    c.call(p_mnk::f_0600E454, 0x4E2, record, ld32(s + at::kZ) + 0xFFFC0000);
    leave();
}

} // namespace p_stg_s
