// What a collected item gives the collecting ship's player: weapon items count
// toward the next level, upgrades raise it at once, and at the top level both
// pay a bonus from the shared top-level count; extra lives up to nine; bombs up
// to seven, then a bonus from the shared bomb bonus step, with the Enhanced
// Edition's stock, step and cap rules where they are switched on.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "runtime/host/game_options.h"

namespace p_stv {

Routine r_06015CE8{module, 0x06015CE8, f_06015CE8, 104};
Routine r_06015C42{module, 0x06015C42, f_06015C42, 83};
Routine r_06015C08{module, 0x06015C08, f_06015C08, 29};
Routine r_06015B48{module, 0x06015B48, f_06015B48, 96};

namespace {
using namespace ships;

constexpr u32 kLevelUpSound = 0x801F;
constexpr u32 kItemBonusSound = 30;
constexpr u32 kPlainSound = 28;
constexpr u32 kLifeSound = 0x8003;
constexpr u32 kBombSound = 29;
constexpr u32 kTopCountLimit = 18;
constexpr u32 kLivesLimit = 9;
constexpr u32 kFullStock = 7;
constexpr u32 kExtendedStock = 9;
constexpr u32 kLevelRaised = u32(-2);
constexpr u32 kCounted = u32(-1);

// p from the collector's word +0x70, stored as the current player.
u32 collecting_player(u32 collector) {
    const u32 p = ld16(collector + object::kStartWord) & 1;
    st32(kCurrentPlayer, p);
    return p;
}

void set_level(SH2Context& ctx, const Timing& tm, u32 collector, u32 level, u32 ret) {
    ctx.r[4] = collector;
    ctx.r[5] = level;
    direct(ctx, tm, f_06017044, ret);
}
void add_score(SH2Context& ctx, const Timing& tm, u32 collector, u32 score, u32 ret) {
    ctx.r[4] = collector;
    ctx.r[5] = score;
    polled_call(ctx, tm, f_0602706C, ret);
}

// Both weapon pickups at level 4 or 5; the count's last step lifts level 4 to 5.
void top_level_bonus(SH2Context& ctx, const Timing& tm, u32 collector, u32 bonus_sound, u32 at) {
    add_score(ctx, tm, collector, ld32(kTopLevelBonus + 4 * ld8(kBonusCounters)), at);
    const u32 c = ld8(kBonusCounters);
    st8(kBonusCounters, c + 1 >= kTopCountLimit ? kTopCountLimit : c + 1);
    if (c == kTopCountLimit && ld8(player::kWeaponLevel + current_player()) == player::kTopLevel) {
        set_level(ctx, tm, collector, player::kMaxLevel, at + 0x12);
        sound(ctx, tm, kLevelUpSound, at + 0x18);
    } else {
        sound(ctx, tm, bonus_sound, at + 0x20);
    }
    ctx.r[0] = c;
}

void level_up(SH2Context& ctx, const Timing& tm, u32 collector, u32 level, u32 at) {
    set_level(ctx, tm, collector, level + 1, at);
    sound(ctx, tm, kLevelUpSound, at + 6);
    ctx.r[0] = kLevelRaised;
}

// A call that the Enhanced rule adds: every register as it was afterwards.
void call_keeping_context(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 r4, u32 ret) {
    const SH2Context kept = ctx;
    ctx.r[4] = r4;
    direct(ctx, tm, fn, ret);
    const i32 budget = ctx.poll_budget;
    ctx = kept;
    ctx.poll_budget = budget;
}
} // namespace

void f_06015CE8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06015CE8);
    Frame frame(ctx, {14, 13});
    const u32 collector = ctx.r[4];
    const u32 p = collecting_player(collector);
    const u32 level = ld8(player::kWeaponLevel + p);
    if (level >= player::kTopLevel) {
        top_level_bonus(ctx, tm, collector, kItemBonusSound, 0x06015D10);
        return frame.ret();
    }
    const u32 count = (ld8(player::kLevelUpCount + p) + 1) & 0xFF;
    st8(player::kLevelUpCount + p, count);
    const u32 need = lds8(kLevelNeeds + level);
    if (need != 0 && exts8(count) >= need) {
        level_up(ctx, tm, collector, level, 0x06015D7A);
        return frame.ret();
    }
    sound(ctx, tm, kPlainSound, 0x06015D92);
    ctx.r[0] = kCounted;
    frame.ret();
}

void f_06015C42(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06015C42);
    Frame frame(ctx, {14, 13});
    const u32 collector = ctx.r[4];
    const u32 p = collecting_player(collector);
    const u32 level = ld8(player::kWeaponLevel + p);
    if (level >= player::kTopLevel)
        top_level_bonus(ctx, tm, collector, kPlainSound, 0x06015C6A);
    else
        level_up(ctx, tm, collector, level, 0x06015CC8);
    frame.ret();
}

// The sound request's result is the routine's.
void f_06015C08(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06015C08);
    Frame frame(ctx, {});
    const u32 p = collecting_player(ctx.r[4]);
    const u32 lives = lds8(kLives + p);
    st8(kLives + p, i32(lives) + 1 >= i32(kLivesLimit) ? kLivesLimit : lives + 1);
    weapons::call1(ctx, tm, f_0602033A, current_player(), 0x06015C2C);
    sound(ctx, tm, kLifeSound, 0x06015C36);
    frame.ret();
}

void f_06015B48(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06015B48);
    Frame frame(ctx, {14});
    const u32 collector = ctx.r[4];
    const u32 p = collecting_player(collector);
    const u32 stock = lds8(kBombs + p);
    if (i32(stock) < i32(kFullStock)) {
        sound(ctx, tm, kBombSound, 0x06015B6C);
        st8(kBombs + p, stock + 1);
        weapons::call1(ctx, tm, f_0602040C, p, 0x06015B7E);
        ctx.r[0] = 0;
        return frame.ret();
    }
    if (enhanced::extend_stock) {
        const u32 q = current_player() & 1;
        const u32 held = ld8(kBombs + q);
        if (held < kExtendedStock)
            st8(kBombs + q, held + 1);
        else if (u32(enhanced::reserve[q]) != 0xFFFFFFFF)
            enhanced::reserve[q] = i32(u32(enhanced::reserve[q]) + 1);
        call_keeping_context(ctx, tm, f_0602040C, q, 0x06015B88);
    }
    sound(ctx, tm, kPlainSound, 0x06015B8E);
    u32 step = ld8(player::kBombBonusStep);
    if (enhanced::cap_bonus && step > 4) step = 5;
    add_score(ctx, tm, collector, ld32(kBombBonus + 4 * step), 0x06015BA6);
    const u32 limit = enhanced::cap_bonus ? 5 : 6;
    u32 v = (ld8(player::kBombBonusStep) + 1) & 0xFF;
    if (v >= limit)
        v = limit;
    else if (!enhanced::single_step)
        v += 1;
    if (enhanced::cap_bonus && v > 4) v = 5;
    st8(player::kBombBonusStep, v);
    ctx.r[0] = 0;
    frame.ret();
}

} // namespace p_stv
