// The item: thrown out along its spawn heading, falling, taken by the first
// player ship of the hit list within reach, and then either gone or shown
// for a while as the picture of its reward, rising from the pickup point.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"

namespace p_mnk {

// Runs an item through four phases kept in its slot: set-up, flight, a growing reward picture and
// a shrinking one. Set-up settles the random item kinds, and flight looks for a collecting ship
// before it moves the item. A pickup either removes the item or turns the same slot into the
// reward picture, depending on the kind and on what the award routine returns. Each phase ends in
// an End value, and the handler maps it to a plain return, a removal or one of two drawing tails.
Routine r_06018054{module, 0x06018054, f_06018054, 367};

namespace {
using namespace helper_slot;
using item_slot::kDrawing;
using item_slot::kMode;
using item_slot::kPattern;

constexpr u32 kItemColour = 224;
constexpr u32 kItemMode = 128;
constexpr u32 kItemSize = 384;
constexpr u32 kXSlowDown = 0x100;
// 10/256 of a unit, added to the downward velocity on each call in flight.
constexpr u32 kGravity = 0xA00;
// 24.0 in 16.16.
constexpr u32 kReach = 0x180000;
constexpr u32 kRewardSpeed = 48;
constexpr u32 kRewardGrowth = 16;
constexpr u32 kRewardShrink = 32;
constexpr u32 kRewardLargest = 1024;

// The last two are requests for a random choice; set-up replaces them with one of the first four
// before the item is in play.
enum ItemKind : u32 { kCounted = 0, kDirect = 1, kLife = 2, kBomb = 3, kBombOrDirect = 4, kAnyWeapon = 5 };

u32 random(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_0605B91E, ret);
    return ctx.r[0];
}

void set_up(SH2Context& ctx, const Timing& tm, u32 item) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    st8(item + slot::kKind, kItemKind);
    st16(item + kColour, kItemColour);
    st16(item + kMode, kItemMode);
    st16(item + kScale, kItemSize);
    st32(item + kDrawing, kCommonPatternTable);
    // The mask leaves multiples of 16 from 0 to 240, added to the base speed the slot already
    // holds.
    const u32 speed_bits = random(ctx, tm, 0x06018090) & 0xF0;
    block(ctx, tm, 8);
    st16(item + kSpeed, speed_bits + lds16(item + kBaseSpeed));
    r[4] = item;
    r[5] = lds16(item + kHeading);
    polled_call(ctx, tm, f_06016448, 0x060180A4);
    block(ctx, tm, 2);
    r[4] = item;
    polled_call(ctx, tm, f_060178C0, 0x060180AC);
    block(ctx, tm, 10);
    st32(item + kOffsetX, kXSlowDown);
    st16(item + kScreenX, 0);
    st16(item + kScreenY, 0);
    u32 kind = lds16(item + kItemWord);
    if (kind == kBombOrDirect || kind == kAnyWeapon) {
        r[1] = random(ctx, tm, 0x060180CA);
        r[0] = 100;
        polled_call(ctx, tm, f_060567B8, 0x060180D2);
        block(ctx, tm, 10);
        // A roll of 0 to 99. For the first random kind, 0 to 19 give a bomb and the rest the
        // direct award; for the second, 0 to 8 give a bomb, 9 to 60 the counted award and 61 to 99
        // the direct one.
        const u32 v = r[0];
        if (kind == kBombOrDirect)
            kind = v < 20 ? kBomb : kDirect;
        else
            kind = v < 9 ? kBomb : v < 61 ? kCounted : kDirect;
        // Written back so that the pickup and the bonus chain checks see the settled kind.
        st16(item + kItemWord, kind);
    }
    block(ctx, tm, 8);
    r[4] = item + 16;
    // The mask limits the index to the table's first four entries whatever the slot's word held.
    r[5] = ld32(kItemScriptTable + 4 * (kind & 3));
    polled_call(ctx, tm, f_0601617C, 0x06018130);
    block(ctx, tm, 2);
    st8(item + slot::kPhase, 1);
}

// The reward picture: res -2 the level-up picture, else bonus picture res.
void show_reward(SH2Context& ctx, const Timing& tm, u32 item, u32 res) {
    block(ctx, tm, 8);
    if (res == u32(-2)) {
        st16(item + kPattern, kLevelUpPattern);
    } else {
        // Here res is used as an index, so -1 must not get this far; the caller removes the item
        // on that value.
        st32(item + kDrawing, kBonusDrawing);
        st16(item + kPattern, ld16(kBonusPatternTable + 2 * res));
    }
    block(ctx, tm, 12);
    st16(item + kColour, 0);
    // The picture starts at size 0 and is enlarged by phase 2.
    st16(item + kScale, 0);
    st16(item + kSpeed, kRewardSpeed);
    st16(item + kHeading, 0);
    ctx.r[4] = item + 16;
    polled_call(ctx, tm, f_06034D22, 0x060181C6);
    block(ctx, tm, 2);
    st8(item + slot::kPhase, 2);
}

// How a call finishes: stay returns without drawing, remove frees the slot, and the two tails move
// and draw the item, common_tail in flight and plain_tail for the reward picture.
enum class End { stay, remove, common_tail, plain_tail };

// In play: the pickup, or one frame of flight.
End in_play(SH2Context& ctx, const Timing& tm, u32 item) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[4] = item;
    r[5] = kReach;
    polled_call(ctx, tm, f_06027FDA, 0x06018152);
    block(ctx, tm, 4);
    // Zero when no ship is within reach; otherwise the ship, which is handed to the award routine
    // as its only argument.
    const u32 collector = r[0];
    if (collector != 0) {
        const u32 kind = lds16(item + kItemWord);
        block(ctx, tm, 6);
        r[4] = collector;
        switch (kind) {
        case kCounted:
        case kDirect: {
            polled_call(ctx, tm, kind == kCounted ? f_06017ECC : f_06017DD0, 0x06018176);
            block(ctx, tm, 4);
            const u32 res = r[0];
            // No picture to show, so the item goes at once, as it does for the life and bomb
            // kinds.
            if (res == u32(-1)) return End::remove;
            show_reward(ctx, tm, item, res);
            return End::stay;
        }
        case kLife:
            polled_call(ctx, tm, f_06017D6E, 0x0601818A);
            return End::remove;
        case kBomb:
            polled_call(ctx, tm, f_06017C40, 0x06018192);
            return End::remove;
        default:
            return End::remove;
        }
    }
    r[4] = item + 16;
    polled_call(ctx, tm, f_0601612A, 0x060181E4);
    block(ctx, tm, 2);
    r[4] = item + 16;
    polled_call(ctx, tm, f_06016FAA, 0x060181EC);
    block(ctx, tm, 10);
    const u32 vy = ld32(item + kVelocityY) + kGravity;
    st32(item + kVelocityY, vy);
    // The screen test runs only for an item in the lower half that is falling, so one thrown up
    // past the top edge stays alive and can come down again.
    if (i32(ld32(item + kY)) > 0 && i32(vy) > 0) {
        r[4] = item;
        polled_call(ctx, tm, f_060165E4, 0x0601820A);
        block(ctx, tm, 3);
        if (r[0] != 0) {
            block(ctx, tm, 6);
            const u32 kind = lds16(item + kItemWord);
            // An untaken item breaks the bonus chain of its kind.
            if (kind == kCounted) st8(kWeaponBonusChain, 0);
            if (kind == kBomb) st8(kBombBonusChain, 0);
            return End::remove;
        }
    }
    return End::common_tail;
}
} // namespace

// The handler, called with the item's slot in r4. The slot is kept in a local because r14 is
// restored before the final jumps, which still need the address.
void f_06018054(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06018054);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 item = r[14];
    // Has to run before a final jump: the routine jumped to returns directly to this handler's
    // caller, so pr and the saved registers must already be back.
    auto undo_frame = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
    };
    // Also the outcome for a phase above 3, which none of the branches below handles.
    End end = End::common_tail;
    const u32 phase = ld8(item + slot::kPhase);
    if (phase == 0) {
        set_up(ctx, tm, item);
        end = End::stay;
    } else if (phase == 1) {
        end = in_play(ctx, tm, item);
    } else if (phase == 2) {
        block(ctx, tm, 8);
        const u32 size = lds16(item + kScale) + kRewardGrowth;
        st16(item + kScale, size);
        // From 0 in steps of 16, the size reaches 1024 on the 64th call and passes it at 1040 on
        // the 65th, which starts the shrinking.
        if (i32(size) > i32(kRewardLargest)) st8(item + slot::kPhase, 3);
        end = End::plain_tail;
    } else if (phase == 3) {
        block(ctx, tm, 8);
        const u32 size = lds16(item + kScale) - kRewardShrink;
        st16(item + kScale, size);
        // From 1040 in steps of 32, the size is 16 after 32 calls and -16 on the 33rd, when the
        // item is removed. The sign is taken from the low 16 bits, the same value that was stored.
        end = i32(exts16(size)) < 0 ? End::remove : End::plain_tail;
    }
    switch (end) {
    case End::stay:
        undo_frame();
        return rts(ctx);
    case End::remove:
        block(ctx, tm, 6);
        // The kind is cleared here, and the jump then passes the slot to the same routine the
        // carrier calls on leaving.
        st8(item + slot::kKind, 0);
        undo_frame();
        r[4] = item;
        return jump(ctx, f_0601788A);
    case End::common_tail:
        block(ctx, tm, 2);
        r[4] = item;
        polled_call(ctx, tm, f_060163C2, 0x06018260);
        block(ctx, tm, 2);
        r[4] = item + 16;
        polled_call(ctx, tm, f_0600E6E6, 0x06018268);
        block(ctx, tm, 6);
        undo_frame();
        r[4] = item;
        return jump(ctx, f_060178F8);
    case End::plain_tail:
        block(ctx, tm, 2);
        r[4] = item;
        polled_call(ctx, tm, f_060163C2, 0x0601828E);
        block(ctx, tm, 6);
        undo_frame();
        r[4] = item + 16;
        return jump(ctx, f_0600F03E);
    }
}

} // namespace p_mnk
