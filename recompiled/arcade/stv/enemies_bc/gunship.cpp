// The flame-jet gunship: set up with a gun record and a shadow record and
// attached parts, flown by its movement script, fired and drawn while
// active; when destroyed it scores, stays put for 60 frames throwing out
// explosion groups, and hands its slot to the large explosion.
#include "recompiled/arcade/stv/enemies_bc/gunship.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

// Steps one gunship slot per call by its phase byte: 0 sets it up, 1 flies, fires and draws it, 2
// counts down its death and 3 frees the slot. Set-up must finish before the phase becomes 1,
// because the volley and drawing code reach the gun and shadow through the record run made there.
// One counter word serves both the volley groups while it lives and the remaining frames while it
// dies.
Routine r_06030538{module, 0x06030538, f_06030538, 850};

namespace {
using namespace enemies_bc;
namespace g = gunship;
constexpr u32 kLocals = 12;

// Signed shift: progress 100 gives index 3, used for byte tables directly and doubled for word
// tables.
u32 progress_index() {
    return u32(i32(ld32(kGameProgress)) >> 5);
}
// The run's two records share the body's look.
void share_look(u32 s, u32 record) {
    st16(record + 6, kExplosionDrawMode);
    st32(record + 92, ld32(s + slot::kPatternTable));
}

void set_up(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    // Set before any part is spawned, since linking copies this kind byte into each part.
    st8(s + slot::kKind, g::kLiving);
    st16(s + slot::kDrawMode, kExplosionDrawMode);
    st32(s + slot::kPatternTable, ld32(kCurrentStage) == 6 ? g::kStage6Patterns : g::kPatterns);
    st16(s + slot::kPattern, 1);
    // Four-byte entries start at stage 4, so stage 5 reads offset 4; the flame jets use the second
    // word of the same entry.
    const u32 colour = ld16(g::kColours + 4 * (ld32(kCurrentStage) - 4));
    st16(s + slot::kBaseColour, colour);
    st16(s + slot::kColour, colour);
    st8(s + slot::kHit, g::kHitMaskLiving);
    st8(s + slot::kCredit, 0);
    st16(s + g::kHitKindWord, g::kHitKind);
    st8(s + g::kMultiplier, 0);
    st8(s + g::kFlash, 0);
    st8(s + slot::kSize, 0xA4);
    r[4] = s;
    r[5] = g::kHitPointTable;
    call_fn(ctx, tm, f_06027B5C, 0x0603060A);
    st8(s + g::kProgressByte, ld8(g::kProgressBytes + progress_index()));
    st16(s + g::kWord9E, 0x2000);
    st16(s + slot::kSizeWord, 0x180);
    r[4] = s;
    r[5] = ld32(g::kScripts + 4 * lds16(s + slot::kWord112));
    call_fn(ctx, tm, f_06030BDC, 0x0603063A);
    for (u32 a = g::kExtraFirst; a < g::kExtraEnd; a += 4)
        st32(s + a, 0);
    r[4] = s;
    r[5] = 2;
    const u32 gun = call_fn(ctx, tm, f_0601562A, 0x06030656);
    // Without records the slot is freed at once, still in phase 0 and not counted as appeared.
    if (gun == 0) {
        st8(s + slot::kKind, 0);
        return;
    }
    r[13] = gun;
    share_look(s, gun);
    st16(gun + 4, 0);
    st16(gun + 82, 0x180);
    r[4] = gun;
    r[5] = g::kGunScript;
    call_fn(ctx, tm, f_060141CC, 0x06030676);
    r[4] = s;
    r[5] = g::kPartList;
    r[6] = 208;
    r[7] = 48;
    call_fn(ctx, tm, f_0602EF48, 0x06030684);
    // The run holds the gun record first and the shadow 96 bytes after it.
    const u32 shadow = ld32(s + g::kRun) + 96;
    share_look(s, shadow);
    st16(shadow + 4, 13);
    st16(shadow + 8, ld16(s + slot::kBaseColour) + 0x2840);
    const u32 i = progress_index();
    st8(s + g::kVolleyWait, ld16(g::kFirstWaits + 2 * i));
    st8(s + g::kVolleyReload, ld16(g::kReloads + 2 * i));
    // A zero counter means no volley is under way, and a zero variable selects neither volley
    // mode.
    st16(s + g::kCounter, 0);
    st16(s + g::kVariable, 0);
    st8(s + slot::kPhase, 1);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
}

// One dying frame; false once the slot went to the explosion.
bool dying(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    const u32 timer = (ld16(s + g::kCounter) - 1) & 0xFFFF;
    st16(s + g::kCounter, timer);
    if ((timer & 3) == 0) {
        r[4] = s + slot::kRecord;
        // Every fourth frame picks one of four lists: timer 56 gives 14 & 3 = 2, then 52 gives 1,
        // 48 gives 0 and 44 gives 3.
        r[5] = ld32(g::kExplosionLists + 4 * ((u32(i32(exts16(timer)) >> 2)) & 3));
        r[6] = kEffectFirstSlot;
        r[7] = kFromTop | kEffectSlots;
        call_fn(ctx, tm, f_0602EB30, 0x06030820);
    }
    if (timer != 0) return true;
    r[4] = s;
    call_fn(ctx, tm, f_06015792, 0x0603083A);
    r[4] = 0x0602F746;
    r[5] = s;
    call_fn(ctx, tm, f_06005F68, 0x06030846);
    // A converted explosion keeps the size it finds, so 0x600 shrinks by 0x600 >> 6 = 24 a frame.
    st16(s + slot::kScale, 0x200);
    st16(s + slot::kSizeWord, 0x600);
    st16(s + slot::kHeading, 0);
    return false;
}
} // namespace

void f_06030538(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06030538);
    u32* r = ctx.r;
    save(ctx, 8);
    r[15] -= kLocals;
    const u32 s = r[14] = r[4];
    for (u32 k = 0; k < g::kHitBlockSize; k += 4)
        st32(r[15] + k, ld32(g::kHitBlock + k));
    auto leave = [&] {
        r[15] += kLocals;
        restore(ctx, 8);
        rts(ctx);
    };
    u32 phase = ld8(s + slot::kPhase);
    if (phase == 0) {
        set_up(ctx, tm, s);
        return leave();
    }
    if (phase == 3) {
        r[4] = s;
        call_fn(ctx, tm, f_06015792, 0x060308A0);
        st8(s + slot::kKind, 0);
        return leave();
    }
    if (phase == 1) {
        st32(r[15] + 8, ld32(s + gunship::kRun) + 96);
        r[4] = s;
        call_fn(ctx, tm, f_06030D30, 0x06030560);
        r[4] = s;
        call_fn(ctx, tm, f_06014380, 0x06030568);
        // Leaving the screen ends the gunship only when its script has set this bit; the slot is
        // then freed on the next call.
        if (ld16(s + g::kVariable) & g::kLeaveOffScreen) {
            r[4] = s;
            if (call_fn(ctx, tm, f_06014634, 0x06030578) != 0) {
                st8(s + slot::kPhase, 3);
                return leave();
            }
        }
        r[4] = s;
        r[5] = r[15];
        if (call_fn(ctx, tm, f_06024826, 0x06030588) != kYes) {
            gunship_volley(ctx, tm, s);
            gunship_draw_active(ctx, tm, s);
            return leave();
        }
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        r[4] = s;
        r[5] = g::kScore;
        call_fn(ctx, tm, f_06026F26, 0x060305A4);
        // Updating the local phase too lets the first dying frame run in this same call, taking
        // the counter from 60 to 59.
        st8(s + slot::kPhase, phase = 2);
        st16(s + slot::kColour, ld16(s + slot::kBaseColour));
        st16(s + g::kCounter, g::kDyingFrames);
        st8(s + slot::kCredit, 0);
        st8(s + slot::kHit, 0);
        st8(s + slot::kKind, g::kDying);
    }
    // After the handover the slot belongs to the explosion, so the hull is not drawn.
    if (phase == 2 && dying(ctx, tm, s)) gunship_draw_hull(ctx, tm, s);
    leave();
}

} // namespace p_stv
