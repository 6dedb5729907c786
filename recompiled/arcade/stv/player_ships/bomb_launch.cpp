// The player's bomb: while a plain bomb's launch effect shows on the ship it
// is stepped and drawn; otherwise a new press of the bomb input with a bomb
// in stock sends the web bomb (held fire button: a controller and up to 16
// markers on the player's locks) or the plain bomb. The runtime's stockpile
// rule and fourth-ship lock window take part where the game takes a bomb and
// forms a lock entry's address.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "runtime/host/game_options.h"

namespace p_stv {

// Each call does one of two things for the ship in r4: it steps and draws a launch effect already
// showing, or it looks for a new bomb press. The effect bit in the ship's kWord128 decides, so no
// bomb can be sent while the effect runs. A press goes to the web or the plain path; both first
// obtain an object slot, then share the same spending step, and both have the stock redrawn. The
// plain path sets the effect bit, which sends the next call down the effect path.
Routine r_0601870C{module, 0x0601870C, f_0601870C, 410};

namespace {
using namespace ships;
constexpr u32 kBombInput = 0x0002;
constexpr u32 kWebInput = 0x0001;
constexpr u32 kEffectShowing = 0x0001;
constexpr u32 kLaunchSound = 0x16;
constexpr u32 kBombSlots = 44;
constexpr u32 kMarkers = 16;
constexpr u32 kEffectColour = 112;
constexpr u32 kLockSubState = slot::kWord114;
constexpr u32 kLockCounter = slot::kWord122;
constexpr u32 kLockCut = 15;
constexpr u32 kLockEntrySize = 8;

// Entries are 8 bytes. The normal window gives each player 64 bytes, or 8 entries; with the fourth
// ship it is 128 bytes, or 16 entries, in a separate area, so the index must be used with the same
// window throughout.
u32 lock_entry(u32 p, u32 i) {
    if (fourth_ship_active()) return kFourthShipExtension + (p << 7) + kLockEntrySize * i;
    return kWebLockEntries + (p << 6) + kLockEntrySize * i;
}

class Launch {
  public:
    Launch(SH2Context& ctx, const Timing& tm)
        : ctx_(ctx), tm_(tm), frame_(ctx, {14, 13, 12, 11, 10, 9, 8}, 4), s_(ctx.r[4]) {}
    void run();

  private:
    u32 effect() const { return ld32(s_ + slot::kPartBlock) + slot::kEffectRecord; }
    void spend();
    void web();
    void plain();
    // The marker number goes on the guest stack as a fifth argument, and the addition to r15 drops
    // it again after the call. A zero result ends the callers' loops.
    u32 marker(u32 k, u32 entry, u32 ret) {
        u32* r = ctx_.r;
        r[4] = p_;
        r[5] = s_;
        r[6] = kMarkerHandler;
        r[7] = entry;
        push(ctx_, k);
        direct(ctx_, tm_, f_0601C788, ret);
        r[15] += 4;
        return r[0];
    }
    void stock_redraw(u32 ret) { weapons::call1(ctx_, tm_, f_0602040C, p_, ret); }

    SH2Context& ctx_;
    const Timing& tm_;
    Frame frame_;
    u32 s_, p_ = 0;
};

void Launch::run() {
    u32* r = ctx_.r;
    r[8] = 0;
    if ((ld16(s_ + slot::kWord128) & kEffectShowing) != 0) {
        const u32 rec = effect();
        // A negative result marks the end of the effect: the whole flag word is cleared, and
        // nothing is drawn in this frame.
        if (i32(direct_on(ctx_, tm_, f_0601417A, rec, 0x06018734)) < 0) {
            st16(s_ + slot::kWord128, 0);
            return frame_.ret();
        }
        r[4] = s_ + slot::kRecord;
        r[5] = rec;
        // The saved registers must be restored before the jump, because the drawing routine
        // returns straight to this routine's caller.
        frame_.close();
        branch_poll(ctx_, tm_);
        return jump(ctx_, f_0600DCE6);
    }
    p_ = current_player();
    if (ld8(kBombs + p_) == 0) return frame_.ret();
    if ((ld16(kPressedButtons) & kBombInput) == 0) return frame_.ret();
    if ((ld16(kHeldButtons) & kWebInput) != 0) return web();
    plain();
}

void Launch::spend() {
    sound(ctx_, tm_, kLaunchSound, 0x060188F6);
    if (ld32(kTestSetting) == 0) {
        const u32 stock = kBombs + p_;
        const u32 held = ld8(stock);
        const u32 index = stock - kBombs;
        // The reserve is used up before the visible stock: with 3 in reserve and 5 in stock, a
        // launch leaves 2 and 5. Only when the reserve is 0 does the stock byte itself fall.
        if (enhanced::extend_stock && index < 2 && enhanced::reserve[index] != 0) {
            enhanced::reserve[index] = i32(u32(enhanced::reserve[index]) - 1);
            st8(stock, held);
        } else {
            st8(stock, held - 1);
        }
    }
    st8(player::kLaunched + p_, ld8(player::kLaunched + p_) + 1);
    st16(player::kShipWord, ld16(player::kShipWord) | ld16(kSpecialBits + 2 * p_));
}

void Launch::web() {
    u32* r = ctx_.r;
    // spend() sets this same bit for the player, so another web bomb is refused for as long as the
    // bit stays set.
    if ((ld16(player::kShipWord) & ld16(kSpecialBits + 2 * p_)) != 0) return frame_.ret();
    r[4] = kLockControllerHandler;
    r[5] = lds16(kControllerSlots + 2 * p_);
    const u32 c = direct(ctx_, tm_, f_06005F14, 0x06018790);
    // Without a controller slot the routine leaves before spend(), so the failed launch costs no
    // bomb.
    if (c == 0) return frame_.ret();
    st16(c + slot::kWord116, p_);
    spend();
    const u32 n = direct_on(ctx_, tm_, f_0601C3AE, p_, 0x060187AC);
    st8(kLockLaunchCount, n);
    if ((n & 0xFF) != 0) {
        u32 i = 0;
        for (u32 k = 0; k < kMarkers; k++) {
            r[4] = p_;
            r[5] = i;
            // The search goes on from the index it last returned. When it gives 0xFFFFFFFF the
            // marker is still made, but with entry 0 instead of a lock entry's address.
            i = direct(ctx_, tm_, f_0601C2C8, 0x060187C8);
            if (i == 0xFFFFFFFF) {
                if (marker(k, 0, 0x060187E4) == 0) break;
            } else {
                if (marker(k, lock_entry(p_, i), 0x06018808) == 0) break;
                // Byte 2 of the entry is marked only after its marker exists; a failed marker
                // breaks out above and leaves the entry as it was.
                st8(lock_entry(p_, i) + 2, 0xFF);
            }
        }
    } else {
        for (u32 k = 0; k < kMarkers; k++) {
            if (marker(k, 0, 0x06018840) == 0) break;
        }
    }
    if (i32(lds16(s_ + kLockSubState)) == 4) {
        // Clears bit 0x4000 and sets 0x0800. With bit 0x1000 also set, the counter is cut to at
        // most 15: 20 becomes 15, while 9 stays.
        st16(s_ + slot::kWord128, (ld16(s_ + slot::kWord128) & 0xBFFF) | 0x0800);
        if ((ld16(s_ + slot::kWord128) & 0x1000) != 0 && i32(lds16(s_ + kLockCounter)) >= i32(kLockCut))
            st16(s_ + kLockCounter, kLockCut);
    }
    st16(kLockCharge + 2 * p_, 0);
    r[4] = p_;
    frame_.close();
    branch_poll(ctx_, tm_);
    jump(ctx_, f_0602040C);
}

void Launch::plain() {
    u32* r = ctx_.r;
    r[4] = kPlainBombHandler;
    r[5] = lds16(kPlayerSlotRanges + 2 * p_);
    r[6] = kBombSlots;
    const u32 b = direct(ctx_, tm_, f_06005CD8, 0x060188A2);
    if (b == 0) return frame_.ret();
    spend();
    st32(b + slot::kX, ld32(s_ + slot::kX) + ld32(kLaunchOffset));
    st32(b + slot::kY, ld32(s_ + slot::kY) + ld32(kLaunchOffset + 4));
    st32(b + slot::kZ, ld32(s_ + slot::kZ) + ld32(kLaunchOffset + 8));
    st8(b + slot::kOwner, ld8(s_ + slot::kOwner) & 3);
    // f_06018038 reads this word back as the player number, to find the player's block of slots
    // and choose the pieces' pattern.
    st16(b + slot::kWord112, p_);
    stock_redraw(0x060189B4);
    st16(s_ + slot::kWord128, ld16(s_ + slot::kWord128) | kEffectShowing);
    const u32 rec = effect();
    st16(rec + 8, kEffectColour);
    r[4] = rec;
    r[5] = kLaunchScript;
    direct(ctx_, tm_, f_060141CC, 0x060189D4);
    // The effect gets the same offset from the ship that was added to the bomb's starting
    // position.
    st32(rec + 60, ld32(kLaunchOffset));
    st32(rec + 64, ld32(kLaunchOffset + 4));
    st32(rec + 68, ld32(kLaunchOffset + 8));
    frame_.ret();
}
} // namespace

void f_0601870C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601870C);
    Launch(ctx, tm).run();
}

} // namespace p_stv
