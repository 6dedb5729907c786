// Phase 0 of the player object: the ship's fields, weapon level and bombs,
// web-lock state, graphics, colours and part records, its start point, and
// the choice between waiting for release and the entry flight.
#include "recompiled/arcade/stv/player_ships/player_handler.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv::ships::handler {
namespace {
// Flag bits of the slot's kWord112. frame_part takes the player from bit 0 and the ship from bits
// 8 and 9 of the same word, so a flag must keep off those bits. kCentredStart belongs to another
// word, player::kShipWord.
constexpr u32 kClearBombsUsed = 0x04, kWaitForRelease = 0x08, kKeepLockState = 0x10;
constexpr u32 kKeepLevel = 0x20, kLowerLevel = 0x40;
constexpr u32 kSetUpMode = 6;
constexpr u32 kCentredStart = 0x0040; // ship word
constexpr u32 kColours[2] = {64, 128};
constexpr u32 kOwners[2] = {5, 6};
constexpr u32 kShadowDraw = 0x9080, kPartDraw = 0x0080;
constexpr u32 kPartCount = 7;

// The weapon level handed to the level routine, and whether the bomb stock
// is set from the setting.
u32 start_level(u32 s, u32 p, bool& bombs) {
    // Keeping the level also keeps the bomb stock, so bombs turns false on that path alone. In any
    // mode but kSetUpMode the flag bits are not looked at and the top level is returned.
    bombs = true;
    if (ld8(kModeByte) != kSetUpMode) return player::kTopLevel;
    const u32 param = ld16(s + slot::kWord112);
    if (param & kKeepLevel) {
        bombs = false;
        return ld8(player::kWeaponLevel + p);
    }
    // Reached only with kKeepLevel clear, so that bit wins when both are set. A stored level of 3
    // becomes 2 and is written back; 0 is left alone, since taking one off would wrap the byte to
    // 255.
    if (param & kLowerLevel) {
        u32 level = ld8(player::kWeaponLevel + p);
        if (level != 0) {
            level = (level - 1) & 0xFF;
            st8(player::kWeaponLevel + p, level);
        }
        return level;
    }
    return 0;
}
} // namespace

Next init_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    const u32 p = player(), ship = ld32(kCurrentShip);
    const u32 w = lds16(render_queue::kCameraZ);
    st8(s + object::kKind, kFlyingKind);
    st16(s + slot::kDrawFlags, 160);
    st16(s + slot::kPattern, 1);
    st16(s + slot::kSpeed, ld16(control::kShipSpeeds + 2 * ship));
    if ((ld16(control::kSpeedBits + 2 * p) & ld16(kPlayOptionFlags)) != 0)
        st16(s + slot::kSpeed, ld16(s + slot::kSpeed) + 0x80);
    st32(s + slot::kY, 0);
    st32(s + slot::kZ, 0);
    st8(s + slot::kDamage, 10);
    st16(s + slot::kWeight, 0x0200);
    st8(s + slot::kFlash, 180);
    // kPartsFrame is one of the fields cleared here; it serves as a frame counter in several
    // attitudes and as the release flag, so nothing may be left in it from an earlier use.
    for (u32 f : {field::kAttitude, field::kWord74, field::kWord76, field::kDestructionFrame, slot::kHitWord,
                  field::kFlags, field::kPartsFrame, slot::kBankIndex, slot::kBank})
        st16(s + f, 0);
    st8(kPresence + p, kSetUp);
    r[4] = p;
    polled_call(ctx, tm, f_0602033A, 0x06019720);
    if (ld16(s + slot::kWord112) & kClearBombsUsed) st8(player::kLaunched + player(), 0);

    bool bombs = true;
    r[5] = start_level(s, player(), bombs);
    r[4] = s;
    direct(ctx, tm, f_06017044, 0x060197A4);
    if (bombs) st8(kBombs + player(), ld8(control::kBombsSetting));
    r[4] = player();
    polled_call(ctx, tm, f_0602040C, 0x060197BA);

    r[4] = s;
    r[5] = player();
    // Without kKeepLockState the call gets 0; with it, the mode word already stored for this
    // player is handed back in.
    r[6] = (ld16(s + slot::kWord112) & kKeepLockState) ? ld16(kWeaponMode + 2 * player()) : 0;
    direct(ctx, tm, f_0601BF3E, 0x060197DE);
    r[4] = player();
    r[5] = ld16(kWeaponKind + 2 * player());
    direct(ctx, tm, f_0601F37C, 0x060197F0);
    st16(s + field::kAttitude, 0);

    // The mask keeps q to 0 or 1, the only valid indexes of kColours and kOwners. Player 1
    // therefore gets colour 128, owner 6 and the second part block.
    const u32 q = player() & 1;
    st32(s + slot::kPartBlock, control::kPartRecords + control::kPartBlockSize * q);
    st32(s + slot::kPatternData, control::kShipGraphics[q]);
    st16(s + slot::kSavedColour, kColours[q]);
    st16(s + slot::kColour, kColours[q]);
    r[4] = s;
    r[5] = ship + 8;
    r[6] = q + 1;
    polled_call(ctx, tm, f_060154D6, 0x06019846);
    r[4] = 2 * ship + 84;
    r[5] = 256;
    r[6] = kColours[q];
    direct(ctx, tm, f_0600DAF8, 0x06019858);
    // The two players start at equal distances on opposite sides of the camera. With w at 256 the
    // reach is 0x600000, taken from the camera's x for player 0 and added for player 1.
    const u32 reach = w * 0x6000;
    st32(s + slot::kX, q == 0 ? ld32(kCameraX) - reach : ld32(kCameraX) + reach);
    st8(s + slot::kOwner, kOwners[q]);

    st8(s + slot::kChildren, kPartCount);
    // Record 0 takes the ship's own pattern data and the shadow draw word. The loop starts at 1,
    // so the other six records share the sprite pattern table.
    const u32 rec = ld32(s + slot::kPartBlock);
    st32(rec + 0x5C, ld32(s + slot::kPatternData));
    st16(rec + 6, kShadowDraw);
    for (u32 n = 1; n < kPartCount; n++) {
        st32(rec + control::kPartRecordSize * n + 0x5C, kSpritePatternTable);
        st16(rec + control::kPartRecordSize * n + 6, kPartDraw);
        branch_poll(ctx, tm);
    }
    // The player's special bits go first, so the centring test sees the word without them. It must
    // also follow the side placement above, which it overrides.
    st16(player::kShipWord, ld16(player::kShipWord) & ~ld16(kSpecialBits + 2 * player()));
    if (ld16(player::kShipWord) & kCentredStart) st32(s + slot::kX, ld32(kCameraX));

    // A waiting ship leaves with y still 0 and no entry velocity worked out here.
    if (ld16(s + slot::kWord112) & kWaitForRelease) {
        st8(kPresence + player(), kSetUp);
        st8(s + field::kPhase, 1);
        st16(s + field::kPartsFrame, 0);
        return Next::exit;
    }
    // The entry runs straight along y, since start and target share x. With w at 256 it goes from
    // 0x700000 to 0x100000 past the camera's y.
    st32(s + slot::kY, ld32(kCameraX + 4) + w * 0x7000);
    st32(s + slot::kExtraX, ld32(s + slot::kX));
    st32(s + slot::kExtraY, ld32(kCameraX + 4) + w * 0x1000);
    r[4] = s + slot::kX;
    r[5] = s + slot::kExtraX;
    r[6] = 0x600;
    r[7] = s + slot::kVelocityX;
    direct5(ctx, tm, f_06014A9E, s + slot::kStepX, 0x06019A0A);
    // The extra velocity fields held the target point only for the call. They must be zero before
    // the ship moves, or the bounded move would add that position as a velocity.
    st32(s + slot::kExtraY, 0);
    st32(s + slot::kExtraX, 0);
    st8(s + field::kPhase, 2);
    return Next::exit;
}

} // namespace p_stv::ships::handler
