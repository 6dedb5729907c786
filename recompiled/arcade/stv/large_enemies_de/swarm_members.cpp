// The swarm's four member handlers, by size. Each counts itself in its live
// count when there is room and a draw allows; the two larger ones break up
// into smaller members when they die, the two smaller ones wait unseen when
// not counted and end in a burst. The second member can instead release
// the stage overlay's enemies while its group's flag asks for it.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Runs the four swarm members as small state machines on the object's phase byte: 0 sets up, 1
// flies or waits, 2 breaks up or bursts, and 3 carries on a burst. The first two handlers do one
// phase per call; the other two keep the phase in a local and can pass from 0 to 2 within a call.
// They share the live counts, one word per member size, and use the count mark to tell whether a
// member holds a place there. Breaking up goes through f_0603E414, which copies the mark, burst
// word and launch number from parent to child.
Routine r_0603D838{module, 0x0603D838, f_0603D838, 158};
Routine r_0603D974{module, 0x0603D974, f_0603D974, 306};
Routine r_0603DBD8{module, 0x0603DBD8, f_0603DBD8, 240};
Routine r_0603DDB8{module, 0x0603DDB8, f_0603DDB8, 183};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kOverlayEnemy = 0x060E3D1C, kOverlayKind = 0x8B;
constexpr u32 kMemberFirstSlot = 0xD0, kMemberSlots = 48;
// Mark put on an uncounted second member whose parent was counted. It is copied to that member's
// children, which take it as a sign to burst instead of waiting.
constexpr u32 kInheritedCount = 0x0100;
constexpr u32 kGone = 0xFFFFFFFF;

struct Member {
    SH2Context& ctx;
    const Timing& tm;
    u32 obj;
    u32 base; // the routine's address, for the return addresses

    u32 call(SH2Fn fn, u32 r4, u32 r5, u32 r6, u32 offset) const {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        return call_fn(ctx, tm, fn, base + offset);
    }
    u32 random(u32 offset) const { return call_fn(ctx, tm, f_06058176, base + offset); }
    u32 remainder(u32 v, u32 d, u32 offset) const {
        ctx.r[1] = v;
        ctx.r[0] = d;
        return call_fn(ctx, tm, f_060532BC, base + offset);
    }
    u32 word(u32 off) const { return ld16(obj + off); }
    i32 live(u32 index) const { return i32(exts16(ld16(kLiveCounts + 2 * index))); }
    void add_live(u32 index, u32 d) const { st16(kLiveCounts + 2 * index, ld16(kLiveCounts + 2 * index) + d); }
    u32 phase() const { return ld8(obj + object::kPhase); }
    void set_phase(u32 p) const { st8(obj + object::kPhase, p); }
    void free_slot() const { st8(obj + object::kKind, 0); }
    // The table moves on one word for every 16 units of progress: progress 0x35 reads entry 3, at
    // byte 6. The handlers take off 0, 20, 30 and 40 points by size, so an entry must be above 40
    // to leave the smallest member any.
    u32 hit_points(u32 less) const { return ld16(kLargestHitPoints + 2 * (ld32(kGameProgress) >> 4)) - less; }

    void set_up(u32 size, u32 mass, u32 box, u32 offset) const {
        call(f_0603E512, obj, 0, 0, offset);
        st8(obj + slot::kSize, size);
        st16(obj + member::kMass, mass);
        st16(obj + member::kHitBox, box);
    }
    // The mark and the count change together, because fly takes the 1 off again when the member
    // leaves.
    void count_in(u32 index) const {
        st16(obj + member::kCountMark, member::kCounted);
        add_live(index, 1);
        set_phase(1);
    }
    // Members of index from launch numbers first down to above last.
    void release(u32 index, u32 first, u32 last, u32 offset) const {
        // The launch number is counted on the parent itself, since the spawner copies it from
        // there. release(1, 8, 6) asks for numbers 8 and 7 and leaves 6 in the word. A refused
        // spawn is not tried again; its number is passed over.
        st16(obj + member::kLaunch, first);
        for (bool again = false; i32(exts16(word(member::kLaunch))) > i32(last); again = true) {
            // Polled on the way back round the loop, not before the first pass.
            if (again) branch_poll(ctx, tm);
            call(f_0603E414, obj, index, 0, offset);
            st16(obj + member::kLaunch, word(member::kLaunch) - 1);
        }
    }
    bool off_screen(u32 index, u32 offset) const { return call(f_0603E0F2, obj, index, 0, offset) == kGone; }
    bool centre_off_screen(u32 offset) const { return call(f_0603E67E, obj, 0, 0, offset) != 0; }
    void debris(u32 tries, u32 threshold, u32 offset) const { call(f_0603E62E, obj, tries, threshold, offset); }
    // The flight of a counted member, which ends when it leaves the play area.
    void fly(u32 index, u32 frames, u32 offset) const {
        if (call(f_0603DF26, obj, frames, 0, offset) == 0) return;
        // Adding 0xFFFF to a 16-bit word takes 1 off.
        add_live(index, 0xFFFF);
        free_slot();
    }

    // The two smaller members: an uncounted one waits its count mark out.
    // Returns true when the death step is due at once.
    bool fly_or_wait(u32 index, u32 offset) const {
        // A burst mark or a spent wait ends the phase. A mark of 3 goes to 2, 1 and 0 over three
        // calls, and the fourth moves on to phase 2.
        if (word(member::kBurst) != 0 || word(member::kCountMark) == 0) {
            set_phase(2);
            return true;
        }
        if (word(member::kCountMark) == member::kCounted) {
            fly(index, 16, offset);
        } else {
            st16(obj + member::kCountMark, word(member::kCountMark) - 1);
            call(f_06014380, obj, 0, 0, offset + 0x14);
        }
        return false;
    }
    // Returns true when phase 1 runs at once.
    bool wait_instead(u32 offset) const {
        // For an uncounted member the mark serves as a wait counter, drawn modulo 7. With a burst
        // mark it is cleared and the result is true, so fly_or_wait passes the member on to phase
        // 2 in the same call.
        st16(obj + member::kCountMark, remainder(random(offset), 7, offset + 0xA));
        set_phase(1);
        if (word(member::kBurst) == 0) return false;
        st16(obj + member::kCountMark, 0);
        return true;
    }
    void burst(u32 base_pattern, u32 offset) const {
        call(f_0603E196, obj, base_pattern, 0, offset);
        // The burst gets its first step in the call that starts it, and a nonzero result frees the
        // slot straight away.
        if (call(f_0603E14C, obj, 0, 0, offset + 8) != 0) free_slot();
    }
};

// Must be paired with finish, which restores the registers saved here. Member holds references to
// ctx and tm, so both have to outlive it.
Member member_of(SH2Context& ctx, const Timing& tm, const Routine& self) {
    enemies_bc::save(ctx, 8);
    ctx.r[14] = ctx.r[4];
    return Member{ctx, tm, ctx.r[14], self.address};
}
void finish(SH2Context& ctx) {
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}
} // namespace

// A largest member that gets no place in the count goes from set-up to phase 2, so it breaks up on
// a later call without having flown.
void f_0603D838(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603D838);
    const Member m = member_of(ctx, tm, r_0603D838);
    switch (m.phase()) {
    case 0:
        m.set_up(48, 0x1000, 24, 0x14);
        st16(m.obj + member::kPatternBase, 128);
        st16(m.obj + member::kHitPoints, m.hit_points(0));
        // The draw is made only when there is room, so a full count uses up no random number. The
        // threshold is three quarters of the 32-bit range.
        if (m.live(0) < 3 && m.random(0x4C) <= 0xC0000000) {
            m.count_in(0);
        } else {
            st16(m.obj + member::kCountMark, 0);
            m.set_phase(2);
        }
        break;
    case 1:
        m.fly(0, 32, 0x7E);
        break;
    case 2:
        if (!m.off_screen(0, 0x98)) {
            // Numbers 8 and 7 send two second members off in opposite directions; 6, 5 and 4 below
            // send three smaller ones a third of a turn apart.
            m.release(1, 8, 6, 0xAE);
            if (!m.centre_off_screen(0xC4)) {
                m.release(2, 6, 3, 0xDA);
                m.debris(3, 0x30000000, 0xF0);
            }
        }
        // Freed last, because the spawner still reads position and launch words from this object.
        m.free_slot();
        break;
    default:
        break;
    }
    finish(ctx);
}

void f_0603D974(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603D974);
    const Member m = member_of(ctx, tm, r_0603D974);
    switch (m.phase()) {
    case 0:
        m.set_up(32, 0x400, 23, 0x14);
        // Gives a base of 112 or 96.
        st16(m.obj + member::kPatternBase, 112 - 16 * (m.random(0x30) & 1));
        st16(m.obj + member::kHitPoints, m.hit_points(20));
        if (m.live(1) < 5 && m.random(0x5C) <= 0xE0000000) {
            m.count_in(1);
        } else {
            // Here the mark still tells about the parent, as the spawner copied it. A counted
            // parent leaves 0x0100, which goes on to this member's children; otherwise they get 0.
            st16(m.obj + member::kCountMark, m.word(member::kCountMark) == member::kCounted ? kInheritedCount : 0);
            m.set_phase(2);
        }
        break;
    case 1:
        m.fly(1, 16, 0xA0);
        break;
    case 2: {
        // While the flag is set, up to two overlay enemies take the place of the swarm members. If
        // neither can be made, control goes on to the ordinary break-up below.
        if ((ld16(kSpawnEntries + spawn_entry::kFlags) & spawn_entry::kOverlayRelease) != 0) {
            if (m.word(member::kOffScreen) != 0) {
                m.free_slot();
                break;
            }
            // Read once, so flipping the toggle inside the loop does not shift the second heading.
            // With the toggle at 1, the two passes use table entries 1 and 2, so the table needs
            // three entries.
            const u32 side = ld32(kSideToggle);
            bool released = false;
            for (u32 i = 0; i < 2; i++) {
                if (i != 0) branch_poll(ctx, tm);
                ctx.r[4] = kOverlayKind;
                ctx.r[5] = kMemberFirstSlot;
                ctx.r[6] = kMemberSlots;
                // Counted anew on the second pass, so that an enemy made on the first is held
                // against the limit too.
                const u32 present = call_fn(ctx, tm, f_0604B006, m.base + 0x11A) & 0xFF;
                if (present >= ld8(kOverlayLimitTable + (ld32(kGameProgress) >> 5))) continue;
                const u32 enemy = m.call(f_06005D8C, kOverlayEnemy, kMemberFirstSlot, kMemberSlots, 0x13A);
                if (enemy == 0) continue;
                st8(enemy + object::kKind, kOverlayKind);
                for (u32 l : {slot::kX, slot::kY, slot::kZ})
                    st32(enemy + l, ld32(m.obj + l));
                st16(enemy + member::kHeading, ld16(kOverlayHeadingTable + 2 * (side + i)));
                released = true;
                // Flips once per enemy made: a single one leaves the other side for next time,
                // while two put the toggle back.
                st32(kSideToggle, ld32(kSideToggle) ^ 1);
            }
            if (released) {
                m.debris(3, 0x20000000, 0x17A);
                m.free_slot();
                break;
            }
        }
        if (m.off_screen(1, 0x190)) {
            m.free_slot();
            break;
        }
        m.release(2, 6, 3, 0x1A6);
        // Released members count themselves in during their own phase 0, so 3 is added here for
        // those just sent out. With live(2) at 3 the sum is 6 and two more may go; at 4 it is 7
        // and they may not.
        if (m.live(2) + 3 < 7 && !m.centre_off_screen(0x1C6)) {
            // Starting at 5 draws no new formation heading: 5 and 4 add their offsets to the one
            // already stored.
            m.release(2, 5, 3, 0x1DC);
            m.debris(2, 0x20000000, 0x1F2);
        }
        m.free_slot();
        break;
    }
    default:
        break;
    }
    finish(ctx);
}

void f_0603DBD8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603DBD8);
    const Member m = member_of(ctx, tm, r_0603DBD8);
    u32 phase = m.phase();
    if (phase == 0) {
        m.set_up(16, 0x100, 22, 0x14);
        st16(m.obj + member::kPatternBase, 72 - 16 * (m.random(0x30) & 1));
        st16(m.obj + member::kHitPoints, m.hit_points(30));
        // 4 matches none of the tests below, so the call ends after set-up unless a burst mark
        // sends the member on.
        phase = 4;
        if (m.live(2) < 7 && m.random(0x5A) <= 0xC0000000 && m.word(member::kBurst) == 0) {
            m.count_in(2);
        } else {
            // Has to come before wait_instead, which overwrites the mark. A full count or a
            // counted grandparent makes this member burst without a wait.
            if (m.live(2) >= 7 || m.word(member::kCountMark) == kInheritedCount) st16(m.obj + member::kBurst, 1);
            if (m.wait_instead(0x96)) phase = 1;
        }
    }
    if (phase == 1 && m.fly_or_wait(2, 0xC8)) phase = 2;
    if (phase == 2) {
        if (m.off_screen(2, 0x110)) {
            m.free_slot();
        } else if (m.word(member::kBurst) != 0 || m.random(0x12A) > 0xB0000000) {
            // Without a burst mark, a draw above 0xB0000000, five sixteenths of the range, still
            // ends in a burst.
            phase = 3;
        } else {
            m.release(3, 3, 0, 0x14A);
            // release has left the launch number at 0, so f_0603E6CC aims this extra member at a
            // random point. With live(3) at 5 the sum is 8 and it is asked for; at 6 it is 9 and
            // it is not.
            if (m.live(3) + 3 < 9 && !m.centre_off_screen(0x16E)) m.call(f_0603E414, m.obj, 3, 0, 0x17C);
            m.free_slot();
        }
        if (phase == 3) {
            m.burst(89, 0x18E);
            phase = 4;
        }
    }
    // Reached when a call starts with 3 in the phase byte. The local 3 above has become 4 by now,
    // so a burst is not stepped twice in one call.
    if (phase == 3 && m.call(f_0603E14C, m.obj, 0, 0, 0x1A4) != 0) m.free_slot();
    finish(ctx);
}

void f_0603DDB8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603DDB8);
    const Member m = member_of(ctx, tm, r_0603DDB8);
    u32 phase = m.phase();
    if (phase == 0) {
        m.set_up(8, 64, 21, 0x14);
        // Remainders 0, 1 and 2 give a base of 32, 16 and 0.
        st16(m.obj + member::kPatternBase, 32 - 16 * m.remainder(m.random(0x30), 3, 0x3A));
        st8(m.obj + member::kDamage, 0);
        st16(m.obj + member::kHitPoints, m.hit_points(40));
        phase = 4;
        // A full count sets no burst mark here, unlike in the third member, so an uncounted member
        // without one waits its drawn time first.
        if (m.live(3) < 9 && m.random(0x6A) <= 0xC0000000 && m.word(member::kBurst) == 0)
            m.count_in(3);
        else if (m.wait_instead(0x90))
            phase = 1;
    }
    if (phase == 1 && m.fly_or_wait(3, 0xC0)) phase = 2;
    if (phase == 2) {
        if (m.off_screen(3, 0x108))
            m.free_slot();
        else
            m.burst(49, 0x11C);
        phase = 4;
    }
    if (phase == 3 && m.call(f_0603E14C, m.obj, 0, 0, 0x134) != 0) m.free_slot();
    finish(ctx);
}

} // namespace p_stv
