// The ship launch object: one per player, riding the scenery frame of id 4.
// It holds the player's ship at its own position while its seven parts play
// the launch sequence with its sound, then lets the ship go; a player whose
// ship is not started gets a single sprite instead.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_arcade_3 {

// Steps one slot through the phase byte: set_up in phase 0 picks either the single sprite of phase
// 1 or the launch of phases 2 and 3, and phase 4 clears the slot. In the launch, wait_for_frame
// starts the sound and timers, sequence counts down to the release, and frame_step follows in the
// same run to draw the parts and carry the ship. The steps share two signed words, kHold and
// kDepthOverride, where a negative value has a meaning of its own. Phases before 4 finish on a
// test of the scenery frame's top bit, which ends the object.
Routine r_060E00EE{module, 0x060E00EE, f_060E00EE, 357};

namespace {
// The launch object's slot fields.
namespace launch {
// The slot's own drawing record starts at kRecord, so a field in it sits 0x10 above the same field
// of a part record: kScale is 0x62 here and 82 (0x52) there.
constexpr u32 kKind = 0x00, kPhase = 0x02, kShip = 0x0C, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16,
              kColour = 0x18, kScreenX = 0x1C, kScreenY = 0x1E;
constexpr u32 kX = 0x34, kY = 0x38, kZ = 0x3C, kFrameX = 0x4C, kFrameY = 0x50, kFrameZ = 0x54, kHeading = 0x5E,
              kScale = 0x62, kPatternTable = 0x6C;
constexpr u32 kPlayer = 0x70, kHold = 0x72, kTicket = 0x74, kStartDelay = 0x7A, kSequenceTimer = 0x7C,
              kDepthOverride = 0x7E, kHitFlags = 0x90, kFrame = 0xA0, kParts = 0xBC;
} // namespace launch
namespace o = launch;

// A part record's fields.
namespace part {
constexpr u32 kDrawFlags = 6, kColour = 8, kDepth = 74, kHeading = 78, kScale = 82, kSavedColour = 86,
              kPatternTable = 92;
} // namespace part

// The image's part tables (7 entries each) and the drawing data.
constexpr u32 kLaunchPartFlags = 0x060E70D6, kLaunchPartColours = 0x060E70E4, kLaunchPartDepths = 0x060E70F2;
constexpr u32 kLaunchPartScripts = 0x060E8178, kLaunchDrawData = 0x060E812C;

// The bare kParts is the number of part records, while o::kParts is the slot field that holds the
// address of the first one.
constexpr u32 kLaunchKind = 0x3F, kFrameId = 4, kParts = 7, kRecordSize = 96;
constexpr u32 kPlayer1Off = 0x10, kPlayer2Off = 0x20;
constexpr u32 kLaunchSound = 0x8030, kReleaseSound = 0x8031;
constexpr u32 kSequenceFrames = 110, kOverrideFrames = 280, kShipRaise = 0x00100000;
constexpr u32 kShip1 = kObjectTable + 14 * 192, kShip2 = kObjectTable + 15 * 192;

enum class Next { step, end_test };

void single_sprite(u32 s) {
    st8(s + o::kRecord, 96);
    st16(s + o::kDrawFlags, 0x00A0);
    st16(s + o::kColour, 0x0300);
    st32(s + o::kPatternTable, kLaunchDrawData);
    st16(s + o::kPattern, 19);
    st16(s + o::kScale, 256);
    st16(s + o::kScreenY, 0);
    st16(s + o::kScreenX, 0);
}

// Phase 0. A failed reservation leaves the phase at 0 and skips the step.
Next set_up(const Calls& c, u32 s) {
    st8(s + o::kKind, kLaunchKind);
    st32(s + o::kFrameX, ld32(s + o::kX));
    st32(s + o::kFrameY, ld32(s + o::kY));
    st32(s + o::kFrameZ, ld32(s + o::kZ));
    c.call(p_stv::f_060136A4, 0x22, s, kFrameId);
    st16(s + o::kHeading, 0);
    // Cleared only after the call above, which therefore runs with the slot's own Z in this field.
    st32(s + o::kFrameZ, 0);
    st8(s + o::kHitFlags, 0);
    const u32 ships = ld16(kShipWord);
    const u32 player = lds16(s + o::kPlayer);
    // A player number other than 1 or 2 keeps this value and gets the single sprite. For the two
    // players a set bit in the ship word means the same, so a launch needs the bit clear.
    bool single = true;
    if (player == 1) {
        single = (ships & kPlayer1Off) != 0;
        st16(s + o::kStartDelay, 2);
    } else if (player == 2) {
        single = (ships & kPlayer2Off) != 0;
        st16(s + o::kStartDelay, 13);
    }
    if (single) {
        st8(s + o::kPhase, 1);
        single_sprite(s);
        return Next::end_test;
    }
    const u32 first = c.call(p_stv::f_0601562A, 0x7A, s, kParts);
    if (first == 0) return Next::end_test;
    for (u32 i = 0; i < kParts; i++) {
        const u32 rec = first + kRecordSize * i;
        st32(rec + part::kPatternTable, kLaunchDrawData);
        st16(rec + part::kDrawFlags, ld16(kLaunchPartFlags + 2 * i));
        st16(rec + part::kHeading, 0);
        const u32 colour = ld16(kLaunchPartColours + 2 * i);
        st16(rec + part::kColour, colour);
        st16(rec + part::kSavedColour, colour);
        st16(rec + part::kScale, 256);
        st16(rec + part::kDepth, ld16(kLaunchPartDepths + 2 * i));
        c.call(p_stv::f_060141D8, 0xB4, rec, ld32(kLaunchPartScripts + 4 * i));
    }
    // Negative as a signed word, which is what makes frame_step carry the ship from this run on.
    st16(s + o::kHold, 0xFFFF);
    st32(s + o::kShip, ld16(s + o::kPlayer) == 1 ? kShip1 : kShip2);
    st8(s + o::kPhase, 2);
    // Reads as -1: not zero, so the parts are drawn at their own depths, and not positive, so
    // frame_step does not count it down until wait_for_frame stores a real count.
    st16(s + o::kDepthOverride, 0xFFFF);
    return Next::step;
}

void single_frame(const Calls& c, u32 s) {
    c.call(p_stv::f_06013748, 0x120, s);
    if (c.call(p_stv::f_06014634, 0x126, s) == 0)
        c.call(p_stv::f_0600ECAA, 0x132, s + o::kRecord);
    else
        c.call(p_stv::f_0600BEF8, 0x13A, s + o::kRecord);
}

// The delay counts only in runs where the frame's signed value at offset 52 is zero or less. The
// old value is tested, so a delay of 2 starts the launch on the third such run and 13 on the
// fourteenth. The wrapped 0xFFFF left behind is not read again, since the phase moves on.
void wait_for_frame(const Calls& c, u32 s) {
    if (i32(ld32(ld32(s + o::kFrame) + 52)) > 0) return;
    const u32 delay = ld16(s + o::kStartDelay);
    st16(s + o::kStartDelay, delay - 1);
    if (delay != 0) return;
    st16(s + o::kTicket, c.call(p_stv::f_0604C3DC, 0x16A, kLaunchSound));
    st16(s + o::kSequenceTimer, kSequenceFrames);
    st16(s + o::kDepthOverride, kOverrideFrames);
    st8(s + o::kPhase, 3);
}

// The parts' scripts are advanced before the timer is looked at, so they go on after the release.
// The timer stops at 0, and the release happens once, in the run that takes it from 1 to 0: the
// 110th run of this phase.
void sequence(const Calls& c, u32 s) {
    const u32 first = ld32(s + o::kParts);
    for (u32 i = 0; i < kParts; i++)
        c.call(p_stv::f_0601426C, 0x19C, first + kRecordSize * i);
    const u32 t = ld16(s + o::kSequenceTimer);
    if (t == 0) return;
    st16(s + o::kSequenceTimer, t - 1);
    if (u16(t - 1) != 0) return;
    c.call(p_stv::f_0604C4F8, 0x1CA, ld16(s + o::kTicket));
    c.call(p_stv::f_06011B44, 0x1D2, kReleaseSound);
    // This offset is in the ship's slot; in the launch object's own slot 0x7A is kStartDelay.
    st16(ld32(s + o::kShip) + 0x7A, 0xFFFF);
    // frame_step comes later in this same run, so it already leaves the ship where it is.
    st16(s + o::kHold, 0);
}

void frame_step(const Calls& c, u32 s) {
    c.call(p_stv::f_06013748, 0x1F4, s);
    const u32 override_left = ld16(s + o::kDepthOverride);
    // The count of 280 is first lowered in the run that set it, so it reaches 0 on the 280th step,
    // well after the release. From then on the parts go through the other draw call, which takes
    // no depth.
    if (i16(override_left) > 0) st16(s + o::kDepthOverride, override_left - 1);
    const u32 first = ld32(s + o::kParts);
    for (u32 i = 0; i < kParts; i++) {
        const u32 rec = first + kRecordSize * i;
        if (ld16(s + o::kDepthOverride) == 0) {
            c.call(p_stv::f_0600DCE6, 0x21A, s + o::kRecord, rec);
        } else {
            const u32 depth = p_stv::stage_background::times_65536(c.ctx, c.tm, lds16(rec + part::kDepth), true,
                                                                   c.base + 0x226);
            c.call(p_stv::f_0600E1FA, 0x240, s + o::kRecord, rec, depth);
        }
    }
    if (i16(ld16(s + o::kHold)) < 0) {
        // The ship's slot has its position at the same offsets as this one. It is overwritten each
        // run while held, so movement made by the ship itself would not last.
        const u32 ship = ld32(s + o::kShip);
        st32(ship + o::kX, ld32(s + o::kX));
        st32(ship + o::kY, ld32(s + o::kY) + kShipRaise);
        st32(ship + o::kZ, ld32(s + o::kZ));
    }
}
} // namespace

void f_060E00EE(SH2Context& ctx) {
    slot_frame(ctx, r_060E00EE, [](const Calls& c, u32 s) {
        Next next = Next::step;
        switch (ld8(s + o::kPhase)) {
        case 0:
            next = set_up(c, s);
            break;
        case 1:
            single_frame(c, s);
            next = Next::end_test;
            break;
        case 2:
            wait_for_frame(c, s);
            break;
        case 3:
            sequence(c, s);
            break;
        case 4:
            c.call(p_stv::f_06015792, 0x2A0, s);
            st8(s + o::kKind, 0);
            return;
        default:
            break;
        }
        if (next == Next::step) frame_step(c, s);
        // Tested after the step, so a clear bit overrides a phase stored in this run, and the
        // clean-up follows on the next one.
        if ((ld16(ld32(s + o::kFrame)) & 0x8000) == 0) st8(s + o::kPhase, 4);
    });
}

} // namespace p_arcade_3
