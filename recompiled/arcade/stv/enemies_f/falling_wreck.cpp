// The falling wreck of a destroyed enemy: thrown along z at its speed word
// and pulled back by a fixed amount a frame, it leaves trail puffs on its
// countdown, emits through the emitter selector and carries its part and
// view records. It hands its slot on when the countdown runs out, the game
// flags end the sequence, a map cell lies under it, or it falls to the
// current frame entry's depth.
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/enemies_f/wreck.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_06045990{module, 0x06045990, f_06045990, 1072};

namespace {
using namespace enemies_f;
using namespace enemies_f::wreck;
constexpr u32 kPull = 0x1F5C, kTrailPuff = 0x0602B954;
constexpr u32 kCountdown = 114, kEmitCounter = 88;

struct Wreck {
    Calls& c;
    u32 s, at;
    bool tail_draw = false;

    u32 word(u32 f) const { return wreck::word(s, f); }
    void set_up() {
        set_end_form(s);
        st16(s + part::kDrawFlags, 0x80);
        fire_pattern(c, s, at + 0x5A);
        st32(s + part::kVelocityZ, c.fixed(word(part::kWord124), at + 0x66));
        st16(s + kEmitCounter, 0xFFFF);
        st16(s + kCountdown, word(kCountdown) >> 8);
        unpack_ranges(s);
        st16(s + kFalling, 1);
        st8(s + d::kPartByte, ld8(s + d::kPartByte) >> 4);
        start_explosion(c, s, kWreckStartList, at + 0xF4);
        scale_records(s, ld8(s + d::kPartByte));
        st8(s + part::kPhase, 2);
    }

    // False when the wreck was handed over.
    bool count_down() {
        st16(s + kCountdown, word(kCountdown) - 1);
        if (word(kCountdown) == 0) {
            fire_pattern(c, s, at + 0x1B6);
            hand_over(c, s, kFinalBurst, at + 0x1C2);
            return false;
        }
        if ((word(kCountdown) & 7) == 0) {
            const u32 heading = (lds16(s + part::kHeading) - 0x8000) & 0xFF00;
            const u32 o = spawn_at(c, kTrailPuff, ld32(s + part::kX), ld32(s + part::kY), ld32(s + part::kZ),
                                   heading, 0, at + 0x20E);
            if (o != 0) st16(o + part::kSpeed, 0x100);
        }
        return true;
    }

    void record_run() {
        if ((flags(s) & 15) > 5) c.call(f_06042232, s, at + 0x2E6);
        c.call(f_06014412, s, at + 0x2EE);
        draw_run(c, s, ld8(s + d::kPartByte), at + 0x30A);
    }

    void plain() {
        if (word(kFalling) == 0) {
            if (i32(c.call(f_0601417A, s + part::kRecord, at + 0x44E)) < 0) {
                c.call(f_06015792, s, at + 0x45A);
                st8(s + slot::kKind, 0);
                return;
            }
            const u32 v = flags(s) & 15;
            if (v >= 6 && v <= 8) c.call(f_06042232, s, at + 0x47A);
            if (v >= 3 && v <= 8) c.call(f_060277D4, s + part::kRecord, at + 0x486);
        }
        c.call(f_06014380, s, at + 0x492);
        // The second perspective variant is the closing tail jump.
        if (!(flags(s) & kFlat) && (flags(s) & kSecondVariant)) {
            tail_draw = true;
            return;
        }
        draw(c, s, s + part::kRecord, at + 0x4A0);
    }

    void step() {
        if (game_flags_end()) return hand_over(c, s, kFinalBurst, at + 0x236);
        if (c.call(f_06026BD0, s, at + 0x24A) == 0) return hand_over(c, s, kFinalBurst, at + 0x252);
        if (word(kFalling) != 0) {
            if (!(flags(s) & kNoViews) &&
                i32(ld32(s + part::kZ)) <= i32(ld32(ld32(kLinkedEntryPointer) + entry::kDepth)))
                return hand_over(c, s, kBreakUpBurst, at + 0x27E);
            st32(s + part::kZ, ld32(s + part::kZ) + ld32(s + part::kVelocityZ));
            st32(s + part::kVelocityZ, ld32(s + part::kVelocityZ) - kPull);
            emit(c, s, s + kEmitCounter, at + 0x2C6);
        }
        if (word(kFalling) != 0 && ld8(s + part::kRecordCount) != 0) return record_run();
        plain();
    }
};
} // namespace

void f_06045990(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06045990);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    enemies_bc::save(ctx, 8);
    r[15] -= 8;
    r[14] = r[4];
    Wreck w{c, r[14], r_06045990.address};
    st32(r[15] + 4, ld32(w.s + d::kRecord));
    const u32 phase = ld8(w.s + part::kPhase);
    if (phase <= 1) w.set_up();
    if (phase <= 2) {
        if (w.count_down()) w.step();
    } else if (phase == 3) {
        w.step();
    }
    r[15] += 8;
    enemies_bc::restore(ctx, 8);
    if (!w.tail_draw) return rts(ctx);
    r[4] = w.s + part::kRecord;
    jump(ctx, f_0600E63A);
}

} // namespace p_stv
