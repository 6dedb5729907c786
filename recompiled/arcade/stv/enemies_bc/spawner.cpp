// The spawner object: never drawn, it releases a batch of its spawn script
// at the end of each interval while its condition holds (a count of live
// objects, the rank, or the loaded stage overlay's routine), counts its waves
// and frees its slot when they run out or a required condition fails.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_06032D04{module, 0x06032D04, f_06032D04, 148};
Routine r_06032E2C{module, 0x06032E2C, f_06032E2C, 354};

namespace {
using namespace enemies_bc;
using namespace enemies_bc::spawner;

void set_up(u32 s) {
    st8(s + slot::kKind, kKind);
    st8(s + slot::kHit, 0);
    st8(s + slot::kCredit, 0);
    st16(s + kFirstCheck, 1);
    st16(s + kInterval, 1);
    const u32 record = ld32(s + kParameters);
    const u32 counts = ld16(record + 2);
    st16(s + kSkip, counts >> 8);
    st16(s + kWaves, counts & 0xFF);
    st32(s + kScript, ld32(record + 4));
    st32(s + kOriginZ, 0);
    st32(s + kOriginY, 0);
    st32(s + kOriginX, 0);
    st8(s + kMarkFlag, 0);
    st8(s + kMarkCounter, 0);
    st8(s + slot::kPhase, 1);
}

// One wave; false when the object ends.
bool wave(SH2Context& ctx, const Timing& tm, u32 s) {
    const u32 timer = (ld16(s + kInterval) - 1) & 0xFFFF;
    st16(s + kInterval, timer);
    if (timer != 0) return true;
    const u32 control = ld16(s + kControl);
    ctx.r[4] = s;
    if ((control & kCheckOnce) != 0 && ld16(s + kFirstCheck) == 0) {
        st16(s + kGo, 1);
    } else {
        if (control & kCheckOnce) st16(s + kFirstCheck, 0);
        call_fn(ctx, tm, f_06032E2C, 0x06032D8A);
    }
    if (ld16(s + kGo) != 0) {
        ctx.r[4] = s;
        call_fn(ctx, tm, f_060330F0, 0x06032D9E);
    } else if ((control & (kCheckOnce | kEndOnFail)) == 0) {
        st16(s + kGo, 1);
    }
    if (ld16(s + kGo) == 0) return false;
    const u32 waves = ld16(s + kWaves);
    if (waves == 0) return false;
    st16(s + kWaves, waves - 1);
    if (waves == 1) return false;
    st16(s + kInterval, ld16(ld32(s + kParameters)));
    return true;
}

// The opening skip: skip-count entries of the script passed by the skip's
// own stepping rule (every negative command a jump).
void opening_skip(SH2Context& ctx, const Timing& tm, u32 s, u32 count) {
    u32 p = ld32(s + kScript);
    for (i32 n = i32(count); n > 0; n--) {
        const u32 v = ld32(p);
        p = v == 0 ? p + 4 : (v & 0x80000000) ? ld32(p + 4) : p + kSpawnRecordSize;
        if (n > 1) branch_poll(ctx, tm);
    }
    st32(s + kScript, p);
}

// Waves left raised by the rank and capped by a non-zero cap.
void extend(u32 s, u32 control, u32 more, u32 cap) {
    if (control & kCheckOnce) st16(s + kWaves, ld16(s + kWaves) + more);
    if (cap != 0 && i32(lds16(s + kWaves)) > i32(exts16(cap))) st16(s + kWaves, cap);
}
} // namespace

void f_06032D04(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06032D04);
    const u32 s = open_handler(ctx);
    const u32 phase = ld8(s + slot::kPhase);
    bool live = true;
    if (phase == 0) {
        set_up(s);
    } else if (phase == 1) {
        live = wave(ctx, tm, s);
    } else if (phase == 2) {
        live = false;
    }
    if (!live) st8(s + slot::kKind, 0);
    close_handler(ctx);
}

void f_06032E2C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06032E2C);
    u32* r = ctx.r;
    const u32 s = open_handler(ctx);
    const u32 rank = ld32(kGameProgress);
    const u32 control = ld16(s + kControl);
    const u32 mode = control & 0xFF;
    const u32 a = lds16(s + kParamA), b = lds16(s + kParamB);
    const u32 limit = ld8(s + kParamB + 1);
    auto count = [&] {
        r[4] = a;
        r[5] = lds16(s + kFirstSlot);
        r[6] = lds16(s + kSlotCount);
        return call_fn(ctx, tm, f_0604B006, 0x06032EC4) & 0xFF;
    };
    bool go = true;
    if (mode < kModes) {
        const u32 offset = lds16(kModeOffsets + 2 * mode);
        switch (offset) {
        case 34:
        case 410:
            break;
        case 38:
            go = count() <= limit;
            break;
        case 86:
            go = !(rank > a);
            break;
        case 106:
            go = !(rank < a);
            break;
        case 126:
            r[4] = rank;
            r[0] = 126;
            go = call_at(ctx, tm, kOverlayCondition, 0x06032EF2) == kYes;
            break;
        case 146:
            extend(s, control, rank >> 4, b);
            break;
        case 208:
            extend(s, control, rank >> 5, b);
            break;
        case 272:
            go = count() <= ((limit + (rank >> 4)) & 0xFF);
            break;
        case 330:
            go = count() <= ((limit + (rank >> 5)) & 0xFF);
            break;
        case 384:
            if (control & kCheckOnce) st16(s + kWaves, ld16(s + kWaves) + (rank >> 6));
            break;
        case 414:
            go = count() <= limit;
            if (go) {
                if (control & kCheckOnce) st16(s + kWaves, ld16(s + kWaves) + (rank >> 4));
                const u32 cap = (b >> 8) & 0xFF;
                st16(s + kParamB, cap);
                extend(s, 0, 0, cap);
            }
            break;
        default:
            // An offset the game's table does not hold: run whatever lies there.
            ctx.pr = pop(ctx);
            r[14] = pop(ctx);
            return jump_via(ctx, kModeBase + offset);
        }
    }
    st16(s + kGo, go ? 1 : 0);
    const u32 skip = ld16(s + kSkip);
    if (go && skip != 0) {
        if ((call_fn(ctx, tm, f_06058176, 0x06033084) & 15) < 8) opening_skip(ctx, tm, s, lds16(s + kSkip));
        st16(s + kSkip, 0);
    }
    close_handler(ctx);
}

} // namespace p_stv
