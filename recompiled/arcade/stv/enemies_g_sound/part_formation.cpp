// The part formation enemy: a sprite with a run of child records in three
// roles (parts at the offsets of its set-up record, view copies of the parts
// in a player's view, and a centre copy of itself there). It flies by its
// velocity with its kind's share of the scroll, fires from the template its
// animation-timer byte names, turns by random steps when turned, leaves a
// trail puff when the frame counter's low bits are 5, and counts a lifetime
// down. It ends by the exit handler, by a random handler, by the next
// formation handler, or frees itself once its member mode is off.
//
// The part-burst wreck flies the same way, but once its delay is out its parts
// burst one at a time into explosion objects chained behind it, and it ends
// by the exit handler after the last one (or by the exploding enemy at depth).
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_0604699C{module, 0x0604699C, f_0604699C, 1562};
Routine r_06047AA0{module, 0x06047AA0, f_06047AA0, 1319};

namespace {
using namespace enemies_g;

constexpr u32 kScale = 0x0180;
constexpr u32 kNearer = 0x00020000;
constexpr u32 kExitFlag = 0x0200;
constexpr u32 kPuffFrame = 5;
constexpr u32 kNoTemplate = 0xFF;
constexpr u32 kTemplateLongs = 9;
constexpr u32 kFirstView = 0x8000, kSecondViewFlag = 0x4000;
constexpr u32 kBurstKind = 0xFF;
constexpr u32 kMaxPicks = 598;
constexpr u32 kRestartAbovePattern = 8;
constexpr u32 kChainNext = 12, kChainMark = 16;

struct PartRun {
    Handler& h;
    const u32 list;    // the one-entry spawn list of the explosions
    const bool bursts; // the wreck's parts burst; else the formation's lifetime

    u32 obj() const { return h.obj; }
    i32 word(u32 field) const { return sword(h.obj + field); }
    u32 view(i32 index) const {
        const u32 flag = (h.control() & kSecondView) ? kSecondViewFlag : kFirstView;
        return exts16(u32(index) + flag);
    }
    bool has_views() const { return (h.control() & kNoViews) == 0; }
    bool live(i32 k) const { return ld16(h.child(k) + rec::kLive) == 1; }

    // The re-set-up from the own record, then a handler of the random end table.
    void random_end(u32 off) {
        SH2Context& ctx = h.ctx;
        ctx.r[4] = obj();
        ctx.r[5] = ld32(obj() + slot::kSetupRecord);
        ctx.r[6] = 0;
        h.fn(f_060458D8, off);
        const u32 pick = h.random(off + 0x08) & 7;
        h.activate(ld32(kRandomEndHandlers + 4 * pick), off + 0x16);
    }

    // false when the enemy ended at its positive z velocity.
    bool set_up() {
        const u32 o = obj();
        st16(o + slot::kDrawFlags, 0x0080);
        const u32 kind = explosion_kind(h.control());
        if (h.keep_explosion(kind) && kind >= 6) h.zero_velocity();
        const i32 ranges = word(slot::kWord116);
        const u32 first_view = u32(ranges >> 12) & 15;
        st16(o + slot::kWord122, first_view);
        st16(o + slot::kWord124, first_view + (u32(ranges >> 8) & 15));
        const u32 first_part = u32(ranges >> 4) & 15;
        st16(o + slot::kWord126, first_part);
        st16(o + slot::kWord128, first_part + (u32(ranges) & 15));
        st16(o + slot::kWord114, sbyte_high(ld16(o + slot::kWord114)));
        st16(o + slot::kWord116, ld16(o + slot::kWord116) & 15);
        st16(o + slot::kWord118, 1);
        for (i32 k = word(slot::kWord126); k < word(slot::kWord128); k++, h.poll())
            st16(h.child(k) + rec::kLive, 1);
        st16(o + slot::kWord90, (ld8(o + slot::kByte97) >> 4) & 15);
        st16(o + slot::kWord92, h.random(0xDA) & 1);
        st16(o + slot::kWord88, 0xFFFF);
        st8(o + slot::kByte97, ld8(o + slot::kByte97) & 15);
        st8(o + slot::kByte96, ld8(o + slot::kByte97));
        if (bursts) { // an empty burst chain: the wreck is its own last object
            st32(o + slot::kLink, o);
            st32(o + kChainNext, 0);
        }
        h.fire_shots(0x104);
        if (const u32 e = h.spawn_kept(list, 0x118); e != 0) {
            st32(e + slot::kZ, ld32(e + slot::kZ) + kNearer);
            st32(e + slot::kEntry, ld32(o + slot::kEntry));
        }
        for (i32 k = word(slot::kWord122); k < word(slot::kWord124); k++, h.poll())
            st16(h.child(k) + rec::kScaleY, kScale);
        for (i32 k = word(slot::kWord126); k < word(slot::kWord128); k++, h.poll()) {
            const u32 part = h.child(k);
            st16(part + rec::kDrawFlags, 0x0080);
            st16(part + rec::kScaleY, kScale);
            st16(part + rec::kTurn, h.random(0x17E) & 1);
        }
        st16(o + slot::kScaleY, kScale);
        if (has_views()) st16(h.child(word(slot::kWord90)) + rec::kScaleY, kScale);
        if (i32(ld32(o + slot::kVelocityZ)) > 0) {
            random_end(0x1B6);
            return false;
        }
        st8(o + slot::kPhase, 2);
        return true;
    }

    // false when the enemy ended for want of records and lifetime.
    bool pre_step() {
        const u32 o = obj();
        if ((ld32(kStageFrameCounter) & 7) == kPuffFrame)
            h.trail_puff((ld16(o + slot::kHeading) + 0x8000) & 0xFF00, 0x21A);
        if (ld8(o + slot::kChildCount) != 0) return true;
        if (const u32 left = ld16(o + slot::kWord114); left != 0) {
            st16(o + slot::kWord114, left - 1);
            return true;
        }
        if (bursts) h.fire_shots(0x23E);
        random_end(0x24A);
        return false;
    }

    u32 jitter(u32 off) { return ld16(kHeadingJitterSteps + 2 * (h.random(off) & 7)); }

    void fire() {
        SH2Context& ctx = h.ctx;
        const u32 o = obj();
        const u32 from = ld32(kFragmentTemplates + 4 * ld8(o + slot::kAnimationTimer));
        ctx.r[15] -= 4 * kTemplateLongs;
        for (u32 k = 0; k < kTemplateLongs; k++)
            st32(ctx.r[15] + 4 * k, ld32(from + 4 * k));
        ctx.r[4] = o;
        ctx.r[5] = 0;
        ctx.r[6] = o + slot::kWord88;
        h.fn(f_06044F0A, 0x2B8);
        ctx.r[15] += 4 * kTemplateLongs;
    }

    void turn() {
        const u32 o = obj();
        const u32 step = jitter(0x2EA);
        const u32 heading = ld16(o + slot::kHeading);
        st16(o + slot::kHeading, ld16(o + slot::kWord92) != 0 ? heading + step : heading - step);
        for (i32 k = word(slot::kWord126); k < word(slot::kWord128); k++, h.poll()) {
            const u32 part = h.child(k);
            if (h.control() & kPartsTakeHeading) {
                st16(part + rec::kHeading, ld16(o + slot::kHeading));
                continue;
            }
            const u32 s = jitter(0x32C);
            const u32 own = ld16(part + rec::kHeading);
            st16(part + rec::kHeading, ld16(part + rec::kTurn) != 0 ? own + s : own - s);
        }
    }

    void follow() {
        const u32 o = obj();
        const u32 kind = explosion_kind(h.control());
        const bool member = ld16(o + slot::kWord118) != 0;
        if (kind >= 6 && kind <= 8) {
            h.fn4(f_06042232, o, 0x37A);
            if (!member) h.fn4(f_060277D4, h.record(), 0x38A);
        } else if (kind >= 3 && kind <= 5) {
            if (!member) {
                h.fn4(f_060277D4, h.record(), 0x3A2);
            } else {
                h.ctx.r[5] = 3;
                h.ctx.r[4] = h.record();
                h.fn(f_0604A3DC, 0x3B0);
            }
        }
    }

    void place() {
        SH2Context& ctx = h.ctx;
        const u32 o = obj();
        const bool views = has_views() && word(slot::kWord122) < word(slot::kWord124);
        if (ld16(o + slot::kHasOffsets) != 0) {
            const u32 list = ld32(ld32(o + slot::kSetupRecord) + kSetupOffsetList);
            ctx.r[4] = h.child(word(slot::kWord126));
            ctx.r[5] = h.record();
            ctx.r[6] = list;
            if (h.control() & kTurnedFormation)
                h.fn(f_06040E88, 0x3F2);
            else
                h.fn(f_06040E2C, 0x3FE);
            if (views) {
                ctx.r[4] = o;
                ctx.r[5] = view(word(slot::kWord122));
                ctx.r[6] = u32(word(slot::kWord126));
                ctx.r[7] = list;
                h.fn(f_06040B68, 0x42A);
            }
            return;
        }
        if (word(slot::kWord126) < word(slot::kWord128)) {
            ctx.r[4] = o;
            ctx.r[5] = u32(word(slot::kWord126));
            ctx.r[6] = 0;
            ctx.r[7] = 0;
            h.fn(f_0604105C, 0x452);
        }
        if (views) {
            ctx.r[4] = o;
            ctx.r[5] = view(word(slot::kWord122));
            ctx.r[6] = u32(word(slot::kWord126));
            h.fn(f_06040AD0, 0x47E);
        }
    }

    void formation() {
        const u32 o = obj();
        h.fn4(f_06014380, o, 0x49A);
        place();
        const i32 first_view = word(slot::kWord122), first_part = word(slot::kWord126);
        for (i32 i = first_view; i < word(slot::kWord124); i++, h.poll())
            if (live(first_part + (i - first_view))) h.draw(h.child(i), 0x4C8);
        if (has_views()) {
            h.ctx.r[5] = view(word(slot::kWord90));
            h.fn4(f_0604086A, o, 0x4F2);
            h.draw(h.child(word(slot::kWord90)), 0x50A);
        }
        h.draw(h.record(), 0x51A);
        for (i32 k = word(slot::kWord126); k < word(slot::kWord128); k++, h.poll())
            if (live(k)) h.draw(h.child(k), 0x548);
        if (bursts) return burst();
        if (const u32 left = ld16(o + slot::kWord114); left != 0)
            st16(o + slot::kWord114, left - 1);
        else
            h.hand_over(family_entry::kFormationHandler, 0x570);
    }

    void last_burst(u32 off) {
        h.fire_shots(off);
        h.hand_over(0x060484EE, off + 0x0C);
    }

    // The delay, then the interval, then one attached part burst at random.
    void burst() {
        SH2Context& ctx = h.ctx;
        const u32 o = obj();
        if (const u32 left = ld16(o + slot::kWord114); left != 0) {
            st16(o + slot::kWord114, left - 1);
        } else if (const u32 wait = ld8(o + slot::kByte96); wait != 0) {
            st8(o + slot::kByte96, wait - 1);
        } else if (ld16(o + slot::kWord116) == 0) {
            return last_burst(0x560);
        } else {
            const i32 first = word(slot::kWord126);
            i32 idx = 0;
            for (u32 picks = 1;; picks++, h.poll()) {
                ctx.r[1] = h.random(0x590);
                ctx.r[0] = u32(word(slot::kWord128) - first);
                idx = first + i32(h.fn(f_060532BC, 0x59C));
                if (picks > kMaxPicks) return last_burst(0x5B0);
                if (ld16(h.child(idx) + rec::kLive) != 0) break;
            }
            const u32 part = h.child(idx);
            ctx.r[5] = shot_pattern(h.control());
            h.fn4(f_06042974, part, 0x5D4);
            if (const u32 e = h.spawn_kept(list, 0x5F0, part); e != 0) {
                st16(part + rec::kLive, 0);
                st8(e + slot::kKind, kBurstKind);
                st8(e + kChainMark, kBurstKind);
                st32(e + slot::kZ, ld32(e + slot::kZ) + kNearer);
                st32(e + slot::kVelocityX, ld32(o + slot::kVelocityX));
                st32(e + slot::kVelocityY, ld32(o + slot::kVelocityY));
                st32(e + slot::kEntry, ld32(o + slot::kEntry));
                st16(e + slot::kWord122, u32(idx));
                st32(e + kChainNext, 0);
                st32(ld32(o + slot::kLink) + kChainNext, e);
                st32(o + slot::kLink, e);
            }
            st16(o + slot::kWord116, ld16(o + slot::kWord116) - 1);
            st8(o + slot::kByte96, ld8(o + slot::kByte97));
        }
        walk_chain();
    }

    // The chain is cut at the first object that is no explosion any more;
    // explosions of a pattern above 8 start again.
    void walk_chain() {
        for (u32 p = obj(); ld32(p + kChainNext) != 0 && ld8(p + kChainMark) == kBurstKind; h.poll()) {
            const u32 q = ld32(p + kChainNext);
            if (ld8(q + slot::kKind) != kBurstKind) {
                st32(p + kChainNext, 0);
                return;
            }
            if (ld16(q + slot::kPattern) > kRestartAbovePattern) st8(q + slot::kPhase, 1);
            p = q;
        }
    }

    void single_sprite() {
        const u32 o = obj();
        if (ld16(o + slot::kWord118) == 0 && i32(h.fn4(f_0601417A, h.record(), 0x59A)) < 0) {
            h.release(0x5A8);
            st8(o + slot::kKind, 0);
            return;
        }
        h.fn4(f_06014380, o, 0x5BC);
        h.draw(h.record(), 0x5D0);
    }

    void fly() {
        const u32 o = obj();
        if (ld16(kGameFlags) & kExitFlag) return h.hand_over(0x060484EE, 0x26E);
        if (ld16(o + slot::kWord118) != 0 && ld8(o + slot::kAnimationTimer) != kNoTemplate) fire();
        if (has_views() && i32(ld32(o + slot::kZ)) <= i32(ld32(ld32(kLinkedEntryPointer) + kEntryDepth)))
            return bursts ? h.hand_over(0x060485A0, 0x2CE) : random_end(0x2CE);
        if (ld16(o + slot::kWord114) != 0 && (h.control() & kTurnedFormation)) turn();
        follow();
        if (ld16(o + slot::kWord118) == 0 || ld8(o + slot::kChildCount) == 0)
            single_sprite();
        else
            formation();
    }
};
} // namespace

namespace {
void run_parts(SH2Context& ctx, const Routine& self, u32 list, bool bursts) {
    Handler h(ctx, self);
    const u32 phase = h.phase();
    if (phase > 3) return rts(ctx);
    enemies_bc::save(ctx, 8);
    PartRun f{h, list, bursts};
    bool goes_on = true;
    if (phase <= 1) goes_on = f.set_up();
    if (goes_on && phase <= 2) goes_on = f.pre_step();
    if (goes_on) f.fly();
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}
} // namespace

void f_0604699C(SH2Context& ctx) {
    run_parts(ctx, r_0604699C, enemies_g::kBurstList, true);
}

void f_06047AA0(SH2Context& ctx) {
    run_parts(ctx, r_06047AA0, enemies_g::kFormationList, false);
}

} // namespace p_stv
