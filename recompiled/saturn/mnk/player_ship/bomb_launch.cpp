// The bomb launch, once a frame from the flying ship: the launch animation
// while it runs, otherwise a plain launch (one bomb object) or, with the
// lock button held, a lock launch (the overseer and up to sixteen seekers
// dealt the player's web locks in turn).
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"

namespace p_mnk {

// Declared here: their subsystems' headers bring names that clash with this file's.
void count_web_locks_0601F442(SH2Context& ctx);
void f_0601612A(SH2Context& ctx);
void f_0601617C(SH2Context& ctx);
void f_0601F35C(SH2Context& ctx);
void f_0601F848(SH2Context& ctx);
void f_060233CC(SH2Context& ctx);
void f_060355B8(SH2Context& ctx);
void f_060505D4(SH2Context& ctx);
void f_06056D1C(SH2Context& ctx);

Routine r_0601AB2A{module, 0x0601AB2A, f_0601AB2A, 499};

namespace {
constexpr u32 kLaunchSound = 22;
constexpr u32 kSeekers = 16;
constexpr u32 kLaunchColour = 0x0070;
constexpr u32 kAnimating = 0x0001;
constexpr u32 kFormLeave = 0x0800;
constexpr u32 kFormCharged = 0x1000;
constexpr u32 kFormEnter = 0x4000;
constexpr u32 kChargedForm = 4;
constexpr i32 kFormCounterLimit = 15;

// The player's web-lock entries: in the fourth ship's window while it flies,
// with room there for a ninth entry.
u32 lock_entries(u32 p) {
    // An entry is 8 bytes, so the usual stride of 64 holds eight per player; entry 2 of player 1
    // lies at kWebLocks + 80.
    return ostrel_has_lock_state() ? kFourthShipLocks + 128 * p : kWebLocks + 64 * p;
}

// Request 22 with the ship's direction seen from the camera.
void launch_sound(SH2Context& ctx, const Timing& tm, u32 ship) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    r[4] = ld32(ship + obj::kZ) - ld32(kCameraZ);
    polled_call(ctx, tm, f_06056D1C, 0x0601AE20);
    block(ctx, tm, 8);
    r[5] = 0 - r[0];
    r[4] = ld32(ship + obj::kX) - ld32(kCameraX);
    polled_call(ctx, tm, f_060355B8, 0x0601AE34);
    block(ctx, tm, 5);
    // Adds half a turn on a circle of 128 directions and wraps: 100 becomes 36.
    r[5] = (r[0] + 64) & 127;
    r[4] = kLaunchSound;
    polled_call(ctx, tm, f_060505D4, 0x0601AE40);
}

// What every launch takes and marks.
void spend_bomb(SH2Context& ctx, const Timing& tm, u32 p) {
    block(ctx, tm, 18);
    if (ld32(kNoLossOption) == 0) st8(kBombs + p, ld8(kBombs + p) - 1);
    st8(kLaunchCounts + p, ld8(kLaunchCounts + p) + 1);
    or16(kShipWord, player_word(kBombBitMasks, p));
}

// The status display's bomb stock, five cells of the text layer; the body of
// the redraw routine, which the lock launch carries in place of its tail jump.
void draw_bomb_stock(SH2Context& ctx, const Timing& tm, u32 p) {
    block(ctx, tm, 8);
    if (p > 1) return;
    const u32 plane = ld32(kTextPlane);
    const u32 stock = ld8(kBombs + p);
    // Up to five bombs are shown as icons, filled from 0x11A leftward for player 0 and from 0x13C
    // rightward for player 1. With a stock of 2, player 0 gets icons at 0x11A and 0x118 and blanks
    // down to 0x112, which erases any longer display left there.
    if (stock <= 5) {
        u32 at = plane + (p == 0 ? 0x11A : 0x13C);
        const u32 step = p == 0 ? 0xFFFFFFFE : 2;
        for (u32 i = 0; i < 5; i++) {
            block(ctx, tm, 7);
            st16(at, i < stock ? kBombIcon : kBlankTextCell);
            at += step;
            if (i < 4) branch_poll(ctx, tm);
        }
        return;
    }
    block(ctx, tm, 20);
    const u32 at = plane + (p == 0 ? 0x112 : 0x13C);
    // A larger stock is shown as one icon and a digit cell, capped at 9: a stock of 7 uses 0xCA37,
    // and 12 uses 0xCA39.
    const u32 cells[5] = {kBombIcon, kBlankTextCell, 0xCA78, kBlankTextCell,
                          0xCA30 + (stock > 9 ? 9 : stock)};
    for (u32 i = 0; i < 5; i++)
        st16(at + 2 * i, cells[i]);
}

void lock_launch(SH2Context& ctx, const Timing& tm, u32 ship, u32 p) {
    u32* r = ctx.r;
    block(ctx, tm, 7);
    // spend_bomb sets this bit, so a further lock launch by the same player is refused while it
    // stays set. Leaving here costs no bomb.
    if (ld16(kShipWord) & player_word(kBombBitMasks, p)) return;
    block(ctx, tm, 4);
    r[4] = kOverseerHandler;
    r[5] = lds16(kOverseerSlot + 2 * p);
    polled_call(ctx, tm, f_06007E74, 0x0601AC0C);
    block(ctx, tm, 2);
    st16(r[0] + obj::kWord74, p);
    launch_sound(ctx, tm, ship);
    spend_bomb(ctx, tm, p);
    r[4] = p;
    polled_call(ctx, tm, count_web_locks_0601F442, 0x0601AC4C);
    block(ctx, tm, 4);
    const u32 n = r[0];
    st8(kUnclaimedLocks, n);
    u32 e = 0;
    // The entry index is fed back into f_0601F35C, so the search carries on from the last one
    // dealt. With fewer locks than seekers, entries are dealt more than once; with no locks, each
    // seeker is given a zero entry.
    for (u32 k = 0; k < kSeekers; k++) {
        block(ctx, tm, 4);
        u32 entry = 0;
        if (n != 0) {
            r[4] = p;
            r[5] = e;
            polled_call(ctx, tm, f_0601F35C, 0x0601AC6A);
            block(ctx, tm, 4);
            e = r[0];
            entry = lock_entries(p) + 8 * e;
        }
        block(ctx, tm, 6);
        r[4] = p;
        r[5] = ship;
        r[6] = kSeekerHandler;
        r[7] = entry;
        sub_call5(ctx, tm, f_0601F848, 0x0601AC8A, k);
        block(ctx, tm, 3);
        // No seeker could be made, so dealing stops. The claim is written only after this test, so
        // an entry is not marked for a seeker that does not exist.
        if (r[0] == 0) break;
        if (n != 0) st8(entry + lock_entry::kClaim, 0xFF);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 5);
    // A ship in the charged form is made to leave it: the enter flag is dropped and the leave flag
    // set. If it is fully charged, its counter is cut to at most 15, so 40 becomes 15 while 9
    // stays.
    if (ld16(ship + obj::kWord72) == kChargedForm) {
        block(ctx, tm, 12);
        and16(ship + obj::kWord80, ~kFormEnter);
        or16(ship + obj::kWord80, kFormLeave);
        if ((ld16(ship + obj::kWord80) & kFormCharged) &&
            i32(lds16(ship + obj::kWord7A)) >= kFormCounterLimit)
            st16(ship + obj::kWord7A, kFormCounterLimit);
    }
    block(ctx, tm, 4);
    // The launch uses up the lock charge. The redraw comes after spend_bomb so that it shows the
    // reduced stock.
    st16(kLockCharge + 2 * p, 0);
    draw_bomb_stock(ctx, tm, p);
}

void plain_launch(SH2Context& ctx, const Timing& tm, u32 ship, u32 p) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[4] = kBombHandler;
    r[5] = lds16(kBombFirstSlot + 2 * p);
    r[6] = kBombRange;
    polled_call(ctx, tm, f_06007C38, 0x0601AD1A);
    block(ctx, tm, 3);
    const u32 bomb = r[0];
    // The bomb object is obtained before anything is spent, so a failure costs no stock and makes
    // no sound.
    if (bomb == 0) return;
    launch_sound(ctx, tm, ship);
    spend_bomb(ctx, tm, p);
    block(ctx, tm, 30);
    // The ship's position plus the launch offset; the same offset goes into the launch record
    // below, so the bomb and its animation start from the same place.
    for (u32 i = 0; i < 3; i++)
        st32(bomb + obj::kPosition + 4 * i,
             ld32(ship + obj::kPosition + 4 * i) + ld32(kLaunchOffset + 4 * i));
    st8(bomb + obj::kCredit, ld8(ship + obj::kCredit) & 3);
    st16(bomb + obj::kWord70, p);
    r[4] = p;
    polled_call(ctx, tm, f_060233CC, 0x0601AD86);
    block(ctx, tm, 12);
    // From the next call on, f_0601AB2A runs the animation and skips the button test until the
    // script ends.
    or16(ship + obj::kWord80, kAnimating);
    const u32 rec = ld32(ship + obj::kShipParts) + kLaunchRecord;
    st16(rec + record::kColourWord, kLaunchColour);
    r[4] = rec;
    r[5] = kLaunchScript;
    polled_call(ctx, tm, f_0601617C, 0x0601ADA2);
    block(ctx, tm, 12);
    for (u32 i = 0; i < 3; i++)
        st32(rec + record::kOffsetX + 4 * i, ld32(kLaunchOffset + 4 * i));
}

} // namespace

// r4 is the ship. While the launch animation runs, this only advances it and passes it on with the
// ship's record; otherwise it tests the buttons and starts one of the two launches.
void f_0601AB2A(SH2Context& ctx) {
    enter(ctx, r_0601AB2A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 ship = r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 8);
    if (ld16(ship + obj::kWord80) & kAnimating) {
        block(ctx, tm, 5);
        const u32 rec = ld32(ship + obj::kShipParts) + kLaunchRecord;
        r[4] = rec;
        polled_call(ctx, tm, f_0601612A, 0x0601AB4A);
        block(ctx, tm, 3);
        // A negative result ends the script. The whole word is cleared, so the form flags go along
        // with the animating bit.
        if (i32(r[0]) < 0) {
            st16(ship + obj::kWord80, 0);
            ctx.pr = pop(ctx);
            rts(ctx);
            return;
        }
        block(ctx, tm, 4);
        r[4] = ship + obj::kRecord;
        r[5] = rec;
        // The return address is restored before the jump, so f_0600E07A returns straight to this
        // routine's caller.
        ctx.pr = pop(ctx);
        branch_poll(ctx, tm);
        jump(ctx, f_0600E07A);
        return;
    }
    block(ctx, tm, 16);
    const u32 p = ld32(kCurrentPlayer);
    const u32 pressed = ld16(kPressedButtons), held = ld16(kHeldButtons);
    // Fixed button masks, used as they are when the mode byte is 14; in other modes the current
    // player's control settings replace both.
    u32 launch = 0x0100, lock = 0x0400;
    if (ld8(kModeByte) != 14) {
        const u32 controls = kControlSettings + kControlRecordSize * p;
        launch = ld16(controls + kLaunchButtonWord);
        lock = ld16(controls + kLockButtonWord);
    }
    block(ctx, tm, 8);
    // Launch must be newly pressed, so holding it does not repeat, while the lock button only has
    // to be held at that moment.
    if (ld8(kBombs + p) != 0 && (pressed & launch) != 0) {
        if (held & lock)
            lock_launch(ctx, tm, ship, p);
        else
            plain_launch(ctx, tm, ship, p);
    }
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
