// The turreted flyer's four part records: a turret that circles the body's
// centre and turns toward the player, two guns that turn together (slowly,
// by the game progress, while a volley part is out) and sit forward on
// either side at unequal distances, and a flap that follows the flyer's
// vertical acceleration; thrusters show on frames whose velocity changed.
// The turret is placed by its angle rounded to 1/256 turn before its turn,
// the guns by theirs truncated after it.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {
namespace enemies_a {
namespace {
// Places, turns and animates the flyer's parts from the body's position, velocity and volley flag.
// flyer_rig_set_up must run first, since it fixes the patterns and builds the flap's private
// sprite definition. flyer_rig_step then works in a fixed order: aim, turret, first gun, second
// gun as a copy of the first, flap, thrusters. flyer_part_reset undoes the looks that stepping
// changed, and flyer_draw queues whatever the records hold. The turret's record also remembers the
// velocity of the previous step, which drives both flap and thrusters.
constexpr u32 kRecordSize = 96;
constexpr u32 kPattern = 4, kDrawMode = 6, kColour = 8;
constexpr u32 kX = 36, kY = 40, kZ = 44;
// These offsets hold only in the flap's record: a one-entry pattern table at 48, then the 14-byte
// definition it points to, from 52 to 65. Words 1 and 4 of that definition are rewritten at each
// step.
constexpr u32 kFlapTable = 48, kFlapDefinition = 52, kFlapWord1 = 54, kFlapWord4 = 60;
// These lie in the turret's record, so sharing offset 60 with the flap's definition does no harm.
constexpr u32 kLastVelocityX = 60, kLastVelocityY = 64;
constexpr u32 kAngle = 78, kSize = 82, kPatternTable = 92;
constexpr u32 kTurnLimitCopy = 16;
constexpr u32 kGunLook = 0x0160, kGunFiringLook = 0x0150;
constexpr u32 kFlapTop = 128;

struct Rig {
    u32 turret, gun_a, gun_b, flap;
};
// The four records are one contiguous block of 4 * 96 bytes, so the slot must already hold its
// address.
Rig rig(u32 self) {
    const u32 first = ld32(self + slot::kPartRecords);
    return {first, first + kRecordSize, first + 2 * kRecordSize, first + 3 * kRecordSize};
}
// The mask wraps the index to one turn of 256 steps. Signed table values come back as u32, and the
// sums built on them rely on wrapping arithmetic for negative offsets.
u32 dir_x(u32 i) {
    return lds16(kDirectionXTable + 2 * (i & 0xFF));
}
u32 dir_y(u32 i) {
    return lds16(kDirectionYTable + 2 * (i & 0xFF));
}
u32 limited_step(SH2Context& ctx, const Timing& tm, u32 current, u32 target, u32 limit, u32 ret) {
    ctx.r[4] = current;
    ctx.r[5] = target;
    ctx.r[6] = limit;
    polled_call(ctx, tm, f_0602E8B2, ret);
    return ctx.r[0];
}
void place(u32 record, u32 x, u32 y, u32 z) {
    st32(record + kX, x);
    st32(record + kY, y);
    st32(record + kZ, z);
}
void queue(SH2Context& ctx, const Timing& tm, SH2Fn draw, u32 record, u32 ret) {
    ctx.r[4] = record;
    polled_call(ctx, tm, draw, ret);
}
} // namespace

void flyer_rig_set_up(SH2Context& ctx, const Timing& tm, u32 self) {
    const Rig p = rig(self);
    for (u32 record : {p.turret, p.gun_a, p.gun_b, p.flap})
        st16(record + kDrawMode, 0x0080);
    for (u32 record : {p.turret, p.gun_a, p.gun_b})
        st32(record + kPatternTable, kFlyerPatterns);
    st16(p.turret + kPattern, 4);
    st16(p.gun_a + kPattern, 5);
    st16(p.gun_b + kPattern, 5);
    st16(p.flap + kPattern, 1);
    st16(p.turret + kColour, 0x0140);
    for (u32 record : {p.turret, p.gun_a, p.gun_b, p.flap})
        st16(record + kSize, 0x0180);
    for (u32 record : {p.turret, p.gun_a, p.gun_b})
        st16(record + kAngle, 0x8000);
    animation_start(ctx, tm, p.gun_a, kFlyerGunScript, 0x06029698);
    // The flap's table pointer leads to a table inside its own record, whose entry leads to the
    // copied definition. Each flyer can thus reshape its flap without touching the shared
    // kFlyerFlapPattern.
    st32(p.flap + kPatternTable, p.flap + kFlapTable);
    st32(p.flap + kFlapTable, p.flap + kFlapDefinition);
    for (u32 k = 0; k < 14; k++)
        st8(p.flap + kFlapDefinition + k, ld8(kFlyerFlapPattern + k));
}

void flyer_rig_step(SH2Context& ctx, const Timing& tm, u32 self, u32 frame) {
    u32* r = ctx.r;
    const Rig p = rig(self);
    const u32 bx = ld32(self + slot::kX), by = ld32(self + slot::kY), bz = ld32(self + slot::kZ);
    via_r4(ctx, tm, f_0602E6AC, self + slot::kRecord, 0x06029940);
    st16(frame, r[0]);
    const u32 aim = lds16(frame);

    // Adding 0x80 rounds to the nearest table step: an angle of 0x1280 gives 0x13 here, while the
    // plain shift used for the guns gives 0x12.
    const u32 i = u32(i32(lds16(p.turret + kAngle) + 0x80) >> 8);
    place(p.turret, bx + (dir_x(i) << 11), by - (dir_y(i) << 11) + 0x00040000, bz);
    st16(p.turret + kAngle, limited_step(ctx, tm, lds16(p.turret + kAngle), aim, 0x0400, 0x06029992));

    u32 look;
    if (i32(lds16(self + slot::kWord70)) >= 0) {
        st16(p.gun_a + kAngle, limited_step(ctx, tm, lds16(p.gun_a + kAngle), aim, 0x0400, 0x060299AC));
        st16(p.gun_a + kPattern, 5);
        look = kGunLook;
    } else {
        // The limit is a word chosen by progress: 70 gives word 2, at frame + 20. It replaces the
        // fixed 0x0400 used while no volley is out.
        const u32 limit = lds16(frame + kTurnLimitCopy + 2 * (ld32(kGameProgress) >> 5));
        st16(p.gun_a + kAngle, limited_step(ctx, tm, lds16(p.gun_a + kAngle), aim, limit, 0x060299CE));
        animation_step(ctx, tm, p.gun_a, 0x060299D8);
        look = kGunFiringLook;
    }
    // The frame's first word is scratch space; aim was already read out of it above. An angle of
    // 0x8000 becomes 0xFF80 here and index 0x80 after the mask.
    st16(frame, u32(i32(lds16(p.gun_a + kAngle)) >> 8));
    const u32 g = ld16(frame) & 0xFF;
    st16(p.gun_a + kColour, look);
    const u32 gx = dir_x(g), gy = dir_y(g);
    // The offset is the sum of a forward part, 0x0B00 times (gx, -gy), and a sideways part at
    // right angles to it, 0x1200 times (gy, gx). The other gun takes the sideways part negative
    // with 0x1300. Both sit at z - 4 units.
    place(p.gun_a, bx + 0x1200 * gy + 0x0B00 * gx, by + 0x1200 * gx - 0x0B00 * gy, bz + 0xFFFC0000);
    // The second gun is neither turned nor animated itself, so these copies must follow the first
    // gun's update.
    st16(p.gun_b + kAngle, ld16(p.gun_a + kAngle));
    st16(p.gun_b + kPattern, ld16(p.gun_a + kPattern));
    st16(p.gun_b + kColour, ld16(p.gun_a + kColour));
    place(p.gun_b, bx - 0x1300 * gy + 0x0B00 * gx, by - 0x1300 * gx - 0x0B00 * gy, bz + 0xFFFC0000);

    const u32 last_vy = ld32(p.turret + kLastVelocityY), vy = ld32(self + slot::kVelocityY);
    // A rising velocity value sends the flap toward 0, a falling one toward 128, with a limit of 8
    // per call. An unchanged velocity leaves it where it is.
    if (vy != last_vy) {
        const u32 goal = i32(vy) > i32(last_vy) ? 0 : kFlapTop;
        st16(self + slot::kFlapAngle,
             limited_step(ctx, tm, lds16(self + slot::kFlapAngle), goal, 8, 0x06029A86));
    }
    const u32 fy = dir_y(ld8(self + slot::kFlapAngle + 1));
    // Multiplying by 64 and shifting right by 8 is a signed quarter: 256 gives 64, -256 gives -64.
    // The sign then selects which of two values goes into word 1, with zero counted as positive.
    const u32 h = u32(i32(fy << 6) >> 8);
    st16(p.flap + kFlapWord4, h);
    st16(p.flap + kFlapWord1, i32(h) >= 0 ? 0x0281 : 0x0282);
    place(p.flap, bx, by - (fy << 13), bz + 0xFFF80000);
    st16(p.flap + kColour, ld16(self + slot::kColour));

    const u32 vx = ld32(self + slot::kVelocityX);
    // The stored velocity is replaced by the change for the length of the thruster call. The true
    // velocity must be written back at the end, or the next step would measure against a
    // difference.
    const u32 dx = vx - ld32(p.turret + kLastVelocityX), dy = vy - ld32(p.turret + kLastVelocityY);
    st32(p.turret + kLastVelocityX, dx);
    st32(p.turret + kLastVelocityY, dy);
    if (dx != 0 || dy != 0) {
        const u32 flap = lds16(self + slot::kFlapAngle);
        // Uses the flap angle after this call's step: true only once the flap has arrived at the
        // end that the present vertical change drives it to. A purely horizontal change always
        // takes the other rows.
        const bool level = (flap == 0 && i32(dy) > 0) || (flap == kFlapTop && i32(dy) < 0);
        r[4] = dx;
        r[5] = dy;
        polled_call(ctx, tm, f_06031E14, 0x06029B2A);
        push(ctx, exts16(r[0]) << 8);
        r[4] = self + slot::kRecord;
        r[5] = level ? kFlyerThrustRowsLevel : kFlyerThrustRows;
        r[6] = kFlyerThrustParts;
        r[7] = self + slot::kThrustCounter;
        polled_call(ctx, tm, f_0602D5E4, 0x06029B4A);
        r[15] += 4;
    }
    st32(p.turret + kLastVelocityX, vx);
    st32(p.turret + kLastVelocityY, vy);
}

// Takes the guns out of their firing look and animation frame. Angles and positions are left
// alone, and so is the turret's colour, which stepping does not change.
void flyer_part_reset(u32 self) {
    const Rig p = rig(self);
    st16(p.turret + kPattern, 4);
    st16(p.gun_a + kPattern, 5);
    st16(p.gun_b + kPattern, 5);
    const u32 colour = ld16(self + slot::kColourRestore);
    st16(self + slot::kColour, colour);
    st16(p.flap + kColour, colour);
    st16(p.gun_a + kColour, kGunLook);
    st16(p.gun_b + kColour, kGunLook);
}

void flyer_draw(SH2Context& ctx, const Timing& tm, u32 self) {
    const Rig p = rig(self);
    // The guns and the turret, which carry angles of their own, go through f_0600ECAA; the flap
    // and the body use f_0600E352.
    queue(ctx, tm, f_0600E352, p.flap, 0x06029BE4);
    queue(ctx, tm, f_0600ECAA, p.gun_a, 0x06029BEC);
    queue(ctx, tm, f_0600ECAA, p.gun_b, 0x06029BF4);
    queue(ctx, tm, f_0600E352, self + slot::kRecord, 0x06029BFC);
    queue(ctx, tm, f_0600ECAA, p.turret, 0x06029C04);
}

} // namespace enemies_a
} // namespace p_stv
