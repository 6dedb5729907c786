// The stage 6 large enemy with two turrets and a marker: its body, three
// reserved records (the turrets and the marker seen in player 1's view) and
// its linked parts. The main program's large-enemy routines move it; this
// routine fixes which run, in which order and with which constants, and on
// destruction hands the slot to a handler drawn from a table.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Set-up reserves three 96-byte records, decodes the spawn parameter into colour, turret mode,
// marker and drift, and starts the shared movement routines. Each later call tests for hits, moves
// the body, updates the records from it and then queues marker, body, turrets and linked parts.
// That order matters, since the records are worked out from the body's new place. Destruction ends
// the sequence early and passes the slot on. The pointer at +0xBC joins the two phases: set-up
// must have filled it before the running phase reads it.
Routine r_060EC3B2{module, 0x060EC3B2, f_060EC3B2, 319};

namespace {

constexpr u32 kSpriteEntries = 0x060F2E24, kSpriteEntryBytes = 36;
constexpr u32 kParts = 0x060F2E48, kPartBytes = 24;
constexpr u32 kIntervalTable = 0x060F26D0, kHitPointTable = 0x060F26D8;
constexpr u32 kRecordOffsets = 0x060F6D50;
constexpr u32 kResetRecord = 0x060F6D5C;
constexpr u32 kHandlers = 0x06079E34;
constexpr u32 kHitDescriptor = 0x060715CC;
constexpr u32 kFirstStep = 0x06042604;
constexpr u32 kGraphics = 0x060779A8;
constexpr u32 kPlayer1Entry = 0x060C5534;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;

constexpr u32 kFrameBytes = 60;
// The parts list takes the first 24 bytes and the sprite entries the next 36, filling the 60-byte
// frame exactly.
constexpr u32 kPartsCopy = 0, kEntriesCopy = 24;

namespace f {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24,
              kY = 56, kDepth = 60, kHoldBits = 90, kHeading = 94, kBaseColour = 102, kGraphics = 108,
              kParameter = 112, kDrift = 114, kMode = 116, kTurretMode = 120, kMarker = 122, kHitShape = 0x8E,
              kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kInterval = 0x97, kMarked = 0x98,
              kFlash = 0x9A, kScoreFactor = 0x9C, kHitWord = 0x9E, kRecords = 0xBC;
} // namespace f
// The turrets are the records at 0 and 96 from the pointer, the marker the one at 192.
constexpr u32 kRecordBytes = 96;
constexpr u32 kRecordDrawFlags = 6, kFireTimer = 74, kAngle = 78;

constexpr u32 kKindMarker = 0xCB;
constexpr u32 kSpecialStart = 16;
// This is -16.0 in 16.16, compared as a signed difference.
constexpr u32 kMarkerDepth = 0xFFF00000;

void set_up(const OverlayCode& c, u32 slot, u32 frame) {
    c.run(0x40, 0x46, 5);
    const u32 records = c.call(p_mnk::f_06017716, 0x44, slot, 3u);
    c.run(0x48, 0x4C, 3);
    // Without the three records nothing else can be set up, so the slot is given up before the
    // pointer is used.
    if (records == 0) {
        st8(slot + f::kKind, 0);
        return;
    }
    c.run(0x4E, 0x64, 34);
    st8(slot + f::kKind, kKindMarker);
    st16(slot + f::kDrawFlags, 0x0080);
    const u32 run = ld32(slot + f::kRecords);
    st16(run + kRecordDrawFlags, 0x0080);
    st16(run + kRecordBytes + kRecordDrawFlags, 0x0080);
    c.run(0x66, 0x7C, 36);
    st8(slot + f::kHitMask, 0xC5);
    st8(slot + f::kHitFlags, 0x20);
    st16(slot + f::kPattern, 5);
    st8(slot + f::kSize, 0x42);
    st32(slot + f::kGraphics, kGraphics);
    st16(slot + f::kHitShape, 14);
    st8(slot + f::kFlash, 0);
    st8(slot + f::kScoreFactor, 0);
    c.call(p_mnk::f_0604432E, 0x7E, slot, 0u);
    c.run(0x82, 0x86, 5);
    c.call(p_mnk::f_06044370, 0x84, slot, 2u);
    c.run(0x88, 0x8E, 6);
    c.call(p_mnk::f_060448C4, 0x8C, ld32(slot + f::kRecords), frame + kEntriesCopy);

    c.run(0x90, 0x98, 8);
    // Bit 0x100 of the spawn parameter chooses both the body colour and the turret mode.
    const bool aimed = (ld16(slot + f::kParameter) & 0x100) != 0;
    c.run(0x9A, 0xA6, 14);
    st16(slot + f::kBaseColour, aimed ? 0x0240 : 0x01C0);
    st16(slot + f::kColour, ld16(slot + f::kBaseColour));
    st16(slot + f::kTurretMode, aimed ? 1 : 0);
    c.run(0xA8, 0xB4, 12);
    // The sense is inverted: bit 0x200 set means no marker.
    st16(slot + f::kMarker, (ld16(slot + f::kParameter) & 0x200) != 0 ? 0 : 1);
    c.run(0xB6, 0xCC, 34);
    // Bit 0x200 has been read by now and is cleared, so a later test of it no longer sees the
    // marker choice.
    st16(slot + f::kParameter, ld16(slot + f::kParameter) & 0xFDFF);
    // The spawn value in the drift word is the mode, so it must be moved out before the drift is
    // written over it.
    st16(slot + f::kMode, ld16(slot + f::kDrift));
    const u32 parameter = ld16(slot + f::kParameter);
    const u32 drift = 5 * (parameter & 15);
    // The low four bits give the size and bit 0x10 the sign: 0x13 gives 5 * 3 = 15, stored as -15.
    // The range is -75 to 75.
    st16(slot + f::kDrift, (parameter & 0x10) != 0 ? 0u - drift : drift);
    // Clears the five drift bits and keeps the rest, including bit 0x80, which the running phase
    // tests.
    st16(slot + f::kParameter, ld16(slot + f::kParameter) & 0xFFE0);

    c.run(0xCE, 0xD4, 6);
    // Mode 16 starts in relation to player 1. This has to come after the hit flags and mask were
    // set above, as one branch clears them again.
    if (lds16(slot + f::kMode) == kSpecialStart) {
        const u32 entry = ld32(kPlayer1Entry);
        c.run(0xD6, 0xDE, 9);
        if (ld16(entry + 0xB0) == 1) {
            c.run(0xE0, 0xEE, 18);
            st8(slot + f::kHitFlags, 0);
            st8(slot + f::kHitMask, 0);
            // Starts 32.0 below player 1's depth value. The difference in the marker test is then
            // +32.0, so the marker is not queued from this position.
            st32(slot + f::kDepth, ld32(entry + 32) + 0xFFE00000);
        } else {
            c.run(0xF0, 0xF6, 7);
            st32(slot + f::kDepth, 0);
            c.call(p_mnk::f_0602A748, 0xF4, slot + f::kRecord, 0u);
            c.run(0xF8, 0x100, 10);
            // Turns mode 16 into 0x110, so the other start can be told from the first.
            st16(slot + f::kMode, ld16(slot + f::kMode) + 0x100);
        }
    }
    c.run(0x102, 0x106, 5);
    c.call(p_mnk::f_06034380, 0x104, slot, kFirstStep);
    c.run(0x108, 0x10C, 4);
    c.call(p_mnk::f_0600C1F4, 0x10A, slot + f::kRecord);
    c.run(0x10E, 0x116, 7);
    c.call(p_mnk::f_0603242C, 0x114, slot, frame + kPartsCopy, 0xD0u, 48u);
    c.run(0x118, 0x132, 36);
    st16(slot + f::kHoldBits, 0);
    const u32 progress = ld32(p_mnk::kGameProgress);
    // Hit points are halfwords picked by progress / 16, the interval a byte picked by progress /
    // 32: progress 0x60 reads entries 6 and 3.
    st16(slot + f::kHitPoints, ld16(kHitPointTable + 2 * (progress >> 4)));
    st8(slot + f::kInterval, ld8(kIntervalTable + (ld32(p_mnk::kGameProgress) >> 5)));
    c.call(p_mnk::f_06044960, 0x130, ld32(slot + f::kRecords), slot + f::kRecord, kRecordOffsets);
    c.run(0x134, 0x136, 3);
    const u32 timer0 = c.random(0x134);
    c.run(0x138, 0x140, 10);
    // Each turret gets its own draw of 0 to 31, so the two need not fire together.
    st16(ld32(slot + f::kRecords) + kFireTimer, timer0 & 31);
    const u32 timer1 = c.random(0x13E);
    c.run(0x142, 0x158, 40);
    const u32 run_now = ld32(slot + f::kRecords);
    st16(run_now + kRecordBytes + kFireTimer, timer1 & 31);
    st16(run_now + kRecordBytes + kAngle, 0);
    st16(run_now + kAngle, 0);
    st16(slot + f::kHitWord, 16);
    st8(slot + f::kMarked, 1);
    st32(kAppeared, ld32(kAppeared) + 1);
    c.run(0x15A, 0x15E, 5);
    // Moves phase 0 to 1; the running phase begins with the next call.
    st8(slot + f::kPhase, ld8(slot + f::kPhase) + 1);
}

void destroyed(const OverlayCode& c, u32 slot) {
    c.run(0x170, 0x176, 5);
    c.call(p_mnk::f_0602A246, 0x174, slot, 10000u);
    c.run(0x178, 0x17E, 7);
    // Set-up cleared this bit, so finding it here means it was set afterwards.
    if ((ld16(slot + f::kParameter) & 0x200) != 0) {
        c.run(0x180, 0x18C, 11);
        st16(kResetRecord, ld16(kResetRecord) | 0x8000);
        c.call(p_mnk::f_0604940C, 0x18A, slot, kResetRecord, 0xFFu);
    } else {
        c.run(0x18E, 0x196, 9);
        // The record is shared memory, so the bit is cleared explicitly; otherwise a value set by
        // an earlier destruction would remain.
        st16(kResetRecord, ld16(kResetRecord) & 0x7FFF);
    }
    c.run(0x198, 0x19E, 6);
    c.call(p_mnk::f_0604940C, 0x19C, slot, kResetRecord, 2u);
    c.run(0x1A0, 0x1AE, 16);
    st16(slot + f::kHeading, 0);
    st32(kDestroyed, ld32(kDestroyed) + 1);
    // One of sixteen handler addresses, four bytes apart: a draw of 0x25 gives entry 5, at offset
    // 20.
    const u32 k = c.random(0x1AC) & 15;
    c.run(0x1B0, 0x1BC, 12);
    c.call(p_mnk::f_06007EC8, 0x1BA, ld32(kHandlers + 4 * k), slot);
}

void running(const OverlayCode& c, u32 slot) {
    SH2Context& ctx = c.ctx;
    c.run(0x160, 0x166, 5);
    const u32 hit = c.call(p_mnk::f_06027D42, 0x164, slot, kHitDescriptor);
    c.run(0x168, 0x16E, 4);
    // Nothing below runs on the call that destroys the enemy: no movement, no queueing, and no use
    // of the records.
    if (hit == 0xFFFFFFFF) return destroyed(c, slot);
    c.run(0x1BE, 0x1C2, 4);
    c.call(p_mnk::f_060344D4, 0x1C0, slot);
    c.run(0x1C4, 0x1C8, 4);
    c.call(p_mnk::f_0603F0B4, 0x1C6, slot);
    c.run(0x1CA, 0x1CE, 4);
    c.call(p_mnk::f_060163C2, 0x1CC, slot);
    c.run(0x1D0, 0x1D8, 8);
    // Leaving the screen ends the enemy only while bit 0x80 is set; without it the test is not
    // made.
    if ((ld16(slot + f::kParameter) & 0x80) != 0) {
        c.run(0x1DA, 0x1DE, 4);
        const u32 off = c.call(p_mnk::f_0604ED24, 0x1DC, slot);
        c.run(0x1E0, 0x1E4, 3);
        if (off == 0xFFFFFFFF) {
            c.run(0x1E6, 0x1EA, 4);
            // f_0601788A is given the slot before its kind byte is cleared.
            c.call(p_mnk::f_0601788A, 0x1E8, slot);
            c.run(0x1EC, 0x1F0, 5);
            st8(slot + f::kKind, 0);
            return;
        }
    }
    c.run(0x1F2, 0x1F8, 5);
    c.call(p_mnk::f_0604439E, 0x1F6, slot, 0xFFFF8002u);
    c.run(0x1FA, 0x200, 6);
    // Comes after the movement calls, so that turrets and marker are worked out from the body's
    // place in this call.
    c.call(p_mnk::f_06044960, 0x1FE, ld32(slot + f::kRecords), slot + f::kRecord, kRecordOffsets);
    c.run(0x202, 0x206, 4);
    c.call(f_060EC830, 0x204, slot);
    // The pointer is read into r9 after the calls above and serves the record calls below.
    ctx.r[9] = ld32(slot + f::kRecords);
    c.run(0x208, 0x21A, 20);
    // With player 1 at -20.0 and the enemy at 0 the difference is -20.0, below -16.0, and the
    // marker is queued; at -16.0 exactly it is not.
    if (ld16(slot + f::kMarker) != 0 &&
        i32(ld32(ld32(kPlayer1Entry) + 32) - ld32(slot + f::kDepth)) < i32(kMarkerDepth)) {
        c.run(0x21C, 0x222, 5);
        c.call(p_mnk::f_0600E6E6, 0x220, ctx.r[9] + 2 * kRecordBytes);
    }
    c.run(0x224, 0x228, 4);
    c.call(p_mnk::f_0600C1F4, 0x226, slot + f::kRecord);
    c.run(0x22A, 0x22E, 4);
    c.call(p_mnk::f_0600E6E6, 0x22C, slot + f::kRecord);
    c.run(0x230, 0x234, 4);
    c.call(p_mnk::f_0600E6E6, 0x232, ctx.r[9]);
    c.run(0x236, 0x23C, 5);
    c.call(p_mnk::f_0600E6E6, 0x23A, ctx.r[9] + kRecordBytes);
    c.run(0x23E, 0x244, 6);
    c.call(p_mnk::f_06044768, 0x242, slot, 0u, 2u);
}

} // namespace

void f_060EC3B2(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060EC3B2);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    const u32 slot = r[14] = r[4];
    copy_table(frame + kEntriesCopy, kSpriteEntries, kSpriteEntryBytes);
    copy_table(frame + kPartsCopy, kParts, kPartBytes);
    c.run(0x18, 0x3E, 52);
    switch (ld8(slot + f::kPhase)) {
    case 0:
        set_up(c, slot, frame);
        break;
    case 1:
        running(c, slot);
        break;
    // Other phases do nothing but unwind the frame.
    default:
        break;
    }
    c.run(0x246, 0x25C, 26);
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_l
