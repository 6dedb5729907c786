// The plain bomb: it flies off the ship with a growing y velocity, ignites
// on its timer, on a strike or low in the play area, bursts into fast pieces
// and then explodes with a hit box that follows the size table, drawing rays
// in randomly re-aimed directions and staying on the enemy it struck; at the
// end it gives its owners' bomb bits back.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Runs one frame of a bomb object for each call, with the slot address taken from r4. The phase
// byte in the slot picks the step: set-up leads to flight, and ignition leads either to the phase
// that stays on a struck enemy or straight to the explosion. The enemy phase runs the explosion in
// the same frame, and the explosion ends in the size step on all its paths. The size step walks
// the size table and, at a zero entry, clears the owners' bits in the ship word and frees the
// slot. All state between frames lives in the slot, since the Bomb object is rebuilt on each call.
Routine r_060182FA{module, 0x060182FA, f_060182FA, 500};

namespace {
using namespace ships;
constexpr u32 kFlightTimer = 20;
constexpr u32 kRayCountdown = 15;
constexpr u32 kBigSize = 384;
// 10.0 in 16.16 fixed point, as are the next step and margin: gravity adds 0.25 a frame and the
// low margin is 64.0.
constexpr u32 kFlightBox = 0x000A0000;
constexpr u32 kIgnitionSound = 0x8019;
constexpr u32 kGravity = 0x4000;
constexpr u32 kLowMargin = 0x00400000;
constexpr u32 kWidthWords[4] = {0x06070C8E, 0x06070C94, 0x06070C9A, 0x06070CA0};

class Bomb {
  public:
    // The slot address is kept in s_ because the calls below load r4 with their own arguments.
    Bomb(SH2Context& ctx, const Timing& tm)
        : ctx_(ctx), tm_(tm), frame_(ctx, {14, 13, 12, 11}), s_(ctx.r[4]) {}
    // Whichever phase runs must leave the frame exactly once, by ret or by close and a jump.
    void run() {
        switch (ld8(s_ + object::kPhase)) {
        case 0:
            return set_up();
        case 1:
            return flight();
        case 2:
            return on_enemy();
        case 3:
            return explosion();
        default:
            return size_step();
        }
    }

  private:
    u32 rec() const { return s_ + slot::kRecord; }
    void anim_step(u32 ret) { direct_on(ctx_, tm_, f_0601417A, rec(), ret); }
    void anim_start(u32 script, u32 ret) {
        ctx_.r[4] = rec();
        ctx_.r[5] = script;
        direct(ctx_, tm_, f_060141CC, ret);
    }
    void hit(u32 box, u32 ret) {
        ctx_.r[4] = s_;
        ctx_.r[5] = box;
        direct(ctx_, tm_, f_06026680, ret);
    }
    void next_phase() { st8(s_ + object::kPhase, ld8(s_ + object::kPhase) + 1); }
    // The sum is stored as 16 bits, so angles wrap and negative steps work: 0x0100 plus 0xFE00
    // (-512) gives 0xFF00.
    void add16(u32 to, u32 step) { st16(s_ + to, ld16(s_ + to) + ld16(s_ + step)); }

    void set_up();
    void flight();
    void on_enemy();
    void explosion();
    void size_step();

    SH2Context& ctx_;
    const Timing& tm_;
    Frame frame_;
    u32 s_;
};

void Bomb::set_up() {
    st8(s_ + object::kKind, kind::kPlainBomb);
    st16(s_ + slot::kDrawFlags, 0x0080);
    st32(s_ + slot::kPatternData, kSpritePatternTable);
    st16(s_ + slot::kColour, 0x00A0);
    st8(s_ + slot::kHitMask, 0x3E);
    // 0x54 leaves bits 0 and 1 as they were; size_step reads them at the end to see whose bits to
    // clear.
    st8(s_ + slot::kOwner, ld8(s_ + slot::kOwner) | 0x54);
    // Both bytes must start at 0: a nonzero struck byte ignites the bomb at once, and a nonzero
    // link kind sends it to the enemy phase.
    st8(s_ + slot::kLinkKind, 0);
    st8(s_ + slot::kStruck, 0);
    st16(s_ + slot::kSize, kBigSize);
    anim_start(kBombScript, 0x06018386);
    st16(s_ + slot::kWeight, 4);
    st8(s_ + slot::kRecord, 4);
    st8(s_ + slot::kDamage, 3);
    st16(s_ + slot::kSpeed, 0x1000);
    ctx_.r[4] = s_;
    ctx_.r[5] = 0;
    direct(ctx_, tm_, f_06014498, 0x060183A2);
    st16(s_ + slot::kWord122, kFlightTimer);
    st16(s_ + slot::kWord126, kRayCountdown);
    st16(s_ + 32, 10);
    next_phase();
    frame_.ret();
}

void Bomb::flight() {
    u32* r = ctx_.r;
    st32(s_ + slot::kVelocityY, ld32(s_ + slot::kVelocityY) + kGravity);
    anim_step(0x060183CE);
    direct_on(ctx_, tm_, f_06014412, s_, 0x060183D4);
    // The timer is lowered before the test, so a start of 20 reads 0 on the 20th flight frame and
    // ignites on the 21st, unless a strike or the low limit comes first. The sign extension lets
    // the step below 0 show as negative.
    const u32 t = exts16(lds16(s_ + slot::kWord122) - 1);
    st16(s_ + slot::kWord122, t);
    const bool ignites = i32(t) < 0 || ld8(s_ + slot::kStruck) != 0 ||
                         i32(ld32(s_ + slot::kY)) < i32(ld32(kPlayYMin) + kLowMargin);
    if (ignites) {
        sound(ctx_, tm_, kIgnitionSound, 0x06018402);
        // One index picks the player's entry in three tables; two hold longs (step 4) and the item
        // table holds halfwords (step 2).
        const u32 p = lds16(s_ + slot::kWord112);
        st32(s_ + slot::kPatternData, ld32(kPlayerPatternData + 4 * p));
        anim_start(ld32(kPlayerScripts + 4 * p), 0x06018426);
        anim_step(0x0601842C);
        r[4] = s_;
        r[5] = 2;
        r[6] = ld16(kPlayerItems + 2 * p);
        direct(ctx_, tm_, f_060154D6, 0x06018440);
        r[4] = s_;
        polled_call(ctx_, tm_, f_06018038, 0x06018444);
        // The index into the size table; it must be 0 here so that size_step starts with the first
        // entry.
        st16(s_ + slot::kWord124, 0);
        st8(s_ + slot::kDamage, 10);
        st8(s_ + slot::kHitMask, 0x3F);
        if (ld8(s_ + slot::kLinkKind) != 0)
            next_phase();
        else
            st8(s_ + object::kPhase, 3);
    }
    // This also runs on the ignition frame, so the box that grows with the size table first
    // applies a frame later.
    hit(kFlightBox, 0x060184B0);
    // The depth offset 10.0 goes through the run-time doubles.
    r[15] -= 8;
    const u32 room = r[15];
    push(ctx_, 0);
    push(ctx_, kDouble10High);
    push(ctx_, 0);
    push(ctx_, kDouble65536High);
    push(ctx_, room);
    direct(ctx_, tm_, f_06053CEC, 0x060184CC);
    const u32 offset = direct(ctx_, tm_, f_06053B68, 0x060184D2);
    r[4] = rec();
    r[5] = ld32(s_ + slot::kZ) + offset;
    // The frame is closed before the jump because the target returns straight to this routine's
    // caller.
    frame_.close();
    branch_poll(ctx_, tm_);
    jump(ctx_, f_0600E0C0);
}

void Bomb::on_enemy() {
    // At -1 the phase becomes 3 and this call is no longer made from the next frame on. The
    // explosion runs this frame in either case.
    if (direct_on(ctx_, tm_, f_06013AA2, s_, 0x060184EE) == 0xFFFFFFFF) next_phase();
    explosion();
}

// While the ray countdown runs at a large size no ray is drawn; its end
// re-aims, and from then on one ray a frame walks the chosen width list.
void Bomb::explosion() {
    anim_step(0x060184FE);
    const u32 countdown = ld16(s_ + slot::kWord126);
    if (countdown != 0 && i32(lds16(s_ + slot::kSize)) > 256) {
        // From 15, fourteen frames pass without a ray, the fifteenth re-aims and the sixteenth
        // draws the first one, provided the size stays above 256.
        const u32 left = (countdown - 1) & 0xFFFF;
        st16(s_ + slot::kWord126, left);
        if (left != 0) return size_step();
        // One random number is cut into all the aim values. For 0x12345678 the list is 0, the
        // start angle at 90 is 0x1200 and the pitch is 0x1400 - 0x1000 = 0x0400; both turn steps
        // lie between -512 and 511.
        const u32 r = random(ctx_, tm_, 0x06018528);
        st32(s_ + slot::kLockEntry, kWidthLists + (r & 3) * 16);
        st16(s_ + slot::kWord114, (r & 0x3FF) - 512);
        st16(s_ + slot::kWord116, ((r >> 11) & 0x3FF) - 512);
        st16(s_ + 90, (r >> 16) & 0xFF00);
        st16(s_ + slot::kPitch, ((r >> 8) & 0x1F00) - 0x1000);
        return size_step();
    }
    const u32 list = ld32(s_ + slot::kLockEntry);
    const u32 w = ld16(list);
    // A zero ends the width list, and the pointer stays on it. While the size is 256 or less the
    // countdown is passed over, so each later frame finds this zero again and no new ray starts.
    if (w == 0) {
        st16(s_ + slot::kWord126, random(ctx_, tm_, 0x06018640) & 3);
        return size_step();
    }
    for (u32 a : kWidthWords)
        st16(a, w);
    st32(s_ + slot::kLockEntry, list + 2);
    // The ray is drawn at the full size of 384 whatever the explosion's own size; size_step then
    // overwrites kSize from the table.
    st16(s_ + slot::kSize, kBigSize);
    st16(s_ + slot::kScale, kBigSize);
    add16(90, slot::kWord114);
    add16(slot::kPitch, slot::kWord116);
    // The heading is lent to the ray for this call and size_step sets it back to 0, which is why
    // the running angle is kept in its own word at 90.
    st16(s_ + slot::kHeading, ld16(s_ + 90));
    u32* r = ctx_.r;
    r[4] = rec();
    r[5] = s_ + slot::kX;
    r[6] = kRaySegments;
    polled_call(ctx_, tm_, f_06010990, 0x06018636);
    size_step();
}

void Bomb::size_step() {
    const u32 n = lds16(s_ + slot::kWord124);
    st16(s_ + slot::kWord124, n + 1);
    st16(s_ + slot::kSize, ld16(kBombSizes + 2 * n));
    // The shift makes the box a quarter of the size in 16.16: 384 gives 0x00600000, or 96.0.
    hit(lds16(s_ + slot::kSize) << 14, 0x0601866E);
    st16(s_ + slot::kHeading, 0);
    // The zero entry is what ends the bomb, so the size table must hold one.
    if (ld16(s_ + slot::kSize) != 0) {
        direct_on(ctx_, tm_, f_060155A8, s_, 0x060186BE);
        ctx_.r[4] = rec();
        frame_.close();
        branch_poll(ctx_, tm_);
        return jump(ctx_, f_0600ECAA);
    }
    const u32 owners = ld8(s_ + slot::kOwner);
    // With neither owner bit set, both players' bits (14 and 15) are cleared; otherwise bit 0
    // clears 14 and bit 1 clears 15.
    if ((owners & 3) == 0) {
        st16(player::kShipWord, ld16(player::kShipWord) & 0x3FFF);
    } else {
        if (owners & 1) st16(player::kShipWord, ld16(player::kShipWord) & 0xBFFF);
        if (owners & 2) st16(player::kShipWord, ld16(player::kShipWord) & 0x7FFF);
    }
    free_slot(s_);
    frame_.ret();
}
} // namespace

void f_060182FA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060182FA);
    Bomb(ctx, tm).run();
}

} // namespace p_stv
