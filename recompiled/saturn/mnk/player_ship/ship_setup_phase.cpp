// The ship's first frame: the slot becomes a live ship with its fields,
// weapon level and bombs by the mode and the entry flags, the player's status
// items and web locks are refreshed, the sprite and palette loaded, the part
// records prepared, and the ship placed from the camera, either parked for
// its release or given a glide from the view's lower edge to its start point.
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk::ship_handler {

namespace {
// Entry flags of the start word.
constexpr u32 kClearLaunches = 0x04;
constexpr u32 kParked = 0x08;
constexpr u32 kKeepLockMode = 0x10;
constexpr u32 kKeepWeapons = 0x20;
constexpr u32 kLowerWeapon = 0x40;
constexpr u32 kCentredStart = 0x40; // ship word

constexpr u32 kDrawFlags = 0x00A0;
constexpr u32 kSpeedBonus = 0x80;
constexpr u32 kFirstHitSize = 10;
constexpr u32 kWord9EValue = 0x0200;
constexpr u32 kStartFlash = 180;
constexpr u32 kDemonstrationLevel = 4;
constexpr u32 kCopyDrawFlags = 0x9080;
constexpr u32 kRingDrawFlags = 0x0080;
constexpr u32 kGlideSpeed = 0x600;
constexpr u32 kPaletteArea = 0x100;
constexpr u32 kRecordDrawFlags = 6, kRecordPatternTable = 0x5C;

void weapon_level(SH2Context& ctx, const Timing& tm, u32 level, u32 ret) {
    ctx.r[5] = level;
    call_slot(ctx, tm, f_060193E4, ret);
}
void bomb_stock(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 2);
    call_slot(ctx, tm, f_0601AF10, ret);
}
} // namespace

Next setup_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    // 1-4. The live ship's fields.
    block(ctx, tm, 24);
    st8(s + slot::kKind, kLiveShip);
    st16(s + ship_slot::kDrawFlags, kDrawFlags);
    st16(s + ship_slot::kPattern, 1);
    st16(s + ship_slot::kSpeed, ld16(kBaseSpeeds + 2 * ld32(kShipType)));
    if ((ld16(kPlayerFlagWord) & ld16(kSpeedBonusBits + 2 * player())) != 0) {
        block(ctx, tm, 4);
        st16(s + ship_slot::kSpeed, ld16(s + ship_slot::kSpeed) + kSpeedBonus);
    }
    block(ctx, tm, 30);
    st32(s + ship_slot::kY, 0);
    st32(s + ship_slot::kZ, 0);
    st8(s + ship_slot::kHitSize, kFirstHitSize);
    st16(s + kWord9E, kWord9EValue);
    st8(s + ship_slot::kFlash, kStartFlash);
    for (u32 at : {ship_slot::kManoeuvre, kWord74, kWord76, ship_slot::kBoost, ship_slot::kHits,
                   ship_slot::kWeaponFlags, ship_slot::kCounter, ship_slot::kBankIndex, ship_slot::kBank})
        st16(s + at, 0);

    // 5-6. Present, and the lives counter redrawn.
    block(ctx, tm, 6);
    st8(kPlayerPresent + player(), kPresent);
    r[4] = player();
    polled_call(ctx, tm, f_060232FA, 0x0601BCA6);

    // 7-8. Bomb launches, weapon level and bomb stock.
    block(ctx, tm, 6);
    const u32 flags = ld16(s + slot::kStartWord);
    if (flags & kClearLaunches) {
        block(ctx, tm, 3);
        st8(kLaunchCounts + player(), 0);
    }
    block(ctx, tm, 6);
    const u32 mode = ld8(kModeByte);
    const u32 level_at = kWeaponLevels + player();
    if (mode == kPlayMode) {
        block(ctx, tm, 5);
        if (ld16(s + slot::kStartWord) & kKeepWeapons) {
            block(ctx, tm, 3);
            weapon_level(ctx, tm, ld8(level_at), 0x0601BCE6);
        } else if (ld16(s + slot::kStartWord) & kLowerWeapon) {
            block(ctx, tm, 6);
            if (ld8(level_at) != 0) st8(level_at, ld8(level_at) - 1);
            block(ctx, tm, 3);
            weapon_level(ctx, tm, ld8(level_at), 0x0601BD0A);
            bomb_stock(ctx, tm, 0x0601BD10);
        } else {
            block(ctx, tm, 2);
            weapon_level(ctx, tm, 0, 0x0601BD1C);
            bomb_stock(ctx, tm, 0x0601BD22);
        }
    } else {
        block(ctx, tm, 3);
        weapon_level(ctx, tm, mode == kDemonstrationMode ? kDemonstrationLevel : 0, 0x0601BD34);
        bomb_stock(ctx, tm, 0x0601BD3A);
    }

    // 9-11. Bomb stocks, web locks and the lock value's status text.
    block(ctx, tm, 3);
    r[4] = player();
    polled_call(ctx, tm, f_060233CC, 0x0601BD44);
    block(ctx, tm, 10);
    r[6] = (ld16(s + slot::kStartWord) & kKeepLockMode) ? lds16(kWebToggle + 2 * player()) : 0;
    r[5] = player();
    call_slot(ctx, tm, reset_web_locks_0601EA7E, 0x0601BD62);
    block(ctx, tm, 6);
    r[5] = lds16(kAppliedState + 2 * player());
    r[4] = player();
    polled_call(ctx, tm, f_060226E0, 0x0601BD74);

    // 12-13. The player's records, graphics and side of the start.
    block(ctx, tm, 10);
    st16(s + ship_slot::kManoeuvre, 0);
    const u32 p = player();
    const u32 parts = kShipPartRecords + (p == 0 ? 0 : kShipPartRecordsStride);
    st32(s + ship_slot::kParts, parts);
    st32(r[15] + kFrameScratch, parts);
    const u32 colour = p == 0 ? 0x40 : 0x80;
    st32(s + kPatternTable, p == 0 ? kShipPatternData : kShipPatternData2);
    st16(s + kNormalColour, colour);
    st16(s + ship_slot::kColour, colour);
    block(ctx, tm, 4);
    r[5] = p == 0 ? 9 : 10;
    r[6] = p == 0 ? 1 : 2;
    call_slot(ctx, tm, f_06017486, 0x0601BDA6);
    block(ctx, tm, 8);
    r[4] = (lds16(kShipNumberWord) + 0xFFFF) * 2 + 0x56;
    r[5] = kPaletteArea;
    r[6] = colour;
    polled_call(ctx, tm, f_0600DE8C, 0x0601BDBA);
    block(ctx, tm, 12);
    const u32 w = lds16(kCameraZWhole);
    const u32 side = (3 * w) << 13;
    st32(s + ship_slot::kX, p == 0 ? ld32(kCameraPosition) - side : ld32(kCameraPosition) + side);
    st8(s + ship_slot::kOwnerByte, p == 0 ? 5 : 6);

    // 14-16. The part records.
    block(ctx, tm, 12);
    st8(s + slot::kChildCount, kShipPartCount);
    const u32 copy = ld32(r[15] + kFrameScratch);
    st32(copy + kRecordPatternTable, ld32(s + kPatternTable));
    st16(copy + kRecordDrawFlags, kCopyDrawFlags);
    for (u32 n = 1; n < kShipPartCount; n++) {
        block(ctx, tm, 6);
        st32(copy + kPartRecordSize * n + kRecordPatternTable, kCommonPatternTable);
        st16(copy + kPartRecordSize * n + kRecordDrawFlags, kRingDrawFlags);
        if (n + 1 < kShipPartCount) branch_poll(ctx, tm);
    }

    // 17-18. The player's ship bit, and the centred start.
    block(ctx, tm, 10);
    st16(kShipWord, ld16(kShipWord) & ~ld16(kBombBitMasks + 2 * player()));
    if (ld16(kShipWord) & kCentredStart) {
        block(ctx, tm, 2);
        st32(s + ship_slot::kX, ld32(kCameraPosition));
    }

    // 19. Parked until released.
    block(ctx, tm, 6);
    if (ld16(s + slot::kStartWord) & kParked) {
        block(ctx, tm, 8);
        st8(kPlayerPresent + player(), kPresent);
        st8(s + slot::kPhase, 1);
        st16(s + ship_slot::kCounter, 0);
        return Next::exit;
    }

    // 20. The glide from the view's lower edge to the start point.
    block(ctx, tm, 20);
    const u32 camera_y = ld32(kCameraPosition + 4);
    const u32 depth = lds16(kCameraZWhole);
    st32(s + ship_slot::kY, camera_y + ((depth * 0x70) << 8));
    st32(s + ship_slot::kCarriedX, ld32(s + ship_slot::kX));
    st32(s + ship_slot::kCarriedY, camera_y + (depth << 12));
    push(ctx, s + ship_slot::kSteps);
    r[4] = s + ship_slot::kX;
    r[5] = s + ship_slot::kCarriedX;
    r[6] = kGlideSpeed;
    r[7] = s + ship_slot::kVx;
    polled_call(ctx, tm, f_06016A4E, 0x0601BE5C);
    block(ctx, tm, 8);
    r[15] += 4;
    st32(s + ship_slot::kCarriedY, 0);
    st32(s + ship_slot::kCarriedX, 0);
    st8(s + slot::kPhase, 2);
    return Next::exit;
}

} // namespace p_mnk::ship_handler
