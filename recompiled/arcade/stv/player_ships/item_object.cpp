// The item: thrown out along its spawn direction, falling, collected by the
// first ship of the hit list within reach, and then either gone or shown for
// a while as a rising sign of its reward; an item that falls out of the
// screen is lost, and a lost weapon or bomb item breaks its bonus chain.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Drives one item slot per call: phase 0 fills it, phase 1 lets it fall and tests for a collector,
// and phases 2 and 3 grow and shrink the reward sign. The falling step returns an End value that
// tells f_06015DB8 whether to leave, free the slot or finish the drawing. On a pickup the
// collecting ship goes to one of the pickup routines, and for weapon and upgrade items the result
// decides whether a sign follows. The sign reuses the item's own slot.
Routine r_06015DB8{module, 0x06015DB8, f_06015DB8, 380};

namespace {
using namespace ships;

constexpr u32 kItemColour = 224;
constexpr u32 kItemDrawFlags = 128;
constexpr u32 kItemScale = 384;
constexpr u32 kDecayStep = 0x100;
constexpr u32 kGravity = 0xA00;
constexpr u32 kReach = 0x00180000;
constexpr u32 kSignSpeed = 48;
constexpr u32 kLevelUpPattern = 199;
constexpr u32 kGrowth = 16;
constexpr u32 kShrink = 32;
constexpr u32 kLargest = 1024;

enum ItemKind : u32 {
    kWeaponItem = 0,
    kUpgrade = 1,
    kLife = 2,
    kBomb = 3,
    kBombOrUpgrade = 4,
    kAnyWeapon = 5
};

void set_up(SH2Context& ctx, const Timing& tm, u32 item) {
    u32* r = ctx.r;
    st8(item + object::kKind, kind::kItem);
    st16(item + slot::kColour, kItemColour);
    st16(item + slot::kDrawFlags, kItemDrawFlags);
    st16(item + slot::kSecondScale, kItemScale);
    const u32 bits = random(ctx, tm, 0x06015DE6);
    st32(item + slot::kPatternData, kSpritePatternTable);
    // Bits 4 to 7 add 0 to 240 in steps of 16 to the speed given in kWord114: a base of 0x100 with
    // random bits 0x5A gives 0x150.
    st16(item + slot::kSpeed, (bits & 0xF0) + lds16(item + slot::kWord114));
    r[4] = item;
    r[5] = ld16(item + slot::kDirection);
    direct(ctx, tm, f_06014498, 0x06015E02);
    r[4] = item;
    direct(ctx, tm, f_060157C8, 0x06015E0A);
    st32(item + slot::kStepX, kDecayStep);
    st16(item + slot::kScreenY, 0);
    st16(item + slot::kScreenX, 0);
    u32 k = lds16(item + slot::kWord112);
    if (k == kBombOrUpgrade) {
        const u32 roll = unsigned_remainder(ctx, tm, random(ctx, tm, 0x06015E2A), 100, 0x06015E32);
        // Rolls 0 to 19 give a bomb and 20 to 99 an upgrade. The result is written back because
        // the pickup and the loss test read the kind again later and handle only the settled
        // kinds.
        k = roll < 20 ? kBomb : kUpgrade;
        st16(item + slot::kWord112, k);
    } else if (k == kAnyWeapon) {
        const u32 roll = unsigned_remainder(ctx, tm, random(ctx, tm, 0x06015E52), 100, 0x06015E5A);
        // Of the 100 rolls, 0 to 8 give a bomb, 9 to 60 a weapon item and 61 to 99 an upgrade.
        k = roll <= 8 ? kBomb : roll <= 60 ? kWeaponItem : kUpgrade;
        st16(item + slot::kWord112, k);
    }
    r[4] = item + slot::kRecord;
    // The script table is indexed with two bits, so the mixed kinds must be settled first: an
    // unsettled 4 would take script 0 and a 5 script 1.
    r[5] = ld32(kItemScripts + 4 * (k & 3));
    direct(ctx, tm, f_060141CC, 0x06015E9A);
    st8(item + object::kPhase, 1);
}

// The reward sign: the level-up pattern (result -2) or the figure of bonus
// index result, rising from the pickup point.
void show_sign(SH2Context& ctx, const Timing& tm, u32 item, u32 result) {
    // The caller has already removed the item for result -1, so every other value here is a bonus
    // index: index 3 reads the word at kScorePatterns + 6. The level-up pattern stays with the
    // sprite table the item already uses.
    if (result == u32(-2)) {
        st16(item + slot::kPattern, kLevelUpPattern);
    } else {
        st32(item + slot::kPatternData, kScorePatternData);
        st16(item + slot::kPattern, ld16(kScorePatterns + 2 * result));
    }
    st16(item + slot::kColour, 0);
    st16(item + slot::kSecondScale, 0);
    st16(item + slot::kSpeed, kSignSpeed);
    st16(item + slot::kDirection, 0);
    direct_on(ctx, tm, f_0603157E, item + slot::kRecord, 0x06015F4E);
    st8(item + object::kPhase, 2);
}

enum class End { stay, remove, drawn };

End falling(SH2Context& ctx, const Timing& tm, u32 item) {
    u32* r = ctx.r;
    r[4] = item;
    r[5] = kReach;
    const u32 collector = direct(ctx, tm, f_06024CD8, 0x06015EB4);
    if (collector != 0) {
        const u32 k = lds16(item + slot::kWord112);
        r[4] = collector;
        switch (k) {
        case kWeaponItem:
        case kUpgrade: {
            const u32 result = direct(ctx, tm, k == kWeaponItem ? f_06015CE8 : f_06015C42, 0x06015ED6);
            // The value -1 means the weapon item was only counted toward the next level, so there
            // is no reward to show.
            if (result == u32(-1)) return End::remove;
            show_sign(ctx, tm, item, result);
            return End::stay;
        }
        case kLife:
            direct(ctx, tm, f_06015C08, 0x06015EE8);
            return End::remove;
        case kBomb:
            direct(ctx, tm, f_06015B48, 0x06015EF0);
            return End::remove;
        default:
            return End::remove;
        }
    }
    library::on(ctx, tm, f_0601417A, item + slot::kRecord, 0x06015F64);
    library::on(ctx, tm, f_06014FFA, item + slot::kRecord, 0x06015F6C);
    const u32 vy = ld32(item + slot::kVelocityY) + kGravity;
    st32(item + slot::kVelocityY, vy);
    // Only an item below the middle and moving down is tested, so one that is thrown out past
    // another edge stays alive and can fall back into view.
    if (i32(ld32(item + slot::kY)) > 0 && i32(vy) > 0) {
        if (library::on(ctx, tm, f_06014634, item, 0x06015F8A) != 0) {
            const u32 k = lds16(item + slot::kWord112);
            // The pickup routines read their bonus from these shared counters, so a loss sends the
            // next bonus back to the first step. A lost upgrade or life leaves both alone.
            if (k == kWeaponItem) st8(kBonusCounters, 0);
            if (k == kBomb) st8(player::kBombBonusStep, 0);
            return End::remove;
        }
    }
    library::on(ctx, tm, f_06014412, item, 0x06015FB6);
    r[4] = item + slot::kRecord;
    direct(ctx, tm, f_0600E352, 0x06015FBE);
    return End::drawn;
}
} // namespace

void f_06015DB8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06015DB8);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13});
    const u32 item = r[4];
    const auto remove = [&] {
        free_slot(item);
        r[4] = item;
        branch_poll(ctx, tm);
        frame.tail(f_06015792);
    };
    const auto flat = [&] {
        library::on(ctx, tm, f_06014412, item, 0x06016086);
        r[4] = item + slot::kRecord;
        branch_poll(ctx, tm);
        frame.tail(f_0600ECAA);
    };
    switch (ld8(item + object::kPhase)) {
    case 0:
        set_up(ctx, tm, item);
        return frame.ret();
    case 1:
        switch (falling(ctx, tm, item)) {
        // Nothing is drawn in the frame of the pickup; the sign first appears in the next call,
        // through phase 2.
        case End::stay:
            return frame.ret();
        case End::remove:
            return remove();
        case End::drawn:
            r[4] = item;
            branch_poll(ctx, tm);
            return frame.tail(f_06015800);
        }
        return frame.ret();
    case 2: {
        const u32 scale = ld16(item + slot::kSecondScale) + kGrowth;
        st16(item + slot::kSecondScale, scale);
        // From zero, 64 steps reach exactly 1024, which does not pass the test. The 65th gives
        // 1040 and starts the shrinking, and that size is still drawn.
        if (i32(exts16(scale)) > i32(kLargest)) st8(item + object::kPhase, 3);
        return flat();
    }
    case 3: {
        const u32 scale = ld16(item + slot::kSecondScale) - kShrink;
        st16(item + slot::kSecondScale, scale);
        // The stored word is unsigned, so the sign has to be restored before the test. From 1040,
        // 32 steps leave 16, and the 33rd gives -16 and removes the sign without a draw.
        if (i32(exts16(scale)) < 0) return remove();
        return flat();
    }
    default:
        return frame.ret();
    }
}

} // namespace p_stv
