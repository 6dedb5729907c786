// Transfer states 0 and 1: the sectors asked of the source and the bytes
// given to the next job.
#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {
namespace {

constexpr u32 kT = kHandle + handle::kTransfer;
constexpr u32 kChunk = kWorkArea + work::kSectorChunk;
constexpr u32 kJob = kWorkArea + work::kTransferJob;
constexpr u32 kTake = 0x06070100; // the take operation of source kind 0

struct Source {
    u32 chunk = kChunk; // what the take answers
    u32 wanted = 0xFFFFFFFF;
    int takes = 0;
    u32 job = kJob; // what the claim answers
    u32 length = 0xFFFFFFFF;
};
Source g_source;

void take(SH2Context& ctx) {
    g_source.takes++;
    g_source.wanted = ctx.r[5];
    ctx.r[0] = g_source.chunk;
    rts(ctx);
}
// Works the room out from the record it is handed, so a case steers it through capacity, unit and
// written: 3 * 2048 - 4096 leaves 2048. The arithmetic is unsigned, so a written count above the
// total would wrap to a huge room.
void free_bytes(SH2Context& ctx) {
    const u32 t = ctx.r[4];
    ctx.r[0] = get32(t + transfer::kCapacity) * get32(t + transfer::kUnit) - get32(t + transfer::kWritten);
    rts(ctx);
}
void claim(SH2Context& ctx) {
    g_source.length = ctx.r[5];
    ctx.r[0] = g_source.job;
    rts(ctx);
}

class StatesTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        g_source = Source{};
        put32(kSourceKindTable + 4, kTake);
        stand_in(kTake, take);
        stand_in(job_routine::kFreeBytes, free_bytes);
        stand_in(job_routine::kClaimJob, claim);
    }
    void record(u32 count, u32 done, u32 read_unit, u32 unit, u32 capacity, u32 written) {
        put32(kT + transfer::kCount, count);
        put32(kT + transfer::kDone, done);
        put32(kT + transfer::kReadUnit, read_unit);
        put32(kT + transfer::kUnit, unit);
        put32(kT + transfer::kCapacity, capacity);
        put32(kT + transfer::kWritten, written);
    }
    u32 call(u32 address, u32 r4) {
        ctx.r[4] = r4;
        mark_saved();
        run(address);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
};

TEST_F(StatesTest, state_zero_asks_for_what_is_missing_within_the_read_unit_and_the_room) {
    struct Case {
        u32 count, done, read_unit, unit, capacity, written, wanted;
    };
    // The amount wanted is the smallest of count - done, the read unit and, for units above 1, the
    // whole units that fit the room. With capacity 4 the room is 4 * 2048 - 4096 = 4096 bytes, so
    // 2 units. A result of 0 is still passed to the take, and its answer is stored as usual.
    const Case cases[] = {
        {10, 8, 4, 1, 0x1000, 0, 2},        {10, 2, 4, 1, 0, 0, 4}, // unit 1: the room is not looked at
        {100, 0, 16, 2048, 0xFFFFF, 0, 16}, {100, 0, 16, 2048, 4, 4096, 2},
        {100, 0, 16, 2048, 2, 4096, 0},     {100, 0, 16, 2048, 3, 4096, 1}, // 2048 bytes of room: one unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.unit << " " << c.capacity);
        record(c.count, c.done, c.read_unit, c.unit, c.capacity, c.written);
        put32(kT + transfer::kChunk, 0);
        // A leftover value, to show that a newly taken chunk starts again from 0.
        put32(kT + transfer::kTaken, 77);
        EXPECT_EQ(call(0x06065882, kHandle), kChunk);
        EXPECT_EQ(g_source.wanted, c.wanted);
        EXPECT_EQ(get32(kT + transfer::kChunk), kChunk);
        EXPECT_EQ(get32(kT + transfer::kTaken), 0u);
    }
}

TEST_F(StatesTest, state_zero_keeps_a_held_chunk_and_stores_a_refusal) {
    record(10, 0, 4, 1, 0x1000, 0);
    put32(kT + transfer::kChunk, 0x06050000);
    put32(kT + transfer::kTaken, 1000);
    EXPECT_EQ(call(0x06065882, kHandle), 0x06050000u);
    EXPECT_EQ(g_source.takes, 0);
    EXPECT_EQ(get32(kT + transfer::kTaken), 1000u);

    // With no chunk held the take is tried once. Its answer of 0 is stored and returned, but the
    // taken count is reset only on success, so 1000 stays.
    put32(kT + transfer::kChunk, 0);
    g_source.chunk = 0;
    EXPECT_EQ(call(0x06065882, kHandle), 0u);
    EXPECT_EQ(g_source.takes, 1);
    EXPECT_EQ(get32(kT + transfer::kChunk), 0u);
    EXPECT_EQ(get32(kT + transfer::kTaken), 1000u);
}

TEST_F(StatesTest, state_one_sizes_the_job_by_unit_room_and_what_is_left) {
    struct Case {
        u32 unit, bytes, taken, capacity, written, length;
    };
    // With unit 1 the length is the smaller of the room and bytes - taken, here 2048 - 1024 =
    // 1024. With unit 2048 both limits are ignored: the room is 1 * 2048 - 2048 = 0, yet 4096 is
    // asked for.
    const Case cases[] = {
        {1, 2048, 1024, 600, 0, 600},
        {1, 2048, 1024, 5000, 0, 1024},
        {1, 2048, 1024, 1024, 0, 1024},
        {2048, 4096, 1024, 1, 2048, 4096}, // the whole chunk, whatever the room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.capacity);
        put32(kChunk + chunk::kBytes, c.bytes);
        put32(kT + transfer::kChunk, kChunk);
        put32(kT + transfer::kTaken, c.taken);
        put32(kT + transfer::kUnit, c.unit);
        put32(kT + transfer::kCapacity, c.capacity);
        put32(kT + transfer::kWritten, c.written);
        EXPECT_EQ(call(0x060658FE, kT), kJob);
        EXPECT_EQ(g_source.length, c.length);
        EXPECT_EQ(get32(kT + transfer::kJob), kJob);
    }
    // A refused claim overwrites the job left by the loop with 0.
    g_source.job = 0;
    EXPECT_EQ(call(0x060658FE, kT), 0u);
    EXPECT_EQ(get32(kT + transfer::kJob), 0u);
}

} // namespace
} // namespace disc_test
