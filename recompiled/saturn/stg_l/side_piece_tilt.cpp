// The large enemy's two side pieces: an angle from each piece's tilt table,
// chosen by how fast the enemy climbs or sinks, then placed on the enemy and
// stepped through their pattern cycle.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060EB79C{module, 0x060EB79C, f_060EB79C, 104};

namespace {
constexpr u32 kLeftTilt = 0x060F2D90;
constexpr u32 kRightTilt = 0x060F2DA2;
constexpr u32 kTiltBytes = 18;
constexpr u32 kFrameBytes = 44;
constexpr u32 kLeftCopy = 24;
constexpr u32 kRightCopy = 4;
constexpr u32 kVelY = 0x44;
constexpr u32 kLeader = 0x10;
constexpr u32 kRecords = 0xBC;
constexpr u32 kLeftPiece = 0x240;
constexpr u32 kRightPiece = 0x2A0;
constexpr u32 kAngle = 78;
constexpr u32 kOneDown = 0xFFFF0000;
constexpr u32 kVelLimit = 0x00028000;
constexpr i32 kStep = 0xA000;
constexpr u32 kCentre = 8; // entry 4, in bytes
} // namespace

void f_060EB79C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060EB79C);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 6);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    const u32 slot = r[14] = r[4];
    copy_table(frame + kLeftCopy, kLeftTilt, kTiltBytes);
    copy_table_words(frame + kRightCopy, kRightTilt, kTiltBytes);
    c.run(0x0C, 0x2E, 22);
    const u32 v = c.call(p_mnk::f_0602AE54, 0x2E, ld32(slot + kVelY) + kOneDown, kVelLimit);
    c.run(0x32, 0x44, 10);
    const u32 twice = u32(i32(v) / kStep) * 2;
    st32(frame, twice);
    const u32 records = r[13] = ld32(slot + kRecords);
    st16(records + kLeftPiece + kAngle, ld16(frame + kLeftCopy + kCentre + twice));
    c.call(p_mnk::f_060488D4, 0x5C, slot + kLeader, records + kLeftPiece, 0u, 0u);
    c.run(0x60, 0x7A, 13);
    st16(records + kRightPiece + kAngle, ld16(frame + kRightCopy + kCentre + ld32(frame)));
    c.call(p_mnk::f_060488D4, 0x8A, slot + kLeader, records + kRightPiece, 0u, 0u);
    c.run(0x8E, 0x9A, 7);
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_l
