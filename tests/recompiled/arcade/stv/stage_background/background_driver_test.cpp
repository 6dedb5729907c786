// The background driver: the first frame's preparation and script take-over,
// the later frames' scripts and updates, each record tested at its turn.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

namespace en = bg::entry;
namespace dr = bg::driver;

constexpr u32 kSlot = 0x0607B9C0;
constexpr u32 kUpdate = 0x06021736;
// The value 0xFF means that no record is to be changed. A test sets these before a frame, and
// visit acts on them at each call.
inline u32 g_close_record = 0xFF, g_open_record = 0xFF;

// The first frame's preparation or the update, which may open or close
// another record before its turn.
void visit(SH2Context& ctx, u32 address) {
    log_call(ctx, address);
    // Bit 15 of the flags marks a record as in use. 0x0100 leaves it clear, which closes the
    // record, and 0x8000 sets it. Writing the same values again on later visits changes nothing.
    if (g_close_record != 0xFF) st16(bg::entry_address(g_close_record) + en::kFlags, 0x0100);
    if (g_open_record != 0xFF) st16(bg::entry_address(g_open_record) + en::kFlags, 0x8000);
    rts(ctx);
}
void preparation_stand_in(SH2Context& ctx) {
    visit(ctx, kFirstFramePreparation);
}
void update_stand_in(SH2Context& ctx) {
    visit(ctx, kUpdate);
}

class BackgroundDriver : public StageBackgroundTest {
  protected:
    void SetUp() override {
        StageBackgroundTest::SetUp();
        // The two globals outlive a test, so they are put back here; otherwise one test's opened
        // or closed record would carry over into the next.
        g_close_record = g_open_record = 0xFF;
        stand_in(kFirstFramePreparation, preparation_stand_in);
        stand_in(kUpdate, update_stand_in);
        put16(bg::entry_address(1) + en::kFlags, 0x8000);
        // All bits but bit 15 are set, so a driver that tested the flags for being non-zero would
        // wrongly visit this record.
        put16(bg::entry_address(2) + en::kFlags, 0x7FFF); // taken but idle
        put16(bg::entry_address(3) + en::kFlags, 0x9100);
        put32(p_stv::kWaitScriptStart, 0x06071000);
        put32(p_stv::kFrameScriptStart, 0x06071100);
        // The distance and the 0x5555 fill below are non-zero so that the first frame's clearing
        // can be seen. The phase byte is left alone here; tests that need a later phase write it
        // themselves.
        put32(p_stv::kStageDistance, fx(900.0));
        for (u32 o = dr::kFrameCount; o < dr::kFrameScriptState + 4; o += 2)
            put16(kSlot + o, 0x5555);
    }
    void frame() {
        // The log is emptied first, so after each call it holds the calls of that frame alone.
        g_calls.clear();
        ctx.r[4] = kSlot;
        mark_saved();
        run(p_stv::f_06021B44);
        expect_saved();
    }
    // The r4 of each call is the record it was made for. The script call is left out because its
    // r4 is the driver's slot and not a record.
    std::vector<u32> visited() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            if (c.address != bg::kRunScripts) out.push_back(c.r4);
        return out;
    }
};

TEST_F(BackgroundDriver, the_first_frame_prepares_the_entries_in_use_and_takes_the_scripts) {
    // The first frame neither runs scripts nor updates. It prepares records 1 and 3, copies the
    // two script starts into the slot, clears the counters and the stage distance, and moves the
    // phase to 1.
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFirstFramePreparation, kFirstFramePreparation}));
    EXPECT_EQ(visited(), (std::vector<u32>{bg::entry_address(1), bg::entry_address(3)}));
    EXPECT_EQ(get32(kSlot + dr::kWaitScript), 0x06071000u);
    EXPECT_EQ(get32(kSlot + dr::kFrameScript), 0x06071100u);
    for (u32 o = dr::kFrameCount; o < dr::kFrameScriptState + 4; o += 2)
        EXPECT_EQ(get16(kSlot + o), 0u) << o;
    EXPECT_EQ(get32(p_stv::kStageDistance), 0u);
    EXPECT_EQ(get8(kSlot + dr::kPhase), 1u);

    frame();
    // From the second frame on the scripts run once, ahead of the updates, and the phase stays at
    // 1.
    EXPECT_EQ(order(), (std::vector<u32>{bg::kRunScripts, kUpdate, kUpdate}));
    EXPECT_EQ(g_calls[0].r4, kSlot);
    EXPECT_EQ(visited(), (std::vector<u32>{bg::entry_address(1), bg::entry_address(3)}));
    EXPECT_EQ(get8(kSlot + dr::kPhase), 1u);
}

TEST_F(BackgroundDriver, each_record_is_taken_as_it_stands_at_its_turn) {
    put8(kSlot + dr::kPhase, 1);
    // Both changes are made during record 1's update. Record 3 was in use when the frame began but
    // is closed by its turn, and record 4 is opened in time for its own. A driver that listed the
    // records up front would visit 1 and 3.
    g_close_record = 3;
    g_open_record = 4;
    frame();
    EXPECT_EQ(visited(), (std::vector<u32>{bg::entry_address(1), bg::entry_address(4)}));
}

TEST_F(BackgroundDriver, the_first_frame_preparation_fills_the_ring_then_spawns_around_the_entry) {
    constexpr u32 kRingFill = 0x0602219C;
    stand_in(kRingFill, logged<kRingFill>);
    struct Case {
        u32 flags;
        std::vector<u32> calls;
    };
    // Two flag bits decide independently: 0x1000 holds back the ring fill and 0x0080 asks for the
    // spawn. With 0x8080 both calls are made, and the ring fill has to come first.
    const Case cases[] = {
        {0x8000, {kRingFill}},
        {0x8080, {kRingFill, bg::kSpawnAroundEntry}},
        {0x9080, {bg::kSpawnAroundEntry}},
        {0x9000, {}},
    };
    for (const Case& c : cases) {
        put16(kEntry + en::kFlags, c.flags);
        g_calls.clear();
        on(p_stv::f_060214F4);
        EXPECT_EQ(order(), c.calls) << std::hex << c.flags;
        for (const Call& k : g_calls)
            EXPECT_EQ(k.r4, kEntry);
    }
}

TEST_F(BackgroundDriver, another_phase_does_nothing) {
    put8(kSlot + dr::kPhase, 2);
    frame();
    EXPECT_TRUE(g_calls.empty());
    // The distance set in SetUp is still there, so the first frame's clearing did not run for
    // phase 2 either.
    EXPECT_EQ(get32(p_stv::kStageDistance), fx(900.0));
    EXPECT_EQ(get8(kSlot + dr::kPhase), 2u);
}

} // namespace
} // namespace stv_test
