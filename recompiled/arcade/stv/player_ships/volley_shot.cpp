// The volley shot: a muzzle pattern for its first frame, then straight flight
// offering its hit box to the enemies every frame, until it strikes something
// or solid scenery (impact animation and one piece of debris) or leaves the
// play area (gone at once). While the fourth ship is active its marked shots
// test the play area and register a hit on alternate frames.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_06016EFA{module, 0x06016EFA, f_06016EFA, 165};

namespace {
using namespace ships;
constexpr u32 kDrawFlags = 0x0080;
constexpr u32 kMuzzlePattern = 10;
constexpr u32 kHitCategory = 0x36;
constexpr u32 kScale = 0x0180;
constexpr u32 kWeight = 4;
constexpr u32 kLeadingByte = 4;
constexpr u32 kImpactScript = 0x06062F3C;
constexpr u32 kBandNearer = 0x00040000;
constexpr u32 kMarked = 0x8000;
constexpr u32 kMarkedSkip = 0x8001;
constexpr u32 kFlightPattern = slot::kWord122;
constexpr u32 kMarker = slot::kWord124;
} // namespace

// What the volley and paired shots share.
namespace ships {
Flight player_shot_flight(SH2Context& ctx, const Timing& tm, u32 shot, bool alternation,
                          const FlightReturns& at) {
    if (ld8(shot + slot::kStruck) != 0) return Flight::impact;
    if (direct_on(ctx, tm, f_06026BD0, shot, at.scenery) == 0) return Flight::impact;
    library::on(ctx, tm, f_06014412, shot, at.move);
    const bool fourth = alternation && fourth_ship_active();
    bool test_area = true;
    if (fourth && (ld16(shot + kMarker) & kMarked)) {
        const u32 marker = ld16(shot + kMarker);
        st16(shot + kMarker, marker ^ 1);
        test_area = (marker & 1) == 0;
    }
    if (test_area && library::on(ctx, tm, f_06014598, shot, at.area) != 0) {
        free_slot(shot);
        return Flight::gone;
    }
    if (!(fourth && ld16(shot + kMarker) == kMarkedSkip)) {
        ctx.r[4] = shot;
        ctx.r[5] = kShotHitBox;
        polled_call(ctx, tm, f_060265A0, at.hit);
    }
    return Flight::flown;
}

void player_shot_setup(SH2Context& ctx, const Timing& tm, u32 shot, u32 ret) {
    st8(shot + slot::kHitMask, kHitCategory);
    st8(shot + slot::kStruck, 0);
    st16(shot + slot::kSecondScale, kScale);
    st16(shot + slot::kWeight, kWeight);
    st8(shot + slot::kRecord, kLeadingByte);
    ctx.r[4] = shot;
    ctx.r[5] = ld16(shot + slot::kDirection);
    direct(ctx, tm, f_06014498, ret);
    st8(shot + object::kPhase, 1);
}

void player_shot_takes_off(u32 shot, u32 pattern_word) {
    st16(shot + slot::kPattern, ld16(shot + pattern_word));
    st8(shot + object::kPhase, 2);
}
} // namespace ships

void f_06016EFA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06016EFA);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13});
    const u32 shot = r[4];
    const u32 record = shot + slot::kRecord;
    const auto flat = [&] {
        r[4] = record;
        branch_poll(ctx, tm);
        frame.tail(f_0600ECAA);
    };
    switch (ld8(shot + object::kPhase)) {
    case 0:
        st16(shot + slot::kDrawFlags, kDrawFlags);
        st32(shot + slot::kPatternData, kSpritePatternTable);
        st16(shot + slot::kPattern, (ld16(shot + slot::kPattern) & 1) + kMuzzlePattern);
        st16(shot + slot::kColour, 0);
        player_shot_setup(ctx, tm, shot, 0x06016F42);
        return flat();
    case 1:
        player_shot_takes_off(shot, kFlightPattern);
        [[fallthrough]];
    case 2: {
        const Flight f =
            player_shot_flight(ctx, tm, shot, true, {0x06016F6E, 0x06016F7E, 0x06016FB2, 0x06016FE6});
        if (f == Flight::gone) return frame.ret();
        if (f == Flight::impact) {
            r[4] = record;
            r[5] = kImpactScript;
            direct(ctx, tm, f_060141CC, 0x06016FFE);
            direct_on(ctx, tm, f_06028CCC, shot + slot::kX, 0x06017006);
            st8(shot + object::kPhase, 3);
        }
        // The band of a point 4.0 nearer; the scale and projection at its depth.
        r[4] = record;
        r[5] = ld32(shot + slot::kZ) + kBandNearer;
        branch_poll(ctx, tm);
        return frame.tail(f_0600E0C0);
    }
    case 3:
        // The frame that ends the script is still drawn.
        if (i32(library::on(ctx, tm, f_0601417A, record, 0x06017032)) < 0) free_slot(shot);
        return flat();
    default:
        return frame.ret();
    }
}

} // namespace p_stv
