// Shared set-up for the stage-event tests: an event-script object in a slot,
// a dispatch table of made-up command numbers for every known handler, script
// building, and stand-ins that record the calls to the routines reached by
// address.
#pragma once
#include <map>
#include <vector>

#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace events_test {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 slot_at(u32 index) {
    return kObjectTable + index * kObjectSlotSize;
}
constexpr u32 kObject = slot_at(8);
constexpr u32 kScriptArea = 0x060A0000;
constexpr u32 kPlane = 0x060B0000; // the text layer's cells in these tests

// Made-up command numbers: one per handler offset, in the order of the offsets.
enum Command : u16 {
    kSpawnCaption,
    kSpawnTileBlock,
    kStartCaption,
    kStartTileBlock,
    kSetDelay,
    kSetMode,
    kSetSize,
    kSetPosition,
    kSetStep,
    kWaitFrames,
    kWaitSeconds,
    kWaitForChild,
    kWaitUntilSecond,
    kWaitUntilTime,
    kFillRect,
    kLoadCharacters,
    kStartCellAnimation,
    kStartChildAnimation,
    kRequestSound,
    kSetChildSound,
    kCallRoutine,
    kFillArea,
    kSetCellBase,
    kRemoveChild,
    kEraseCaption,
    kWipe,
    kShowItemFrame,
    kLoadItem,
    kStreamItem,
    kBackgroundLoad,
    kClearLayer,
    kEnd,
    kSecond,
    kUnlisted,
};
constexpr u16 kOffsets[] = {100,  232,  352,  508,  646,  728,  802,  886,  972,  1056, 1130, 1208,
                            1292, 1360, 1438, 1520, 1574, 1746, 1904, 1920, 2008, 2026, 2086, 2154,
                            2238, 2356, 2494, 2544, 2560, 2598, 2616, 2632, 2682, 2700};
constexpr u32 kReleaseChildRecords = 0x0601788A; // called by the removal by kind
constexpr u32 kUnlistedTarget = kEventDispatchBase + 2700;

// A call that a stand-in saw: its address and argument registers.
struct Call {
    u32 target, r4, r5, r6;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call>& call_log() {
    static std::vector<Call> log;
    return log;
}
template <u32 Target> void recorder(SH2Context& c) {
    call_log().push_back({Target, c.r[4], c.r[5], c.r[6]});
    c.r[0] = 0;
    rts(c);
}
inline std::vector<Call> calls_to(u32 target) {
    std::vector<Call> out;
    for (const Call& c : call_log())
        if (c.target == target) out.push_back(c);
    return out;
}

class EventTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        call_log().clear();
        for (u32 n = 0; n < std::size(kOffsets); n++)
            put16(kEventDispatchTable + 2 * n, kOffsets[n]);
        put32(kTextPlane, kPlane);
        stand_in(event_callee::kDmaCopy, recorder<event_callee::kDmaCopy>);
        stand_in(event_callee::kDmaStatus, recorder<event_callee::kDmaStatus>);
        stand_in(entry::kSoundRequestRaw, recorder<entry::kSoundRequestRaw>);
        stand_in(kReleaseChildRecords, recorder<kReleaseChildRecords>);
    }
    // Words of a script from kScriptArea on; the object points at it in phase 1.
    void script(std::initializer_list<u16> words, u32 at = kScriptArea) {
        put_words(at, words);
        put8(kObject, 1);
        put8(kObject + slot::kPhase, 1);
        put32(kObject + slot::kHandler, event_handler::kScript);
        put32(kObject + event_slot::kScript, at);
    }
    // The object as its start leaves it, already in phase 2, with child_count children numbered.
    void running(std::initializer_list<u16> words, u32 child_count = 0) {
        std::memset(g_wram_h + (slot_at(320) & 0xFFFFF), 0, 64 * kObjectSlotSize);
        std::memset(g_wram_h + (kObject & 0xFFFFF), 0, kObjectSlotSize);
        script(words);
        put8(kObject, event_kind::kScript);
        put8(kObject + slot::kPhase, 2);
        put32(kObject + event_slot::kTail, kObject);
        put16(kObject + event_slot::kFillCell, 0xCA00);
        put16(kObject + event_slot::kChildCount, child_count);
    }
    static void put8(u32 a, u32 v) { put_bytes(a, {u8(v)}); }
    // One call of the object's handler; the stack and the callee-saved
    // registers come back as they were.
    void frame() {
        for (u32 i = 8; i <= 14; i++)
            ctx.r[i] = 0x1000 + i;
        ctx.r[4] = kObject;
        ctx.pr = kReturn;
        call(ctx, f_060376AA, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (u32 i = 9; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x1000 + i) << "r" << i;
    }
    u32 pointer() const { return get32(kObject + event_slot::kScript); }
    u32 clock() const { return get16(kObject + event_slot::kScriptClock); }
    // A child node of the given kind and number linked after the tail by hand.
    u32 link_child(u32 index, u32 kind, u32 number) {
        const u32 c = slot_at(index);
        const u32 tail = get32(kObject + event_slot::kTail);
        put32(tail + event_child::kNext, c);
        put32(c + event_child::kPrevious, tail);
        put32(c + event_child::kNext, 0);
        put32(kObject + event_slot::kTail, c);
        put8(c, kind);
        put16(c + event_child::kNumber, number);
        return c;
    }
};

} // namespace events_test
