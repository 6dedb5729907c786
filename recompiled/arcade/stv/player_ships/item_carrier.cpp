// The item carrier: flies in from the far side, slows down to a first point,
// steers to a second one, drops an item container there, runs its drop-off
// animation and speeds off toward the camera until it leaves the screen.
// While it flies to the two points its pattern follows its bank.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Moves one carrier slot per call through five phases, each handled by its own function, which
// returns a Next value telling f_06016274 how to finish the frame. The shared ending moves the
// carrier, picks its pattern from the bank or from a script, and draws it. The three step fields
// change meaning on the way: a fly-in parameter, then the second target point, then decay rates
// for the drop-off. The call's stack frame holds the drop script and a scratch vector, so its
// layout matters across calls.
Routine r_060161D2{module, 0x060161D2, f_060161D2, 81};
Routine r_06016274{module, 0x06016274, f_06016274, 473};

namespace {
using namespace ships;

constexpr u32 kBankPatterns = 0x06063A30;
constexpr u32 kBankPatternBytes = 64;
constexpr u32 kDropScript = 0x06063A70;
constexpr u32 kDropScriptBytes = 72;
// The vector sits directly behind the 72 bytes of the drop script, and its 12 bytes bring the
// frame to 84. A change to the script's size must move both values.
constexpr u32 kVector = 72; // frame offset of three longs
constexpr u32 kFrameBytes = 84;

constexpr u32 kSizeByte = 18;
constexpr u32 kDrawFlags = 0x00A0;
constexpr u32 kColour = 0x00C0;
constexpr u32 kPatternData = 0x0606F220;
constexpr u32 kGraphicsItem = 62;
constexpr u32 kCharacterEntry = 3;
constexpr u32 kStartX = 0x00800000;
constexpr u32 kStartZ = 0x01000000;
constexpr u32 kFirstTargetY = 0x00100000;
constexpr u32 kFirstTargetZ = 0x00600000;
constexpr u32 kFlyInSpeed = 0x00060000;
constexpr u32 kFlyInEnd = 0x00200000;
constexpr u32 kSecondInset = 0x00100000;
constexpr u32 kSecondTargetY = 0xFFB00000;
constexpr u32 kSpeedDivisor = 0x000A0000;
constexpr u32 kSpeedBase = 0x8000;
constexpr u32 kSteerStep = 0x00010000;
constexpr u32 kDropDistance = 3;
constexpr u32 kContainerNearer = 0xFFFE0000;
constexpr u32 kDropDecay = 0x1000;
constexpr u32 kDropTimer = 50;
constexpr u32 kDropLift = 0x800;
constexpr u32 kDepartLift = 0x1000;
constexpr u32 kDepartApproach = 0x4000;
constexpr u32 kTimer = slot::kWord126;

// The run-time byte copy: r0 bytes from r2 to r1.
void byte_copy(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 n, u32 ret) {
    ctx.r[0] = n;
    ctx.r[1] = to;
    ctx.r[2] = from;
    direct(ctx, tm, f_0605349C, ret);
}

// The value bank moves and takes the pattern from the bank, animate moves and steps the script,
// draw skips both, and done leaves at once because the slot was just filled or freed.
enum class Next { bank, animate, draw, done };

Next set_up(SH2Context& ctx, const Timing& tm, u32 carrier, u32 vector) {
    u32* r = ctx.r;
    st8(carrier + object::kKind, kind::kCarrier);
    st16(carrier + slot::kDrawFlags, kDrawFlags);
    st16(carrier + slot::kPattern, 1);
    st8(carrier + slot::kRecord, kSizeByte);
    const u32 bits = random(ctx, tm, 0x060162AA);
    // Bits 16 to 21 add 0 to 63 whole units to 128, and bit 0 picks the side. The low six bits,
    // bit 0 included, also set the height from 48 to 111. Bits of 0x00050003 give x = -133 and y =
    // 51.
    u32 x = (bits & 0x003F0000) + kStartX;
    if (bits & 1) x = 0 - x;
    st32(carrier + slot::kX, x);
    st32(carrier + slot::kY, whole_to_fixed(ctx, tm, (bits & 63) + 48, 0x060162C4));
    st32(carrier + slot::kZ, kStartZ);
    st16(carrier + slot::kSavedColour, kColour);
    st16(carrier + slot::kColour, kColour);
    st32(carrier + slot::kPatternData, kPatternData);
    r[4] = carrier;
    r[5] = kGraphicsItem;
    r[6] = kCharacterEntry;
    direct(ctx, tm, f_060154D6, 0x060162F6);
    r[4] = ld32(carrier + slot::kX);
    r[5] = kStartX;
    st32(vector, direct(ctx, tm, f_06027AD6, 0x06016302));
    st32(vector + 4, kFirstTargetY);
    st32(vector + 8, kFirstTargetZ);
    r[4] = carrier + slot::kX;
    r[5] = vector;
    r[6] = kFlyInSpeed;
    r[7] = carrier + slot::kVelocityX;
    // The fifth argument goes on the stack, and the line after the call takes it off again.
    // Without that, r15 would be four bytes off for the rest of the routine.
    push(ctx, carrier + slot::kStepX);
    direct(ctx, tm, f_06014B54, 0x06016322);
    r[15] += 4;
    for (u32 w : {slot::kWord114, slot::kWord116, slot::kWord122, slot::kWord124, slot::kWord126})
        st16(carrier + w, 0);
    // The companion record copies the pattern data, so this call must stay behind the kPatternData
    // store above.
    r[4] = carrier;
    direct(ctx, tm, f_060157C8, 0x0601633E);
    st8(carrier + object::kPhase, 1);
    return Next::done;
}

Next fly_in(SH2Context& ctx, const Timing& tm, u32 carrier) {
    u32* r = ctx.r;
    library::on(ctx, tm, f_060150BA, carrier + slot::kRecord, 0x0601634E);
    // The carrier starts at a height of at least 48 and heads for 16, so it crosses this limit of
    // 32 before it reaches the first point. From then on the step fields hold the second point.
    if (i32(ld32(carrier + slot::kY)) >= i32(kFlyInEnd)) return Next::bank;
    r[4] = ld32(carrier + slot::kX);
    r[5] = kSecondInset;
    st32(carrier + slot::kStepX, direct(ctx, tm, f_06027AD6, 0x06016368));
    st32(carrier + slot::kStepY, kSecondTargetY);
    st32(carrier + slot::kStepZ, 0);
    st8(carrier + object::kPhase, 2);
    return Next::bank;
}

Next approach(SH2Context& ctx, const Timing& tm, u32 carrier, u32 frame_base, u32 vector) {
    u32* r = ctx.r;
    r[4] = carrier + slot::kX;
    r[5] = carrier + slot::kStepX;
    const u32 d = direct(ctx, tm, f_060044DE, 0x06016392);
    r[4] = d;
    r[5] = 2;
    r[6] = 32;
    const u32 c = direct(ctx, tm, f_06027A60, 0x060163A0);
    if (i32(c) >= i32(kDropDistance)) {
        r[4] = whole_to_fixed(ctx, tm, c, 0x060163AA);
        r[5] = kSpeedDivisor;
        // The added base raises the wanted speed by 0x8000: a quotient of 0x10000 becomes 0x18000.
        // A small quotient therefore does not leave the carrier crawling toward the point.
        const u32 speed = direct(ctx, tm, f_06057B38, 0x060163C2) + kSpeedBase;
        r[4] = carrier + slot::kX;
        r[5] = carrier + slot::kStepX;
        r[6] = speed;
        r[7] = vector;
        direct(ctx, tm, f_06014974, 0x060163D4);
        // The wanted velocity is in the scratch vector. The real velocity is both input and output
        // here, with kSteerStep as the step, so the carrier bends toward the new course instead of
        // taking it at once.
        r[4] = carrier + slot::kVelocityX;
        r[5] = vector;
        r[6] = carrier + slot::kVelocityX;
        r[7] = kSteerStep;
        direct(ctx, tm, f_06014A06, 0x060163E6);
        return Next::bank;
    }
    // The drop: among the enemies that the lock-on scan sees, else further up.
    r[4] = kContainerHandler;
    // These are the same first slot and count that the homing missile uses for its scan, so a
    // change to one range must be matched in the other.
    r[5] = 208;
    r[6] = 48;
    u32 box = direct(ctx, tm, f_06005CD8, 0x060163F6);
    if (box == 0) {
        r[4] = kContainerHandler;
        r[5] = 256;
        r[6] = 128;
        box = direct(ctx, tm, f_06005CD8, 0x06016406);
    }
    // Both requests can return zero. The carrier then drops nothing but still goes through its
    // drop-off and departure.
    if (box != 0) {
        st32(box + slot::kX, ld32(carrier + slot::kX));
        st32(box + slot::kY, ld32(carrier + slot::kY));
        // The constant is -2 in 16.16 form; the unsigned addition wraps, which puts the container
        // two units lower in z than the carrier.
        st32(box + slot::kZ, ld32(carrier + slot::kZ) + kContainerNearer);
    }
    // The second target point is no longer needed, so its fields now take the decay rates for the
    // drop-off phase.
    st32(carrier + slot::kStepX, kDropDecay);
    st32(carrier + slot::kStepZ, kDropDecay);
    st16(carrier + kTimer, kDropTimer);
    // The script runs from the copy in this frame, which every call refreshes.
    r[4] = carrier + slot::kRecord;
    r[5] = frame_base;
    direct(ctx, tm, f_060141CC, 0x06016446);
    library::on(ctx, tm, f_0601417A, carrier + slot::kRecord, 0x0601644E);
    st32(carrier + slot::kVelocityZ, 0);
    st8(carrier + object::kPhase, 3);
    return Next::draw;
}

Next drop_off(SH2Context& ctx, const Timing& tm, u32 carrier) {
    const u32 old = lds16(carrier + kTimer);
    st16(carrier + kTimer, old - 1);
    // The old value is tested, so a start of 50 gives 52 calls in this phase. The last one still
    // animates, and the lift adds up to -0x1A000 over all of them.
    if (i32(old) < 0) st8(carrier + object::kPhase, 4);
    st32(carrier + slot::kVelocityY, ld32(carrier + slot::kVelocityY) - kDropLift);
    library::on(ctx, tm, f_06014FFA, carrier + slot::kRecord, 0x06016486);
    library::on(ctx, tm, f_0601506A, carrier + slot::kRecord, 0x0601648E);
    return Next::animate;
}

Next depart(SH2Context& ctx, const Timing& tm, u32 carrier) {
    // Once the test reports the carrier gone, its companion is released while the slot is still
    // held, then the slot is freed, and done keeps the shared ending from using it.
    if (library::on(ctx, tm, f_06014634, carrier, 0x060164A2) != 0) {
        ctx.r[4] = carrier;
        direct(ctx, tm, f_06015792, 0x060164AE);
        free_slot(carrier);
        return Next::done;
    }
    // Both changes add to the velocity in each call, so the departure accelerates steadily instead
    // of running at a fixed speed.
    st32(carrier + slot::kVelocityY, ld32(carrier + slot::kVelocityY) - kDepartLift);
    st32(carrier + slot::kVelocityZ, ld32(carrier + slot::kVelocityZ) + kDepartApproach);
    return Next::animate;
}
} // namespace

void f_060161D2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060161D2);
    u32* r = ctx.r;
    Frame frame(ctx, {}, kBankPatternBytes);
    const u32 carrier = r[4];
    byte_copy(ctx, tm, frame.base(), kBankPatterns, kBankPatternBytes, 0x060161EE);
    // The mask keeps the index inside the 64 copied bytes, and negative values wrap to the table's
    // end: -1 reads entry 63. The bytes are signed, and one is added to each.
    r[0] = 1 + lds8(frame.base() + (ld16(carrier + slot::kBankIndex) & 63));
    frame.ret();
}

void f_06016274(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06016274);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11, 10}, kFrameBytes);
    const u32 carrier = r[4];
    const u32 vector = frame.base() + kVector;
    // The copy is made in every phase, not just at the drop, because the running script reads it
    // from this frame in later calls. Making it only in phase 2 would leave the script reading
    // whatever the stack then holds.
    byte_copy(ctx, tm, frame.base(), kDropScript, kDropScriptBytes, 0x06016292);
    Next next = Next::animate;
    switch (ld8(carrier + object::kPhase)) {
    case 0:
        next = set_up(ctx, tm, carrier, vector);
        break;
    case 1:
        next = fly_in(ctx, tm, carrier);
        break;
    case 2:
        next = approach(ctx, tm, carrier, frame.base(), vector);
        break;
    case 3:
        next = drop_off(ctx, tm, carrier);
        break;
    case 4:
        next = depart(ctx, tm, carrier);
        break;
    default:
        break;
    }
    if (next == Next::done) return frame.ret();
    // The drop frame draws without a move.
    if (next != Next::draw) library::on(ctx, tm, f_06014380, carrier, 0x060165A2);
    if (next == Next::bank) {
        r[4] = carrier;
        r[5] = ld32(carrier + slot::kVelocityX) << 1;
        direct(ctx, tm, f_0601A3A2, 0x060165B2);
        // The arithmetic shift keeps the sign of the bank's high byte: 0x0300 gives 3 and 0xFF00
        // gives -1. It must follow the call above, which gets the carrier and twice its x
        // velocity.
        st16(carrier + slot::kBankIndex, u32(i32(exts16(ld16(carrier + slot::kBank))) >> 8));
        r[4] = carrier;
        st16(carrier + slot::kPattern, direct(ctx, tm, f_060161D2, 0x060165C6) & 0xFF);
    } else if (next == Next::animate) {
        library::on(ctx, tm, f_0601417A, carrier + slot::kRecord, 0x060165D2);
    }
    library::on(ctx, tm, f_060155A8, carrier, 0x060165E0);
    r[4] = carrier + slot::kRecord;
    direct(ctx, tm, f_0600E352, 0x060165EA);
    r[4] = carrier;
    direct(ctx, tm, f_06015800, 0x060165F4);
    frame.ret();
}

} // namespace p_stv
