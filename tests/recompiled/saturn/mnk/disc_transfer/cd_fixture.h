// A made-up CD layer beneath the disc file sources: the lower CD routines
// stood in for by a small model of one buffer partition, the lock, the drive's
// status and the requests they post, each call recorded by name.
#pragma once
#include <string>
#include <vector>

#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {

// The source sits inside the handle and its state record inside the source, so the addresses
// follow the layout constants.
constexpr u32 kFs = kHandle + handle::kSource;
constexpr u32 kSs = kFs + source::kState;
constexpr u32 kLayerWork = kWorkArea + work::kCdLayerWork;

struct FakeCd {
    // The partition: the sectors it holds, each 2048 bytes as the CD block counts them.
    i32 held = 0;
    bool count_refused = false, get_refused = false;
    u32 run_result = 0;    // what every run of the request machine answers
    std::vector<u32> runs; // or these, in turn, before it
    // The drive.
    u32 status = 1, frame = 0, hirq = 0;
    u32 free_sectors = 100;
    // The lock.
    bool lock_free = true, holds = false, connect_ok = true;
    u32 play_answer = 0, seek_answer = 0;
    // Reservations.
    bool partitions_full = false, filters_full = false;
    u32 partition = 5, filter = 9;
    u32 free_partition_answer = 0, free_filter_answer = 0;
    u32 setup_answer = 0, connect_filter_answer = 0;
    // What was done.
    std::vector<std::string> calls;
    // Runs parallel to calls: note() appends to both, so args[i] belongs to calls[i]. Clear both
    // or neither.
    std::vector<std::vector<u32>> args;
    std::vector<u8> play;     // the last play record's 17 bytes
    std::vector<u8> position; // the last seek's 8 bytes
};
// The fakes are plain functions without access to the test object, so they share this one record.
// It lasts from test to test and is renewed in CdTest::SetUp.
inline FakeCd& cd() {
    static FakeCd f;
    return f;
}
inline void note(const std::string& name, std::vector<u32> a) {
    cd().calls.push_back(name);
    cd().args.push_back(std::move(a));
}
// Takes a snapshot, so a record that is reused after the call can still be checked as it was.
inline std::vector<u8> bytes_at(u32 at, u32 n) {
    std::vector<u8> b;
    for (u32 i = 0; i < n; i++)
        b.push_back(u8(get8(at + i)));
    return b;
}

namespace fake {
// On entry r15 points at the fifth argument, the address for the byte size, which may be 0. A
// refusal writes neither output word.
inline void count(SH2Context& ctx) {
    const u32 size_to = get32(ctx.r[15]);
    note("count", {ctx.r[4], ctx.r[5], ctx.r[6], size_to});
    if (cd().count_refused) {
        ctx.r[0] = u32(-1);
        return rts(ctx);
    }
    // Signed, so a position past the end gives a negative count: 3 held from position 5 stores -2
    // and a size of 0. With 10 held from position 4 and at most 3 wanted, it stores 3 and 6144
    // bytes.
    const i32 n = std::min(cd().held - i32(ctx.r[5]), i32(ctx.r[6]));
    put32(ctx.r[7], u32(n));
    if (size_to != 0) put32(size_to, n > 0 ? u32(n) * 2048 : 0);
    ctx.r[0] = 0;
    rts(ctx);
}
// Position 0 with count -1 empties the partition. Otherwise a positive count is taken off whatever
// the position, stopping at 0, and a zero or other negative count changes nothing.
inline void erase(SH2Context& ctx) {
    note("delete", {ctx.r[4], ctx.r[5], ctx.r[6]});
    if (ctx.r[5] == 0 && ctx.r[6] == u32(-1))
        cd().held = 0;
    else if (i32(ctx.r[6]) > 0)
        cd().held = std::max(0, cd().held - i32(ctx.r[6]));
    ctx.r[0] = 0;
    rts(ctx);
}
// Leaves held as it is; sectors go when a delete is posted.
inline void get(SH2Context& ctx) {
    note("get", {ctx.r[4], ctx.r[5], ctx.r[6]});
    ctx.r[0] = cd().get_refused ? u32(-5) : 0;
    rts(ctx);
}
// Uses up the queued answers first, then repeats run_result: with runs {1, 1} and run_result 0 the
// answers are 1, 1, 0, 0 and so on.
inline void run(SH2Context& ctx) {
    FakeCd& f = cd();
    note("run", {});
    if (!f.runs.empty()) {
        ctx.r[0] = f.runs.front();
        f.runs.erase(f.runs.begin());
    } else {
        ctx.r[0] = f.run_result;
    }
    rts(ctx);
}
// Fills in the status byte and the frame at offset 8; the rest of the record keeps what it held.
// The result is the HIRQ value, not an error code.
inline void status(SH2Context& ctx) {
    note("status", {});
    put_bytes(ctx.r[4], {u8(cd().status)});
    put32(ctx.r[4] + 8, cd().frame);
    ctx.r[0] = cd().hirq;
    rts(ctx);
}
inline void free_sectors(SH2Context& ctx) {
    note("free", {});
    ctx.r[0] = cd().free_sectors;
    rts(ctx);
}
// Not noted, so a test's expected call list has no entry for this query.
inline void holds(SH2Context& ctx) {
    ctx.r[0] = cd().holds ? 1 : 0;
    rts(ctx);
}
// The token 77 is stored and holds is set when the lock was free. A failed take changes neither,
// so a test can tell the two by the state record.
inline void take_lock(SH2Context& ctx) {
    note("lock", {ctx.r[4]});
    ctx.r[0] = cd().lock_free ? 1 : 0;
    if (cd().lock_free) {
        cd().holds = true;
        put32(ctx.r[4] + src_state::kToken, 77);
    }
    rts(ctx);
}
// Drops the lock without looking at the token, and leaves the token word as it was.
inline void release_lock(SH2Context& ctx) {
    note("unlock", {ctx.r[4]});
    cd().holds = false;
    ctx.r[0] = 0;
    rts(ctx);
}
// Answers 1 for success and 0 for failure, as the lock does, where the requests above answer 0 for
// success.
inline void connect(SH2Context& ctx) {
    note("connect", {ctx.r[4]});
    ctx.r[0] = cd().connect_ok ? 1 : 0;
    rts(ctx);
}
inline void play(SH2Context& ctx) {
    note("play", {ctx.r[5]});
    cd().play = bytes_at(ctx.r[4], 17);
    ctx.r[0] = cd().play_answer;
    rts(ctx);
}
inline void seek(SH2Context& ctx) {
    note("seek", {ctx.r[4]});
    cd().position = bytes_at(ctx.r[5], 8);
    ctx.r[0] = cd().seek_answer;
    rts(ctx);
}
// Leaves r0 alone, so its caller gets no result to go by.
inline void wait_pause(SH2Context& ctx) {
    note("wait", {});
    rts(ctx);
}
// When full, the output word is set to -1 as well as the result to -4, so a caller that keeps the
// word holds no partition. The filter version does the same with -3.
inline void reserve_partition(SH2Context& ctx) {
    note("reserve partition", {});
    if (cd().partitions_full) {
        put32(ctx.r[4], u32(-1));
        ctx.r[0] = u32(-4);
    } else {
        put32(ctx.r[4], cd().partition);
        ctx.r[0] = 0;
    }
    rts(ctx);
}
inline void reserve_filter(SH2Context& ctx) {
    note("reserve filter", {});
    if (cd().filters_full) {
        put32(ctx.r[4], u32(-1));
        ctx.r[0] = u32(-3);
    } else {
        put32(ctx.r[4], cd().filter);
        ctx.r[0] = 0;
    }
    rts(ctx);
}
inline void free_partition(SH2Context& ctx) {
    note("free partition", {ctx.r[4]});
    ctx.r[0] = cd().free_partition_answer;
    rts(ctx);
}
inline void free_filter(SH2Context& ctx) {
    note("free filter", {ctx.r[4]});
    ctx.r[0] = cd().free_filter_answer;
    rts(ctx);
}
// The noted list has ten entries: r4, r5, r7, the stack argument, then the six bytes that r6
// points at. The bytes are therefore at indices 4 to 9.
inline void filter_setup(SH2Context& ctx) {
    std::vector<u32> a{ctx.r[4], ctx.r[5], ctx.r[7], get32(ctx.r[15])};
    for (u8 b : bytes_at(ctx.r[6], 6))
        a.push_back(b);
    note("setup", a);
    ctx.r[0] = cd().setup_answer;
    rts(ctx);
}
inline void connect_filter(SH2Context& ctx) {
    note("connect filter", {ctx.r[4], ctx.r[5], ctx.r[6]});
    ctx.r[0] = cd().connect_filter_answer;
    rts(ctx);
}
// Takes its arguments in other registers than the rest: the length in r0, the target in r1 and the
// source in r2. It leaves r1 just past the last byte written, with r0 and r2 unchanged.
inline void byte_copy(SH2Context& ctx) {
    for (u32 i = 0; i < ctx.r[0]; i++)
        put_bytes(ctx.r[1] + i, {u8(get8(ctx.r[2] + i))});
    ctx.r[1] += ctx.r[0];
    rts(ctx);
}
// Hands back a fixed address without reading from it.
inline void data_port(SH2Context& ctx) {
    ctx.r[0] = 0x25818000;
    rts(ctx);
}
} // namespace fake

class CdTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        cd() = FakeCd{};
        // Registered after DiscTest::SetUp, so these take effect on top of what the base prepared.
        const std::pair<u32, SH2Fn> fakes[] = {
            {lower_cd::kCountRequest, fake::count},
            {lower_cd::kDeleteRequest, fake::erase},
            {lower_cd::kGetRequest, fake::get},
            {cd_layer::kRunToEnd, fake::run},
            {lower_cd::kStatusCheck, fake::status},
            {lower_cd::kFreeSectors, fake::free_sectors},
            {lower_cd::kHoldsLock, fake::holds},
            {lower_cd::kTakeLock, fake::take_lock},
            {lower_cd::kReleaseLock, fake::release_lock},
            {lower_cd::kConnect, fake::connect},
            {lower_cd::kPlay, fake::play},
            {lower_cd::kSeek, fake::seek},
            {lower_cd::kWaitPause, fake::wait_pause},
            {lower_cd::kReservePartition, fake::reserve_partition},
            {lower_cd::kReserveFilter, fake::reserve_filter},
            {lower_cd::kFreePartition, fake::free_partition},
            {lower_cd::kFreeFilter, fake::free_filter},
            {lower_cd::kFilterSetUp, fake::filter_setup},
            {lower_cd::kConnectFilter, fake::connect_filter},
            {kByteCopy, fake::byte_copy},
            {lower_cd::kDataPort, fake::data_port},
        };
        for (const auto& [address, fn] : fakes)
            stand_in(address, fn);
        put32(kCdLayerWorkPointer, kLayerWork);
        // The same 5 and 9 that FakeCd hands out by default, so the source starts as if it had
        // already reserved them.
        put32(kSs + src_state::kPartition, 5);
        put32(kSs + src_state::kFilter, 9);
    }
    // The routine at address with r4-r6, its result; the frame is checked.
    u32 call(u32 address, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        // The registers are marked before the run and compared after it, so both calls must stay
        // around run().
        mark_saved();
        run(address);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
    // Writes to two records: base and offset go to the source state, the buffer mode to the source
    // itself.
    void window(u32 base, u32 offset, u32 mode) {
        put32(kSs + src_state::kBase, base);
        put32(kSs + src_state::kOffset, offset);
        put32(kFs + source::kBufferMode, mode);
    }
    u32 play_start() { return get32(kWorkArea + work::kPlayStart); }
    u32 play_end() { return get32(kWorkArea + work::kPlayEnd); }
    // Sets the two words that play_start() and play_end() read back, so a test can plant a range
    // and then see what a routine made of it.
    void play_range(u32 start, u32 end) {
        put32(kWorkArea + work::kPlayStart, start);
        put32(kWorkArea + work::kPlayEnd, end);
    }
};

} // namespace disc_test
