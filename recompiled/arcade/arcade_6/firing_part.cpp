// The large enemy's firing part on linked entry 4: shielded while it settles,
// then it fires aimed shot groups while the body's signal is positive. Its
// destruction marks its part number, which lets the opening turret of the
// same number start; the body's negative signal blows it up without score.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// The body's signal word is read once per call and, with the phase byte, decides the step: start()
// builds the object, settling() waits until it stops moving vertically, and active() fires and
// takes damage. Each step returns an End, and the routine then draws, destroys or does nothing.
// The part's flag word is cleared at the start and set to 0xFFFF only on destruction, so it tells
// other code which of the two happened last.
Routine r_060E93C0{module, 0x060E93C0, f_060E93C0, 251};

namespace {
using p_stv::kEnemiesAppeared;
using p_stv::kGameProgress;
using p_stv::enemies_a::kFlyerDebris;
constexpr u32 kFiringHitBlock = 0x060F4D58, kFiringHitPoints = 0x060F4D18, kFiringIntervals = 0x060F4D28;
constexpr u32 kFiringShotList = 0x060F4D38;
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kWord32 = 0x20, kX = 0x34, kY = 0x38, kVelocityY = 0x44, kScale2 = 0x62;
constexpr u32 kSavedColour = 0x66, kDrawData = 0x6C, kPart = 0x70, kHitShape = 0x8E, kHitFlags = 0x90;
constexpr u32 kHitMask = 0x91, kFireTimer = 0x96, kFlash = 0x9A, kMultiplier = 0x9C, kRun = 0xBC;
constexpr u32 kRecPattern = 4, kRecDrawFlags = 6, kRecColour = 8, kRecX = 36, kRecY = 40, kRecZ = 44;
constexpr u32 kRecDrawData = 92;
constexpr u32 kKindFiring = 0x9E, kEntryId = 4, kScore = 0x1388, kDepth = 0xFFE00000;
constexpr u32 kPartsFirst = 0x100, kPartsDown = 0xFFFF8040, kExplosionFirst = 0x140;

enum class End { draw, destroy, none };

// Carries what one call needs. hit_block points into the stack frame of f_060E93C0, so a Firing
// must not outlive that call.
struct Firing {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, hit_block;

    // One 16-bit flag per part number: part 3 uses the word at kFiringPartFlags + 6.
    u32 flag_at() const { return kFiringPartFlags + 2 * lds16(obj + kPart); }
    void place(u32 at) const { c.call(p_stv::f_06013748, at, obj); }

    End start() const {
        st8(obj + kKind, kKindFiring);
        st16(obj + kDrawFlags, 0x80);
        st32(obj + kDrawData, kSharedDrawData);
        st16(obj + kPattern, ld16(obj + kPart) + 65);
        st16(obj + kSavedColour, 0x200);
        st16(obj + kColour, 0x200);
        st8(obj + kHitMask, 2);
        st8(obj + kHitFlags, 0x20);
        st16(obj + kHitShape, 1);
        st8(obj + kMultiplier, 0);
        st8(obj + kFlash, 0);
        st8(obj + kSize, 16);
        c.call(p_stv::f_06027B5C, 0x5E, obj, kFiringHitPoints);
        // Drops the top bit of the preset timer and keeps the rest as the first delay: 0x9E
        // becomes 0x1E.
        st8(obj + kFireTimer, ld8(obj + kFireTimer) & 0x7F);
        st16(obj + kScale2, 0x180);
        st16(obj + kWord32, 32);
        st16(flag_at(), 0);
        c.call(p_stv::f_060136A4, 0x8C, obj, kEntryId);
        place(0x94);
        const u32 r = c.call(p_stv::f_0601562A, 0x9E, obj, 1);
        // Without a draw record the object gives up. This comes before the counter below, so such
        // a part is not counted as an enemy that appeared.
        if (r == 0) {
            st8(obj + kKind, 0);
            return End::none;
        }
        // These fields are copied just once; colour and position are copied again at each draw. A
        // later change of the object's pattern or draw flags would not reach the record through
        // this routine.
        st16(r + kRecDrawFlags, ld16(obj + kDrawFlags));
        st32(r + kRecDrawData, ld32(obj + kDrawData));
        st16(r + kRecPattern, ld16(obj + kPattern));
        st32(r + kRecZ, 0);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st8(obj + kPhase, 1);
        return End::none;
    }
    End settling(i32 s) const {
        if (s < 0) return End::destroy;
        // kVelocityY briefly keeps the old y, then the old y minus the new one. A move from
        // 0x500000 to 0x4F0000 leaves 0x10000 and the part stays in this phase; an unchanged y
        // leaves 0 and starts the active phase.
        st32(obj + kVelocityY, ld32(obj + kY));
        place(0xF2);
        st32(obj + kVelocityY, ld32(obj + kVelocityY) - ld32(obj + kY));
        if (ld32(obj + kVelocityY) == 0) st8(obj + kPhase, ld8(obj + kPhase) + 1);
        // The result is ignored, so in this phase only a negative signal destroys the part.
        c.call(p_stv::f_06024998, 0x10C, obj, hit_block);
        return End::draw;
    }
    End active(i32 s) const {
        if (s < 0) return End::destroy;
        place(0x124);
        // At signal 0 the timer stands still, and the part can still be hit.
        if (ld16(kBodySignal) != 0) {
            const u32 timer = ld8(obj + kFireTimer);
            bool fire = timer == 0;
            if (!fire) {
                st8(obj + kFireTimer, timer - 1);
                // Timer values 0 and 1 both fire in this call, while 2 fires in the next.
                fire = timer == 1;
            }
            if (fire) {
                const u32 a = c.call(p_stv::f_0602E6AC, 0x14C, obj + kRecord);
                const u32 aim = a & 0xFFFF;
                // Shots leave only for angles from 0x4000 to 0xC000, both included. Outside that
                // half turn the shot is skipped, yet the timer is reloaded all the same.
                if (aim >= 0x4000 && aim <= 0xC000)
                    c.call5(p_stv::f_0602F07E, 0x170, obj, kFiringShotList, a, kPartsFirst, kPartsDown);
                // The interval table has one word per 32 steps of progress: progress 70 picks
                // entry 2, at offset 4. Only the low byte is stored, so an interval above 255
                // would be cut.
                st8(obj + kFireTimer, ld16(kFiringIntervals + 2 * (ld32(kGameProgress) >> 5)));
            }
        }
        // Only this path awards the score; a negative signal returned before it.
        if (c.call(p_stv::f_06024826, 0x19A, obj, hit_block) != 0xFFFFFFFF) return End::draw;
        c.call(p_stv::f_06026F26, 0x1A8, obj, kScore);
        return End::destroy;
    }
};

} // namespace

void f_060E93C0(SH2Context& ctx) {
    enter(ctx, r_060E93C0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E93C0.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    const u32 hit_block = ctx.r[15];
    // The hit routines get the address of this stack copy, so the 8 bytes stay reserved until the
    // steps have returned.
    copy_longs(hit_block, kFiringHitBlock, 8);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const Firing f{ctx, c, obj, hit_block};
    const i32 s = i16(ld16(kBodySignal));
    End end = End::none;
    switch (ld8(obj + kPhase)) {
    case 0:
        end = f.start();
        break;
    case 1:
        end = f.settling(s);
        break;
    case 2:
        end = f.active(s);
        break;
    default:
        break;
    }
    if (end == End::draw) {
        // A part dropped by the bounds test goes without an explosion, and its flag stays 0
        // because it was not destroyed.
        if (ld32(kBoundsCheck) != 0 && c.call(p_stv::f_0602DF38, 0x1C4, obj + kRecord) != 0) {
            c.call(p_stv::f_06015792, 0x1D0, obj);
            st8(obj + kKind, 0);
        } else {
            c.call(p_stv::f_0600BEF8, 0x1E0, obj + kRecord);
            const u32 r = ld32(obj + kRun);
            st16(r + kRecColour, ld16(obj + kColour));
            st32(r + kRecX, ld32(obj + kX));
            st32(r + kRecY, ld32(obj + kY));
            c.call(p_stv::f_0600E0C0, 0x1FA, r, kDepth);
        }
    } else if (end == End::destroy) {
        // The flag's address comes from the object's part number, so it is written before the
        // object goes to the end explosion call.
        st16(f.flag_at(), 0xFFFF);
        c.call(p_stv::f_0602EABA, 0x210, obj + kRecord, kFlyerDebris, kExplosionFirst, kPartsDown);
        c.call(p_stv::f_06005F68, 0x21C, kEndExplosionHandler, obj);
    }
    ctx.r[15] += 8;
    ctx.pr = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6
