// A wreck that bursts at scattered points: it goes on under its motion with
// its part and view records, and sets off one explosion near itself every
// N + 1 frames until its burst count is used up; then, or when the game
// flags end the sequence or it reaches the current frame entry's depth, it
// hands its slot to the final burst.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/wreck.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

// Runs a wreck through one set-up and then a step per call, the first step following in the same
// call as the set-up. The step first decides whether to hand the slot over, then counts down to
// the next burst, then applies the motion chosen by the flags, and last draws either the single
// record or the record run. The bursts are spawned from the list at kScatterBursts, whose spread
// is written at set-up and whose handler is written before each burst.
Routine r_060461F0{module, 0x060461F0, f_060461F0, 982};

namespace {
using namespace enemies_f;
using namespace enemies_f::wreck;
constexpr u32 kBurstCount = 114, kOwnView = 120, kBursts = 0x82, kUntilBurst = 0x96;
constexpr u32 kSpreadX = 12, kSpreadY = 16, kHandler = 24; // spawn_record fields

struct Scatter {
    Calls& c;
    u32 s, at;

    void set_up() {
        set_end_form(s);
        st16(s + part::kDrawFlags, 0x80);
        fire_pattern(c, s, at + 0x5A);
        // Word 122 packs both spreads, x in the high byte and y in the low one: 0x2010 gives 0x20
        // and 0x10, each then turned to fixed point.
        st32(kScatterBursts + kSpreadX, c.fixed((word(s, part::kWord122) >> 8) & 0xFF, at + 0x6A));
        st32(kScatterBursts + kSpreadY, c.fixed(word(s, part::kWord122) & 0xFF, at + 0x78));
        unpack_ranges(s);
        st16(s + kBursts, 0);
        st16(s + kBurstCount, word(s, kBurstCount) & 0xFF);
        st16(s + kFalling, 1);
        // The part byte packs two numbers: 0x35 means view record 3 and a burst interval of 5. The
        // high half must be taken out before the next line clears it; the low half stays as the
        // reload value of the countdown.
        st16(s + kOwnView, ld8(s + d::kPartByte) >> 4);
        st8(s + d::kPartByte, ld8(s + d::kPartByte) & 15);
        st8(s + kUntilBurst, ld8(s + d::kPartByte));
        start_explosion(c, s, kScatterStartList, at + 0x100);
        scale_records(s, word(s, kOwnView));
        st8(s + part::kPhase, 2);
    }

    void step() {
        if (game_flags_end()) return hand_over(c, s, kFinalBurst, at + 0x23A);
        const bool bursting = word(s, kFalling) != 0;
        if (bursting) {
            // The depths are compared as signed numbers, and only while the wreck is still
            // bursting.
            if (i32(ld32(s + part::kZ)) <= i32(ld32(ld32(kLinkedEntryPointer) + entry::kDepth)))
                return hand_over(c, s, kFinalBurst, at + 0x26E);
            // With an interval of 5 and a count of 3, steps 1 to 5 count down and step 6 bursts,
            // then 12 and 18. The count is checked only when the countdown is at 0, so the final
            // burst takes over at step 24, a full interval after the last one.
            if (ld8(s + kUntilBurst) != 0) {
                st8(s + kUntilBurst, ld8(s + kUntilBurst) - 1);
            } else if (i32(lds16(s + kBursts)) >= i32(lds16(s + kBurstCount))) {
                return hand_over(c, s, kFinalBurst, at + 0x2A2);
            } else {
                // The handler in the list is set again before each use, so each wreck's bursts get
                // the handler stored in its own slot.
                st32(kScatterBursts + kHandler, ld32(s + d::kEndHandler));
                c.ctx.r[5] = kScatterBursts;
                c.ctx.r[6] = 0x140;
                c.ctx.r[7] = 64;
                const u32 o = c.call(f_0602826E, s + part::kRecord, at + 0x2D2);
                // The call gives 0 when there is no object to fill in.
                if (o != 0) st32(o + part::kDescription, ld32(s + part::kDescription));
                st16(s + kBursts, word(s, kBursts) + 1);
                st8(s + kUntilBurst, ld8(s + d::kPartByte));
            }
        }
        // The low four flag bits choose the motion; values outside 3 to 8 add none here.
        const u32 v = flags(s) & 15;
        if (v >= 3 && v <= 5) {
            if (bursting) {
                c.ctx.r[5] = 3;
                c.call(f_0604A3DC, s + part::kRecord, at + 0x31A);
            } else {
                c.call(f_060277D4, s + part::kRecord, at + 0x326);
            }
        } else if (v >= 6 && v <= 8) {
            c.call(f_06042232, s, at + 0x336);
            if (!bursting) c.call(f_060277D4, s + part::kRecord, at + 0x344);
        }
        // The single record is animated here, and a negative result means it has finished: the
        // records are released first and the slot is freed after that.
        if (!bursting || ld8(s + part::kRecordCount) == 0) {
            if (i32(c.call(f_0601417A, s + part::kRecord, at + 0x35C)) < 0) {
                c.call(f_06015792, s, at + 0x368);
                st8(s + slot::kKind, 0);
                return;
            }
            c.call(f_06014380, s, at + 0x376);
            draw(c, s, s + part::kRecord, at + 0x384);
            return;
        }
        c.call(f_06014412, s, at + 0x3A0);
        draw_run(c, s, word(s, kOwnView), at + 0x3B0);
    }
};
} // namespace

void f_060461F0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060461F0);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    enemies_bc::save(ctx, 8);
    r[15] -= 8;
    r[14] = r[4];
    Scatter w{c, r[14], r_060461F0.address};
    const u32 phase = ld8(w.s + part::kPhase);
    // The phase was read once, so after a set-up both tests hold and the wreck steps at once.
    if (phase <= 1) w.set_up();
    if (phase <= 2) w.step();
    r[15] += 8;
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
