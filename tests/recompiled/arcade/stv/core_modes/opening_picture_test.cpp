// Mode 3: the opening picture on area code 4, nothing elsewhere, then the
// first attract mode by the start-up count; a start request ends it at once.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kCreditEntry = 0x00003760;
constexpr u32 kFrameWait = 0x0605D9CA;
constexpr u32 kFade = 0x0605D514;
constexpr u32 kSoundMap = 0x0604B5CA;
constexpr u32 kOpeningTimer = 0x0608DCE0;
constexpr u32 kFrameCount = 0x0608DB90;
constexpr u32 kCountOffset = 0xEF7; // start_up_count in the backup area

struct Stop {};

struct Call {
    u32 address, r4, r5, r6, r7, fifth;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;    // library calls, the frame wait excluded
std::vector<u32> g_call_pass; // the pass of each call
u32 g_passes = 0, g_start_pass = 0;

template <u32 Address> void library(SH2Context& ctx) {
    const u32* r = ctx.r;
    u32 fifth = (Address == 0x0605D668 || Address == kFade) ? ld32(r[15]) : 0;
    // This function takes its arguments in r1, r2 and r0, so these fill the r4, r5 and r6 fields:
    // the 72 in the wanted list is r0.
    if (Address == 0x0605349C)
        g_calls.push_back({Address, r[1], r[2], r[0], 0, 0});
    else
        g_calls.push_back({Address, r[4], r[5], r[6], r[7], fifth});
    // The pass is counted at its closing wait, so a call made while g_passes is still 0 belongs to
    // pass 1.
    g_call_pass.push_back(g_passes + 1);
    // r points at the live registers, so the record must be made before this loop. A 0xBAD00005 in
    // a wanted call means that the caller has not set r5 since the library call before.
    for (int i = 0; i <= 7; i++)
        ctx.r[i] = 0xBAD00000u + i; // callees clobber the scratch registers
    rts(ctx);
}
void frame_wait(SH2Context& ctx) {
    // The longest wanted run is 333 passes, so a mode that does not end is cut off by the
    // exception instead of hanging the test.
    if (++g_passes > 1000) throw Stop{};
    // With g_start_pass 10, the ninth wait writes 1 and the tenth writes 0 again. A g_start_pass
    // of 0 never matches, because the sum is at least 2 here.
    put8(kStartEventByte, g_passes + 1 == g_start_pass ? 1 : 0);
    rts(ctx);
}
void credit_service(SH2Context& ctx) {
    rts(ctx);
}

constexpr u32 kLibrary[] = {0x0600D78A, 0x06010BA4, 0x0605D668, 0x0605B3AC, 0x0605349C,
                            0x0605C164, 0x0600DB6A, 0x06011266, 0x0605B820, 0x0605B17C,
                            0x0605D8BC, kSoundMap,  0x06058600, kFade};

class OpeningPicture : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        g_call_pass.clear();
        g_passes = 0;
        g_start_pass = 0;
        put32(service::kCredit, kCreditEntry);
        stand_in(kCreditEntry, credit_service);
        stand_in(kFrameWait, frame_wait);
        add<0>();
        put8(kModeByte, 3);
        put8(kSubModeByte, 0);
        put32(0x0608DBBC, 4);
        put8(0x06075FD1, 0);
        put16(0x060BD9A0, 0x1201);
    }
    // Walks kLibrary at compile time, because library needs its address as a template argument.
    // The if constexpr ends the recursion and keeps kLibrary[I] from being formed past the last
    // entry.
    template <size_t I> void add() {
        if constexpr (I < std::size(kLibrary)) {
            stand_in(kLibrary[I], library<kLibrary[I]>);
            add<I + 1>();
        }
    }
    void run_mode() {
        mark_saved();
        run(f_0600639C);
        expect_saved();
    }
};

TEST_F(OpeningPicture, area_4_shows_the_picture_for_333_passes_then_opens_the_attract_sequence) {
    run_mode();
    EXPECT_EQ(g_passes, 333u);
    EXPECT_EQ(get32(kFrameCount), 333u);
    EXPECT_EQ(get8(kModeByte), 14u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    EXPECT_EQ(stored(kCountOffset), 1u);
    // The fade-out comes in pass 302 and 31 more passes follow, which gives both this value and
    // the total of 333.
    EXPECT_EQ(get32(kOpeningTimer), 31u);
    EXPECT_EQ(get32(0x0608DAA8), 0x25E72000u);
    // Bit 7 is set in the 0x1201 from SetUp; the other bits stay.
    EXPECT_EQ(get16(0x060BD9A0), 0x1281u);
    // This is -255 as a signed 32-bit number, wanted in r6, in r7 and on the stack.
    const u32 m = 0xFFFFFF01;
    const std::vector<Call> want = {
        {0x0600D78A, 0, 0, 0, 0, 0},
        {0x06010BA4, 0xBAD00004, 0xBAD00005, 0xBAD00006, 0xBAD00007, 0},
        {0x0605D668, 0, 0xFF3F, m, m, m},
        {0x0605B3AC, 0x0605FB04, 0xBAD00005, 0xBAD00006, 0xBAD00007, 0},
        {0x0605349C, 0x060D0A54, 0x0605FABA, 72, 0, 0},
        {0x0605C164, 0x0605FBA0, 0xBAD00005, 0xBAD00006, 0xBAD00007, 0},
        {0x0600DB6A, 40, 0xBAD00005, 0xBAD00006, 0xBAD00007, 0},
        {0x06011266, 157, 0xBAD00005, 0xBAD00006, 0xBAD00007, 0},
        {0x06011266, 158, 0xBAD00005, 0xBAD00006, 0xBAD00007, 0},
        {0x0605B820, 4, 0x0605FBB0, 0xBAD00006, 0xBAD00007, 0},
        {0x0605B820, 8, 0x0606460C, 0xBAD00006, 0xBAD00007, 0},
        {0x0605B820, 16, 0x0606460C, 0xBAD00006, 0xBAD00007, 0},
        {0x0605B820, 1, 0x0606460C, 0xBAD00006, 0xBAD00007, 0},
        {0x0605B820, 32, 0x0606460C, 0xBAD00006, 0xBAD00007, 0},
        {0x0605B17C, 4, 7, 0xBAD00006, 0xBAD00007, 0},
        {0x0605B17C, 0x139, 0, 0xBAD00006, 0xBAD00007, 0},
        {0x0605D8BC, 0x25E6FFFE, 1, 0x0605FAA8, 0xBAD00007, 0},
        {kSoundMap, 1, 0xBAD00005, 0xBAD00006, 0xBAD00007, 0},
        {0x06058600, 1, 0xBAD00005, 0xBAD00006, 0xBAD00007, 0},
        {kFade, 0, 1, 30, 0x06070F76, 0x06070F70},
        {kFade, 0, 1, 30, 0x06070F70, 0x06070F76},
    };
    // The first call's registers are whatever the caller left; compare from the second.
    ASSERT_EQ(g_calls.size(), want.size());
    EXPECT_EQ(g_calls[0].address, want[0].address);
    EXPECT_EQ(std::vector<Call>(g_calls.begin() + 1, g_calls.end()),
              std::vector<Call>(want.begin() + 1, want.end()));
    // The 20 calls before the last one all belong to the set-up pass.
    for (size_t i = 0; i + 1 < g_call_pass.size(); i++)
        EXPECT_EQ(g_call_pass[i], 1u) << i;
    EXPECT_EQ(g_call_pass.back(), 302u); // the fade-out: the timer stood at 300
}

TEST_F(OpeningPicture, the_start_up_count_alternates_the_first_attract_mode) {
    struct Case {
        u32 area;
        u8 count;
        u32 mode, after, passes;
    };
    // The count before the run decides: even gives mode 14, odd gives mode 1. It is then
    // incremented as a byte, so 255 gives mode 1 and is stored as 0. Areas other than 4 need two
    // passes and make no library call.
    const Case cases[] = {
        {1, 0, 14, 1, 2}, {2, 1, 1, 2, 2}, {12, 255, 1, 0, 2}, {0, 0x10, 14, 0x11, 2}, {4, 7, 1, 8, 333},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_passes = 0;
        put8(kModeByte, 3);
        put8(kSubModeByte, 0);
        put32(0x0608DBBC, c.area);
        stored(kCountOffset) = c.count;
        run_mode();
        EXPECT_EQ(get8(kModeByte), c.mode) << c.area;
        EXPECT_EQ(stored(kCountOffset), c.after) << c.area;
        EXPECT_EQ(g_passes, c.passes) << c.area;
        if (c.area != 4) EXPECT_TRUE(g_calls.empty()) << c.area;
    }
}

TEST_F(OpeningPicture, a_start_request_goes_to_the_start_screen_at_once) {
    struct Case {
        u32 area, start_pass;
        u8 count_after;
        size_t calls; // library calls made
    };
    // During the picture: no fade-out, the count unchanged. On the choosing
    // pass: the count is incremented all the same.
    const Case cases[] = {{4, 10, 0, 20}, {4, 1, 0, 20}, {1, 2, 1, 0}, {4, 333, 1, 21}};
    for (const Case& c : cases) {
        g_calls.clear();
        g_passes = 0;
        g_start_pass = c.start_pass;
        // Pass 1 has no wait before it, so frame_wait cannot deliver a request for it and the byte
        // is written here.
        put8(kStartEventByte, c.start_pass == 1);
        put8(kModeByte, 3);
        put8(kSubModeByte, 0);
        put32(0x0608DBBC, c.area);
        stored(kCountOffset) = 0;
        run_mode();
        EXPECT_EQ(g_passes, c.start_pass) << c.start_pass;
        EXPECT_EQ(get8(kModeByte), 2u) << c.start_pass;
        EXPECT_EQ(get8(kSubModeByte), 0u) << c.start_pass;
        EXPECT_EQ(stored(kCountOffset), c.count_after) << c.start_pass;
        // The 20 calls are the whole set-up, made even when the request is already there in pass
        // 1. The 21st is the fade-out of pass 302, long past when the request comes in pass 333.
        EXPECT_EQ(g_calls.size(), c.calls) << c.start_pass;
    }
}

TEST_F(OpeningPicture, other_modes_sub_states_and_sound_maps) {
    put8(kModeByte, 1);
    run_mode();
    EXPECT_EQ(g_passes, 0u);
    EXPECT_EQ(get32(kFrameCount), 0u);

    // An unknown sub-state only checks for a start and waits.
    put8(kModeByte, 3);
    put8(kSubModeByte, 7);
    g_start_pass = 5;
    run_mode();
    EXPECT_EQ(g_passes, 5u);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kOpeningTimer), 0u);

    // Sound map 1 already in place: nothing sent.
    g_passes = 0;
    g_start_pass = 2;
    put8(kModeByte, 3);
    put8(kSubModeByte, 0);
    put8(0x06075FD1, 1);
    run_mode();
    for (const Call& c : g_calls)
        EXPECT_NE(c.address, kSoundMap);
    // One fewer than the usual 20 set-up calls. The list is not cleared before this run, but the
    // run before left it empty.
    EXPECT_EQ(g_calls.size(), 19u);
}

} // namespace
} // namespace stv_test
