// The picture modes. Mode 3: the opening picture on area code 4, nothing
// elsewhere, then the first attract mode by the start-up count. Mode 1: the
// demonstration sequence's picture, then the start screen. A start request
// ends either at once.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// SetUp stores kCreditEntry in service::kCredit and registers credit_service at the same address,
// so the two uses have to agree for the start request checks to be counted.
constexpr u32 kCreditEntry = 0x00003760;
constexpr u32 kFrameWait = 0x0605D9CA;
constexpr u32 kFade = 0x0605D514;
constexpr u32 kSoundMap = 0x0604B5CA;
constexpr u32 kOpeningTimer = 0x0608DCE0;
constexpr u32 kFrameCount = 0x0608DB90;
constexpr u32 kCountOffset = 0xEF7; // start_up_count in the backup area

// Thrown by frame_wait once a mode has run for more than 1000 passes. A mode loops inside a single
// call, so for a sub-state with no way out this is how control gets back to the test.
struct Stop {};

// One recorded call: the argument registers as they stood on entry and, for two addresses only, a
// word from the stack. The defaulted equality compares every field, so a test that does not care
// about a register has to fill in the value that was recorded.
struct Call {
    u32 address, r4, r5, r6, r7, fifth;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;    // library calls, the frame wait excluded
// Matches g_calls index by index for calls recorded by library. print_string adds to g_calls
// alone, so looking up a pass by index works only in tests that print nothing.
std::vector<u32> g_call_pass; // the pass of each call
// g_passes counts finished frame waits, so code running between two waits is in pass g_passes + 1.
// Passes start at 1, which leaves 0 in g_start_pass to mean that no request is made.
u32 g_passes = 0, g_start_pass = 0;

// Records a call and returns without doing the callee's work, apart from the copy below. The
// address is a template parameter because a registered function receives only the context: each
// instantiation carries its own address into the record.
template <u32 Address> void library(SH2Context& ctx) {
    const u32* r = ctx.r;
    // Only these two addresses have the stack word read as a fifth argument. For the others it
    // stays 0, so whatever lies on the stack cannot upset a comparison.
    u32 fifth = (Address == 0x0605D668 || Address == kFade) ? ld32(r[15]) : 0;
    // This callee takes its destination in r1, source in r2 and byte count in r0, which are filed
    // under r4, r5 and r6. The copy is really carried out, because the mode code goes on to use
    // the copied bytes, as the line printer does with its text.
    if (Address == 0x0605349C) {
        g_calls.push_back({Address, r[1], r[2], r[0], 0, 0});
        for (u32 k = 0; k < r[0]; k++)
            st8(r[1] + k, ld8(r[2] + k));
    } else
        g_calls.push_back({Address, r[4], r[5], r[6], r[7], fifth});
    // The call happens before the current pass reaches its frame wait, hence the + 1.
    g_call_pass.push_back(g_passes + 1);
    // A caller that wrongly expects a scratch register to survive a call then shows up with a
    // 0xBAD0000n value in its next recorded call. It also makes the expected lists repeatable,
    // since registers the caller leaves unset hold known values. This must follow the recording,
    // as r points into the same registers.
    for (int i = 0; i <= 7; i++)
        ctx.r[i] = 0xBAD00000u + i; // callees clobber the scratch registers
    rts(ctx);
}
std::map<u32, std::pair<u8, u8>> g_presses; // pass: pressed bytes of players 1 and 2
// Ends one pass and prepares the input for the next, which makes it the clock of every test here.
// Start requests and button presses each last a single pass: the following wait overwrites them
// with 0 unless another one is due.
void frame_wait(SH2Context& ctx) {
    if (++g_passes > 1000) throw Stop{};
    // After the increment, g_passes + 1 is the pass about to begin. With g_start_pass = 10 the
    // ninth wait raises the byte and the tenth clears it. Pass 1 has no wait before it, so a test
    // wanting a request there writes the byte itself.
    put8(kStartEventByte, g_passes + 1 == g_start_pass ? 1 : 0);
    const auto press = g_presses.find(g_passes + 1);
    put8(kPlayer1Pressed, press == g_presses.end() ? 0 : press->second.first);
    put8(kPlayer2Pressed, press == g_presses.end() ? 0 : press->second.second);
    rts(ctx);
}
std::vector<u32> g_check_pass; // the pass of each start request check
// Leaves registers and memory alone and notes only the pass. The tests take each call as one start
// request check, which lets them tell passes that look for a request from passes that do not.
void credit_service(SH2Context& ctx) {
    g_check_pass.push_back(g_passes + 1);
    rts(ctx);
}
std::vector<std::string> g_printed;
// Copies the zero-terminated text out of emulated memory at the time of the call, since the buffer
// may be on the caller's stack and gone afterwards. Only r4, the destination, goes into the call
// record; the text goes to g_printed.
void print_string(SH2Context& ctx) {
    std::string text;
    for (u32 a = ctx.r[5]; ld8(a) != 0; a++)
        text += char(ld8(a));
    g_printed.push_back(text);
    g_calls.push_back({0x06010F5C, ctx.r[4], 0, 0, 0, 0});
    rts(ctx);
}

// Addresses answered by library. The array must stay constexpr because add uses its elements as
// template arguments. An address the modes call with special needs, such as the string printer or
// the frame wait, is registered separately in SetUp.
constexpr u32 kLibrary[] = {0x0600D78A, 0x06010BA4, 0x0605D668, 0x0605B3AC, 0x0605349C, 0x0605C164,
                            0x0600DB6A, 0x06011266, 0x0605B820, 0x0605B17C, 0x0605D8BC, kSoundMap,
                            0x06058600, kFade,      0x060592D4, 0x06059D18, 0x060599FA, 0x0601F334,
                            0x06010F9E, 0x06011B44, 0x060585FA, 0x0605840C, 0x0601FDB8, 0x0601FD3E,
                            0x060155F4, 0x0605DE0C};

class PictureMode : public StvTest {
  protected:
    // The recording globals outlive each test object, so all of them are emptied here before the
    // replacements are registered. Derived fixtures call this first and then set their own mode
    // byte.
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        g_call_pass.clear();
        g_passes = 0;
        g_start_pass = 0;
        g_check_pass.clear();
        g_printed.clear();
        g_presses.clear();
        stand_in(0x06010F5C, print_string);
        put32(service::kCredit, kCreditEntry);
        stand_in(kCreditEntry, credit_service);
        stand_in(kFrameWait, frame_wait);
        add<0>();
        put8(kSubModeByte, 0);
        put8(0x06075FD1, 0);
        // Bit 7 starts clear. The picture tests expect 0x1281 afterwards, so the set-up has to
        // turn on 0x80 and keep the other bits of this word.
        put16(0x060BD9A0, 0x1201);
    }
    // Registers kLibrary[I] and recurses to the next index at compile time. The if constexpr stops
    // the recursion at the array's size; a plain if would still instantiate kLibrary[I] past the
    // end.
    template <size_t I> void add() {
        if constexpr (I < std::size(kLibrary)) {
            stand_in(kLibrary[I], library<kLibrary[I]>);
            add<I + 1>();
        }
    }
    void run_mode(SH2Fn fn) {
        mark_saved();
        run(fn);
        expect_saved();
    }
};

// Starts in mode 3 with area code 4, the one area that shows the picture. Tests for other areas
// overwrite the code at 0x0608DBBC.
class OpeningPicture : public PictureMode {
  protected:
    void SetUp() override {
        PictureMode::SetUp();
        put8(kModeByte, 3);
        put32(0x0608DBBC, 4);
    }
    void run_mode() { PictureMode::run_mode(f_0600639C); }
};

// Pass 1 does the whole set-up, the fade-out comes in pass 302 and the next mode is chosen in pass
// 333. The timer's final 31 agrees with 333 - 302, the passes from the fade-out up to the one
// before the choice.
TEST_F(OpeningPicture, area_4_shows_the_picture_for_333_passes_then_opens_the_attract_sequence) {
    run_mode();
    EXPECT_EQ(g_passes, 333u);
    EXPECT_EQ(get32(kFrameCount), 333u);
    EXPECT_EQ(get8(kModeByte), 14u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    EXPECT_EQ(stored(kCountOffset), 1u);
    EXPECT_EQ(get32(kOpeningTimer), 31u);
    EXPECT_EQ(get32(0x0608DAA8), 0x25E72000u);
    EXPECT_EQ(get16(0x060BD9A0), 0x1281u);
    // This is -255 as a signed 32-bit value, passed in r6, r7 and the stack word alike.
    const u32 m = 0xFFFFFF01;
    // A 0xBAD0000n entry means that the caller left that register unset since the previous call:
    // the row for 0x0605B3AC, for instance, passes r4 alone. The last two rows differ only in r7
    // and the stack word, which trade places between the fade-in and the fade-out.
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
    // All calls but the last belong to the set-up pass. Writing i + 1 < size() rather than i <
    // size() - 1 keeps the unsigned arithmetic from wrapping if nothing was recorded.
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
    // The low bit of the count before the increment decides: even values (0, 0x10) give mode 14,
    // odd ones (1, 7, 255) give mode 1. The count is a byte, so 255 becomes 0. Areas other than 4
    // need two passes and make no library call.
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
        if (c.area != 4) {
            EXPECT_TRUE(g_calls.empty()) << c.area;
        }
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
    // Twenty calls are the full run's 21 without the fade-out of pass 302. A request in pass 333
    // comes after that fade and meets the choice itself, so all 21 calls are made and the count
    // moves, yet mode 2 replaces the chosen mode.
    for (const Case& c : cases) {
        g_calls.clear();
        g_passes = 0;
        g_start_pass = c.start_pass;
        // frame_wait can raise the byte for pass 2 at the earliest, so a request in pass 1 is
        // placed before the run.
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
    // The request is the only way out of this sub-state; without it the run would end in Stop.
    g_start_pass = 5;
    run_mode();
    EXPECT_EQ(g_passes, 5u);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kOpeningTimer), 0u);

    // Sound map 1 already in place: nothing sent.
    g_passes = 0;
    // A request in pass 2 cuts the run short once the set-up pass has made its calls. That leaves
    // 19: the set-up's 20 less the sound map call.
    g_start_pass = 2;
    put8(kModeByte, 3);
    put8(kSubModeByte, 0);
    put8(0x06075FD1, 1);
    run_mode();
    for (const Call& c : g_calls)
        EXPECT_NE(c.address, kSoundMap);
    EXPECT_EQ(g_calls.size(), 19u);
}

class DemoPicture : public PictureMode {
  protected:
    void SetUp() override {
        PictureMode::SetUp();
        put8(kModeByte, 1);
        put32(0x0608DBF0, 0xFFFFFFFF); // demo sound off
    }
    void run_mode() { PictureMode::run_mode(f_060060BE); }
    size_t count(u32 address) const {
        return std::count_if(g_calls.begin(), g_calls.end(),
                             [&](const Call& c) { return c.address == address; });
    }
    // Gives the pass of the nth call to an address, counting from 0, or 0 if there is none, which
    // cannot be mistaken for a pass. nth drops only on a matching address because && evaluates it
    // last: pass_of(kFade, 1) steps over the fade-in and returns the fade-out's pass.
    u32 pass_of(u32 address, size_t nth = 0) const {
        for (size_t i = 0; i < g_calls.size(); i++)
            if (g_calls[i].address == address && nth-- == 0) return g_call_pass[i];
        return 0;
    }
};

TEST_F(DemoPicture, the_picture_fades_in_holds_fades_out_and_goes_to_the_start_screen) {
    // Both flags bytes start with bit 7 set so that the zeros expected after the run prove that
    // the mode cleared them.
    put8(kPlayRecords, 0x80);
    put8(kPlayRecords + 16, 0x80);
    run_mode();
    EXPECT_EQ(g_passes, 154u);
    EXPECT_EQ(get32(kFrameCount), 154u);
    EXPECT_EQ(get8(kModeByte), 2u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    EXPECT_EQ(get32(0x0608DCDC), 0xFFFFFFFEu);
    EXPECT_EQ(get32(0x0608DA88), 352u);
    EXPECT_EQ(get32(0x0608DA8C), 224u);
    EXPECT_EQ(get32(0x0608DAA8), 0x25E72000u);
    EXPECT_EQ(get16(0x060BD9A0), 0x1281u);
    EXPECT_EQ(get8(kPlayRecords), 0u);
    EXPECT_EQ(get8(kPlayRecords + 16), 0u);

    const u32 m = 0xFFFFFF01;
    const std::vector<u32> order = {0x0600D78A, 0x060592D4, 0x06059D18, 0x060599FA, 0x0605D668,
                                    0x0605B3AC, 0x0605349C, 0x0605C164, 0x0600DB6A, 0x06011266,
                                    0x0605B820, 0x0605B820, 0x0605B820, 0x0605B820, 0x0605B820,
                                    0x0605B17C, 0x0605B17C, 0x0605D8BC, 0x0601F334, kSoundMap,
                                    0x06058600, 0x06010F9E, kFade,      0x06011B44, kFade};
    std::vector<u32> seen;
    for (const Call& c : g_calls)
        seen.push_back(c.address);
    EXPECT_EQ(seen, order);
    // The order check above does not stop the test when it fails, so the bounds-checked at() turns
    // a short list into an exception instead of a read past the end.
    auto at = [&](size_t i) { return g_calls.at(i); };
    // Comparing r7 with its own recorded value leaves that register unchecked while the rest of
    // the call is compared.
    EXPECT_EQ(at(2), (Call{0x06059D18, 0, 0, 1, at(2).r7, 0}));
    EXPECT_EQ(at(4), (Call{0x0605D668, 0, 0xFF3F, m, m, m}));
    EXPECT_EQ(at(6), (Call{0x0605349C, 0x060D0A54, 0x0605FABA, 72, 0, 0}));
    EXPECT_EQ(at(7).r4, 0x0605FAAAu);
    EXPECT_EQ(at(8).r4, 12u);
    EXPECT_EQ(at(9).r4, 31u);
    const u32 screens[5][2] = {
        {4, 0x0606460C}, {8, 0x0606460C}, {16, 0x0606460C}, {1, 0x0606460C}, {32, 0x0605FB14}};
    for (size_t i = 0; i < 5; i++) {
        EXPECT_EQ(at(10 + i).r4, screens[i][0]);
        EXPECT_EQ(at(10 + i).r5, screens[i][1]);
    }
    EXPECT_EQ(at(15).r4, 32u);
    EXPECT_EQ(at(15).r5, 7u);
    EXPECT_EQ(at(16).r4, 0x11Du);
    EXPECT_EQ(at(16).r5, 0u);
    EXPECT_EQ(at(17), (Call{0x0605D8BC, 0x25E6FFFE, 1, 0x0605FAA8, at(17).r7, 0}));
    EXPECT_EQ(at(19).r4, 1u);
    EXPECT_EQ(at(21), (Call{0x06010F9E, 0x25E72522, 0x6A80, 10, 3, 0}));
    EXPECT_EQ(at(22), (Call{kFade, 0, 1, 30, 0x06070F76, 0x06070F70}));
    EXPECT_EQ(at(23).r4, 0x8034u);
    EXPECT_EQ(at(24), (Call{kFade, 0, 1, 30, 0x06070F70, 0x06070F76}));
    EXPECT_EQ(pass_of(0x06011B44), 30u);
    EXPECT_EQ(pass_of(kFade, 1), 122u);
    // Every pass checks for a start but the fade-out's and the last.
    std::vector<u32> checks;
    for (u32 p = 1; p <= 153; p++)
        if (p != 122) checks.push_back(p);
    // Comparing the whole list also catches a pass that checks twice, which a plain count of
    // passes might hide.
    EXPECT_EQ(g_check_pass, checks);
}

TEST_F(DemoPicture, a_start_request_blacks_out_and_goes_to_the_start_screen) {
    struct Case {
        u32 start_pass, passes;
        bool black_out;
    };
    // Pass 122 makes no check, so a request seen only then is missed.
    const Case cases[] = {{1, 1, true}, {50, 50, true}, {122, 154, false}, {140, 140, true}};
    for (const Case& c : cases) {
        g_calls.clear();
        g_call_pass.clear();
        g_passes = 0;
        g_start_pass = c.start_pass;
        put8(kStartEventByte, c.start_pass == 1);
        put8(kModeByte, 1);
        put8(kSubModeByte, 0);
        run_mode();
        EXPECT_EQ(g_passes, c.passes) << c.start_pass;
        EXPECT_EQ(get8(kModeByte), 2u) << c.start_pass;
        EXPECT_EQ(get8(kSubModeByte), 0u) << c.start_pass;
        // The set-up pass makes one call to 0x0605D668 itself, so a second one is the sign of the
        // black-out. In the pass 122 case the picture runs its normal 154 passes and that second
        // call never comes.
        EXPECT_EQ(count(0x0605D668), c.black_out ? 2u : 1u) << c.start_pass;
        if (c.black_out) {
            EXPECT_EQ(g_calls.back(), (Call{0x0605D668, 0, 0xFF3F, 0xFFFFFF01, 0xFFFFFF01, 0xFFFFFF01}));
            EXPECT_EQ(g_call_pass.back(), c.start_pass);
        }
    }
}

TEST_F(DemoPicture, the_sound_map_follows_the_demo_sound_setting) {
    struct Case {
        u32 demo_sound_off;
        u8 current;
        i32 sent; // -1: none
    };
    // The wanted map is 1 when the setting is nonzero and 0 when it is zero, and it is sent only
    // if it differs from the current one. So {0, 1} sends 0, while {0, 0} sends nothing.
    const Case cases[] = {{0xFFFFFFFF, 1, -1}, {0, 0, -1}, {0, 1, 0}, {1, 0, 1}};
    for (const Case& c : cases) {
        g_calls.clear();
        g_passes = 0;
        g_start_pass = 2;
        put8(kModeByte, 1);
        put8(kSubModeByte, 0);
        put32(0x0608DBF0, c.demo_sound_off);
        put8(0x06075FD1, c.current);
        run_mode();
        // An assertion rather than an expectation, because index 19 holds the sound map call only
        // if one was sent; otherwise a different call sits there.
        ASSERT_EQ(count(kSoundMap), c.sent < 0 ? 0u : 1u) << c.demo_sound_off << " " << int(c.current);
        if (c.sent >= 0) {
            EXPECT_EQ(g_calls.at(19).r4, u32(c.sent));
        }
    }
}

TEST_F(DemoPicture, other_modes_and_sub_states) {
    put8(kModeByte, 2);
    run_mode();
    EXPECT_EQ(g_passes, 0u);
    EXPECT_EQ(get32(kFrameCount), 0u);
    put8(kModeByte, 1);
    put8(kSubModeByte, 2); // no work, no start check
    g_start_pass = 3;
    // The mode is called directly because Stop unwinds out of it, so the register comparison that
    // run_mode does after a normal return could not take place. The request set for pass 3 has no
    // effect, as this sub-state never looks for one.
    EXPECT_THROW(f_060060BE(ctx), Stop);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(g_check_pass.empty());
}

TEST_F(DemoPicture, the_line_printer_prints_its_16_characters_on_row_10) {
    const char line[] = "PRESS START NOW!";
    // Seventeen bytes are the 16 characters and the terminating zero, the same length that the
    // copy call is expected to carry in r6.
    for (u32 k = 0; k < 17; k++)
        put8(0x0605FF3E + k, u8(line[k]));
    put32(0x0608DAA8, 0x25E72000);
    mark_saved();
    run(f_060065D0);
    expect_saved();
    EXPECT_EQ(g_printed, std::vector<std::string>{line});
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].r6, 17u);
    // The destination lies 24 bytes below the initial stack pointer, so the text is printed from a
    // temporary buffer in the function's own stack frame.
    EXPECT_EQ(g_calls[0].r4, kStack - 24);
    // The offset from the base at 0x0608DAA8 is 0x520, or 10 * 0x80 + 0x20: row 10 at 0x80 bytes a
    // row.
    EXPECT_EQ(g_calls[1].r4, 0x25E72520u);
}

class ScorePicture : public PictureMode {
  protected:
    void SetUp() override {
        PictureMode::SetUp();
        put8(kModeByte, 13);
        put16(kShipWord, 0xFF83);
    }
    void run_mode() { PictureMode::run_mode(f_06006BFC); }
    // Showing pass k is pass k + 1 of the mode.
    static void press(u32 showing_pass, u8 p1, u8 p2) { g_presses[showing_pass + 1] = {p1, p2}; }
    // Prepares another run inside the same test. The ship word is not reset, so a test that
    // depends on its starting value writes it after this call.
    void restart() {
        g_calls.clear();
        g_call_pass.clear();
        g_passes = 0;
        g_presses.clear();
        put8(kModeByte, 13);
        put8(kSubModeByte, 0);
    }
    // Drops the peripheral reads, one of which comes in every pass, so that the remaining calls
    // keep fixed indexes however long the picture is shown.
    std::vector<Call> without_reads() const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.address != 0x0605DE0C) v.push_back(c);
        return v;
    }
};

TEST_F(ScorePicture, the_set_up_builds_the_screen_and_a_silent_timeout_leaves_in_showing_pass_601) {
    run_mode();
    EXPECT_EQ(g_passes, 602u);
    EXPECT_EQ(get32(kFrameCount), 602u);
    EXPECT_EQ(get32(0x0608DA84), 601u);
    EXPECT_EQ(get8(kModeByte), 2u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    // The run starts from 0xFF83. Only bits 2 and 3 are kept, both clear here, and 0x70 is set,
    // which gives 0x0070.
    EXPECT_EQ(get16(kShipWord), 0x0070u);
    EXPECT_EQ(get32(0x0608DAA8), 0x25E72000u);
    EXPECT_EQ(get32(0x060D0AD4), 0x25E6FFFCu);
    EXPECT_EQ(get32(0x060D0AD8), 0x25E6FFFEu);
    const std::vector<Call> calls = without_reads();
    std::vector<u32> seen;
    for (const Call& c : calls)
        seen.push_back(c.address);
    const std::vector<u32> order = {0x0600D78A, 0x06010BA4, 0x0605D668, 0x0605B3AC, 0x0605349C, 0x0605C164,
                                    0x0600DB6A, 0x06011266, 0x06011266, 0x06011266, 0x0605B820, 0x0605B820,
                                    0x060585FA, 0x0605B17C, 0x0605B17C, 0x0605D8BC, 0x0601F334, 0x0605840C,
                                    0x0601FDB8, 0x0601FD3E, 0x0601FD3E, 0x060155F4, 0x06058600, 0x0605B17C,
                                    kFade,      kFade};
    EXPECT_EQ(seen, order);
    const u32 m = 0xFFFFFF01;
    EXPECT_EQ(calls[2], (Call{0x0605D668, 0, 0xFF3F, m, m, m}));
    EXPECT_EQ(calls[4], (Call{0x0605349C, 0x060D0A54, 0x0605FCAA, 72, 0, 0}));
    const u32 items[] = {31, 72, 73};
    for (size_t i = 0; i < 3; i++)
        EXPECT_EQ(calls[7 + i].r4, items[i]);
    EXPECT_EQ(calls[10].r5, 0x060600B0u);
    EXPECT_EQ(calls[11].r4, 32u);
    EXPECT_EQ(calls[11].r5, 0x0605FEA8u);
    EXPECT_EQ(calls[12].r4, 0u);
    EXPECT_EQ(calls[12].r5, 2u);
    EXPECT_EQ(calls[12].r6, 0u);
    EXPECT_EQ(calls[14].r5, 6u);
    EXPECT_EQ(calls[15].r4, 0x25E70000u);
    EXPECT_EQ(calls[15].r6, 0x0605FF3Cu);
    EXPECT_EQ(calls[20].r4, 1u);
    EXPECT_EQ(calls[23].r4, 0x0F00u);
    EXPECT_EQ(calls[24], (Call{kFade, 0, 1, 10, 0x06070F76, 0x06070F70}));
    EXPECT_EQ(calls[25], (Call{kFade, 0, 1, 10, 0x06070F70, 0x06070F76}));
    // A peripheral read ends every pass, after the frame wait.
    EXPECT_EQ(g_calls.size() - calls.size(), 602u);
    // r6 and r7 are compared with themselves, so only the address and the two pointers in r4 and
    // r5 are really checked.
    EXPECT_EQ(g_calls.back(),
              (Call{0x0605DE0C, 0x0608DB2C, 0x0608DB30, g_calls.back().r6, g_calls.back().r7, 0}));
}

TEST_F(ScorePicture, a_press_from_showing_pass_61_on_ends_the_picture_nine_passes_later) {
    struct Case {
        const char* what;
        std::vector<std::tuple<u32, u8, u8>> presses; // showing pass, player 1, player 2
        u32 left_in;                                  // showing pass
        size_t fades_out;
    };
    // A press in showing pass 61 leaves in 61 + 9 = 70, while one in pass 60 is ignored and the
    // timeout at 601 applies. The low four bits count as buttons and 0xF0 does not. A press in
    // pass 100 alone would leave in 109; the one in pass 104 moves that to 113 and sends the
    // fade-out again.
    const Case cases[] = {
        {"press in pass 60", {{60, 0x01, 0}}, 601, 1},
        {"player 1 button in pass 61", {{61, 0x01, 0}}, 70, 1},
        {"player 2 start in pass 61", {{61, 0, 0x08}}, 70, 1},
        {"directions alone", {{61, 0xF0, 0xF0}}, 601, 1},
        {"second press restarts the countdown", {{100, 0x04, 0}, {104, 0, 0x02}}, 113, 2},
    };
    for (const Case& c : cases) {
        restart();
        for (const auto& [k, p1, p2] : c.presses)
            press(k, p1, p2);
        run_mode();
        EXPECT_EQ(g_passes, c.left_in + 1) << c.what;
        EXPECT_EQ(get32(0x0608DA84), c.left_in) << c.what;
        const std::vector<Call> calls = without_reads();
        EXPECT_EQ(
            size_t(std::count_if(calls.begin(), calls.end(),
                                 [](const Call& x) { return x.address == kFade && x.r7 == 0x06070F70; })),
            c.fades_out)
            << c.what;
    }
}

// Either of bits 2 and 3 is enough for mode 11. 0xFFF3 has every other bit set and still gives
// mode 2, and its word ends as 0x70, whereas 0x000C ends as 0x7C.
TEST_F(ScorePicture, the_ranking_marks_choose_mode_11) {
    for (u32 ship : {0x0004u, 0x0008u, 0x000Cu, 0xFFF3u}) {
        restart();
        put16(kShipWord, ship);
        press(61, 0x01, 0);
        run_mode();
        EXPECT_EQ(get8(kModeByte), (ship & 0xC) ? 11u : 2u) << ship;
        EXPECT_EQ(get16(kShipWord), (ship & 0xC) | 0x70) << ship;
    }
}

TEST_F(ScorePicture, other_modes_and_idle_sub_states) {
    put8(kModeByte, 2);
    run_mode();
    EXPECT_EQ(g_passes, 0u);
    EXPECT_TRUE(g_calls.empty());
    put8(kModeByte, 13);
    put8(kSubModeByte, 2);
    EXPECT_THROW(f_06006BFC(ctx), Stop);
    // The peripheral read goes on even in an idle sub-state, so the raw call list is not empty and
    // only the filtered one can be tested.
    EXPECT_EQ(without_reads().size(), 0u);
    EXPECT_EQ(get32(0x0608DA84), 0u);
}

} // namespace
} // namespace stv_test
