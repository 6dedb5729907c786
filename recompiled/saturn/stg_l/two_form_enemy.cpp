// The large enemy that fights in two forms, drawn from its sprite and a run
// of ten reserved records. Its first form (30,000 points) falls back in
// depth when destroyed and, unhittable, fires aimed shots on its way back;
// then its second form (50,000 points) fights until it is destroyed, spawns
// its children and becomes the explosion object. Its movement, attacks and
// side pieces are the overlay's own routines, called every hittable frame.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Drives the enemy by a phase byte that goes forward from 0 to 3: set-up, first form, transition,
// second form. Set-up reserves the ten records, and the later phases reach their pieces through
// record(), so the records have to be released before the slot is freed or turned into another
// object. Each call copies the overlay's tables into a stack frame, from which the spawn calls
// take their lists, and ends in leave, which drops that frame. The transition and the second form
// share common_tail for drawing; the first form draws more pieces itself.
Routine r_060E9F54{module, 0x060E9F54, f_060E9F54, 1808};

namespace {
using namespace l_slot;

constexpr u32 kHittableKind = 0xF1;
constexpr u32 kUnhittableKind = 1;
constexpr u32 kSizeByte = 16;
constexpr u32 kDrawFlags = 22;
constexpr u32 kStageWord = 90;
constexpr u32 kBaseColour = 102;
constexpr u32 kGraphics = 108;
constexpr u32 kReturnDepth = 84;
constexpr u32 kMoveState = 112; // the movement's state and flag bits
constexpr u32 kFlagWord = 116;  // bit 15: leaving
constexpr u32 kEffectFlag = 118;
constexpr u32 kProjection = 120;
constexpr u32 kVolleyTimer = 124;
constexpr u32 kBursts = 126;
// The field changes meaning when the first form is destroyed, and the transition then depends on
// the value stored there.
constexpr u32 kVolleys = 122; // signed: volley pairs left; the frame counter of the transition
constexpr u32 kHitShape = 0x8E;
constexpr u32 kCooldown = 0x96;
constexpr u32 kCooldownBase = 0x97;
constexpr u32 kHitFlash = 0x9A;
constexpr u32 kLocks = 0x9C;
constexpr u32 kWord9E = 0x9E;

// Fields of the run's records.
constexpr u32 kRecordColour = 8;
constexpr u32 kSpinPhase = 74;
constexpr u32 kSpinSpeed = 76;
constexpr u32 kRecordAngle = 78;
constexpr u32 kPieceOffset = 60; // three longs

constexpr u32 kRecordTable = 0x060F29D4;
constexpr u32 kAimedLists = 0x060F2A28;
constexpr u32 kChildLists = 0x060F2A58;
constexpr u32 kSpareTable = 0x060F2AB8;
constexpr u32 kPartList = 0x060F2ADC;
constexpr u32 kScript0 = 0x060F26F8;
constexpr u32 kScript3 = 0x060F274C;
constexpr u32 kHitRecord = 0x060F633C;
constexpr u32 kCooldownTable = 0x060F6344;
constexpr u32 kHitPointTable = 0x060F6394;
constexpr u32 kGraphicsData = 0x060F693C;
constexpr u32 kFormation = 0x060F6D04;
constexpr u32 kPlayer1Entry = 0x060C5534;  // long: the linked entry player 1 rides
constexpr u32 kEntryDepth = 32;
constexpr u32 kExplosion = 0x0602C28C;
constexpr u32 kFirstScore = 30000;
constexpr u32 kSecondScore = 50000;
constexpr u32 kSecondHitPoints = 15;
constexpr u32 kShotSlots = 320;
constexpr u32 kShotCount = 64;
constexpr u32 kPartSlots = 208;
constexpr u32 kPartCount = 48;

// The stack frame and where the tables' copies sit in it.
constexpr u32 kFrameBytes = 300;
// The areas lie end to end and fill the frame exactly: 12 bytes of offsets, then copies of 24, 36,
// 96, 48 and 84 bytes, 300 in all. Changing one size moves every area after it and the frame size
// with it.
constexpr u32 kChildOffsets = 0;
constexpr u32 kParts = 12;
constexpr u32 kSpare = 36;
constexpr u32 kChildren = 72;
constexpr u32 kAimed = 168;
constexpr u32 kRecordSetUp = 216;

namespace at {
constexpr u32 kReserve = 0x5E;
constexpr u32 kClear = 0x9A;
constexpr u32 kFillRecords = 0xA4;
constexpr u32 kScripts = 0xB0; // four calls, 10 bytes apart
constexpr u32 kPiece6 = 0xE4;
constexpr u32 kPiece6Offsets = 0xF2; // three conversions, 8 bytes apart
constexpr u32 kPiece7 = 0x112;
constexpr u32 kPiece7Offsets = 0x120;
constexpr u32 kSetUpRandom = 0x15C;
constexpr u32 kProject = 0x1CA;
constexpr u32 kPair8 = 0x1D4;
constexpr u32 kPair9 = 0x1DC;
constexpr u32 kSetUpFormation = 0x1E6;
constexpr u32 kLinkedParts = 0x1F4;
constexpr u32 kSidePieces = 0x1FA;
constexpr u32 kFirstHit = 0x21A;
constexpr u32 kFirstScore = 0x228;
constexpr u32 kFirstPattern = 0x23A;
constexpr u32 kDropRandom = 0x246;
constexpr u32 kFirstAimed = 0x272;
constexpr u32 kCounterRandom = 0x28C;
constexpr u32 kFirstMove = 0x2AA;
constexpr u32 kDepthColour = 0x2B0;
constexpr u32 kFirstFormation = 0x2BC;
constexpr u32 kFirstLeave = 0x2CE;
constexpr u32 kFirstAttack = 0x2E6;
constexpr u32 kFirstShots = 0x2EC;
constexpr u32 kFirstDepthBits = 0x2F6;
constexpr u32 kFirstPlace8 = 0x306;
constexpr u32 kFirstPlace9 = 0x31A;
constexpr u32 kFirstDraw8 = 0x344;
constexpr u32 kFirstDraw9 = 0x34E;
constexpr u32 kFirstDraws = 0x35C; // four draws, 8 bytes apart
constexpr u32 kTransitionAimed = 0x3A2;
constexpr u32 kTransitionRandom = 0x3AE;
constexpr u32 kReturn = 0x3FE;
constexpr u32 kDecay = 0x42A;
constexpr u32 kTransitionMove = 0x430;
constexpr u32 kSecondHit = 0x442;
constexpr u32 kSecondPattern = 0x450;
constexpr u32 kSecondScore = 0x45A;
constexpr u32 kSecondAimed = 0x46A;
constexpr u32 kFirstChildren = 0x48E;
constexpr u32 kSecondChildren = 0x4A4;
constexpr u32 kSecondRelease = 0x4AC;
constexpr u32 kToExplosion = 0x4C6;
constexpr u32 kSecondMove = 0x4D0;
constexpr u32 kAimRecord = 0x4DA;
constexpr u32 kSecondAttack = 0x4E8;
constexpr u32 kSecondShots = 0x4EE;
constexpr u32 kSecondLeave = 0x500;
constexpr u32 kLeaveRelease = 0x50A;
constexpr u32 kTailFormation = 0x520;
constexpr u32 kTailDepthBits = 0x52A;
constexpr u32 kTailPlace8 = 0x53A;
constexpr u32 kTailDraw8 = 0x564;
constexpr u32 kTailDrawSprite = 0x572;
constexpr u32 kTailDrawRecord2 = 0x57C;
} // namespace at

// Lives for one call and holds no state of its own; what has to last is in the slot or the
// records. Each phase method ends in exactly one leave, directly or through another method, and
// nothing may touch the frame after that.
struct Enemy {
    const OverlayCode& c;
    u32 s;     // the slot
    u32 frame; // the lowered stack pointer

    u32 sprite() const { return s + kRecord; }
    // The base is read from the slot each time and means something only after the reservation in
    // set_up has succeeded.
    u32 record(u32 i) const { return ld32(s + kPieces) + kPieceBytes * i; }

    void leave() const {
        SH2Context& ctx = c.ctx;
        c.run(0x584, 0x596, 11);
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    }
    void draw(u32 jsr, u32 record) const {
        // The offsets before the call are derived from the call's own, so this helper fits only
        // sites with the same spacing.
        c.run(jsr - 4, jsr, 3);
        c.call(p_mnk::f_0600E9CE, jsr, record);
    }
    u32 fixed(u32 jsr, i32 whole) const {
        c.run(jsr - 2, jsr, 2);
        return c.call(p_mnk::f_0605B2F4, jsr, u32(whole));
    }
    // Movement and attacks run only in the hittable frames.
    void move(u32 jsr) const {
        c.run(jsr - 2, jsr, 2);
        c.call(f_060EA6EC, jsr, s);
    }
    void attack(u32 jsr) const {
        c.run(jsr - 2, jsr, 2);
        c.call(f_060EB24A, jsr, s);
        c.run(jsr + 4, jsr + 6, 2);
        c.call(f_060EB034, jsr + 6, s);
    }
    void formation(u32 jsr) const {
        c.run(jsr - 8, jsr, 5);
        c.call(p_mnk::f_06044960, jsr, record(0), sprite(), kFormation);
    }
    void depth_bits(u32 jsr) const {
        c.run(jsr - 6, jsr, 4);
        c.call(p_mnk::f_06044768, jsr, s, 0, 8);
    }
    // The projected images are drawn only while player 1 rides an entry
    // that lies nearer than the enemy.
    bool projection_shown(u32 first) const {
        c.run(first, first + 0x14, 11);
        const u32 depth = ld32(ld32(kPlayer1Entry) + kEntryDepth);
        // Both depths are compared as signed values, and equal depths hide the images.
        if (i32(ld32(s + kZ)) <= i32(depth)) return false;
        c.run(first + 0x16, first + 0x1C, 4);
        return ld8(kPlayerLayerFlag) != 0;
    }
    // The aimed shots of a list, in slots 320-383.
    u32 aimed(u32 jsr, u32 list) const {
        c.run(jsr - 10, jsr, 6);
        return c.call(p_mnk::f_06032014, jsr, sprite(), frame + list, kShotSlots, kShotCount);
    }
    // The leave test: true when the enemy left and freed itself.
    bool left(u32 jsr) const {
        c.run(jsr - 10, jsr - 4, 4);
        // Bit 15 only asks to leave; the enemy stays until the next helper answers 0xFFFFFFFF.
        if ((ld16(s + kFlagWord) & 0x8000) == 0) return false;
        c.run(jsr - 4, jsr, 2);
        if (c.call(p_mnk::f_0604ED24, jsr, s) != 0xFFFFFFFF) return false;
        c.run(jsr + 4, jsr + 6, 2);
        // The records go back before the kind is cleared, while the slot still identifies their
        // owner.
        c.call(p_mnk::f_0601788A, at::kLeaveRelease, s);
        c.run(at::kLeaveRelease + 4, at::kLeaveRelease + 8, 3);
        st8(s + kKind, 0);
        // The frame is already dropped here, so a caller that gets true must return at once
        // without drawing or calling leave.
        leave();
        return true;
    }

    void set_up() const;
    void first_form() const;
    void first_destruction() const;
    void transition() const;
    void second_form() const;
    void second_destruction() const;
    void common_tail() const;
};

void Enemy::set_up() const {
    c.run(0x56, 0x5E, 5);
    // Without all ten records there is no enemy: the slot is freed before it is counted as
    // appeared, and the next phases never see a missing record.
    if (c.call(p_mnk::f_06017716, at::kReserve, s, 10) == 0) {
        c.run(0x62, 0x66, 3);
        st8(s + kKind, 0);
        return leave();
    }
    c.run(0x68, 0x9A, 26);
    st8(s + kKind, kHittableKind);
    st16(s + kDrawFlags, 0x1080);
    st8(s + kSizeByte, 72);
    st16(s + kPattern, 1);
    st32(s + kGraphics, kGraphicsData);
    st16(s + kBaseColour, 0);
    st16(s + kColour, 0);
    st8(s + kHitMask, 0x85);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, 26);
    st8(s + kHitFlash, 0);
    st8(s + kLocks, 0);
    c.call(p_mnk::f_0604432E, at::kClear, s, 0);
    c.run(0x9E, 0xA4, 4);
    // The table's copy fills the records first; the scripts and piece offsets below are then set
    // on top of it.
    c.call(p_mnk::f_060448C4, at::kFillRecords, record(0), frame + kRecordSetUp);
    const u32 scripts[4][2] = {{0, kScript0}, {2, kRestScript}, {3, kScript3}, {5, kEffectScript}};
    for (u32 i = 0; i < 4; i++) {
        c.run(at::kScripts + 10 * i - 6, at::kScripts + 10 * i, 4);
        c.call(p_mnk::f_0601617C, at::kScripts + 10 * i, record(scripts[i][0]), scripts[i][1]);
    }
    struct Piece {
        u32 index;
        i32 x;
        u32 set_jsr, offsets_jsr;
    };
    for (const Piece& p :
         {Piece{6, 69, at::kPiece6, at::kPiece6Offsets}, Piece{7, -68, at::kPiece7, at::kPiece7Offsets}}) {
        c.run(p.set_jsr - 8, p.set_jsr, 5);
        const u32 piece = record(p.index);
        c.call(p_mnk::f_060488A2, p.set_jsr, piece, 384, 2);
        c.run(p.set_jsr + 4, p.offsets_jsr - 2, 5);
        // Clears the top four bits of the colour word and keeps the rest, so 0x5123 would become
        // 0x0123. It follows the call that sets up the piece, so that call can't undo it.
        st16(piece + kRecordColour, ld16(piece + kRecordColour) & 0x0FFF);
        st32(piece + kPieceOffset, fixed(p.offsets_jsr, p.x));
        st32(piece + kPieceOffset + 4, fixed(p.offsets_jsr + 8, -16));
        st32(piece + kPieceOffset + 8, fixed(p.offsets_jsr + 16, -4));
    }
    c.run(0x140, 0x15C, 14);
    st16(s + kStageWord, 0);
    st16(record(0) + kSpinPhase, 0);
    st16(record(0) + kSpinSpeed, 128);
    st8(s + kDamage, 1);
    const u32 progress = ld32(p_mnk::kGameProgress);
    // One byte for every 32 steps of progress: progress 70 reads entry 2. The random 0 to 63 added
    // below spreads the first attack.
    st8(s + kCooldownBase, ld8(kCooldownTable + (progress >> 5)));
    const u32 r = c.random(at::kSetUpRandom);
    c.run(0x160, 0x1CA, 53);
    st8(s + kCooldown, (r & 63) + ld8(s + kCooldownBase));
    // One halfword for every 16 steps of progress: progress 70 gives entry 4 at byte offset 8. An
    // enemy whose low four state bits are zero gets 40 points more.
    u32 hit_points = ld16(kHitPointTable + ((ld32(p_mnk::kGameProgress) >> 4) << 1));
    if ((ld16(s + kMoveState) & 15) == 0) hit_points += 40;
    st16(s + kHitPoints, hit_points);
    // Bit 0x100 comes from whoever made the enemy and turns the projected images off. It has to be
    // read before the next line strips the word to its low four bits.
    st16(s + kProjection, (ld16(s + kMoveState) & 0x100) != 0 ? 0 : 1);
    st16(s + kMoveState, ld16(s + kMoveState) & 15);
    st16(s + kFlagWord, 0);
    st16(s + kEffectFlag, 0);
    // Progress 70 gives 2 + 8 = 10.
    st16(s + kVolleys, (ld32(p_mnk::kGameProgress) >> 5) + 8);
    st16(s + kVolleyTimer, 0);
    st16(s + kBursts, 0);
    st16(s + kWord9E, 0x4000);
    st8(s + kDamage, 1);
    c.call(p_mnk::f_0600C1F4, at::kProject, sprite());
    c.run(0x1CE, 0x1D4, 4);
    c.call(p_mnk::f_06044370, at::kPair8, s, 8);
    c.run(0x1D8, 0x1DC, 3);
    c.call(p_mnk::f_06044370, at::kPair9, s, 9);
    formation(at::kSetUpFormation);
    c.run(0x1EA, 0x1F4, 6);
    c.call(p_mnk::f_0603242C, at::kLinkedParts, s, frame + kParts, kPartSlots, kPartCount);
    c.run(0x1F8, 0x1FA, 2);
    c.call(f_060EB79C, at::kSidePieces, s);
    c.run(0x1FE, 0x212, 10);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    // The enemy isn't drawn on this call; moving, hit testing and drawing begin with the next one.
    st8(s + kPhase, 1);
    leave();
}

void Enemy::first_destruction() const {
    c.run(0x21E, 0x228, 6);
    // Kind, credit and hit mask are all changed here and all put back when the transition ends.
    // The destroyed count stays as it is, since the enemy lives on.
    st8(s + kKind, kUnhittableKind);
    c.call(p_mnk::f_0602A246, at::kFirstScore, s, kFirstScore);
    c.run(0x22C, 0x23A, 7);
    st8(s + kCredit, 0);
    st8(s + kHitMask, 0);
    c.call(p_mnk::f_060464A8, at::kFirstPattern, sprite(), 3);
    c.run(0x23E, 0x246, 5);
    // The depth has to be saved before it is lowered below, as the transition uses it as the place
    // to return to.
    st32(s + kReturnDepth, ld32(s + kZ));
    const u32 r = c.random(at::kDropRandom);
    c.run(0x24A, 0x268, 16);
    // The depths are 16.16 values, so the enemy drops back by 48 to 63 whole units: a random part
    // of 0x00050000 gives 53. The next line takes 4.5 from the vertical velocity.
    st32(s + kZ, ld32(s + kZ) - ((r & 0x000F0000) + 0x00300000));
    st32(s + kVelocityY, ld32(s + kVelocityY) - 0x00048000);
    aimed(at::kFirstAimed, kAimed);
    c.run(0x276, 0x28C, 11);
    st16(s + kColour, ld16(s + kBaseColour));
    st16(s + kMoveState, ld16(s + kMoveState) | 0x0300);
    const u32 counter = c.random(at::kCounterRandom);
    c.run(0x290, 0x2A2, 9);
    // A random start from 0 to 7 varies both the first shot of the transition and the time before
    // the return.
    st16(s + kVolleys, counter & 7);
    // The second form's hit points are set now, although nothing can hit the enemy before phase 3.
    st16(s + kHitPoints, kSecondHitPoints);
    st8(s + kPhase, 2);
    leave();
}

void Enemy::first_form() const {
    c.run(0x214, 0x21A, 4);
    if (c.call(p_mnk::f_06027D42, at::kFirstHit, s, kHitRecord) == 0xFFFFFFFF) return first_destruction();
    move(at::kFirstMove);
    c.run(at::kFirstMove + 4, at::kDepthColour, 3);
    c.call(p_mnk::f_0602AA2A, at::kDepthColour, sprite());
    formation(at::kFirstFormation);
    // This comes before the attack, so a first form that leaves doesn't fire on its last call. The
    // second form attacks first and then tests.
    if (left(at::kFirstLeave)) return;
    attack(at::kFirstAttack);
    depth_bits(at::kFirstDepthBits);
    c.run(0x2FA, 0x300, 4);
    if (ld16(s + kProjection) != 0) {
        c.run(0x302, 0x306, 3);
        c.call(p_mnk::f_0604439E, at::kFirstPlace8, s, 0x8008);
        c.run(0x30A, 0x31A, 9);
        // A last argument of 0 goes on the stack and is taken off after the call, which keeps the
        // stack pointer at the frame.
        push(c.ctx, 0);
        c.call(p_mnk::f_06044568, at::kFirstPlace9, s, 0x8009, 42, 0);
        c.ctx.r[15] += 4;
        if (projection_shown(0x31E)) {
            draw(at::kFirstDraw8, record(8));
            draw(at::kFirstDraw9, record(9));
        }
    }
    const u32 order[4] = {sprite(), record(4), record(2), record(0)};
    for (u32 i = 0; i < 4; i++)
        draw(at::kFirstDraws + 8 * i, order[i]);
    leave();
}

void Enemy::transition() const {
    c.run(0x394, 0x39A, 4);
    // Tested before the counter goes up, so a shot falls on each multiple of 8. Starting at 5, the
    // first comes on the fourth call, at 8, and shots go on during the return.
    if ((ld16(s + kVolleys) & 7) == 0) {
        const u32 shot = aimed(at::kTransitionAimed, kAimed + 24);
        c.run(0x3A6, 0x3A8, 2);
        if (shot != 0) {
            const u32 r = c.random(at::kTransitionRandom);
            c.run(0x3B2, 0x3D4, 17);
            // Moves the shot sideways by -64 to +63 whole units, so a random part of 0x00100000
            // gives 16 - 64 = -48, and then 6 units in depth. Only the object the spawner returned
            // is moved.
            st32(shot + kX, ld32(shot + kX) + (r & 0x007F0000) - 0x00400000);
            st32(shot + kZ, ld32(shot + kZ) + 0x00060000);
        }
    }
    c.run(0x3D6, 0x3EC, 10);
    const u32 counter = ld16(s + kVolleys);
    st16(s + kVolleys, counter + 1);
    // Uses the count from before the increment. A start of 0 holds the enemy back for nine calls,
    // 0 to 8, and a start of 7 for two.
    if (i32(i16(counter)) <= 8) return common_tail();
    c.run(0x3EE, 0x3FE, 7);
    // The depth goes back in steps of one whole unit, and a nonzero result marks the arrival.
    const u32 arrived = c.call(p_mnk::f_06045120, at::kReturn, s + kZ, ld32(s + kReturnDepth), 0x00010000);
    c.run(0x402, 0x404, 2);
    if (arrived != 0) {
        c.run(0x406, 0x41A, 10);
        st8(s + kKind, kHittableKind);
        st8(s + kHitMask, 0x85);
        st8(s + kCredit, 0x20);
        // The enemy can be hit again from the next call on, which runs the second form.
        st8(s + kPhase, 3);
        return common_tail();
    }
    c.run(0x41C, 0x42A, 6);
    // The upward or downward drift fades toward 0 by about a tenth of a unit a call, before the
    // move that applies it.
    c.call(p_mnk::f_06045120, at::kDecay, s + kVelocityY, 0, 0x1999);
    c.run(0x42E, 0x430, 2);
    c.call(p_mnk::f_060163C2, at::kTransitionMove, s);
    common_tail();
}

void Enemy::second_destruction() const {
    SH2Context& ctx = c.ctx;
    c.run(0x446, 0x450, 5);
    c.call(p_mnk::f_060464A8, at::kSecondPattern, sprite(), 3);
    c.run(0x454, 0x45A, 4);
    c.call(p_mnk::f_0602A246, at::kSecondScore, s, kSecondScore);
    aimed(at::kSecondAimed, kAimed);
    c.run(0x46E, 0x480, 9);
    // Three longs passed by address to both child calls: an offset of 0x380 followed by two zeros.
    st32(frame + kChildOffsets, 0x380);
    st32(frame + kChildOffsets + 8, 0);
    st32(frame + kChildOffsets + 4, 0);
    for (u32 i = 0; i < 2; i++) {
        const u32 jsr = i == 0 ? at::kFirstChildren : at::kSecondChildren;
        c.run(jsr - 12, jsr, 7);
        push(ctx, kShotCount);
        // The two child lists are 48 bytes each and together make up the 96-byte copy.
        c.call(p_mnk::f_0604E5F8, jsr, s, frame + kChildren + 48 * i, frame + kChildOffsets, kShotSlots);
        ctx.r[15] += 4;
    }
    c.run(0x4A8, 0x4AC, 3);
    // The records must be given back before the slot becomes the explosion, which doesn't know of
    // them.
    c.call(p_mnk::f_0601788A, at::kSecondRelease, s);
    c.run(0x4B0, 0x4C6, 11);
    // Counted only here, so one enemy adds one to the appeared count and one to the destroyed
    // count, whatever number of forms was beaten.
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    c.call(p_mnk::f_06007EC8, at::kToExplosion, kExplosion, s);
    leave();
}

void Enemy::second_form() const {
    c.run(0x434, 0x442, 7);
    if (c.call(p_mnk::f_06027D42, at::kSecondHit, s, kHitRecord) == 0xFFFFFFFF) return second_destruction();
    move(at::kSecondMove);
    c.run(at::kSecondMove + 4, at::kAimRecord, 4);
    // Aims record 1 after the move and before the attack, so the attack finds an angle that
    // matches the new position.
    st16(record(1) + kRecordAngle, c.call(p_mnk::f_06031B90, at::kAimRecord, sprite()));
    attack(at::kSecondAttack);
    if (left(at::kSecondLeave)) return;
    common_tail();
}

void Enemy::common_tail() const {
    formation(at::kTailFormation);
    depth_bits(at::kTailDepthBits);
    c.run(0x52E, 0x534, 4);
    // Unlike the first form, this path places and draws only record 8 of the projected pair.
    if (ld16(s + kProjection) != 0) {
        c.run(0x536, 0x53A, 3);
        c.call(p_mnk::f_0604439E, at::kTailPlace8, s, 0x8008);
        if (projection_shown(0x53E)) draw(at::kTailDraw8, record(8));
    }
    draw(at::kTailDrawSprite, sprite());
    draw(at::kTailDrawRecord2, record(2));
    leave();
}

} // namespace

void f_060E9F54(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E9F54);
    u32* r = ctx.r;
    c.run(0x00, 0x54, 40);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    // All five tables are copied on every call, whatever the phase, so a phase may change its copy
    // without affecting the next call.
    copy_table(frame + kRecordSetUp, kRecordTable, 84);
    copy_table(frame + kAimed, kAimedLists, 48);
    copy_table(frame + kChildren, kChildLists, 96);
    copy_table(frame + kSpare, kSpareTable, 36);
    copy_table(frame + kParts, kPartList, 24);
    const u32 s = r[14] = r[4];
    const Enemy e{c, s, frame};
    switch (ld8(s + kPhase)) {
    case 0:
        return e.set_up();
    case 1:
        return e.first_form();
    case 2:
        return e.transition();
    case 3:
        return e.second_form();
    default:
        // An unknown phase still has to give back the frame and the saved registers; it draws
        // nothing.
        return e.leave();
    }
}

} // namespace p_stg_l
