// Two drifting enemies of the family that start with an explosion object and
// their shot pattern, fall and drift to a side chosen at random, leave a
// trail puff every eighth countdown frame and carry their parts. The first
// can be shot down after a grace of 16 frames and bursts into a ring on a
// filled background cell or by a 1-in-64 chance; the second hands its slot on
// when it reaches the depth of player 2's frame entry. Both end through the
// exit handler when the countdown runs out, and rest (animate, move, draw)
// with their flight flag clear until their script ends.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_06048AAC{module, 0x06048AAC, f_06048AAC, 714};
Routine r_06049040{module, 0x06049040, f_06049040, 713};

namespace {
using namespace enemies_g;

constexpr u32 kGrace = 16;
constexpr u32 kTestedDepth = 0x00200000; // hits only beyond 32.0 from z = 0
constexpr u32 kPull = 0x1F5C;
constexpr u32 kNearer = 0x00020000;
constexpr u32 kDepthSound = 71;
constexpr u32 kPartScale = 0x0180;
constexpr u32 kBurstChance = 0x3F;

struct Drifter {
    Handler& h;
    u32 list;    // the spawn list of its explosion object
    bool tested; // the hit-tested form; else the depth hand-over form

    // The explosion object of the kept handler, 2.0 nearer, with the enemy's
    // colour and linked entry.
    void explosion(u32 off) {
        const u32 obj = h.obj;
        if (const u32 e = h.spawn_kept(list, off); e != 0) {
            st16(e + slot::kColour, ld16(obj + slot::kColour));
            st32(e + slot::kZ, ld32(e + slot::kZ) + kNearer);
            st32(e + slot::kEntry, ld32(obj + slot::kEntry));
        }
    }
    bool parts_left(i32 k) const { return k < sword(h.obj + slot::kWord128); }

    void set_up() {
        SH2Context& ctx = h.ctx;
        const u32 obj = h.obj;
        h.keep_explosion(explosion_kind(h.control()));
        st16(obj + slot::kDrawFlags, 0x0080);
        h.fire_shots(0x34);
        ctx.r[4] = lds16(obj + slot::kWord124);
        st32(obj + slot::kVelocityZ, h.fn(f_06057B4C, 0x40));
        st16(obj + slot::kWord88, 0xFFFF);
        st16(obj + slot::kWord114, sbyte_high(ld16(obj + slot::kWord114)));
        st16(obj + slot::kWord122, kGrace);
        const u32 range = ld16(obj + slot::kWord116);
        const u32 first = u32(i32(exts16(range)) >> 4) & 0xF;
        st16(obj + slot::kWord126, first);
        st16(obj + slot::kWord128, first + (range & 0xF));
        st16(obj + slot::kWord116, h.random(0x7E) & 1);
        st16(obj + slot::kWord118, 1);
        explosion(0x9A);
        for (i32 k = sword(obj + slot::kWord126); parts_left(k); k++) {
            st16(h.child(k) + rec::kDrawFlags, 0x0080);
            st16(h.child(k) + rec::kScaleY, kPartScale);
            h.poll();
        }
        st16(obj + slot::kScaleY, kPartScale);
        st8(obj + slot::kHitClass, 2);
        st8(obj + slot::kPhase, 2);
    }
    // false when the countdown ran out and the slot went to the exit handler.
    bool count_down() {
        const u32 obj = h.obj;
        const u32 left = (ld16(obj + slot::kWord114) - 1) & 0xFFFF;
        st16(obj + slot::kWord114, left);
        if (left == 0) {
            h.fire_shots(0x13C);
            h.hand_over(0x060484EE, 0x150);
            return false;
        }
        if ((left & 7) == 0)
            h.trail_puff((exts16(ld16(obj + slot::kHeading)) + 0xFFFF8000) & 0xFFFFFF00, 0x18C);
        return true;
    }
    // The drift of a flying frame; false when the frame handed the slot over.
    bool drift(u32 hit_record) {
        SH2Context& ctx = h.ctx;
        const u32 obj = h.obj;
        st32(obj + slot::kVelocityY, ld32(obj + slot::kVelocityY) - (h.random(0x1B4) & 0x0FFF));
        const u32 side = h.random(0x1C2) & 0x07FF;
        const u32 vx = ld32(obj + slot::kVelocityX);
        st32(obj + slot::kVelocityX, ld16(obj + slot::kWord116) != 0 ? vx + side : vx - side);
        if (!tested) {
            const u32 frame = ld32(kSecondFrameEntry);
            if (i32(ld32(frame + kEntryDepth)) < i32(ld32(obj + slot::kZ))) return true;
            explosion(0x1F8);
            ctx.r[4] = kDepthSound;
            h.fn(f_06011B44, 0x204);
            st16(obj + slot::kWord118, 0);
            st16(obj + slot::kWord114, 0);
            h.activate(family_entry::kLandingHandler, 0x214);
            return false;
        }
        if (const u32 grace = ld16(obj + slot::kWord122); grace != 0) {
            st16(obj + slot::kWord122, grace - 1);
        } else {
            const u32 z = ld32(obj + slot::kZ);
            const u32 magnitude = i32(z) < 0 ? 0u - z : z; // -2^31 stays negative
            if (i32(magnitude) > i32(kTestedDepth)) {
                ctx.r[5] = hit_record;
                ctx.r[6] = 1;
                if (h.fn4(f_0602535C, obj, 0x20A) == 1) {
                    h.hand_over(0x060484EE, 0x21A);
                    return false;
                }
            }
        }
        if (h.fn4(f_06026BD0, obj, 0x232) == 0 || (h.random(0x23C) & kBurstChance) == kBurstChance) {
            h.hand_over(0x060487AE, 0x250);
            return false;
        }
        return true;
    }
    void place_parts() {
        SH2Context& ctx = h.ctx;
        const u32 obj = h.obj;
        if (ld16(obj + slot::kHasOffsets) != 0) {
            ctx.r[5] = h.record();
            ctx.r[6] = ld32(ld32(obj + slot::kSetupRecord) + kSetupOffsetList);
            ctx.r[4] = h.child(sword(obj + slot::kWord126));
            if (h.control() & kTurnedFormation)
                h.fn(f_06040E88, 0x2C6);
            else
                h.fn(f_06040E2C, 0x2D2);
        } else if (parts_left(sword(obj + slot::kWord126))) {
            ctx.r[4] = obj;
            ctx.r[5] = lds16(obj + slot::kWord126);
            ctx.r[6] = 0;
            ctx.r[7] = 0;
            h.fn(f_0604105C, 0x2EC);
        }
    }
    void tail() {
        const u32 obj = h.obj;
        h.fn4(f_06042232, obj, 0x300);
        const bool flying = ld16(obj + slot::kWord118) != 0;
        if (flying && ld8(obj + slot::kChildCount) != 0) {
            st32(obj + slot::kVelocityZ, ld32(obj + slot::kVelocityZ) - kPull);
            h.fn4(f_06014380, obj, 0x31A);
            place_parts();
            for (i32 k = sword(obj + slot::kWord126); parts_left(k); k++) {
                h.draw(h.child(k), 0x35C);
                h.poll();
            }
            h.draw(h.record(), 0x37E);
            return;
        }
        if (!flying) {
            if (i32(h.fn4(f_0601417A, h.record(), 0x3A0)) < 0) {
                h.release(0x3AE);
                st8(obj + slot::kKind, 0);
                return;
            }
            const u32 kind = explosion_kind(h.control());
            if (kind >= 6 && kind <= 8) h.fn4(f_06042232, obj, 0x3CC);
            if (kind >= 3 && kind <= 8) h.fn4(f_060277D4, h.record(), 0x3DA);
        }
        h.fn4(f_06014380, obj, 0x3EA);
        h.draw(h.record(), 0x400);
    }
};

void drifter(SH2Context& ctx, const Routine& self, u32 list, bool tested) {
    Handler h(ctx, self);
    enemies_bc::save(ctx, 11);
    u32 hit_record = 0;
    if (tested) {
        ctx.r[15] -= 8;
        hit_record = ctx.r[15];
        st32(hit_record, ld32(kDrifterHitRecord));
        st32(hit_record + 4, ld32(kDrifterHitRecord + 4));
    }
    Drifter d{h, list, tested};
    const u32 phase = h.phase();
    bool goes_on = phase <= 3;
    if (phase <= 1) d.set_up();
    if (goes_on && phase <= 2) goes_on = d.count_down();
    if (goes_on && ld16(h.obj + slot::kWord118) != 0) goes_on = d.drift(hit_record);
    if (goes_on) d.tail();
    if (tested) ctx.r[15] += 8;
    enemies_bc::restore(ctx, 11);
    rts(ctx);
}
} // namespace

void f_06048AAC(SH2Context& ctx) {
    drifter(ctx, r_06048AAC, kDrifterList, true);
}

void f_06049040(SH2Context& ctx) {
    drifter(ctx, r_06049040, kDepthDrifterList, false);
}

} // namespace p_stv
