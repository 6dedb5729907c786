// A diving object whose path bends toward smaller z, with a marker sprite
// where its line of sight meets the current level; it bursts with the stage
// overlay's script once it falls below that level, and is gone with its
// marker out of view or when it lies inside a hit-list entry.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_0602D1DC{module, 0x0602D1DC, f_0602D1DC, 184};

namespace {
using namespace enemies_bc;
using namespace enemies_bc::diving;

constexpr u32 kMarkers = 0xBC;

void remove(SH2Context& ctx, const Timing& tm, u32 s, u32 ret) {
    call_fn(ctx, tm, f_06015792, s, ret);
    st8(s + slot::kKind, 0);
}

void set_up(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    st8(s + slot::kKind, kKind);
    st16(s + slot::kDrawMode, 0x0080);
    st32(s + slot::kPatternTable, kGraphics);
    st16(s + slot::kPattern, 0);
    st16(s + slot::kColour, 0);
    st16(s + slot::kBaseColour, kBaseColour);
    st8(s + slot::kHit, 0xC1);
    st8(s + slot::kCredit, 0);
    st16(s + gunship::kHitKindWord, 1);
    st8(s + slot::kSize, 4);
    st8(s + gunship::kProgressByte, 10);
    st16(s + slot::kSpeed, ld16(kProgressSpeeds + 2 * (ld32(kGameProgress) >> 4)));
    st16(s + slot::kPitch, ld16(s + slot::kWord112) << 8);
    call_fn(ctx, tm, f_06031718, s + slot::kRecord, 0x0602D23A);
    st32(s + slot::kOffsetZ, kTargetZ);
    st16(s + slot::kPattern, kFirstPattern + (call_fn(ctx, tm, f_06058176, 0x0602D248) & 1));
    r[4] = s;
    r[5] = 1;
    const u32 marker = call_fn(ctx, tm, f_0601562A, 0x0602D258);
    if (marker == 0) {
        st8(s + slot::kKind, 0);
        return;
    }
    st16(marker + 6, kMarkerDrawMode);
    st32(marker + 92, ld32(s + slot::kPatternTable));
    call_fn(ctx, tm, f_0600E352, s + slot::kRecord, 0x0602D272);
    st8(s + slot::kPhase, 2);
}

// The burst: false once its script has ended and the object is gone.
bool burst(SH2Context& ctx, const Timing& tm, u32 s) {
    if (call_fn(ctx, tm, f_0601417A, s + slot::kRecord, 0x0602D37A) != 0) {
        remove(ctx, tm, s, 0x0602D388);
        return false;
    }
    return true;
}

// The flight; true when the object is to be queued last.
bool fly(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    r[4] = s + slot::kRecord;
    r[5] = kSteer;
    call_fn(ctx, tm, f_06031C36, 0x0602D28E);
    r[4] = s + slot::kRecord;
    r[5] = lds16(s + slot::kSpeed) << 8;
    call_fn(ctx, tm, f_0602E540, 0x0602D29C);
    call_fn(ctx, tm, f_06014380, s, 0x0602D2A4);
    if (call_fn(ctx, tm, f_0602E058, s + slot::kRecord, 0x0602D2AC) != 0) {
        remove(ctx, tm, s, 0x0602D2B6);
        return false;
    }
    if (call_fn(ctx, tm, f_06024BDA, s, 0x0602D2C4) == 0) {
        remove(ctx, tm, s, 0x0602D2CE);
        return false;
    }
    const u32 marker = ld32(s + kMarkers);
    r[4] = s;
    r[5] = marker + rec::kX;
    call_fn(ctx, tm, f_0601382A, 0x0602D2E2);
    if (i32(ld32(s + slot::kZ)) < i32(ld32(marker + rec::kZ))) {
        r[4] = s + slot::kRecord;
        r[5] = kBurstScript;
        call_fn(ctx, tm, f_060141CC, 0x0602D2FA);
        st32(s + slot::kPatternTable, kOverlayFlashPatterns);
        st16(s + slot::kColour, kBurstColour);
        st8(s + slot::kPhase, 3);
        return burst(ctx, tm, s);
    }
    st16(s + slot::kColour, ld16(s + slot::kBaseColour));
    st16(s + kCounter, ld16(s + kCounter) + 1);
    r[1] = ld16(s + kCounter);
    r[0] = kPatternCount;
    const u32 pattern = call_fn(ctx, tm, f_060531F4, 0x0602D332) + 1;
    st16(s + slot::kPattern, pattern);
    st16(marker + 4, pattern);
    call_fn(ctx, tm, f_0600E352, marker, 0x0602D34A);
    return true;
}
} // namespace

void f_0602D1DC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602D1DC);
    const u32 s = open_handler(ctx);
    const u32 phase = ld8(s + slot::kPhase);
    bool draw = false;
    if (phase <= 1) {
        set_up(ctx, tm, s);
    } else if (phase == 2) {
        draw = fly(ctx, tm, s);
    } else if (phase == 3) {
        draw = burst(ctx, tm, s);
    }
    close_handler(ctx, tm, draw, f_0600E352, 0x0602D3A8, 0x0600E352);
}

} // namespace p_stv
