// The end-of-game sequence's screen effects: each request carried out once
// with its calls and flag bits, then the background motion: NBG1's drift,
// slide and easing, the long fade's count, and NBG0's drift by picture mode
// and ship with the step recorded for the particles.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kOffsetOff = 0x0604E0F4, kOffsetB = 0x06060E0C, kFade = 0x06060CB8, kScreensOn = 0x06044304,
              kScreensOff = 0x06044318, kDmaCopy = 0x0604E080, kStream = 0x06011822,
              kGraphicsSet = 0x0600DEFE, kOpenEntry = 0x06024EE0, kSpawnNumbered = 0x06007CEC,
              kSpawn = 0x06007C38, kMessage = 0x060372B4;
constexpr u32 kFlags = 0x060EFA8C, kRequest = 0x060EFA90, kShip = 0x060EFA94, kDrift = 0x060EFA9C,
              kFadeFrames = 0x060EFAAC;
constexpr u32 kNbg0X = 0x060D863C, kNbg0Y = 0x060D8640, kNbg1X = 0x060D864C, kNbg1Y = 0x060D8650,
              kNbg2 = 0x060D865C, kDirty = 0x0607ADAC, kSubMode = 0x0608FFB9;
constexpr u32 kEntry = 0x060C970C + 0x140;
constexpr u32 kMessageSlot = 0x0607DEF8 + 7 * 0xC0;
constexpr u32 kDark = 0x060757FE, kLight = 0x060757F8;
// Sizes of NBG0's motion per call in x and y; the opposite directions are their two's complements,
// 0xFFFF3334 and 0xFFFF7852.
constexpr u32 kXPlus = 52428, kYPlus = 34734;

class ScreenEffectsTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        for (u32 a : {kOffsetOff, kOffsetB, kFade, kScreensOn, kScreensOff, kDmaCopy, kStream, kGraphicsSet})
            stand(a);
        record<kOpenEntry>(kEntry);
        record<kSpawnNumbered>(0x0607DEF8);
        record<kSpawn>(kMessageSlot);
        record<kMessage>();
        put32(kMessageSlot + 4, kMessage); // the handler the spawn leaves there
    }
    // The recorder takes its address as a template argument, so a loop variable can't be passed
    // directly and the switch maps it to a constant.
    void stand(u32 a) {
        switch (a) {
        case kOffsetOff:
            return record<kOffsetOff>();
        case kOffsetB:
            return record<kOffsetB>();
        case kFade:
            return record<kFade>();
        case kScreensOn:
            return record<kScreensOn>();
        case kScreensOff:
            return record<kScreensOff>();
        case kDmaCopy:
            return record<kDmaCopy>();
        case kStream:
            return record<kStream>();
        case kGraphicsSet:
            return record<kGraphicsSet>();
        }
    }
    // Runs one call of the effects from the given request, flags and ship. Whatever the request,
    // it must be back to 0 afterwards and the dirty word must be 1. Scroll positions and the fade
    // count are not reset here, so a test that depends on them sets them first.
    void effects(u32 request, u32 flags = 0, u32 ship = 0) {
        put32(kRequest, request);
        put32(kFlags, flags);
        put32(kShip, ship);
        log().clear();
        run(p_stg_e::f_060E0C60, 0);
        EXPECT_EQ(get32(kRequest), 0u);
        EXPECT_EQ(get16(kDirty), 1u);
    }
    // The calls other than the 77 particle spawns.
    std::vector<u32> main_calls() const {
        std::vector<u32> out;
        // Filters on the spawned handler's address as well as the callee, so title spawns through
        // the same routine stay in the list.
        for (const Call& c : log())
            if (!(c.address == kSpawnNumbered && c.r4 == 0x060E1A58)) out.push_back(c.address);
        return out;
    }
};

// Requests are matched as whole 32-bit values, not as bits: 0x300 is neither 0x100 nor 0x200, and
// 0x00010100 must not be cut down to its low halfword.
TEST_F(ScreenEffectsTest, NoRequestAndNoFlagsCallsNothing) {
    for (u32 request : {0u, 0x300u, 0x00010100u}) {
        SCOPED_TRACE(request);
        put32(kNbg1Y, 0x1234);
        effects(request);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get32(kNbg1Y), 0x1234u);
        EXPECT_EQ(get32(kFlags), 0u);
    }
}

// The order matters on screen: graphics are loaded first, then the colour offset is set and the
// fade started, and the screens are switched on last. The three closing fades switch nothing on,
// and 0x410 and 0x8000 make no calls at all.
TEST_F(ScreenEffectsTest, EachRequestMakesItsCallsInOrder) {
    const std::vector<u32> fade{kOffsetOff, kOffsetB, kFade};
    auto with = [](std::vector<u32> a, std::initializer_list<u32> b) {
        a.insert(a.end(), b);
        return a;
    };
    const std::vector<u32> picture = with(fade, {kScreensOn});
    struct Case {
        u32 request;
        std::vector<u32> calls;
    } const cases[] = {
        {0x100, with(fade, {kScreensOn, kSpawnNumbered})},
        {0x200, with({kOpenEntry, kDmaCopy, kDmaCopy}, {kOffsetOff, kOffsetB, kFade, kScreensOn})},
        {0x210, with({kGraphicsSet, kDmaCopy, kStream}, {kOffsetOff, kOffsetB, kFade, kScreensOn})},
        {0x230, with({kGraphicsSet, kDmaCopy, kStream}, {kOffsetOff, kOffsetB, kFade, kScreensOn})},
        {0x400, with({kGraphicsSet, kScreensOff}, {kOffsetOff, kOffsetB, kFade, kScreensOn, kSpawnNumbered})},
        {0x410, {}},
        {0x800, {kSpawn, kMessage}},
        {0x1000, fade},
        {0x2000, fade},
        {0x4000, fade},
        {0x8000, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.request);
        effects(k.request);
        EXPECT_EQ(main_calls(), k.calls);
    }
}

// Colour offset B is set to the fade's starting level, so the first frame doesn't flash at the
// wrong brightness: 0xFFFFFF01, -255, before a fade from dark to light and 0 before one to dark.
// The last Call field is the fifth argument, read from the stack.
TEST_F(ScreenEffectsTest, FadesPushTheirFifthArgumentsAndSetOffsetBFirst) {
    struct Case {
        u32 request, mask, level, frames, from, to;
    } const cases[] = {
        {0x100, 8, 0xFFFFFF01, 90, kDark, kLight},     {0x200, 0x114, 0xFFFFFF01, 15, kDark, kLight},
        {0x400, 0x108, 0xFFFFFF01, 15, kDark, kLight}, {0x1000, 0x108, 0, 60, kLight, kDark},
        {0x2000, 0x114, 0, 15, kLight, kDark},         {0x4000, 0x108, 0, 510, kLight, kDark},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.request);
        effects(k.request);
        const std::vector<Call> off = calls_to(kOffsetOff), b = calls_to(kOffsetB), f = calls_to(kFade);
        ASSERT_EQ(off.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(off[0].r4, 0x11Fu);
        EXPECT_EQ(b[0], (Call{kOffsetB, 1, k.mask, k.level, k.level, k.level}));
        EXPECT_EQ(f[0], (Call{kFade, 1, 1, k.frames, k.from, k.to}));
    }
}

// Requests 0x210 and 0x230 add their bits, so 0x210 on top of 0x230 changes nothing. Request 0x200
// drops 0x100, and request 0x400 drops the NBG0 picture bits 0x230 while keeping the others:
// 0x4F31 becomes 0x4D01.
TEST_F(ScreenEffectsTest, PictureBitsAddUpAndNbg1SetUpsClearThem) {
    struct Case {
        u32 request, flags_before, flags_after;
    } const cases[] = {
        {0x100, 0x4000, 0x4100}, {0x200, 0x0101, 0x0201}, {0x210, 0x0200, 0x0210},
        {0x230, 0x0210, 0x0230}, {0x210, 0x0230, 0x0230}, {0x400, 0x4F31, 0x4D01},
        {0x410, 0x0001, 0x0401}, {0x800, 0x0400, 0x0C00}, {0x4000, 0x0000, 0x4000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.request);
        put32(kNbg1Y, 0);
        // Starts away from 0 so that a restart shows. The check after the loop reads the last
        // case's count, so the 0x4000 row must stay last.
        put32(kFadeFrames, 7);
        effects(k.request, k.flags_before, 5); // ship 5: no NBG0 drift
        EXPECT_EQ(get32(kFlags), k.flags_after);
    }
    EXPECT_EQ(get32(kFadeFrames), 1u) << "request 0x4000 restarts the count, then this call counts";
}

// The 77 spawns come before the entry is opened, so the entry is call 77 counting from 0. Its
// fields are given nonzero values beforehand to show that they get cleared.
TEST_F(ScreenEffectsTest, FirstPicturesSpawnSeventySevenParticlesThenClearTheEntry) {
    put32(kEntry + 32, 0x12345678);
    put16(kEntry + 0xB0, 0xFFFF);
    put_bytes(kEntry + 0xBD, {0xAA, 0xBB});
    put32(kNbg0X, 0x11);
    effects(0x200, 0, 2);
    ASSERT_GE(log().size(), 78u);
    // The fourth argument and the stack long are compared with themselves, so their values are not
    // checked here.
    for (u32 i = 0; i < 77; i++)
        EXPECT_EQ(log()[i], (Call{kSpawnNumbered, 0x060E1A58, 0x100, 0x80, log()[i].r7, log()[i].extra}))
            << i;
    EXPECT_EQ(log()[77], (Call{kOpenEntry, 0x060E8F68, 0x060F0014, 0, 1, log()[77].extra}));
    EXPECT_EQ(get32(kEntry + 32), 0u);
    EXPECT_EQ(get16(kEntry + 0xB0), 0u);
    EXPECT_EQ(get8(kEntry + 0xBD), 0u);
    EXPECT_EQ(get8(kEntry + 0xBE), 0u);
    const std::vector<Call> copies = calls_to(kDmaCopy);
    ASSERT_EQ(copies.size(), 2u);
    // The first copy depends on the entry having been opened, the second on the ship, as the run
    // at the end shows by losing both.
    EXPECT_EQ(copies[0].r4, 127u);
    EXPECT_EQ(copies[0].r5, 0x1000u);
    EXPECT_EQ(copies[1].r4, 0x8Fu);
    EXPECT_EQ(copies[1].r5, 0x800u);
    // The picture mode 0x200 drift for ship 2 then runs in the same call.
    EXPECT_EQ(get32(kNbg0X), kXPlus) << "placed at 0, then drifted";
    // Placed at 0x00700000 and then moved up by one step, since the new picture flag already takes
    // effect in this call.
    EXPECT_EQ(get32(kNbg0Y), 0x00700000u - kYPlus);
    EXPECT_EQ(get32(kFlags), 0x200u);
    EXPECT_EQ(get16(kNbg2), 0u);
    EXPECT_EQ(get16(kNbg2 + 2), 0u);
    EXPECT_EQ(get32(kStack - 36), 0u) << "the spawn count ends at 0";

    // The failing case: with a null entry and a ship outside 0 to 2, the rest of the request must
    // still complete without either copy.
    returns(kOpenEntry, 0);
    effects(0x200, 0, 7);
    EXPECT_TRUE(calls_to(kDmaCopy).empty()) << "no entry and no ship: neither copy";
}

// Request and ship together choose the data. The graphics set depends on the request alone, 37 or
// 38, while copy, stream and starting place differ by ship too; the stream number is one below the
// copy number in these rows.
TEST_F(ScreenEffectsTest, LaterPicturesLoadByShip) {
    struct Case {
        u32 request, ship, set, copy, stream, x, y;
    } const cases[] = {
        {0x210, 0, 37, 0x85, 0x84, 0, 0},          {0x210, 1, 37, 0x89, 0x88, 0x00A00000, 0x00700000},
        {0x210, 2, 37, 0x93, 0x92, 0, 0x00700000}, {0x230, 0, 38, 0x87, 0x86, 0, 0x00700000},
        {0x230, 1, 38, 0x8B, 0x8A, 0, 0},          {0x230, 2, 38, 0x91, 0x90, 0x00A00000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.request + k.ship);
        effects(k.request, 0, k.ship);
        ASSERT_EQ(calls_to(kGraphicsSet).size(), 1u);
        EXPECT_EQ(calls_to(kGraphicsSet)[0].r4, k.set);
        ASSERT_EQ(calls_to(kDmaCopy).size(), 1u);
        EXPECT_EQ(calls_to(kDmaCopy)[0].r4, k.copy);
        EXPECT_EQ(calls_to(kDmaCopy)[0].r5, 0x800u);
        ASSERT_EQ(calls_to(kStream).size(), 1u);
        EXPECT_EQ(calls_to(kStream)[0].r4, k.stream);
        const std::vector<Call> on = calls_to(kScreensOn);
        ASSERT_EQ(on.size(), 1u);
        EXPECT_EQ(on[0].r4, 5u);
        // Set, then this call's drift moves NBG0 from the set place.
        const i32 dx = i32(get32(kNbg0X) - k.x), dy = i32(get32(kNbg0Y) - k.y);
        // Allows one step either way, because the direction depends on picture and ship. The
        // unsigned difference is read as signed, so a place just below 0 counts as a small
        // negative move.
        EXPECT_LE(std::abs(dx), i32(kXPlus));
        EXPECT_LE(std::abs(dy), i32(kYPlus));
    }
}

// The variant stored is the ship plus 1, so ship 2 gives 3. The handler found in the new slot is
// run once in the same call, with the slot as its argument.
TEST_F(ScreenEffectsTest, MessageRequestSetsTheVariantAndRunsTheHandlerOnce) {
    effects(0x800, 0, 2);
    EXPECT_EQ(get16(kMessageSlot + 0x70), 3u);
    const std::vector<Call> spawn = calls_to(kSpawn), run = calls_to(kMessage);
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ(spawn[0].r4, kMessage);
    EXPECT_EQ(spawn[0].r5, 7u);
    EXPECT_EQ(spawn[0].r6, 7u);
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].r4, kMessageSlot);

    // A failed spawn returns 0; the variant must not be stored and no handler run. The 0x77 left
    // in the old slot shows that it was not touched.
    returns(kSpawn, 0);
    put16(kMessageSlot + 0x70, 0x77);
    effects(0x800, 0, 1);
    EXPECT_EQ(get16(kMessageSlot + 0x70), 0x77u);
    EXPECT_TRUE(calls_to(kMessage).empty());
}

// Request 0x100 turns on the drift flag, so the drift already applies to the new place. Request
// 0x400 does not start the slide, which comes with 0x410, so NBG1 is found exactly where it was
// put.
TEST_F(ScreenEffectsTest, NbgOneSetUpsAndTheExitRequest) {
    effects(0x100);
    EXPECT_EQ(get32(kNbg1X), 0u);
    EXPECT_EQ(get32(kNbg1Y), 0x00400000u - 4390) << "set, then this call's drift";
    EXPECT_EQ(calls_to(kScreensOn)[0].r4, 2u);
    const Call title = calls_to(kSpawnNumbered)[0];
    EXPECT_EQ(title.r4, 0x060E156Cu);
    EXPECT_EQ(title.r5, 0u);
    EXPECT_EQ(title.r6, 7u);
    effects(0x400);
    EXPECT_EQ(get32(kNbg1Y), 0x01000000u);
    EXPECT_EQ(calls_to(kScreensOff)[0].r4, 5u);
    EXPECT_EQ(calls_to(kGraphicsSet)[0].r4, 36u);
    EXPECT_EQ(calls_to(kSpawnNumbered)[0].r4, 0x060E1700u);
    // The exit request moves the sub mode from 2 to 3.
    put_bytes(kSubMode, {2});
    effects(0x8000);
    EXPECT_EQ(get8(kSubMode), 3u);
}

// Drift (0x100) and slide (0x400) add up when both are set. With 0x800 beside 0x400 the slide
// gives way to easing: y loses y >> 6, an arithmetic shift that rounds down. From above the motion
// stops at 63, where the step is 0; from below -1 >> 6 is still -1, so y gets to 0.
TEST_F(ScreenEffectsTest, Nbg1DriftSlideAndEasing) {
    struct Case {
        u32 flags, y, after;
    } const cases[] = {
        {0x100, 0x10000, 0x10000 - 4390},
        {0x400, 0x10000, 0x10000u - 186122},
        {0x500, 0x10000, 0x10000u - 4390 - 186122},
        {0xC00, 0, 0},   // on 0: nothing moves
        {0xC00, 63, 63}, // step 0 above 0
        {0xC00, 1, 1},
        {0xC00, u32(-1), 0}, // step 1 below 0
        {0xC00, u32(-64), u32(-63)},
        {0xC00, 0x10000, 0x10000 - 0x400}, // a 64th of the way
        {0xC00, u32(-0x10000), u32(-0xFC00)},
        {0x800, 0x10000, 0x10000}, // easing without the slide: nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flags);
        SCOPED_TRACE(k.y);
        put32(kNbg1Y, k.y);
        // Ship 5 has no NBG0 drift, which leaves NBG1 as the moving plane.
        effects(0, k.flags, 5);
        EXPECT_EQ(get32(kNbg1Y), k.after);
    }
}

// The count is tested before it is raised: 510 goes on to 511, and the call that finds 511 ends
// the fade, switches NBG1 off (screen mask 2), swaps flag 0x4000 for 0x0001 and still stores 512.
TEST_F(ScreenEffectsTest, LongFadeEndsOnTheCallThatFinds511) {
    struct Case {
        u32 frames, flags_after, frames_after;
        bool nbg1_off;
    } const cases[] = {
        {0, 0x4000, 1, false},
        {510, 0x4000, 511, false},
        {511, 0x0001, 512, true},
        {0x80000000, 0x4000, 0x80000001, false}, // signed: far below the limit
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frames);
        put32(kFadeFrames, k.frames);
        effects(0, 0x4000, 5);
        EXPECT_EQ(get32(kFlags), k.flags_after);
        EXPECT_EQ(get32(kFadeFrames), k.frames_after);
        const std::vector<Call> off = calls_to(kScreensOff);
        EXPECT_EQ(off.size(), k.nbg1_off ? 1u : 0u);
        if (k.nbg1_off) {
            EXPECT_EQ(off[0].r4, 2u);
        }
    }
    // Without flag 0x4000 the count stands still, even at a value past the limit.
    put32(kFadeFrames, 600);
    effects(0, 0x0001, 5);
    EXPECT_EQ(get32(kFadeFrames), 600u) << "no count once the timing is off";
}

// Flag 0x200 must be set for drift, so 0x020 alone moves nothing, nor does ship 3; the recorded
// step then keeps its old value. The step equals the motion in the moving rows except the first,
// where both signs are opposite.
TEST_F(ScreenEffectsTest, Nbg0DriftByPictureModeAndShip) {
    constexpr u32 kMX = 0xFFFF3334, kMY = 0xFFFF7852, kKeep = 0xDEADBEEF;
    struct Case {
        u32 mode, ship, dx, dy, step_x, step_y;
    } const cases[] = {
        {0x200, 0, kXPlus, kYPlus, kMX, kMY}, {0x200, 1, 0, kYPlus, 0, kYPlus},
        {0x200, 2, kXPlus, kMY, kXPlus, kMY}, {0x210, 0, kXPlus, 0, kXPlus, 0},
        {0x210, 1, kMX, kMY, kMX, kMY},       {0x210, 2, 0, kMY, 0, kMY},
        {0x230, 0, 0, kMY, 0, kMY},           {0x230, 1, kXPlus, 0, kXPlus, 0},
        {0x230, 2, kMX, 0, kMX, 0},           {0x210 | 0x200, 1, kMX, kMY, kMX, kMY},
        {0x200, 3, 0, 0, kKeep, kKeep},       {0x020, 0, 0, 0, kKeep, kKeep},
        {0, 0, 0, 0, kKeep, kKeep},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        SCOPED_TRACE(k.ship);
        put32(kNbg0X, 0x00100000);
        put32(kNbg0Y, 0x00200000);
        // Marks the recorded step, so a case without drift shows that it was left alone and not
        // set to 0.
        put32(kDrift, kKeep);
        put32(kDrift + 4, kKeep);
        effects(0, k.mode, k.ship);
        EXPECT_EQ(get32(kNbg0X), 0x00100000 + k.dx);
        EXPECT_EQ(get32(kNbg0Y), 0x00200000 + k.dy);
        EXPECT_EQ(get32(kDrift), k.step_x);
        EXPECT_EQ(get32(kDrift + 4), k.step_y);
        EXPECT_TRUE(log().empty());
    }
}

} // namespace
} // namespace stg_e_test
