// The display list's fixed-state appends and the scratch-record pool.
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

// Checks the routines that append a record to the display list and the pool that hands out scratch
// records. An append stores the record's draw state, writes its address at the entry given by the
// count and raises the count; a refused append must leave the record's snapshot unchanged. The
// tests set the count and the pattern word first, because those two decide whether a record is
// taken. The tables give each routine's expected state, so one test body serves them all.
class DisplayList : public RenderQueueTest {};

struct Appender {
    SH2Fn fn;
    u32 state;
};
const Appender kAppenders[] = {
    {p_stv::f_0600ECAA, 2}, {p_stv::f_0600ECD4, 15}, {p_stv::f_0600EE28, 11},
    {p_stv::f_0600EF32, 14}, {p_stv::f_0600F03E, 12},
};

TEST_F(DisplayList, each_append_stores_its_state_and_takes_the_next_entry) {
    for (const Appender& a : kAppenders) {
        // The count is set back for each appender, so every one must use entry 3 and leave 4.
        put16(rq::kDisplayListCount, 3);
        put16(kRecord + rq::sprite::kPattern, 7);
        put16(kRecord + rq::sprite::kScreenX, 0x1234);
        ctx.r[4] = kRecord;
        run(a.fn);
        EXPECT_EQ(get8(kRecord + rq::sprite::kDrawState), a.state);
        EXPECT_EQ(entry(3), kRecord);
        EXPECT_EQ(count(), 4u);
        EXPECT_EQ(ctx.r[4], kRecord);
        EXPECT_EQ(get16(kRecord + rq::sprite::kScreenX), 0x1234u) << "position left as the caller set it";
    }
}

TEST_F(DisplayList, the_256th_entry_fills_the_list_for_every_appender) {
    put16(rq::kDisplayListCount, 255);
    put16(kRecord + rq::sprite::kPattern, 1);
    ctx.r[4] = kRecord;
    run(p_stv::f_0600ECAA);
    EXPECT_EQ(entry(255), kRecord);
    EXPECT_EQ(count(), 256u);
    // A second record with a pattern of its own, so that only the full list can be the reason for
    // refusing it.
    const u32 other = kRecord + rq::sprite::kSize;
    put16(other + rq::sprite::kPattern, 1);
    // 0xFFFF checks that the limit is an unsigned comparison: read as a signed word it would be -1
    // and pass as below 256.
    for (u32 full : {256u, 0xFFFFu}) {
        put16(rq::kDisplayListCount, full);
        for (const Appender& a : kAppenders) {
            const auto before = snapshot(other);
            ctx.r[4] = other;
            run(a.fn);
            EXPECT_EQ(snapshot(other), before) << "count " << full << ", state " << a.state;
        }
    }
}

TEST_F(DisplayList, a_record_with_nothing_to_draw_is_not_queued) {
    // A count of 5 leaves room, so the refusal cannot come from a full list. State 9 belongs to
    // none of these appenders, so a state stored before the refusal would differ from it.
    put16(rq::kDisplayListCount, 5);
    put8(kRecord + rq::sprite::kDrawState, 9);
    for (const Appender& a : kAppenders) {
        const auto before = snapshot(kRecord);
        ctx.r[4] = kRecord;
        run(a.fn);
        EXPECT_EQ(snapshot(kRecord), before) << "state " << a.state;
    }
}

// The appends that give a priority word or a data pointer.
struct Plain {
    SH2Fn fn;
    u32 state;
    i32 priority; // -1: the data pointer instead
};
// The first two store the same state and differ only in the priority, 0x1FF against 1.
const Plain kPlain[] = {
    {p_stv::f_060103CA, 0, 0x1FF}, {p_stv::f_060103FC, 0, 1}, {p_stv::f_0601042E, 9, 0x1FF},
    {p_stv::f_06010B70, 13, -1},
};

TEST_F(DisplayList, plain_appends_store_their_priority_or_data_pointer) {
    for (const Plain& p : kPlain) {
        // 0x8000 is negative as a signed word but must count as a pattern like any other value
        // except 0. The 0 itself is tried only on the data-pointer append, which queues a record
        // without looking for a pattern.
        for (u32 pattern : {0x8000u, 1u, 0u}) {
            const bool data = p.priority < 0;
            if (pattern == 0 && !data) continue;
            put16(rq::kDisplayListCount, 6);
            put16(kRecord + rq::sprite::kPattern, pattern);
            // Marker values in both fields: an append must replace the one it owns and leave the
            // other's marker in place.
            put16(kRecord + rq::sprite::kPriority, 0xEEEE);
            put32(kRecord + rq::sprite::kDataPointer, 0xDDDDDDDD);
            ctx.r[4] = kRecord;
            ctx.r[5] = 0xFEDCBA98;
            ctx.r[7] = 0x77;
            mark_saved();
            run(p.fn);
            expect_saved();
            EXPECT_EQ(get8(kRecord + rq::sprite::kDrawState), p.state);
            EXPECT_EQ(get16(kRecord + rq::sprite::kPriority), data ? 0xEEEEu : u32(p.priority));
            EXPECT_EQ(get32(kRecord + rq::sprite::kDataPointer), data ? 0xFEDCBA98u : 0xDDDDDDDDu);
            EXPECT_EQ(entry(6), kRecord) << "state " << p.state << ", pattern " << pattern;
            EXPECT_EQ(count(), 7u);
            EXPECT_EQ(ctx.r[4], kRecord);
            EXPECT_EQ(ctx.r[7], 0x77u);
            if (data) {
                EXPECT_EQ(ctx.r[5], 0xFEDCBA98u);
            }
        }
    }
}

TEST_F(DisplayList, plain_appends_refuse_a_full_list_and_a_pattern_of_0) {
    for (const Plain& p : kPlain) {
        put16(rq::kDisplayListCount, 255);
        put16(kRecord + rq::sprite::kPattern, 3);
        ctx.r[4] = kRecord;
        run(p.fn);
        EXPECT_EQ(entry(255), kRecord);
        ASSERT_EQ(count(), 256u);
        // Each pair has one reason for refusal: the list is full at 256, the count is past the
        // limit at 0xFFFF, or the pattern is 0 while a count of 10 leaves room.
        for (auto [count, pattern] : {std::pair{256u, 3u}, std::pair{0xFFFFu, 3u}, std::pair{10u, 0u}}) {
            if (pattern == 0 && p.priority < 0) continue; // the data-pointer append queues it
            const u32 other = kRecord + rq::sprite::kSize;
            put16(rq::kDisplayListCount, count);
            put16(other + rq::sprite::kPattern, pattern);
            const auto before = snapshot(other);
            ctx.r[4] = other;
            ctx.r[5] = 0x12345678;
            run(p.fn);
            EXPECT_EQ(snapshot(other), before) << "state " << p.state << ", count " << count;
        }
    }
}

TEST_F(DisplayList, the_pool_hands_out_128_records_in_address_order_then_0) {
    // A count other than 0 shows that the reset really stores it. The markers in the first record
    // and in the long just below the count show that nothing else there is cleared.
    put16(rq::kPartPoolCount, 77);
    put32(rq::kPartPool, 0xCAFEF00D);
    put32(rq::kPartPoolCount - 4, 0x5EED5EED);
    run(p_stv::f_0600DB78);
    EXPECT_EQ(get16(rq::kPartPoolCount), 0u);
    EXPECT_EQ(get32(rq::kPartPool), 0xCAFEF00Du) << "emptying touches only the count";
    EXPECT_EQ(get32(rq::kPartPoolCount - 4), 0x5EED5EEDu);
    for (u32 n = 0; n < 128; n++) {
        // Each call returns the next 96-byte record, so the third one is at kPartPool + 192 and
        // the last at kPartPool + 12192.
        run(p_stv::f_0600DB80);
        ASSERT_EQ(ctx.r[0], rq::kPartPool + 96 * n) << n;
    }
    EXPECT_EQ(get32(rq::kPartPool), 0xCAFEF00Du) << "a handed-out record keeps what it held";
    // With all 128 handed out the call returns 0 and leaves the count at 128, so further calls
    // cannot run past the pool.
    run(p_stv::f_0600DB80);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get16(rq::kPartPoolCount), 128u);
}

} // namespace
} // namespace stv_test
