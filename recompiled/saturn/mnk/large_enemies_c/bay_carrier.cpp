// The carrier with two launch bays: mounted on the linked entry with id 4
// (drifting in y, or held at its offsets with a sideways jitter while its
// ring runs) or flying a movement script and trailing children near the
// ground. It draws the body, the two bays and three ground shadows; its bays
// and ring attack run in their own routine. Destroyed, it scores and hands
// its slot and records to one of 16 wreck handlers.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Runs one call of the carrier's slot by its phase byte. Phase 0 obtains five records and the
// entry to hang on, fills in the slot and sets phase 1; phase 1 tests for hits, moves the carrier,
// places its records and queues them for drawing. The mount mode word selects the movement and
// also decides the wreck timer, the trail and which shadows are queued. Every path ends in
// leave(), which undoes the stack frame built by f_0603DFE0, so its callers must return straight
// afterwards.
Routine r_0603DFE0{module, 0x0603DFE0, f_0603DFE0, 720};

namespace {
using namespace large_slot;
using namespace bay_carrier;

constexpr u32 kFrame = 36; // the copy of the part block
constexpr u32 kRecordSize = 96;
constexpr u32 kBodySize = 60;
constexpr u32 kEntryId = 4;
constexpr u32 kRecords = 5;
constexpr u32 kShadowMode = 0x8000; // player 1's view
constexpr u32 kHeldMask = 2;
constexpr u32 kFreeMask = 0x85;
constexpr u32 kDriftColour = 0x2480;
constexpr u32 kHeldColour = 0x0780;
constexpr u32 kFreeColour = 0x0480;
constexpr u32 kLinkDepth = 0x000C0000;
constexpr u32 kJitterSide = 1;
constexpr u32 kJitterDue = 2;
constexpr u32 kLeaveHeight = 0x00E00000;
constexpr i32 kBaysOnHeight = -80;
constexpr u32 kBaysOnFlags = 0x0110;
constexpr u32 kDriftStep = 6;
constexpr u32 kDriftLimit = 0x8000;
constexpr u32 kDrawDepthShift = 0xFFFE0000;
constexpr u32 kDestroyAll = 0x0200; // in the player flags word
constexpr u32 kHalvedStage = 6;
constexpr u32 kHeldWreckTimer = 255;
constexpr u32 kFreeWreckTimer = 1;
constexpr u32 kTrailSpeed = 0x0400;

// The records lie in one run, 96 bytes apart, so record 2 starts 192 bytes after the first. Valid
// only once set_up has obtained them, for n from 0 to 4.
u32 record(u32 s, u32 n) {
    return ld32(s + kFirstRecord) + kRecordSize * n;
}
i32 mount_mode(u32 s) {
    return i16(ld16(s + kMountMode));
}

// Mirrors the prologue of f_0603DFE0. The stack pointer must be back at the copied part block
// here, or PR and the saved registers are popped from the wrong place.
void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x5F0, 0x602, 10);
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Marks the slot empty and leaves as well, so nothing may follow a call to it. Records already
// obtained have to go through f_0601788A first.
void free_slot(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x5E8, 0x5EC, 3);
    st8(ctx.r[14] + slot::kKind, 0);
    leave(ctx, c);
}

void colours(u32 s, u32 colour) {
    st16(s + kBaseColour, colour);
    st16(s + kColour, colour);
}

void count_appearance() {
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
}

void place_mounted(const HandlerCode& c, u32 s) {
    u32 state = ld16(s + kStateWord);
    c.run(0xC0, 0xCE, 8);
    st8(s + kHitMask, kHeldMask);
    // State 0 gives the drift mount and higher states a held one, which is why running() can
    // choose by comparing the mode with kDriftMount.
    st16(s + kMountMode, state + kDriftMount);
    if (state == 0) {
        c.run(0xD0, 0xD2, 2);
        c.call(f_0604432E, 0xD4, s, 0);
        c.run(0xD8, 0xE0, 5);
        // The starting y speed comes from the object that the slot's long at 160 points to;
        // drift() then varies it.
        st32(s + kVy, ld32(ld32(s + 160) + 52));
        c.call(f_060156D8, 0xE2, s);
        c.run(0xE6, 0xF4, 8);
        colours(s, kDriftColour);
        st32(s + kOffsetZ, kLinkDepth);
        // Returns before count_appearance(), so a drifting carrier is not added to the appeared
        // count, unlike a held or free one.
        return;
    }
    c.run(0xF6, 0xFA, 3);
    // State 2 starts with its ring bit set. That bit is also what turns on the jitter in held().
    if (state == 2) {
        c.run(0xFC, 0x100, 3);
        state |= kRing;
        st16(s + kStateWord, state);
    }
    c.run(0x102, 0x102, 1);
    c.call(f_060156F8, 0x104, s);
    c.run(0x108, 0x10A, 2);
    c.call(f_0604432E, 0x10C, s, 16);
    c.run(0x110, 0x124, 11);
    colours(s, kHeldColour);
    count_appearance();
}

void place_free(const HandlerCode& c, u32 s) {
    c.run(0x130, 0x136, 4);
    st8(s + kHitMask, kFreeMask);
    c.call(f_0604432E, 0x138, s, 0);
    c.run(0x13C, 0x144, 5);
    colours(s, kFreeColour);
    c.call(f_06034380, 0x146, s, kFirstStep);
    c.run(0x14A, 0x158, 8);
    count_appearance();
    st32(s + kOffsetZ, kLinkDepth);
}

// Phase 0. The slot is given up if the records or the entry can't be had. Otherwise the phase byte
// is written last, and the carrier is first moved and drawn on the next call.
void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x40, 0x42, 2);
    // Nothing has been obtained when this fails, so the slot is freed without f_0601788A; the next
    // failure already holds the records and needs that call.
    if (c.call(f_06017716, 0x44, s, kRecords) == 0) return free_slot(ctx, c);
    c.run(0x48, 0x4A, 2);
    if (c.call(f_06015654, 0x4C, s, kEntryId) == 0xFFFFFFFF) {
        c.run(0x50, 0x50, 1);
        c.call(f_0601788A, 0x52, s);
        return free_slot(ctx, c);
    }
    c.run(0x56, 0x7A, 18);
    st8(s + slot::kKind, kKind);
    st16(s + kDrawFlags, 0x0080);
    st16(s + kPattern, 1);
    st8(s + kSize, kBodySize);
    st32(s + kGraphics, kPictures);
    st8(s + kHitFlags, kLockOnMark);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kMultiplier, 0);
    c.call(f_060448C4, 0x7C, record(s, 0), r[15]);
    c.run(0x80, 0x86, 4);
    c.call(f_06044366, 0x88, record(s, 2), ld32(record(s, 0) + 92));
    c.run(0x8C, 0x92, 4);
    c.call(f_06044366, 0x94, record(s, 3), ld32(record(s, 1) + 92));
    c.run(0x98, 0x9A, 2);
    c.call(f_06044370, 0x9C, s, 4);
    c.run(0xA0, 0xBE, 12);
    // The low byte of the spawn word becomes the starting state, and must be stored before
    // place_mounted() reads it back.
    st16(s + kStateWord, ld16(s + kSpawnWord) & 0xFF);
    if (ld16(s + kSpawnWord) & kMounted)
        place_mounted(c, s);
    else
        place_free(c, s);
    c.run(0x160, 0x162, 2);
    c.call(f_0600C1F4, 0x164, s + kRecord);
    c.run(0x168, 0x16E, 4);
    st16(s + kWord90, 0);
    st16(s + kBayOpenings, 0);
    // The random 0 to 3 fills both jitter bits, the side and the due flag, so carriers start at
    // different points of the jitter.
    const u32 jitter = c.call(f_0605B91E, 0x170) & 3;
    c.run(0x174, 0x1A4, 24);
    st16(s + kJitterBits, jitter);
    for (u32 n = 0; n < 2; n++) {
        st16(record(s, n) + kLaunchIndex, 0);
        st16(record(s, n) + kLaunchTimer, 7);
        st16(s + kBayPhase + 2 * n, 0);
        st16(s + kBayCooldown + 2 * n, 1);
        st8(s + kBayState + n, kIdle);
    }
    st16(s + kRingTimer, 1);
    c.run(0x1A6, 0x1B4, 8);
    u32 points = lds16(progress_entry(kHitPointTable, 4, 2));
    if (ld32(kStagePhase) == kHalvedStage) {
        c.run(0x1B6, 0x1BC, 4);
        // A signed division that drops the remainder: 301 points become 150.
        points = u32(i32(points) / 2);
    }
    c.run(0x1BE, 0x1C4, 4);
    st16(s + kHitPoints, points);
    c.call(f_06044960, 0x1C6, record(s, 0), s + kRecord, kOffsets);
    c.run(0x1CA, 0x1D6, 7);
    st16(s + kMass, 0x0A00);
    st8(s + kByte152, 1);
    st8(s + slot::kPhase, 1);
    leave(ctx, c);
}

// The kind byte is left alone here and f_0601788A is not called, because the slot and its records
// live on under the wreck handler.
void destroyed(const HandlerCode& c, u32 s) {
    c.run(0x220, 0x222, 2);
    c.call(f_0602A246, 0x224, s, kScore);
    c.run(0x228, 0x23A, 10);
    const u32 view = ld32(kShadowPlane1);
    // Takes the view's own speed, at 48 and 52 of the plane block, off the carrier's speed before
    // the wreck takes over.
    st32(s + kVx, ld32(s + kVx) - ld32(view + 48));
    st32(s + kVy, ld32(s + kVy) - ld32(view + 52));
    const u32 timer = mount_mode(s) >= i32(kDriftMount) ? kHeldWreckTimer : kFreeWreckTimer;
    c.run(0x23C, 0x240, 3);
    c.call(f_0604940C, 0x242, s, kWreckScript, timer);
    c.run(0x246, 0x25A, 11);
    st16(record(s, 0) + kShadowHeading, 0);
    st16(record(s, 1) + kShadowHeading, 0);
    st16(s + kHeading, 0);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    // The low four bits give 0 to 15, one for each entry of the handler table, so the table must
    // keep 16 entries.
    const u32 pick = c.call(f_0605B91E, 0x25C) & 15;
    c.run(0x260, 0x266, 4);
    c.call(f_06007EC8, 0x268, ld32(bay_carrier::kWreckHandlers + 4 * pick), s);
    leave(c.ctx, c);
}

void drift(const HandlerCode& c, u32 s) {
    c.run(0x280, 0x280, 1);
    const u32 turn = c.call(f_0605B91E, 0x282) & 15;
    c.run(0x286, 0x292, 7);
    const u32 vy = ld32(s + kVy);
    // Half of the 16 random values slow the carrier by 6 and half speed it up, so vy wanders at
    // random. The limit call then bounds it by 0x8000.
    st32(s + kVy, turn < 8 ? vy - kDriftStep : vy + kDriftStep);
    const u32 limited = c.call(f_0602AE54, 0x294, ld32(s + kVy), kDriftLimit);
    c.run(0x298, 0x29C, 3);
    st32(s + kVy, limited);
    c.call(f_060156D8, 0x29E, s);
}

void held(const HandlerCode& c, u32 s) {
    c.run(0x2A4, 0x2A4, 1);
    c.call(f_060156F8, 0x2A6, s);
    c.run(0x2AA, 0x2B0, 4);
    if ((ld16(s + kStateWord) & kRing) == 0) return;
    c.run(0x2B2, 0x2B8, 4);
    // A jump is drawn by lot on one frame and made on the next, while the side bit flips every
    // frame. Bits 3 move x by -0x10000 and end as 0; if the lot then falls below 8, they become 2
    // and are stored as 3, so the next jump goes the same way.
    u32 bits = ld16(s + kJitterBits);
    if (bits & kJitterDue) {
        c.run(0x2BA, 0x2C0, 4);
        const u32 x = ld32(s + kX);
        st32(s + kX, bits & kJitterSide ? x - 0x10000 : x + 0x10000);
        bits &= ~kJitterDue & 0xFFFF;
    } else {
        c.run(0x2C2, 0x2C2, 1);
        if ((c.call(f_0605B91E, 0x2C4) & 15) < 8) {
            c.run(0x2C8, 0x2CA, 2);
            bits |= kJitterDue;
        }
    }
    c.run(0x2CC, 0x2D2, 4);
    st16(s + kJitterBits, bits ^ kJitterSide);
}

void scripted(const HandlerCode& c, u32 s) {
    c.run(0x2F0, 0x2F0, 1);
    c.call(f_060344D4, 0x2F2, s);
    c.run(0x2F6, 0x306, 9);
    // Read after the script call, so a state change made by that call counts on this frame.
    const u32 state = ld16(s + kStateWord);
    const u32 sub = state & 0xFF;
    // While this holds, both cooldowns are put back to 0 on every frame, not just the first.
    if ((sub == 2 || sub == 3) && (state & kRing) && i32(lds16(s + kScreenY)) < kBaysOnHeight) {
        c.run(0x308, 0x316, 8);
        st16(s + kBayCooldown, 0);
        st16(s + kBayCooldown + 2, 0);
        st16(s + kStateWord, state | kBaysOnFlags);
    }
}

// The hit mask doubles as the sign of a mounted carrier, so changing it changes the drawing path
// too. Mounted records pass a depth 0x20000 less than the slot's z: 0x000C0000 gives 0x000A0000.
void queue(const HandlerCode& c, u32 s, u32 rec, u32 at) {
    c.run(at - 6, at - 2, 3);
    if (ld8(s + kHitMask) == kHeldMask)
        c.call(f_0600E454, at, rec, ld32(s + kZ) + kDrawDepthShift);
    else
        c.call(f_0600E6E6, at, rec);
}

void running(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x200, 0x202, 2);
    const u32 hit = c.call(f_06027D42, 0x204, s, kHitBlock);
    c.run(0x208, 0x214, 7);
    // A hit result of -1 and the destroy-all flag both end the carrier before it moves or draws
    // this frame.
    if (hit == 0xFFFFFFFF || (ld16(kPlayerFlags) & kDestroyAll)) return destroyed(c, s);
    c.run(0x270, 0x27C, 6);
    const i32 mode = mount_mode(s);
    if (mode == i32(kDriftMount))
        drift(c, s);
    else if (mode > i32(kDriftMount))
        held(c, s);
    else
        scripted(c, s);
    if (mode >= i32(kDriftMount)) {
        c.run(0x2D4, 0x2E0, 7);
        // A signed comparison, so a carrier still above the top with negative y does not count as
        // leaving.
        if (i32(ld32(s + kY)) > i32(kLeaveHeight)) {
            c.run(0x2E2, 0x2E8, 4);
            st16(s + kStateWord, ld16(s + kStateWord) | kLeaving);
        }
    }
    c.run(0x320, 0x320, 1);
    c.call(f_060163C2, 0x322, s);
    c.run(0x326, 0x32C, 4);
    if (ld16(s + kStateWord) & kLeaving) {
        c.run(0x32E, 0x32E, 1);
        // Asked only once the leaving bit is set, and again on each later frame. Until the answer
        // is -1 the carrier goes on moving and being drawn.
        if (c.call(f_0604ED24, 0x330, s) == 0xFFFFFFFF) {
            c.run(0x334, 0x334, 1);
            c.call(f_0601788A, 0x336, s);
            return free_slot(ctx, c);
        }
    }
    c.run(0x33A, 0x340, 4);
    // The records are placed from the slot's own record, so this must come after the movement and
    // before they are queued.
    c.call(f_06044960, 0x342, record(s, 0), s + kRecord, kOffsets);
    c.run(0x346, 0x350, 6);
    // The fifth argument goes on the stack and is taken off again after the call. A push left
    // there would make leave() restore the wrong PR.
    push(ctx, 3);
    c.call(f_06044568, 0x352, s, kShadowMode + 4, 1, 2);
    c.run(0x356, 0x364, 8);
    r[15] += 4;
    push(ctx, 45);
    c.call(f_06044568, 0x366, s, kShadowMode + 2, ld16(record(s, 1) + 4), u32(-19));
    c.run(0x36A, 0x378, 8);
    r[15] += 4;
    push(ctx, 45);
    c.call(f_06044568, 0x37A, s, kShadowMode + 3, ld16(record(s, 0) + 4), 23);
    c.run(0x37E, 0x380, 2);
    r[15] += 4;
    c.call(f_0603E714, 0x382, s);
    c.run(0x386, 0x38E, 5);
    if (mount_mode(s) < i32(kDriftMount)) {
        c.run(0x390, 0x39A, 6);
        // The trail call gets the address of the jitter word. held() uses that word only in mount
        // modes above the drift mount, so the two uses do not meet.
        c.call(f_06048ABA, 0x39C, s, kTrailSpeed, s + kJitterBits, ld32(kTrailChild));
    }
    c.run(0x3A0, 0x3A8, 5);
    // The mode is read again, not taken from the local above, so a change made by the calls in
    // between is respected. A drifting carrier queues only its body and two bays, without records
    // 2 to 4.
    const bool drifting = mount_mode(s) == i32(kDriftMount);
    if (!drifting) queue(c, s, record(s, 4), 0x3B0);
    queue(c, s, s + kRecord, 0x3BA);
    if (!drifting) {
        queue(c, s, record(s, 3), 0x3C4);
        queue(c, s, record(s, 2), 0x3CE);
    }
    queue(c, s, record(s, 1), 0x3D8);
    queue(c, s, record(s, 0), 0x3E2);
    c.run(0x3E6, 0x3EA, 3);
    c.call(f_06044768, 0x3EC, s, 0, 2);
    leave(ctx, c);
}

} // namespace

void f_0603DFE0(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603DFE0);
    u32* r = ctx.r;
    c.run(0x00, 0x22, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    // kPartBlockBytes must not exceed the 36 bytes of the frame, or the copy overwrites the saved
    // PR. The copy is made in every phase, though set_up() is what passes its address on.
    for (u32 k = 0; k < kPartBlockBytes; k += 4) {
        c.run(0x24, 0x2A, 4);
        st32(r[15] + k, ld32(kPartBlock + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x2C, 0x38, 7);
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return running(ctx, c);
    default:
        return leave(ctx, c);
    }
}

} // namespace p_mnk
