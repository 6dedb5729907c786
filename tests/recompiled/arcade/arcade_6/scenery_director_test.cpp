// The stage 6 scenery director: its dispatch, the opening glide, the waits on
// entries, streams and signals, the fades of NBG1, the scenario's install on
// entry B and the event object's frames before the caption.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kFind = 0x06020940, kDivide = 0x06057B38, kMultiply = 0x06057B24, kScreen = 0x0605B820;
constexpr u32 kCurrent = 0x060135F4, kShadow = 0x0605ADF4, kStream = 0x06024226, kQueueSet = 0x060116D6;
constexpr u32 kOpen = 0x06021D00, kRedraw = 0x0602219C, kSpawn = 0x06005CD8, kPriority = 0x0605B17C;
constexpr u32 kCycles = 0x0605C164, kRefresh = 0x060214F4, kMusic = 0x06011A48, kCommand = 0x06011ACA;
constexpr u32 kOffset = 0x0605D668, kReconfigure = 0x06021D6C, kSetRecord = 0x060116A2;
constexpr u32 kRelease = 0x0600DA56, kBlend = 0x060E00A6, kEvent = 0x060E010C, kCaption = 0x06005D8C;
constexpr u32 kCases = 0x060E0CE4;
constexpr u32 kSlot = slot_at(8), kA = 0x060C1BB4, kB = 0x060C1BB4 + 0x140;
constexpr u16 kOffsets[] = {88,   116,  164,  400,  486,  542,  580,  768,  830,  898,  942,
                            998,  1148, 1178, 1228, 1242, 1282, 1352, 1528, 1556, 1672, 1772,
                            1872, 1992, 2068, 2104, 2152, 2348, 2440, 2578, 2724, 2740};

// 16.16 division and product.
void divide_stand_in(SH2Context& ctx) {
    g_calls.push_back({kDivide, ctx.r[4], ctx.r[5], 0, 0});
    ctx.r[0] = u32((i64(i32(ctx.r[4])) << 16) / i32(ctx.r[5]));
    rts(ctx);
}
// The full 64-bit product is shifted down by 16, so 1.5 * 2.0 is 0x18000 * 0x20000 >> 16 =
// 0x30000.
void multiply_stand_in(SH2Context& ctx) {
    g_calls.push_back({kMultiply, ctx.r[4], ctx.r[5], 0, 0});
    ctx.r[0] = u32((i64(i32(ctx.r[4])) * i32(ctx.r[5])) >> 16);
    rts(ctx);
}
std::vector<u32> g_levels;
// The level is the fifth argument and lies on the stack, where the call record with its four
// registers has no room for it. It is kept in g_levels, which frame() does not clear, so a fade's
// levels add up over many frames.
void offset_stand_in(SH2Context& ctx) {
    g_calls.push_back({kOffset, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_levels.push_back(ld32(ctx.r[15]));
    rts(ctx);
}

class Director : public ObjectTest {
  protected:
    // The slot starts with both entry pointers in place, A at +160 and B at +136, so a test can
    // begin in a middle phase without running the search that fills them.
    void SetUp() override {
        ObjectTest::SetUp();
        g_levels.clear();
        record<kFind, kScreen, kCurrent, kShadow, kStream, kQueueSet, kOpen, kRedraw, kSpawn, kPriority, kCycles,
               kRefresh, kMusic, kCommand, kReconfigure, kSetRecord, kRelease, kBlend, kEvent, kCaption>();
        stand_in(kDivide, divide_stand_in);
        stand_in(kMultiply, multiply_stand_in);
        stand_in(kOffset, offset_stand_in);
        for (u32 k = 0; k < 32; k++)
            put16(kCases + 2 * k, kOffsets[k]);
        put32(kSlot + 160, kA);
        put32(kSlot + 136, kB);
    }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
    void frame() {
        g_calls.clear();
        handler(p_arcade_6::f_060E0C8C, kSlot);
    }
};

// Phase 31 is the last of the 32 table entries and does nothing itself; 32 and 0xFF lie beyond the
// table and must not be looked up in it.
TEST_F(Director, idle_phases_do_nothing) {
    for (u32 p : {31u, 32u, 0xFFu}) {
        phase(p);
        frame();
        EXPECT_TRUE(g_calls.empty()) << p;
        EXPECT_EQ(phase(), p);
    }
}

// The height is tested at 7168.0 and one unit above it, where only the former starts the glide.
// The start saves the scale 512.0 and the depth -256.0 with its sign turned, and sets the speed to
// -8.0.
TEST_F(Director, finds_entry_a_and_glides_it_from_its_saved_depth_and_scale) {
    phase(0);
    put32(kSlot + 160, 0);
    frame();
    EXPECT_EQ(phase(), 0u);
    g_answers[kFind] = kA;
    frame();
    EXPECT_EQ(get32(kSlot + 160), kA);
    put32(kA + 28, 0x1C000001);
    frame();
    EXPECT_EQ(phase(), 1u);
    put32(kA + 28, 0x1C000000);
    put32(kA + 84, 0x02000000);
    put32(kA + 32, 0xFF000000);
    frame();
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get32(kSlot + 84), 0x02000000u);
    EXPECT_EQ(get32(kSlot + 60), 0x01000000u);
    EXPECT_EQ(get32(kA + 64), 0xFFF80000u);
    EXPECT_EQ(get32(kA + 76), 0x4000u);
    // At 7168.0 the glide gives back the saved scale and depth; just above
    // 6912.0 it gives 896.0 and -512.0.
    struct Case {
        u32 y, scale, depth;
    } cases[] = {{0x1C000000, 0x02000000, 0xFF000000}, {0x1B000001, 0x03800000, 0xFE000000}};
    // Over the 256.0 between the two heights the scale goes from 512.0 to 896.0 and the depth from
    // -256.0 to -512.0. One unit above the end is too small a rest to show in either result.
    for (const Case& k : cases) {
        put32(kA + 28, k.y);
        frame();
        EXPECT_EQ(get32(kA + 84), k.scale);
        EXPECT_EQ(get32(kA + 32), k.depth);
        EXPECT_EQ(phase(), 2u);
    }
    // Reaching 6912.0 exactly ends the glide, and in that same frame entry B is looked up and
    // given its own depth of -1024.0 and scale of 768.0.
    g_answers[kFind] = kB;
    put32(kA + 28, 0x1B000000);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFind}));
    EXPECT_EQ(get32(kSlot + 136), kB);
    EXPECT_EQ(get8(0x060BD9BC), 0xFFu);
    EXPECT_EQ(get32(0x060F9898), 2u);
    EXPECT_EQ(get32(kB + 32), 0xFC000000u);
    EXPECT_EQ(get32(kB + 84), 0x03000000u);
    EXPECT_EQ(phase(), 3u);
}

// The depth must reach -640.0, compared as a signed value, before the stream is asked for. An
// answer of 1 leaves the phase alone, so the same request is made again in the next frame; 0 lets
// the queue be set and the phase advance.
TEST_F(Director, depth_waits_and_streams_retry_while_the_loaders_are_full) {
    phase(4);
    put32(kB + 32, 0xFD7FFFFF);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kShadow}));
    put32(kB + 32, 0xFD800000);
    g_answers[kStream] = 1;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kShadow, kStream}));
    EXPECT_EQ(phase(), 4u);
    g_answers[kStream] = 0;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kShadow, kStream, kQueueSet}));
    EXPECT_EQ(g_calls[1], (Call{kStream, 75, 2048, g_calls[1].r6, g_calls[1].r7}));
    EXPECT_EQ(phase(), 5u);
}

// All of it happens in one frame once entry B's depth is -384.0: the new entry replaces A at +160,
// and the spawned object is handed 16 at +112.
TEST_F(Director, phase_6_opens_entry_a_and_starts_the_ramp_object) {
    constexpr u32 kNew = 0x060C1BB4 + 0x280, kRamp = slot_at(3);
    phase(6);
    put32(kB + 32, 0xFE800000);
    g_answers[kOpen] = kNew;
    g_answers[kSpawn] = kRamp;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kOpen, kRedraw, kSpawn}));
    EXPECT_EQ(g_calls[0], (Call{kOpen, 0x060EDA70, 0x060F67F4, 0, 0xFFFFFFFF}));
    EXPECT_EQ(g_calls[2], (Call{kSpawn, 0x060E0000, 0, 7, g_calls[2].r7}));
    EXPECT_EQ(get16(kRamp + 112), 16u);
    EXPECT_EQ(get32(kSlot + 160), kNew);
    EXPECT_EQ(get16(0x060D0AC4), 1u);
    EXPECT_EQ(phase(), 7u);
}

// The open must succeed before anything is changed. The marker 0x1111 shows that a failed try
// leaves A's speed alone; only with a new entry at +136 is A set moving at -0.5.
TEST_F(Director, phase_8_waits_for_a_free_entry_without_touching_entry_a) {
    constexpr u32 kNew = 0x060C1BB4 + 0x280;
    phase(8);
    put32(kA + 64, 0x1111);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kOpen}));
    EXPECT_EQ(get32(kSlot + 136), kB);
    EXPECT_EQ(get32(kA + 64), 0x1111u);
    g_answers[kOpen] = kNew;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kOpen, kPriority, kRefresh}));
    EXPECT_EQ(get32(kSlot + 136), kNew);
    EXPECT_EQ(get32(kNew + 228), 0x060F6154u);
    EXPECT_EQ(get32(kA + 64), 0xFFFF8000u);
    EXPECT_EQ(get32(kA + 76), 0x800u);
    EXPECT_EQ(phase(), 9u);
}

// Phase 14 runs on into 15 without waiting for the next frame. With the signal already set, the
// music and the command are therefore both sent and the phase ends at 16.
TEST_F(Director, music_and_first_signal_can_pass_in_one_frame) {
    phase(14);
    frame();
    EXPECT_EQ(phase(), 15u);
    EXPECT_EQ(order(), (std::vector<u32>{kMusic}));
    phase(14);
    put32(0x060F9894, 1);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kMusic, kCommand}));
    EXPECT_EQ(get32(kA + 64), 0xFFFF8000u);
    EXPECT_EQ(phase(), 16u);
}

// The first fade lowers the counter by 1 a frame and shows it as the level. At -251 (0xFF05) it
// shows -255 instead, so the level jumps from -250 to full and the phase ends, after 251 frames.
TEST_F(Director, fades_show_their_levels_then_switch) {
    phase(17);
    put16(kSlot + 122, 0);
    int frames = 0;
    while (phase() == 17 && frames < 400) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 251);
    ASSERT_EQ(g_levels.size(), 251u);
    EXPECT_EQ(g_levels.front(), u32(-1));
    EXPECT_EQ(g_levels[249], u32(-250));
    EXPECT_EQ(g_levels.back(), u32(-255));
    EXPECT_EQ(get16(kSlot + 122), 0xFF05u);
    EXPECT_EQ(get16(0x060D0AC4), 0x0101u);

    // The second fade climbs by 2 from -255, so its 122 levels run from -253 to -11. The 123rd
    // frame shows no level: it clears bit 1 at 0x060D192A and sets bit 2 at 0x060D193C.
    g_levels.clear();
    phase(19);
    put16(kSlot + 122, 0xFF01);
    put16(0x060D192A, 0xFFFF);
    frames = 0;
    while (phase() == 19 && frames < 400) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 123);
    ASSERT_EQ(g_levels.size(), 122u);
    EXPECT_EQ(g_levels.front(), u32(-253));
    EXPECT_EQ(g_levels.back(), u32(-11));
    EXPECT_EQ(get16(0x060D192A), 0xFFFDu);
    EXPECT_EQ(get8(0x060D193C) & 4, 4u);
}

// The address stored at +192 is the handler that scenario_test.cpp runs, and 0x80 at +189 is its
// state 0. The blend of 32 matches the 32.0 from which the scenario's fade starts.
TEST_F(Director, installs_the_scenario_on_entry_b) {
    phase(20);
    put32(kB + 28, 0x07800000);
    put16(kB + 176, 0x1234);
    frame();
    EXPECT_EQ(first(kBlend)->r4, 32u);
    EXPECT_EQ(get32(kB + 192), 0x060E0274u);
    EXPECT_EQ(get8(kB + 189), 0x80u);
    EXPECT_EQ(get16(kB + 176), 0u);
    EXPECT_EQ(get32(kB + 228), 0x060F6328u);
    EXPECT_EQ(phase(), 21u);
}

// The event object is called in each of the 1201 frames, and the frame after them asks for the
// caption instead. With no slot given, phase 21 holds and asks again. Success also writes -1 to
// 0x060F9890, the release that the scenario's loop waits for.
TEST_F(Director, keeps_the_event_object_for_1201_frames_then_starts_the_caption) {
    phase(21);
    put16(kSlot + 122, 0);
    int events = 0;
    for (int i = 0; i < 1201; i++) {
        frame();
        events += int(count(kEvent));
    }
    EXPECT_EQ(events, 1201);
    EXPECT_EQ(first(kEvent)->r4, 0x060F7ACCu);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kCaption}));
    EXPECT_EQ(phase(), 21u);
    constexpr u32 kCaptionSlot = slot_at(9);
    g_answers[kCaption] = kCaptionSlot;
    frame();
    EXPECT_EQ(get16(kCaptionSlot + 112), 1u);
    EXPECT_EQ(get32(0x060F9890), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kA + 68), 0x8000u);
    EXPECT_EQ(phase(), 22u);
}

// The speed is set to 0x5555 before each frame to prove that the halt is written again every time
// and not just on entering the phase. The signal at 0x060F98C0 is the same long that makes the
// scenario ask for its closing caption.
TEST_F(Director, final_halt_is_rewritten_until_the_final_signal) {
    phase(27);
    put32(kA + 28, 0x04800000);
    for (int i = 0; i < 2; i++) {
        put32(kA + 64, 0x5555);
        frame();
        EXPECT_EQ(get32(kA + 64), 0u);
        EXPECT_EQ(get32(kA + 76), 1024u);
        EXPECT_EQ(phase(), 27u);
    }
    put32(0x060F98C0, u32(-1));
    frame();
    EXPECT_EQ(phase(), 28u);
    EXPECT_EQ(get16(kSlot + 122), 0u);
}

} // namespace
