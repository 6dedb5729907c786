// The carrier that holds a player's ship on the NBG0 layer and lets it go:
// seven scripted parts riding the layer, the ship kept 16.0 below it until
// the layer has stopped climbing and the start delay has run, then a tracked
// sound for the carry and the release 110 frames later. A variant or a ship
// word bit that says otherwise makes it one plain sprite instead.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E00EE{module, 0x060E00EE, f_060E00EE, 420};

namespace {
constexpr u32 kKind = 63;
constexpr u32 kParts = 7;
constexpr u32 kLayerId = 4;
constexpr u32 kShipWord = 0x060C5526;
constexpr u32 kShipSlots = 0x0607DEF8;
constexpr u32 kCameraX = 0x060900E0, kCameraZ = 0x060900E8;
constexpr u32 kDrawData = 0x060E8284;
constexpr u32 kPartFlags = 0x060E7216, kPartColours = 0x060E7224, kPartDepths = 0x060E7232;
constexpr u32 kPartScripts = 0x060E82D0;
constexpr u32 kCarrySound = 0x8030, kReleaseSound = 0x8031;
constexpr u32 kHeldBelow = 0x00100000; // 16.0

namespace field {
constexpr u32 kShip = 12, kRecord = 16, kPattern = 20, kScreenX = 28, kScreenY = 30;
constexpr u32 kPlaceX = 76, kPlaceY = 80, kPlaceZ = 84, kScale = 98;
constexpr u32 kVariant = 112, kCarrying = 114, kSound = 116, kDelay = 122, kCarryCount = 124;
constexpr u32 kFixedSize = 126, kLink = 0xA0, kFirstRecord = 0xBC;
} // namespace field
namespace record {
constexpr u32 kFlags = 6, kColour = 8, kDepth = 74, kAngle = 78, kScale = 82, kBaseColour = 86, kData = 92;
} // namespace record
// The ship slot's word that lets the ship go.
constexpr u32 kShipRelease = 122;

namespace at {
constexpr u32 kLinkLayer = 0x1E, kReserve = 0x84, kStartScript = 0xCA, kStep = 0x11E, kStopSound = 0x13A;
constexpr u32 kRequestSound = 0x144, kMagnitude = 0x17C, kDirection = 0x18A, kStartSound = 0x19A;
constexpr u32 kRemove = 0x1C4, kPlaceSprite = 0x1D2, kOutside = 0x1DC, kProject = 0x1E8, kQueue = 0x1F2;
constexpr u32 kPlace = 0x200, kDrawPart = 0x226, kDepthWord = 0x238, kDrawFixed = 0x25A;
} // namespace at

// The parts' loops branch back after every part but the last.
void next_part(const OverlayCode& c, u32 i) {
    if (i + 1 < kParts) branch_poll(c.ctx, c.tm);
}

u32 part_record(u32 s, u32 i) {
    return ld32(s + field::kFirstRecord) + kRecordSize * i;
}

// The parts drawn on the object's place, at a fixed size while the countdown
// runs; then the held ship moved under it.
void draw(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.call(p_mnk::f_060156F8, at::kPlace, s);
    if (i16(ld16(s + field::kFixedSize)) > 0) st16(s + field::kFixedSize, ld16(s + field::kFixedSize) - 1);
    for (u32 i = 0; i < kParts; ++i) {
        if (ld16(s + field::kFixedSize) == 0) {
            c.call(p_mnk::f_0600E07A, at::kDrawPart, s + field::kRecord, part_record(s, i));
        } else {
            const u32 w = u32(i16(ld16(part_record(s, i) + record::kDepth)));
            p_mnk::draw_frame::depth_word(ctx, c.tm, w, c.base + at::kDepthWord + 4);
            c.call(p_mnk::f_0600E58E, at::kDrawFixed, s + field::kRecord, part_record(s, i), ctx.r[0]);
        }
        next_part(c, i);
    }
    if (i16(ld16(s + field::kCarrying)) < 0) {
        const u32 ship = ld32(s + field::kShip);
        st32(ship + part::kX, ld32(s + part::kX));
        st32(ship + part::kY, ld32(s + part::kY) + kHeldBelow);
        st32(ship + part::kZ, ld32(s + part::kZ));
    }
}

// The slot gives itself up once its layer is out of use.
void end_check(u32 s) {
    if ((ld16(ld32(s + field::kLink)) & 0x8000) == 0) st8(s + part::kPhase, 4);
}

// The set-up; while the parts' records cannot be had it stays in phase 0
// and is tried again next frame.
void set_up(const OverlayCode& c, u32 s) {
    st8(s + part::kKind, kKind);
    st32(s + field::kPlaceX, ld32(s + part::kX));
    st32(s + field::kPlaceY, ld32(s + part::kY));
    st32(s + field::kPlaceZ, ld32(s + part::kZ));
    c.call(p_mnk::f_06015654, at::kLinkLayer, s, kLayerId);
    st16(s + part::kHeading, 0);
    st32(s + field::kPlaceZ, 0);
    st8(s + part::kLockFlags, 0);
    const u32 ship_word = ld16(kShipWord);
    const u32 variant = u32(i16(ld16(s + field::kVariant)));
    if (variant == 1) {
        if (ship_word & 0x10) st8(s + part::kPhase, 1);
        st16(s + field::kDelay, 2);
    } else if (variant == 2) {
        if (ship_word & 0x20) st8(s + part::kPhase, 1);
        st16(s + field::kDelay, 13);
    } else {
        st8(s + part::kPhase, 1);
    }
    if (ld8(s + part::kPhase) == 1) {
        st8(s + field::kRecord, 96);
        st16(s + part::kDrawFlags, 0xA0);
        st16(s + part::kColour, 0x300);
        st32(s + part::kGraphics, kDrawData);
        st16(s + field::kPattern, 19);
        st16(s + field::kScale, 0x100);
        st16(s + field::kScreenY, 0);
        st16(s + field::kScreenX, 0);
        end_check(s);
        return;
    }
    const u32 first = c.call(p_mnk::f_06017716, at::kReserve, s, kParts);
    if (first != 0) {
        for (u32 i = 0; i < kParts; ++i) {
            const u32 p = first + kRecordSize * i;
            st32(p + record::kData, kDrawData);
            st16(p + record::kFlags, ld16(kPartFlags + 2 * i));
            st16(p + record::kAngle, 0);
            const u32 colour = ld16(kPartColours + 2 * i);
            st16(p + record::kColour, colour);
            st16(p + record::kBaseColour, colour);
            st16(p + record::kScale, 0x100);
            st16(p + record::kDepth, ld16(kPartDepths + 2 * i));
            c.call(p_mnk::f_06016188, at::kStartScript, p, ld32(kPartScripts + 4 * i));
            next_part(c, i);
        }
        st16(s + field::kCarrying, 0xFFFF);
        st32(s + field::kShip, kShipSlots + (variant == 1 ? 0xA80 : 0xB40));
        st8(s + part::kPhase, 2);
        st16(s + field::kFixedSize, 0xFFFF);
    }
    draw(c, s);
    end_check(s);
}
} // namespace

void f_060E00EE(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E00EE);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto done = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    switch (ld8(s + part::kPhase)) {
    case 0:
        set_up(c, s);
        return done();
    case 1:
        c.call(p_mnk::f_060156F8, at::kPlaceSprite, s);
        if (c.call(p_mnk::f_060165E4, at::kOutside, s) != 0)
            c.call(p_mnk::f_0600C1F4, at::kProject, s + field::kRecord);
        else
            c.call(p_mnk::f_0600F03E, at::kQueue, s + field::kRecord);
        end_check(s);
        return done();
    case 2: {
        if (i32(ld32(ld32(s + field::kLink) + 52)) > 0) break;
        const u32 delay = ld16(s + field::kDelay);
        st16(s + field::kDelay, delay - 1);
        if (delay != 0) break;
        const u32 a = c.call(p_mnk::f_06056D1C, at::kMagnitude, ld32(s + part::kZ) - ld32(kCameraZ));
        const u32 angle =
            c.call(p_mnk::f_060355B8, at::kDirection, ld32(s + part::kX) - ld32(kCameraX), 0u - a);
        st16(s + field::kSound, c.call(p_mnk::f_0605068C, at::kStartSound, kCarrySound, (angle + 64) & 127));
        st16(s + field::kCarryCount, 110);
        st16(s + field::kFixedSize, 280);
        st8(s + part::kPhase, 3);
        break;
    }
    case 3: {
        for (u32 i = 0; i < kParts; ++i) {
            c.call(p_mnk::f_0601621C, at::kStep, part_record(s, i));
            next_part(c, i);
        }
        const u32 count = ld16(s + field::kCarryCount);
        if (count == 0) break;
        st16(s + field::kCarryCount, count - 1);
        if (count - 1 != 0) break;
        c.call(p_mnk::f_060507A6, at::kStopSound, u32(i16(ld16(s + field::kSound))));
        c.call(p_mnk::f_060120EC, at::kRequestSound, kReleaseSound);
        st16(ld32(s + field::kShip) + kShipRelease, 0xFFFF);
        st16(s + field::kCarrying, 0);
        break;
    }
    case 4:
        c.call(p_mnk::f_0601788A, at::kRemove, s);
        st8(s + part::kKind, 0);
        return done();
    default:
        break;
    }
    draw(c, s);
    end_check(s);
    done();
}

} // namespace p_stg_c
