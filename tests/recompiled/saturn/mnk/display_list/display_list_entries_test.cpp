// The display list: what each append writes and when it writes nothing, and
// the renderer's order, its fresh reading of the list and the record fields,
// its combat-work flag and its poll points.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "tests/recompiled/saturn/mnk/display_list/quads_fixture.h"

namespace {
using namespace quads_test;
using namespace p_mnk;

constexpr u32 kRecord = 0x06080000;
constexpr u32 kOther = 0x06080100;
constexpr u32 kModel = 0x06033330;

class DisplayList : public QuadsTest {
  protected:
    // Fills all 96 bytes first, so that a stray write shows up against 0x5A, and only then sets
    // the pattern. An untouched word therefore reads 0x5A5A and an untouched long 0x5A5A5A5A.
    void record_with(u32 at, u32 pattern) {
        for (u32 a = at; a < at + 96; a++)
            put_bytes(a, {0x5A});
        put16(at + sprite_field::kPattern, pattern);
    }
    // Marks every slot whatever the count is, so the entries on both sides of an append can be
    // checked. The count may lie beyond the array, as 0x8000 does in the refusal cases.
    void list_with(u32 count) {
        put16(kDisplayListCount, count);
        for (u32 i = 0; i < kDisplayListEntries; i++)
            put32(kDisplayList + 4 * i, 0x0600DEAD);
    }
};

struct AppendCase {
    const char* name;
    SH2Fn fn;
    // True for the appends that refuse a pattern of 0. The one entry with false is also the one
    // that stores r5 in the record's data field, so the test uses this flag for both.
    bool tests_pattern;
    u32 scale; // what +84 holds afterwards (0x5A5A: left alone)
    u32 draw_state;
};
const AppendCase kAppends[] = {
    {"full size in front", f_0601075E, true, 0x01FF, 0},
    {"full size at the back", f_06010790, true, 0x0001, 0},
    {"draw state 9", f_060107C2, true, 0x01FF, 9},
    {"model", f_06010F04, false, 0x5A5A, 13},
};

TEST_F(DisplayList, appends_queue_the_record_with_their_fields_while_there_is_room) {
    for (const AppendCase& c : kAppends) {
        // Covers the empty list, a part-filled one and the last free slot; at 256 the list is
        // full.
        for (u32 count : {0u, 7u, 255u}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", count " << count);
            record_with(kRecord, 0x1234);
            list_with(count);
            ctx.r[4] = kRecord;
            ctx.r[5] = kModel;
            run(c.fn);
            EXPECT_EQ(get16(kDisplayListCount), count + 1);
            EXPECT_EQ(get32(kDisplayList + 4 * count), kRecord);
            if (count > 0) {
                EXPECT_EQ(get32(kDisplayList + 4 * (count - 1)), 0x0600DEADu);
            }
            EXPECT_EQ(get8(kRecord + sprite_field::kDrawState), c.draw_state);
            EXPECT_EQ(get16(kRecord + sprite_field::kScale), c.scale);
            EXPECT_EQ(get32(kRecord + sprite_field::kData), c.tests_pattern ? 0x5A5A5A5Au : kModel);
            EXPECT_EQ(get16(kRecord + sprite_field::kPattern), 0x1234u);
            EXPECT_EQ(get8(kRecord), 0x5Au);
        }
    }
}

TEST_F(DisplayList, a_full_list_or_an_empty_pattern_leaves_record_and_list_untouched) {
    struct Refusal {
        u32 count, pattern;
        bool model_queues; // the model append has no pattern test
    };
    // A count of 0x8000 has to be refused as well: compared as a signed word it would be -32768,
    // pass as below 256 and lead to a write far outside the list.
    const Refusal kRefusals[] = {{256, 0x1234, false}, {0x8000, 0x1234, false}, {3, 0, true}};
    for (const AppendCase& c : kAppends) {
        for (const Refusal& f : kRefusals) {
            SCOPED_TRACE(::testing::Message()
                         << c.name << ", count " << f.count << ", pattern " << f.pattern);
            record_with(kRecord, f.pattern);
            list_with(f.count);
            ctx.r[4] = kRecord;
            ctx.r[5] = kModel;
            run(c.fn);
            // The model append takes the record with pattern 0 at count 3, so the count becomes 4
            // and the checks for an untouched list below do not apply.
            if (!c.tests_pattern && f.model_queues) {
                EXPECT_EQ(get16(kDisplayListCount), f.count + 1);
                EXPECT_EQ(get8(kRecord + sprite_field::kDrawState), 13u);
                continue;
            }
            EXPECT_EQ(get16(kDisplayListCount), f.count);
            for (u32 i = 0; i < kDisplayListEntries; i++)
                ASSERT_EQ(get32(kDisplayList + 4 * i), 0x0600DEADu) << i;
            for (u32 a = kRecord; a < kRecord + 96; a++) {
                // The two pattern bytes were set by record_with after the fill, so they do not
                // hold 0x5A.
                if (a != kRecord + sprite_field::kPattern && a != kRecord + sprite_field::kPattern + 1) {
                    ASSERT_EQ(get8(a), 0x5Au) << a - kRecord;
                }
            }
        }
    }
}

// Draw routines at made-up addresses inside the program.
constexpr u32 kDrawA = 0x06030000;
constexpr u32 kDrawB = 0x06030100;
constexpr u32 kDrawQueuing = 0x06030200;

struct Drawn {
    u32 routine, record, issuing;
};
std::vector<Drawn>& drawn() {
    static std::vector<Drawn> seen;
    return seen;
}
// The address is a template parameter so that each instance can log which table entry was called.
// Overwriting r0 to r7 exposes a renderer that keeps its position or the list address in a
// register that a draw routine may destroy.
template <u32 Address> void draw_routine(SH2Context& ctx) {
    drawn().push_back({Address, ctx.r[4], ostrel_timing::issuing_combat_work});
    // Draw routines keep r8-r15 and nothing else.
    for (int i = 0; i < 8; i++)
        ctx.r[i] = 0xBAD0 + i;
    ctx.pc = ctx.pr;
}
// Queues kOther (once) through the front append while it is drawn.
void queuing_draw_routine(SH2Context& ctx) {
    drawn().push_back({kDrawQueuing, ctx.r[4], ostrel_timing::issuing_combat_work});
    if (ctx.r[4] != kOther) {
        // The nested append is called with its own return address, so pr must be put back or this
        // routine would not return to the renderer. The other registers are restored because the
        // renderer relies on draw routines keeping r8 to r15.
        const u32 saved_pr = ctx.pr, r10 = ctx.r[10], r11 = ctx.r[11], r13 = ctx.r[13], r14 = ctx.r[14];
        ctx.r[4] = kOther;
        call(ctx, f_0601075E, 0x06030210);
        ctx.pr = saved_pr;
        ctx.r[10] = r10, ctx.r[11] = r11, ctx.r[13] = r13, ctx.r[14] = r14;
    }
    ctx.pc = ctx.pr;
}

class Renderer : public DisplayList {
  protected:
    void SetUp() override {
        DisplayList::SetUp();
        drawn().clear();
        // The table holds one long per draw state, so state 2 is found at +8, state 5 at +20 and
        // state 15 at +60.
        put32(kDrawRoutineTable + 4 * 2, kDrawA);
        put32(kDrawRoutineTable + 4 * 5, kDrawB);
        put32(kDrawRoutineTable + 4 * 15, kDrawQueuing);
        stand_in(kDrawA, draw_routine<kDrawA>);
        stand_in(kDrawB, draw_routine<kDrawB>);
        stand_in(kDrawQueuing, queuing_draw_routine);
    }
    // Writes the list directly instead of using an append, so a test can choose any draw state. It
    // also refills the record, which means that queuing a record again replaces its earlier
    // fields, and the state must be written after the fill.
    void queue(u32 record, u32 draw_state) {
        record_with(record, 1);
        put8_state(record, draw_state);
        const u32 n = get16(kDisplayListCount);
        put32(kDisplayList + 4 * n, record);
        put16(kDisplayListCount, n + 1);
    }
    static void put8_state(u32 record, u32 state) {
        put_bytes(record + sprite_field::kDrawState, {u8(state)});
    }
};

TEST_F(Renderer, draws_each_record_in_queuing_order_by_its_draw_state_and_leaves_the_list) {
    list_with(0);
    queue(kRecord, 2);
    // The step of 0x60 is the 96 bytes that record_with fills, so neighbouring records do not
    // overwrite each other.
    queue(kRecord + 0x60, 5);
    queue(kRecord, 2); // queued twice, drawn twice
    run(f_060107F4);
    ASSERT_EQ(drawn().size(), 3u);
    const Drawn want[] = {{kDrawA, kRecord, 1}, {kDrawB, kRecord + 0x60, 1}, {kDrawA, kRecord, 1}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(drawn()[i].routine, want[i].routine) << i;
        EXPECT_EQ(drawn()[i].record, want[i].record) << i;
    }
    EXPECT_EQ(get16(kDisplayListCount), 3u);

    // Without a clear, a second run draws everything again.
    drawn().clear();
    run(f_060107F4);
    EXPECT_EQ(drawn().size(), 3u);
}

TEST_F(Renderer, an_empty_list_draws_nothing) {
    list_with(0);
    // The entry stays valid while the count goes back to 0, so only the count can stop the draw.
    put32(kDisplayList, kRecord);
    queue(kRecord, 2);
    put16(kDisplayListCount, 0);
    run(f_060107F4);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(Renderer, a_record_changed_after_queuing_is_drawn_as_it_stands) {
    list_with(0);
    queue(kRecord, 2);
    put8_state(kRecord, 5);
    run(f_060107F4);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].routine, kDrawB);
}

// The count is 2 when the pass starts and becomes 3 during the first draw. A renderer that read
// the count once at the start would miss the third record.
TEST_F(Renderer, a_record_queued_during_the_pass_is_drawn_last_in_it) {
    list_with(0);
    queue(kRecord, 15);
    queue(kRecord + 0x60, 2);
    record_with(kOther, 1);
    // The front append gives draw state 0; serve it by the first routine.
    put32(kDrawRoutineTable, kDrawA);
    run(f_060107F4);
    ASSERT_EQ(drawn().size(), 3u);
    EXPECT_EQ(drawn()[2].routine, kDrawA);
    EXPECT_EQ(drawn()[2].record, kOther);
    EXPECT_EQ(get16(kDisplayListCount), 3u);
}

TEST_F(Renderer, marks_its_run_as_combat_work_on_the_master_only) {
    for (u32 cpu : {0u, 1u}) {
        SCOPED_TRACE(cpu);
        drawn().clear();
        list_with(0);
        queue(kRecord, 2);
        ctx.cpu = cpu;
        // Cleared before each run, so the value logged during the draw comes from the renderer,
        // and the check afterwards shows that it was put back.
        ostrel_timing::issuing_combat_work = 0;
        run(f_060107F4);
        ASSERT_EQ(drawn().size(), 1u);
        EXPECT_EQ(drawn()[0].issuing, cpu == 0 ? 1u : 0u);
        EXPECT_EQ(ostrel_timing::issuing_combat_work, 0);
    }
}

void throwing_draw_routine(SH2Context&) {
    throw std::runtime_error("draw");
}

TEST_F(Renderer, puts_the_combat_work_flag_back_when_an_exception_passes) {
    list_with(0);
    queue(kRecord, 2);
    stand_in(kDrawA, throwing_draw_routine);
    ostrel_timing::issuing_combat_work = 0;
    // Called directly and not through run, because the exception leaves before there is a return
    // address or stack to check. The flag must be restored during unwinding, or later work would
    // be counted as combat work.
    EXPECT_THROW(f_060107F4(ctx), std::runtime_error);
    EXPECT_EQ(ostrel_timing::issuing_combat_work, 0);
}

TEST_F(Renderer, polls_before_each_draw_call_and_at_each_loop_back) {
    for (u32 n : {0u, 1u, 4u}) {
        SCOPED_TRACE(n);
        list_with(0);
        for (u32 i = 0; i < n; i++)
            queue(kRecord + 0x60 * i, 2);
        // The budget is refilled for each count so that ticks() covers this run alone. Each record
        // costs one poll before its draw call and one at the loop back, so 4 records give 8 and an
        // empty list 0.
        ctx.poll_budget = kBudget;
        run(f_060107F4);
        // Outside combat every poll point takes one tick and blocks charge nothing.
        EXPECT_EQ(ticks(), i32(2 * n));
    }
}

} // namespace
