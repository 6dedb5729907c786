// The stage's banking gunship (kind 0x8E): it flies its movement script,
// banks with its sideways speed, fires groups of linked shots while its
// firing animation runs, and when shot down falls as a tumbling, smoking
// wreck that bounces above its linked entry and ends as the main program's
// explosion. Two records of its own are drawn with it. Its hit-point table
// stands in the routine table too, so its words run as code there.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_c/stg_c.h"
#include "recompiled/saturn/stg_c/stg_c_memory.h"
#include "runtime/core/time.h"

namespace p_stg_c {

// Each call moves one gunship a step, as the phase byte in its slot directs. Set-up reserves two
// records and starts the script; flying and attacking then share fly and tail, and pass to each
// other through decide_to_fire and attack. A hit result of -1 in tail makes the slot a wreck,
// which has its own fall, smoke and end. The entry builds a stack frame with fresh table copies,
// and every path has to finish through leave exactly once, since that takes the frame down and
// restores the saved registers.
Routine r_060E464C{module, 0x060E464C, f_060E464C, 787};
Routine r_060E776C{module, 0x060E776C, f_060E776C, 8};

namespace {
constexpr u32 kKindByte = 0x8E;
constexpr u32 kPattern = 20, kColourWord = 24, kHeight = 84;
constexpr u32 kWreckSpeed = 72, kVariant = 112, kBehaviour = 116, kCounter = 122;
constexpr u32 kTumbleRate = 124, kTurnRate = 126, kFramesLeft = 128, kChildCounter = 130;
constexpr u32 kKillFlags = 0x90, kHitClass = 0x91, kPause = 0x96, kPauseBase = 0x97, kRecords = 0xBC;
constexpr u32 kRemovable = 1, kFiring = 2;

constexpr u32 kHitPoints = 0x060E776C, kWeights = 0x060E777C, kScripts = 0x060EAFF0;
constexpr u32 kFiringScript = 0x060E7A32, kLinkedShots = 0x060E7A98, kChildRecord = 0x060E7B58;
constexpr u32 kOwnPatterns = 0x060EAF24, kWreckPatterns = 0x060EAF8C;
constexpr u32 kLevelPatterns = 0x060EAFCC, kRightPatterns = 0x060EAFD8, kLeftPatterns = 0x060EAFE4;
constexpr u32 kDestructionShots = 0x0606FBE0;
constexpr u32 kExplosion = 0x060331C2;
constexpr u32 kPlayerView = 0x060C5534;

// The stack frame's copies of the image's tables.
constexpr u32 kFrameBytes = 68;
// The copies fill the frame from 8 up to its end at 68, and the wreck uses the words at 0 and 4.
// The pause bases are eight halfwords, so a row above 7 would read past them.
constexpr u32 kSmokeList = 52, kFirstPauses = 32, kPauseBases = 16, kHitReaction = 8;

// Value 4 has no case in the routine, so a slot holding it would only have its frame taken down.
enum Phase : u32 { kSetUp, kFlying, kAttacking, kWreck, kRemoval = 5 };

namespace at {
constexpr u32 kHitPointsSet = 0x10C, kPauseDraw = 0x12C, kLink = 0x172, kScript = 0x184, kAnimation = 0x18E;
constexpr u32 kReserve = 0x19A, kPlaceAll = 0x1E6, kPlaceZ = 0x1F0;
constexpr u32 kFlyZ = 0x262, kFlyScript = 0x268, kFlyMove = 0x26E, kMayFire = 0x2F2, kOutsideDraw = 0x328;
constexpr u32 kInsideDraw = 0x35C, kOffScreen = 0x37E, kHit = 0x392, kAward = 0x39E, kDebris = 0x3AC;
constexpr u32 kWreckDraws[] = {0x3B0, 0x3BA, 0x3CA, 0x3DA, 0x3F2, 0x404};
constexpr u32 kRecordPhase = 0x4C2, kQueueSecond = 0x4F4, kQueueFirst = 0x4F8, kDepthBit = 0x500;
constexpr u32 kQueueOwn = 0x506, kChildren = 0x524;
constexpr u32 kAttackZ = 0x52E, kAttackScript = 0x534, kAttackMove = 0x53A, kAnimationStep = 0x542;
constexpr u32 kAim = 0x56E, kGroup = 0x58A;
constexpr u32 kBounce = 0x604, kWreckZ = 0x626, kSlowX = 0x632, kSlowY = 0x644, kWreckMove = 0x650;
constexpr u32 kOutOfView = 0x656, kTumble = 0x680, kSmokeTurn = 0x690, kSmoke = 0x6A4, kFree = 0x6DE;
constexpr u32 kBecome = 0x6E6, kBlast = 0x6F8, kWreckDepthBit = 0x748, kWreckQueue = 0x750, kShadow = 0x756;
constexpr u32 kRemove = 0x760;
} // namespace at

struct Gunship {
    const OverlayCode& c;
    u32 s, frame;

    // The tables by progress move on one row for every 32 counts: a progress of 70 reads row 2.
    u32 row() const { return ld32(p_mnk::kGameProgress) >> 5; }
    u32 random(u32 jsr) const { return c.call(p_mnk::f_0605B91E, jsr); }
    void phase(u32 p) const { st8(s + part::kPhase, p); }
    void leave() const {
        SH2Context& ctx = c.ctx;
        // This is right only when the stack is level with the frame, so a pushed argument has to
        // be dropped before getting here.
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = pop(ctx);
        rts(ctx);
    }

    void set_up() const {
        st8(s + part::kKind, kKindByte);
        st16(s + part::kDrawFlags, 0x90);
        st32(s + part::kGraphics, kOwnPatterns);
        st16(s + kPattern, 5);
        st8(s + kHitClass, 2);
        st8(s + kKillFlags, 32);
        st16(s + 0x8E, 50);
        st8(s + 0x9A, 0);
        st8(s + 0x9C, 0);
        st8(s + 16, 48);
        c.call(p_mnk::f_0602AE7C, at::kHitPointsSet, s, kHitPoints);
        st8(s + 0x98, ld8(kWeights + row()));
        st16(s + 0x9E, 0x200);
        st16(s + part::kSize, 0x180);
        const u32 r = random(at::kPauseDraw);
        // The table holds halfwords with the high byte first, so the + 1 reads the low byte. The
        // draw adds 0 to 31, which keeps gunships of one row from firing in step.
        st8(s + kPause, (r & 31) + ld8(frame + kFirstPauses + 2 * row() + 1));
        st8(s + kPauseBase, ld8(frame + kPauseBases + 2 * row() + 1));
        st32(s + kHeight, 0);
        c.call(p_mnk::f_06015654, at::kLink, s, 4);
        c.call(p_mnk::f_06034380, at::kScript, s, ld32(kScripts + 4 * lds16(s + kVariant)));
        c.call(p_mnk::f_0601617C, at::kAnimation, s + 16, kFiringScript);
        st16(s + kBehaviour, 0);
        // The record pointer is used only after this succeeds. On failure the kind goes back to 0,
        // as in the removal phase, and the gunship is not counted as appeared.
        if (c.call(p_mnk::f_06017716, at::kReserve, s, 2) == 0) {
            st8(s + part::kKind, 0);
            return leave();
        }
        const u32 first = ld32(s + kRecords), second = first + kRecordSize;
        for (u32 rec : {first, second}) {
            st16(rec + 4, 1);
            st16(rec + 8, 0x2180);
            st16(rec + 82, 0x180);
            st32(rec + 92, kLevelPatterns);
        }
        st16(first + 6, 0x80);
        st16(second + 6, 0x9080);
        st16(s + part::kBaseColour, 0x2180);
        st16(s + kColourWord, 0x2180);
        if (ld16(s + kVariant) == 0)
            c.call(p_mnk::f_060156D8, at::kPlaceAll, s);
        else
            c.call(p_mnk::f_060156A0, at::kPlaceZ, s);
        phase(kFlying);
        if (i32(lds16(s + kVariant)) >= 2) st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
        leave();
    }

    void fly(u32 z, u32 script, u32 move) const {
        c.call(p_mnk::f_060156A0, z, s);
        c.call(p_mnk::f_060344D4, script, s);
        c.call(p_mnk::f_060163C2, move, s);
    }

    void bank() const {
        const u32 n = (ld16(s + kCounter) + 1) & 0xFFFF;
        st16(s + kCounter, n);
        // The picture changes on every fourth step only, so going from level (5) to full bank (9)
        // takes four changes spread over sixteen steps.
        if ((n & 3) != 0) return;
        const i32 vx = i32(ld32(s + part::kVelocityX));
        const u32 p = ld16(s + kPattern);
        // The first test keeps the picture within 1 to 9 and lets it rest at 5 when there is no
        // sideways speed. The second picks the direction: at speed 0, picture 8 goes to 7 and
        // picture 3 to 4.
        if (vx > 0 ? p < 9 : vx < 0 ? p > 1 : p != 5)
            st16(s + kPattern, vx > 0 || (vx == 0 && p < 5) ? p + 1 : p - 1);
    }

    bool inside_bounds() const {
        const i32 x = i32(ld32(s + part::kX)), y = i32(ld32(s + part::kY));
        const u32 b = p_mnk::kPlayBounds;
        // The four edges count as inside, and the depth may be as low as -16.0.
        return i32(ld32(b)) <= x && x <= i32(ld32(b + 8)) && i32(ld32(b + 4)) <= y &&
               y <= i32(ld32(b + 12)) && i32(ld32(s + part::kZ)) >= i32(0xFFF00000);
    }

    void decide_to_fire() const {
        if ((ld16(s + kBehaviour) & kFiring) == 0) return;
        if (ld8(s + kPause) != 0) {
            // The step that brings the pause to 0 goes on to the tests at once, so a pause of 3
            // reaches them on the third step. If the next call returns 0, the pause stays 0 and
            // the test is repeated on the following step.
            st8(s + kPause, ld8(s + kPause) - 1);
            if (ld8(s + kPause) != 0) return;
        }
        if (c.call(p_mnk::f_06031C62, at::kMayFire, s + 16) == 0) return;
        if (!inside_bounds()) {
            // Outside the bounds the new wait is 0 to 63 without the row's base, so the next try
            // may come sooner than after an attack.
            st8(s + kPause, random(at::kOutsideDraw) & 63);
            return;
        }
        // The next pause is set before the attack starts but does not run down during it, because
        // the attacking phase never calls decide_to_fire.
        st8(s + kPause, (random(at::kInsideDraw) & 63) + ld8(s + kPauseBase));
        phase(kAttacking);
    }

    void attack() const {
        const u32 f = c.call(p_mnk::f_0601612A, at::kAnimationStep, s + 16);
        if (f == 0) return;
        // A negative result sends the gunship back to flying; tail still runs afterwards, so it is
        // hit-tested and drawn in this step as well.
        if (i32(f) < 0) return phase(kFlying);
        const u32 n = f & 31;
        if (n == 0) return;
        SH2Context& ctx = c.ctx;
        // This is the last argument of the group call, passed on the stack. The 4 added to r15
        // below drops it again, without which leave would restore the wrong words.
        push(ctx, 0xFFFF8040);
        const u32 aim = c.call(p_mnk::f_06031B90, at::kAim, s + 16);
        // Adding 255 and keeping the low byte amounts to n - 1 entries of 12 bytes: n of 1 gives
        // 3072 and so offset 0, n of 2 gives 3084 and so 12. From n of 23 on, the offset would
        // wrap.
        c.call(p_mnk::f_060324A4, at::kGroup, s, kLinkedShots + (((n + 255) * 12) & 0xFF), aim, 0x100);
        ctx.r[15] += 4;
    }

    void shot_down() const {
        c.call(p_mnk::f_0602A246, at::kAward, s, 2000);
        c.call(p_mnk::f_06031F9E, at::kDebris, s + 16, kDestructionShots, 0x140, 64);
        st16(s + kTumbleRate, random(at::kWreckDraws[0]) & 0xFF);
        // The turn rate falls between -2048 and 2047. Each draw stands in a statement of its own,
        // which fixes the order in which the random numbers are used up.
        st16(s + kTurnRate, (random(at::kWreckDraws[1]) & 0xFFF) - 0x800);
        st16(s + kFramesLeft, random(at::kWreckDraws[2]) & 63);
        st32(s + part::kVelocityX,
             ld32(s + part::kVelocityX) + (random(at::kWreckDraws[3]) & 0x3FFFF) - 0x20000);
        st32(s + part::kVelocityY,
             ld32(s + part::kVelocityY) + (random(at::kWreckDraws[4]) & 0x3FFFF) - 0x20000);
        // The upward speed starts between 2.0 and just under 4.0, so the wreck rises before it
        // falls.
        st32(s + kWreckSpeed, (random(at::kWreckDraws[5]) & 0x1FFFF) + 0x20000);
        st16(s + kColourWord, ld16(s + part::kBaseColour));
        st16(s + part::kHeading, 0);
        st32(s + part::kGraphics, kWreckPatterns);
        st8(s + kKillFlags, 0);
        st8(s + kHitClass, 0);
        // While flying, this counter paced the banking; the wreck uses it for the tumble, so it
        // starts again from 0.
        st16(s + kCounter, 0);
        phase(kWreck);
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    }

    void draw() const {
        const u32 first = ld32(s + kRecords), second = first + kRecordSize;
        const u32 x = ld32(s + part::kX), y = ld32(s + part::kY), z = ld32(s + part::kZ);
        st32(first + 36, x);
        st32(first + 40, y);
        st32(first + 44, z);
        st16(first + 78, ld16(s + part::kHeading));
        const i32 heading = i32(lds16(s + part::kHeading));
        // The sign of the heading picks the picture set, so a gunship just shot down, its heading
        // now 0, is drawn once more with the level set.
        st32(first + 92, heading == 0 ? kLevelPatterns : heading > 0 ? kRightPatterns : kLeftPatterns);
        st16(first + 4, c.call(p_mnk::f_06031A92, at::kRecordPhase, first + 72, 64, 3) + 1);
        // The second record stands 4.0 further along both axes at the same depth. It is queued
        // only when that depth is not below the value read through the player view pointer.
        st32(second + 36, x + 0x40000);
        st32(second + 40, y + 0x40000);
        st32(second + 44, z);
        st16(second + 78, ld16(first + 78));
        if (i32(z) >= i32(ld32(ld32(kPlayerView) + 32))) c.call(p_mnk::f_0600E6E6, at::kQueueSecond, second);
        c.call(p_mnk::f_0600E6E6, at::kQueueFirst, first);
        c.call(p_mnk::f_0602AA2A, at::kDepthBit, s + 16);
        c.call(p_mnk::f_0600E6E6, at::kQueueOwn, s + 16);
        if (ld16(s + kVariant) != 0)
            c.call(p_mnk::f_06048ABA, at::kChildren, s, 0, s + kChildCounter, kChildRecord);
        leave();
    }

    // Off-screen removal, the hit test and the drawing of both flying phases.
    void tail() const {
        if ((ld16(s + kBehaviour) & kRemovable) != 0 &&
            c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0xFFFFFFFFu) {
            // Only the phase changes here; the next call frees the records and clears the kind.
            // This step ends without a hit test or drawing.
            phase(kRemoval);
            return leave();
        }
        if (c.call(p_mnk::f_06027A2E, at::kHit, s, frame + kHitReaction) == 0xFFFFFFFFu) shot_down();
        draw();
    }

    void wreck() const {
        if (ld32(s + kWreckSpeed) != 0) {
            st32(s + kWreckSpeed, ld32(s + kWreckSpeed) - 0x1000);
            st32(s + kHeight, ld32(s + kHeight) + ld32(s + kWreckSpeed));
            if (i32(ld32(s + kHeight)) < 0) {
                st32(s + kHeight, 0);
                // Dividing by -2 turns the fall into a rise at half the speed: -0x8000 becomes
                // 0x4000. The height is put back to 0 first, so the wreck never stays below its
                // resting level.
                st32(s + kWreckSpeed, c.divide(at::kBounce, ld32(s + kWreckSpeed), u32(-2)));
                for (u32 rate : {kTumbleRate, kTurnRate}) {
                    const i32 v = i32(lds16(s + rate));
                    // Each bounce also halves the tumble and the turn, rounded toward zero: -5
                    // becomes -2.
                    st16(s + rate, u32((v < 0 ? v + 1 : v) >> 1));
                }
            }
        }
        c.call(p_mnk::f_060156A0, at::kWreckZ, s);
        st32(s + part::kVelocityX,
             c.call(p_mnk::f_06031E0C, at::kSlowX, ld32(s + part::kVelocityX), 0, 0x800));
        st32(s + part::kVelocityY,
             c.call(p_mnk::f_06031E0C, at::kSlowY, ld32(s + part::kVelocityY), 0x60000, 0x800));
        c.call(p_mnk::f_060163C2, at::kWreckMove, s);
        if (c.call(p_mnk::f_0603171E, at::kOutOfView, s) != 0) {
            phase(kRemoval);
            return leave();
        }
        st16(s + part::kHeading, ld16(s + part::kHeading) + ld16(s + kTurnRate));
        st32(frame + 4, s + kCounter);
        st16(s + kPattern,
             c.call(p_mnk::f_06031A92, at::kTumble, s + kCounter, lds16(s + kTumbleRate), 16) + 1);
        // The count is tested before it is lowered, so a wreck starting at 13 smokes at 12, 6 and
        // 0.
        if (c.remainder(at::kSmokeTurn, ld16(s + kFramesLeft), 6) == 0) {
            const u32 smoke = c.call(p_mnk::f_06031F9E, at::kSmoke, s + 16, frame + kSmokeList, 0x140, 64);
            st32(frame, smoke);
            // The result may be 0, and then there is nothing to place. Otherwise the puff is set
            // 2.0 deeper and stands still while the wreck moves on.
            if (smoke != 0) {
                st32(smoke + part::kZ, ld32(s + part::kZ) + 0x20000);
                st32(smoke + part::kVelocityX, 0);
                st32(smoke + part::kVelocityY, 0);
                st16(smoke + kVariant, 0);
            }
        }
        const u32 left = ld16(s + kFramesLeft);
        st16(s + kFramesLeft, left - 1);
        // The value from before the decrement decides, so a wreck with a count of 5 is drawn for
        // five steps and explodes on the sixth, and one with 0 explodes on its first.
        if (left != 0) {
            c.call(p_mnk::f_0602AA2A, at::kWreckDepthBit, s + 16);
            c.call(p_mnk::f_0600F03E, at::kWreckQueue, s + 16);
            c.call(p_mnk::f_06031386, at::kShadow, s);
            return leave();
        }
        // The records are freed before the slot is handed to the explosion, because this path does
        // not pass through the removal phase that would otherwise free them.
        c.call(p_mnk::f_0601788A, at::kFree, s);
        c.call(p_mnk::f_06007EC8, at::kBecome, kExplosion, s);
        st16(s + part::kHeading, 0);
        c.call(p_mnk::f_06031F9E, at::kBlast, s + 16, kExplosionShots, 0x140, 0xFFFF8040);
        leave();
    }
};
} // namespace

void f_060E464C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E464C);
    for (int i = 14; i >= 8; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const Gunship g{c, ctx.r[14] = ctx.r[4], ctx.r[15]};
    // The frame is new on each call, so the tables are copied every time, before any phase can
    // read them.
    copy_table(g.frame + kSmokeList, 0x060E7B7C, 16);
    copy_table(g.frame + kFirstPauses, 0x060E7B8C, 18);
    copy_table_words(g.frame + kPauseBases, 0x060E7B9E, 16);
    copy_table_words(g.frame + kHitReaction, 0x060E7BAE, 8);
    switch (ld8(g.s + part::kPhase)) {
    case kSetUp:
        return g.set_up();
    case kFlying:
        g.fly(at::kFlyZ, at::kFlyScript, at::kFlyMove);
        g.bank();
        g.decide_to_fire();
        return g.tail();
    case kAttacking:
        g.fly(at::kAttackZ, at::kAttackScript, at::kAttackMove);
        g.attack();
        return g.tail();
    case kWreck:
        return g.wreck();
    case kRemoval:
        c.call(p_mnk::f_0601788A, at::kRemove, g.s);
        st8(g.s + part::kKind, 0);
        return g.leave();
    default:
        return g.leave();
    }
}

// Eight words of the table as code; the jump at its end lands back on one of
// its own words for r0 of -16 to -4, and elsewhere leaves through the dispatcher.
void f_060E776C(SH2Context& ctx) {
    enter(ctx, r_060E776C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnOverlay);
    constexpr u32 kFirst = 0x060E776C, kJump = 0x060E7778, kBase = 0x060E777C;
    u32* r = ctx.r;
    for (u32 pc = kFirst;;) {
        // The jump is taken together with the word after it, its delay slot, which runs before the
        // branch takes effect.
        block_at(ctx, tm, pc, pc == kJump ? pc + 2 : pc);
        issue(ctx, tm, pc);
        switch (pc) {
        case 0x060E776C: {
            const u32 a = ld32(r[0]);
            const u32 b = ld32(r[0] + 4);
            // The multiply reads two longs through r0 and moves it on by 8, but the next word
            // replaces r0 with GBR, so the new address is lost.
            r[0] += 8;
            mac_l(ctx, b, a);
            break;
        }
        case 0x060E776E:
            r[0] = ctx.gbr;
            break;
        case 0x060E7770:
            st16(r[0] + r[0], r[1]);
            break;
        case 0x060E7772:
            ctx.t = 1;
            break;
        case 0x060E7774:
            sh2_sleep(ctx, pc);
            break;
        case 0x060E7776:
            r[0] = ld32(r[0] + r[1]);
            break;
        default: {
            // The branch counts from 4 bytes past itself, hence the base 0x060E777C: r0 of -12
            // lands on 0x060E7770. The delay slot then clears both multiply registers.
            const u32 target = kBase + r[0];
            ctx.mach = ctx.macl = 0;
            branch_poll(ctx, tm);
            if (target >= kFirst && target <= kJump && (target & 1) == 0) {
                pc = target;
                continue;
            }
            return jump_via(ctx, target);
        }
        }
        pc += 2;
    }
}

} // namespace p_stg_c
