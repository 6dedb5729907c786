// A swing-arm gun of the second boss: hidden until ordered, it appears,
// rises into place and then swings its arm toward the ordered angle while
// the gun at the arm's end aims at the nearer player and fires the volleys
// it is given. Shot down, or ordered to destroy itself, it bursts and stays
// on the boss as a wreck.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"
#include "recompiled/saturn/stg_s/stg_s_memory.h"

namespace p_stg_s {

// Drives one gun as a state machine, one state step a frame, linked to the boss by a three-byte
// record: the gun writes the status, the boss writes the order, and the volley count is set from
// outside and counted down here. States 0 to 5 prepare, reveal and raise the gun, 6 to 8 wait and
// fire, 9 and 10 burst, and 11 stays as the wreck. From the end of the rise until the last burst,
// frames end in combat, which moves the arm, tests hits and may itself switch the state to 9 for
// the next frame.
Routine r_060E39CC{module, 0x060E39CC, f_060E39CC, 1188};

namespace {
constexpr u32 kKind = 125;
constexpr u32 kHitPoints = 0x060ECA64;
constexpr u32 kAppearScripts = 0x060EED84; // by record index
constexpr u32 kRiseSteps = 0x060EC148;     // 22 signed bytes
constexpr u32 kHitRecord = 0x060ECAC4;
constexpr u32 kFiringScript = 0x060EBAC8;
constexpr u32 kVolley = 0x060EC168;
constexpr u32 kFragment = 0x060ECB1C;
constexpr u32 kWreckPatterns = 0x060EC15E;
constexpr u32 kBossWords = 0x060EC162;
constexpr u32 kArmPattern = 0x01C6;
constexpr u32 kRisingPattern = 0x01D2;
constexpr u32 kGunPattern = 0x01CE;
constexpr u32 kRiseFrames = 22;
constexpr u32 kRiseStart = 0xFFE80000; // -24.0
constexpr u32 kRiseEnd = 0x00040000;
constexpr u32 kArmLength = 0x4800;
constexpr u32 kHold = 1;
constexpr u32 kDestroyOrder = 127;
constexpr u32 kPoints = 50000;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kVolleySlots = 0x8030; // 48 from the top
constexpr u32 k65536High = 0x40F00000;
constexpr i32 kDamagePhase = 3;
constexpr u32 kBossUntouchable = 17;
constexpr u32 kBossPartLost = 11;

namespace at {
constexpr u32 kPattern = 0x14;
constexpr u32 kColour = 0x18;
constexpr u32 kDepthOrder = 0x20;
constexpr u32 kY = 0x38;
constexpr u32 kPosition = 0x34;
constexpr u32 kOffsetX = 0x4C;
constexpr u32 kOffsetY = 0x50;
constexpr u32 kAim = 0x5A;
constexpr u32 kHeading = 0x5E;
constexpr u32 kBaseColour = 0x66;
constexpr u32 kIndex = 0x70;
constexpr u32 kDistance = 0x76;
constexpr u32 kDirection = 0x78;
constexpr u32 kCounter = 0x7A;
constexpr u32 kArm = 0x7C;
constexpr u32 kBursts = 0x7E;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFlags = 0x90;
constexpr u32 kHitClass = 0x91;
constexpr u32 kArmRecord = 0xBC;
// This offset is used on the boss; on the gun the same one holds the direction to the player.
constexpr u32 kBossWord = 0x78;
} // namespace at
namespace record {
// These offsets count from the start of a drawing record, which lies 16 bytes into an object: 16 +
// 4 is the object's 0x14, 16 + 36 its 0x34 and 16 + 78 its 0x5E.
constexpr u32 kPattern = 4;
constexpr u32 kPosition = 36;
constexpr u32 kHeading = 78;
} // namespace record
} // namespace

void f_060E39CC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E39CC);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto restore = [&] {
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
    };
    const auto leave = [&] {
        restore();
        rts(ctx);
    };
    const auto draw = [&] {
        ctx.r[4] = s + 16;
        restore();
        jump(ctx, p_mnk::f_0600F1BC);
    };
    if (c.call(p_mnk::f_06015B4E, 0x0A, s) == u32(-1)) {
        st8(s + p_mnk::slot::kKind, 0);
        return leave();
    }
    const u32 boss = ld32(s + p_mnk::slot::kParent);
    const u32 k = ld16(s + at::kIndex) & 1;
    const u32 rec = kGunRecords + gun_record::kSize * k;
    const u32 order = rec + gun_record::kOrder;
    const u32 volleys = rec + gun_record::kVolleys;
    const auto set_state = [&](u32 state) { st8(s + p_mnk::slot::kPhase, state); };
    const auto follow = [&] {
        st16(s + at::kDepthOrder, ld16(boss + at::kDepthOrder));
        st16(s + at::kHeading, ld16(boss + at::kHeading));
        draw();
    };
    const auto combat = [&] {
        c.call(p_mnk::f_0602B0E8, 0x3F0, s + at::kPosition, s + at::kDistance, s + at::kDirection);
        c.call(p_mnk::f_0602B3C8, 0x3FE, s + at::kAim, ld16(s + at::kDirection), 256);
        // While the order stays 127 a bursting gun is sent back to state 9
        // every frame, so its explosion only ends once the order changes.
        if (ld8(s + p_mnk::slot::kPhase) != 9 && ld8(order) == kDestroyOrder) {
            set_state(9);
        } else {
            // The signed order byte is the high byte of the arm angle: 64 asks for 0x4000, a
            // quarter turn, and -64 for 0xC000, the same the other way.
            c.call(p_mnk::f_0602B3C8, 0x420, s + at::kArm, lds8(order) << 8, 256);
        }
        const u32 arm = ld32(s + at::kArmRecord);
        st16(arm + record::kHeading, ld16(s + at::kArm));
        // The arm record takes the gun's position as its base, and this copy has to come before
        // f_060160E0, which is handed both positions together with the arm angle and length.
        for (u32 i = 0; i < 12; i += 4)
            st32(arm + record::kPosition + i, ld32(s + at::kPosition + i));
        c.call(p_mnk::f_0600F1BC, 0x448, arm);
        c.call(p_mnk::f_060160E0, 0x458, arm + record::kPosition, s + at::kPosition, ld16(s + at::kArm),
               kArmLength);
        if (ld8(s + p_mnk::slot::kPhase) < 9) {
            // Hits count once the group level is 3 or more and while the boss's state is below 17.
            // Otherwise the other hit routine runs and its result is ignored, so the gun cannot be
            // shot down.
            if (i32(ld32(kPartGroupLevel)) >= kDamagePhase &&
                ld8(boss + p_mnk::slot::kPhase) < kBossUntouchable) {
                if (i32(c.call(p_mnk::f_06027A2E, 0x47A, s, kHitRecord)) < 0) {
                    c.call(p_mnk::f_0602A246, 0x486, s, kPoints);
                    set_state(9);
                }
            } else {
                c.call(p_mnk::f_06027C02, 0x496, s, kHitRecord);
            }
        }
        // The aim is relative to the boss, so its heading is added, plus half a turn. With the
        // starting aim 0x8000 and boss heading 0 the sum wraps to 0.
        st16(s + at::kHeading, ld16(s + at::kAim) + ld16(boss + at::kHeading) + 0x8000);
        draw();
    };

    switch (ld8(s + p_mnk::slot::kPhase)) {
    case 0:
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E091A, 0x5E, s + 16);
        c.call(p_mnk::f_0602AE7C, 0x68, s, kHitPoints);
        st16(s + at::kHitShape, 6);
        st8(s + at::kHitClass, 2);
        st8(s + at::kFlags, 0);
        set_state(1);
        [[fallthrough]];
    case 1: {
        const u32 arm = c.call(p_mnk::f_06017716, 0x86, s, 1);
        // Without a record the state stays 1 and the request is repeated next frame. Later states
        // rely on having one, because combat writes through the pointer at 0xBC.
        if (arm == 0) return leave();
        c.call(f_060E091A, 0x92, arm);
        st16(arm + record::kPattern, kArmPattern);
        set_state(2);
        return leave();
    }
    case 2:
        // Any nonzero order brings the gun out, even 127: the destroy order is checked in combat
        // alone, so a hidden gun appears and rises before it bursts.
        if (ld8(order) == 0) return leave();
        c.call(p_mnk::f_0601617C, 0xB6, s + 16, ld32(kAppearScripts + 4 * k));
        set_state(3);
        return leave();
    case 3:
        if (i32(c.call(p_mnk::f_0601612A, 0xCC, s + 16)) < 0) set_state(4);
        return follow();
    case 4:
        if (ld8(order) == kHold) return follow();
        st32(s + at::kOffsetY, kRiseStart);
        c.call(p_mnk::f_06015A86, 0xF2, s + 16, boss + 16);
        st16(s + at::kPattern, kRisingPattern);
        st16(s + at::kCounter, 0);
        set_state(5);
        return follow();
    case 5: {
        const u32 step = ld16(s + at::kCounter);
        if (step < kRiseFrames) {
            st16(s + at::kCounter, step + 1);
            // The step byte is converted to a double, multiplied by 65536.0 and converted back,
            // giving a 16.16 distance: a byte of 3 becomes 0x30000. Room for the product and the
            // converted value is taken from the stack, and r15 is not raised again here, so the
            // helpers must consume their operands before follow pops the saved registers.
            ctx.r[15] -= 8;
            const u32 product = ctx.r[15];
            ctx.r[15] -= 8;
            push(ctx, ctx.r[15]);
            ctx.r[0] = lds8(kRiseSteps + step);
            c.call(p_mnk::f_060571A4, 0x13A);
            push(ctx, 0);
            push(ctx, k65536High);
            push(ctx, product);
            c.call(p_mnk::f_0605729C, 0x14E);
            const u32 lift = c.call(p_mnk::f_06057118, 0x154);
            st32(s + at::kY, ld32(s + at::kY) - lift);
            return follow();
        }
        // The constant is added, not assigned: an offset still at -24.0 becomes -20.0.
        st32(s + at::kOffsetY, ld32(s + at::kOffsetY) + kRiseEnd);
        set_state(6);
        st8(rec + part_entry::kStatus, 1);
        st16(s + at::kAim, 0x8000);
        st16(s + at::kArm, 0);
        st16(s + at::kPattern, kGunPattern);
        st8(s + at::kFlags, kLockOnTarget);
        return combat();
    }
    case 6:
        if (ld8(volleys) != 0) {
            c.call(p_mnk::f_0601617C, 0x1C4, s + 16, kFiringScript);
            st8(rec + part_entry::kStatus, 2);
            set_state(7);
        }
        return combat();
    case 7:
        if (c.call(p_mnk::f_0601612A, 0x1E4, s + 16) != 0) {
            push(ctx, kVolleySlots);
            c.call(p_mnk::f_06032562, 0x1F8, s, kVolley, 0, 208);
            ctx.r[15] += 4;
            set_state(8);
        }
        return combat();
    case 8:
        if (i32(c.call(p_mnk::f_0601612A, 0x214, s + 16)) < 0) {
            // The count lives in the shared record and drops after each volley's script has ended.
            // A count of 3 fires three times through states 7 and 8, then status 1 reports the gun
            // idle again.
            const u32 left = (ld8(volleys) - 1) & 0xFF;
            st8(volleys, left);
            if (left != 0) {
                c.call(p_mnk::f_0601617C, 0x232, s + 16, kFiringScript);
                set_state(7);
            } else {
                st8(rec + part_entry::kStatus, 1);
                set_state(6);
            }
        }
        return combat();
    case 9:
        set_state(10);
        st16(s + at::kCounter, 1);
        // This gives 3 to 6 fragments before the final burst.
        st16(s + at::kBursts, (c.random(0x27A) & 3) + 3);
        st8(s + at::kFlags, 0);
        st16(s + at::kColour, ld16(s + at::kBaseColour));
        st8(rec + part_entry::kStatus, 0xFF);
        [[fallthrough]];
    case 10: {
        const u32 t = ld16(s + at::kCounter);
        // Both counters are tested before their decrement. A counter drawn as 0 to 3 therefore
        // puts 1 to 4 frames between fragments, and the final burst comes when the fragment count
        // is read as 0.
        st16(s + at::kCounter, t - 1);
        if (t != 0) return combat();
        const u32 u = ld16(s + at::kBursts);
        st16(s + at::kBursts, u - 1);
        if (u != 0) {
            st16(s + at::kCounter, c.random(0x2BA) & 3);
            const u32 f = c.call(p_mnk::f_0602B58E, 0x2CE, s + 16, kFragment, 320, 64);
            if (f != 0) {
                st32(f + 0x48, 0);
                st32(f + 0x44, 0);
                st32(f + 0x40, 0);
            }
            return combat();
        }
        c.call(p_mnk::f_060320C0, 0x2FA, s + 16, kFinalList, 320, 64);
        c.call(p_mnk::f_0601788A, 0x302, s);
        st16(s + at::kPattern, ld16(kWreckPatterns + 2 * k));
        st32(s + at::kOffsetY, 0);
        st32(s + at::kOffsetX, 0);
        // State 11 falls to the default case, which no longer enters combat or touches the arm
        // record. The gun then sets the boss's own state to 11 and gives it a word chosen by side,
        // so the boss reacts to the loss without polling for it.
        set_state(11);
        st8(boss + p_mnk::slot::kPhase, kBossPartLost);
        st16(boss + at::kBossWord, ld16(kBossWords + 2 * k));
        return follow();
    }
    default:
        return follow();
    }
}

} // namespace p_stg_s
