// The item container: dropped by a carrier, it falls ever faster until a
// single hit of a player's weapon breaks it, which releases its drop and
// plays its explosion while its motion slows to a stop. Off the screen it is
// removed, unless a web lock holds it.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_060160B0{module, 0x060160B0, f_060160B0, 145};

namespace {
using namespace ships;
constexpr u32 kHitMask = 2;
constexpr u32 kLockable = 32;
constexpr u32 kHitPoints = 1;
constexpr u32 kFallColour = 176;
constexpr u32 kBlastColour = 0x0680;
constexpr u32 kDrawFlags = 128;
constexpr u32 kScale = 384;
constexpr u32 kSpeed = 16;
constexpr u32 kHitSize = 20;
constexpr u32 kFallScript = 0x060633E8;
constexpr u32 kStartDirection = 0xFFFF8000;
constexpr u32 kGravity = 0x800;
constexpr u32 kDecayDivisor = 20;
constexpr u32 kBlastSound = 0x20;
} // namespace

void f_060160B0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060160B0);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13});
    const u32 box = r[4];
    const u32 record = box + slot::kRecord;
    const auto remove = [&] {
        r[4] = box;
        direct(ctx, tm, f_06015792, 0x060161C4);
        free_slot(box);
        frame.ret();
    };
    switch (ld8(box + object::kPhase)) {
    case 0:
        st8(box + object::kKind, kind::kContainer);
        st8(box + slot::kHitMask, kHitMask);
        st8(box + slot::kOwner, kLockable);
        st16(box + slot::kHitPoints, kHitPoints);
        // The companion record copies the pattern data, so it is set first.
        st32(box + slot::kPatternData, kSpritePatternTable);
        st16(box + slot::kColour, kFallColour);
        st16(box + slot::kDrawFlags, kDrawFlags);
        st16(box + slot::kSecondScale, kScale);
        st16(box + slot::kSpeed, kSpeed);
        st16(box + slot::kHitSize, kHitSize);
        r[4] = box;
        direct(ctx, tm, f_060157C8, 0x060160F4);
        r[4] = record;
        r[5] = kFallScript;
        direct(ctx, tm, f_060141CC, 0x060160FE);
        r[4] = box;
        r[5] = kStartDirection;
        direct(ctx, tm, f_06014498, 0x06016108);
        st32(box + slot::kVelocityZ, 0);
        // The off-screen test of this frame runs before the first projection.
        st16(box + slot::kScreenY, 0);
        st16(box + slot::kScreenX, 0);
        st8(box + object::kPhase, 1);
        [[fallthrough]];
    case 1:
        // One hit point: any damage breaks the container.
        if (direct_on(ctx, tm, f_060247B4, box, 0x06016128) != 0) {
            r[4] = box;
            direct(ctx, tm, f_0601592A, 0x06016136);
            st32(box + slot::kPatternData, kExplosionPatternTable);
            st16(box + slot::kColour, kBlastColour);
            r[4] = box;
            r[5] = kDecayDivisor;
            direct(ctx, tm, f_06014EFE, 0x0601614C);
            r[4] = record;
            r[5] = kExplosionScript2;
            direct(ctx, tm, f_060141CC, 0x06016156);
            sound(ctx, tm, kBlastSound, 0x0601615E);
            st8(box + object::kPhase, 2);
        }
        st32(box + slot::kVelocityY, ld32(box + slot::kVelocityY) + kGravity);
        library::on(ctx, tm, f_0601417A, record, 0x06016176);
        break;
    case 2:
        if (i32(library::on(ctx, tm, f_0601417A, record, 0x06016186)) < 0) return remove();
        library::on(ctx, tm, f_060150DE, record, 0x06016196);
        break;
    default:
        break;
    }
    library::on(ctx, tm, f_06014412, box, 0x060161A2);
    if (library::on(ctx, tm, f_060146B6, box, 0x060161AA) != 0) return remove();
    r[4] = record;
    direct(ctx, tm, f_0600E352, 0x060161B6);
    r[4] = box;
    branch_poll(ctx, tm);
    frame.tail(f_06015800);
}

} // namespace p_stv
