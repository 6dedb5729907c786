// The issue stage's fast step, commit and step_commit against the plain step
// and commit: random instruction streams over every bus area, with SCU sources
// raised and masked at random between instructions, so that the interrupt
// acceptance points, the cycles, the stalls and the ticks charged must all agree.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "runtime/core/frame.h"
#include "runtime/core/frame_timing.h"
#include "runtime/core/memory.h"
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/sh2_issue_pipeline.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_flags.h"

namespace {

using StepFn = void (*)(SH2Context&, u16, u32, u32);
using CommitFn = void (*)(SH2Context&);
StepFn g_step;
CommitFn g_commit;
std::vector<u64>* g_trace;
u64 g_taken;

// Everything the model keeps and hands out, as numbers.
void record(const SH2Context& ctx) {
    const sh2_issue::TimingState& s = sh2_issue::master;
    std::vector<u64>& t = *g_trace;
    t.insert(t.end(),
             {s.issue_cycle, s.execute_cycle, s.write_cycle, s.bus_cycle, s.sdram_cycle, s.multiplier_cycle,
              s.divider_cycle, s.last_bus_cycle, s.last_bus_address, s.last_bus_read, s.committed_cycle,
              s.unit_remainder, s.resume_pc, s.interrupt_return_pc, s.skip_interrupt_check});
    t.insert(t.end(), std::begin(s.register_ready), std::end(s.register_ready));
    for (const auto& set : s.cache_tags)
        t.insert(t.end(), std::begin(set), std::end(set));
    t.insert(t.end(), {u64(sh2_issue::retiring()), sh2_issue::exception_address(),
                       ostrel_timing::pending_issue_units, u64(u32(ctx.poll_budget)), scu_read(0xA4, 4)});
}

// A handler notes where it was taken and times an instruction of its own.
template <u32 V> void handler(SH2Context& ctx) {
    g_taken++;
    g_trace->insert(g_trace->end(), {0xFFFF0000u | V, ctx.i, sh2_issue::exception_address()});
    record(ctx);
    g_step(ctx, 0x0009, 0x06010104 + 4 * V, 0);
    g_commit(ctx);
    record(ctx);
    rte(ctx);
}
int g_other_checks;
void other_check(SH2Context& ctx) {
    g_other_checks++;
    g_trace->insert(g_trace->end(), {0xEEEE0000u, sh2_issue::exception_address()});
    record(ctx);
}

constexpr u32 handler_address(u32 vector) {
    return 0x06010000 + vector * 0x10;
}
} // namespace

namespace p_tiss {
SH2Module module{"TISS", 0x06010000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 421, ModuleFamily::Test};
#define H(v)                                                                                                 \
    { module, handler_address(v), handler<v>, 2 }
Routine routines[] = {H(0x40), H(0x41), H(0x42), H(0x43), H(0x44), H(0x45), H(0x46), H(0x47),
                      H(0x48), H(0x49), H(0x4A), H(0x4B), H(0x4C), H(0x4D), H(0x50)};
#undef H
} // namespace p_tiss

namespace {

constexpr u32 kVbr = 0x06000000;

// Register values: one per bus area and the on-chip pages, the divider among them.
constexpr u32 kAreas[] = {0x06000000, 0x26040000, 0x00000000, 0x20180000, 0x00100000, 0x00200000,
                          0x22300000, 0x02000000, 0x04F00000, 0x05A00000, 0x05C00000, 0x05E00000,
                          0x05FE0000, 0x05FC0000, 0x40000000, 0x60000000, 0xE0000000, 0xFFFFFF00,
                          0xFFFFFF04, 0xFFFFFE00, 0xC0000000, 0x07FFFF00};

u32 random_register(std::mt19937& rng) {
    const u32 base = kAreas[rng() % std::size(kAreas)];
    // Mostly a few lines, so that the cache both hits and misses.
    return base + (rng() % 4 ? (rng() % 64) * 4 : rng() % 0x8000);
}

// Word shapes the combat code is made of, with random fields; a quarter are any word at all.
u16 random_op(std::mt19937& rng) {
    static constexpr u16 kShapes[][2] = {
        {0x6003, 0x0FF0}, {0x300C, 0x0FF0}, {0x7000, 0x0FFF}, {0xE000, 0x0FFF}, {0x5000, 0x0FFF},
        {0x1000, 0x0FFF}, {0x6002, 0x0FF0}, {0x2002, 0x0FF0}, {0x2006, 0x0FF0}, {0x6006, 0x0FF0},
        {0x8400, 0x00FF}, {0x8500, 0x00FF}, {0x8000, 0x00FF}, {0x8100, 0x00FF}, {0xD000, 0x0FFF},
        {0x9000, 0x0FFF}, {0xC400, 0x00FF}, {0xC000, 0x00FF}, {0x000C, 0x0FF0}, {0x0004, 0x0FF0},
        {0x8800, 0x00FF}, {0x2008, 0x0FF0}, {0x4021, 0x0F00}, {0x4010, 0x0F00}, {0x0007, 0x0FF0},
        {0x200F, 0x0FF0}, {0x8900, 0x00FF}, {0x8B00, 0x00FF}, {0x8D00, 0x00FF}, {0xA000, 0x0FFF},
        {0x000B, 0x0000}, {0x4F22, 0x0000}, {0x4F26, 0x0000}, {0x400E, 0x0F00}, {0x4007, 0x0F00},
        {0x002B, 0x0000}, {0x000F, 0x0FF0}, {0x0009, 0x0000}, {0x0029, 0x0F00}, {0x4013, 0x0F00},
    };
    if (rng() % 4 == 0) return u16(rng());
    const auto& s = kShapes[rng() % std::size(kShapes)];
    return u16(s[0] | (rng() & s[1]));
}

struct Scene {
    u32 seed;
    bool other_check; // a check other than the Saturn's in place: called at every boundary
};

// A stream's start: the model reset, no SCU source, combat on, the scene's
// check in place (the one it replaced returned), trace collecting.
sh2_issue::InterruptCheck start_stream(const Scene& scene, std::vector<u64>& trace, StepFn step, CommitFn commit) {
    g_trace = &trace;
    g_step = step;
    g_commit = commit;
    g_other_checks = 0;
    sh2_issue::reset();
    scu_write(0xA4, 0, 4);
    scu_set_mask(0xBFFF);
    ostrel_timing::combat_active = 1;
    ostrel_timing::pending_issue_units = 0;
    const sh2_issue::InterruptCheck saved = sh2_issue::interrupt_check;
    if (scene.other_check) sh2_issue::interrupt_check = other_check;
    return saved;
}
void end_stream(std::vector<u64>& trace, sh2_issue::InterruptCheck saved) {
    trace.push_back(u64(g_other_checks));
    sh2_issue::interrupt_check = saved;
    ostrel_timing::combat_active = 0;
    ostrel_timing::pending_issue_units = 0;
    scu_write(0xA4, 0, 4);
    scu_set_mask(0xBFFF);
    sh2_issue::reset();
}

// One stream through the given step and commit; the trace of every state between.
std::vector<u64> run(const Scene& scene, StepFn step, CommitFn commit, StepFn step_commit) {
    std::vector<u64> trace;
    std::mt19937 rng(scene.seed);
    const sh2_issue::InterruptCheck saved = start_stream(scene, trace, step, commit);
    SH2Context ctx{};
    ctx.vbr = kVbr;
    ctx.poll_budget = 1 << 30; // the poll runs devices, whose state one run would leave to the next
    u32 pc = 0x06020000;
    for (int n = 0; n < 4000; n++) {
        // Interrupt timing: sources raised, masks and levels changed between instructions.
        const u32 event = rng() % 16;
        if (event == 0) scu_raise(int(rng() % 17));
        if (event == 1) scu_set_mask(rng() % 3 ? u32(rng()) & 0xBFFF : 0xBFFF);
        if (event == 2) ctx.i = rng() % 16;
        if (event == 3) scu_write(0xA4, u32(rng()), 4);
        if (event == 4) ostrel_timing::combat_active = rng() % 8 != 0;
        if (event == 5) sh2_issue::master.unit_remainder = rng() % 64; // 42 and up: a damaged load
        if (event == 6 && rng() % 8 == 0) sh2_issue::master.committed_cycle += rng() % 100;
        for (u32& r : ctx.r)
            r = rng() % 3 ? r : random_register(rng);
        ctx.r[15] = 0x06006000 + 4 * (rng() % 64);
        ctx.gbr = random_register(rng);
        ctx.t = rng() & 1;
        if (rng() % 8 == 0) pc = 0x06020000 + 2 * (rng() % 0x4000);
        const u16 op = random_op(rng);
        const u32 target = 0x06020000 + 2 * (rng() % 0x4000);
        // The last word of an instruction is reported with its commit in one
        // call or in two, at random.
        u16 last = op;
        u32 last_next = pc + 4, last_target = target;
        if (frame_detail::delayed(op)) {
            step(ctx, op, pc + 4, target);
            record(ctx);
            last = random_op(rng);
            last_next = rng() % 2 ? target + 2 : pc + 6;
            last_target = 0;
            pc += 2;
        }
        if (rng() % 2) {
            step_commit(ctx, last, last_next, last_target);
        } else {
            step(ctx, last, last_next, last_target);
            record(ctx);
            if (rng() % 256 == 0)
                sh2_issue::abandon(); // an exception left between step and commit
            else
                commit(ctx);
        }
        record(ctx);
        pc += 2;
    }
    end_stream(trace, saved);
    return trace;
}

using WordsFn = void (*)(SH2Context&, u32, u32);

// How run_words reports: ranges of up to longest words, each reported
// reports times in a row (as a loop reports its body) with the scene changed
// before each report; with polling, each report starts with a poll budget of
// a few ticks (fewer than budgets), so that the devices run at ticks inside
// ranges. With rewrites, one word of the range or the one after it is at
// times written anew before a report that is not the range's first.
struct Ranges {
    bool polling = false;
    u32 longest = 12;
    int reports = 1;
    u32 budgets = 6;
    bool rewrites = false;
};

// Ranges of random words written into the image and reported as issue()
// reports them, with the scene changed between reports as above; the trace
// of every state after a report.
std::vector<u64> run_words(const Scene& scene, WordsFn words, Ranges shape = {}) {
    std::vector<u64> trace;
    std::mt19937 rng(scene.seed);
    const sh2_issue::InterruptCheck saved = start_stream(scene, trace, sh2_issue::step, sh2_issue::commit);
    SH2Context ctx{};
    ctx.vbr = kVbr;
    ctx.poll_budget = 1 << 30;
    u32 count = 0, first = 0;
    for (int n = 0; n < 1500; n++) {
        const u32 event = rng() % 12;
        if (event == 0) scu_raise(int(rng() % 17));
        if (event == 1) scu_set_mask(rng() % 3 ? u32(rng()) & 0xBFFF : 0xBFFF);
        if (event == 2) ctx.i = rng() % 16;
        if (event == 3) ostrel_timing::combat_active = rng() % 8 != 0;
        if (event == 4) sh2_issue::master.unit_remainder = rng() % 64;
        if (event == 5 && rng() % 4 == 0) sh2_issue::master.committed_cycle += rng() % 100;
        for (u32& r : ctx.r)
            r = rng() % 3 ? r : random_register(rng);
        ctx.r[15] = 0x06006000 + 4 * (rng() % 64);
        ctx.gbr = random_register(rng);
        ctx.pr = 0x06020000 + 2 * (rng() % 0x4000);
        ctx.t = rng() & 1;
        // Mostly high work RAM; at times low work RAM, or a range whose slot
        // would lie past the image's end.
        if (n % shape.reports == 0) {
            count = 1 + rng() % shape.longest;
            const u32 where = rng() % 16;
            first = where == 0   ? 0x00200000 + 2 * (rng() % 0x1000)
                    : where == 1 ? 0x06100000 - 2 * count
                                 : 0x06020000 + 2 * (rng() % 0x4000);
            for (u32 i = 0; i <= count; i++)
                st16(first + 2 * i, random_op(rng));
        } else if (shape.rewrites && rng() % 2 == 0) {
            st16(first + 2 * (rng() % (count + 1)), random_op(rng));
        }
        if (shape.polling) ctx.poll_budget = i32(rng() % shape.budgets);
        words(ctx, first, first + 2 * (count - 1));
        record(ctx);
    }
    end_stream(trace, saved);
    return trace;
}

// A range's words written into the image and reported twice, then changed
// in place (through the bus, or the whole image put back as a state load
// does) and reported twice more; the trace of every state after a range.
struct Change {
    const char* what;
    u16 before[4], after[4]; // the range's three words and the one after it
    bool loaded;             // the image put back whole rather than written
};
std::vector<u64> run_changed(const Change& c, WordsFn words) {
    std::vector<u64> trace;
    const sh2_issue::InterruptCheck saved =
        start_stream({0, false}, trace, sh2_issue::step, sh2_issue::commit);
    SH2Context ctx{};
    ctx.vbr = kVbr;
    ctx.poll_budget = 1 << 30;
    ctx.r[1] = 0x05E00000; // VDP2: a read there costs tens of cycles
    ctx.r[15] = 0x06006000;
    constexpr u32 kFirst = 0x06020000, kLast = kFirst + 4;
    std::vector<u8> changed(g_wram_h, g_wram_h + kWorkRamSize);
    for (u32 i = 0; i < 4; i++)
        wram::put16(changed.data(), high_wram_offset(kFirst + 2 * i), c.after[i]);
    for (u32 i = 0; i < 4; i++)
        st16(kFirst + 2 * i, c.before[i]);
    for (int pass = 0; pass < 4; pass++) {
        if (pass == 2) {
            if (c.loaded) {
                std::memcpy(g_wram_h, changed.data(), kWorkRamSize);
            } else {
                for (u32 i = 0; i < 4; i++)
                    st16(kFirst + 2 * i, c.after[i]);
            }
        }
        words(ctx, kFirst, kLast);
        record(ctx);
    }
    end_stream(trace, saved);
    return trace;
}

// What trace() returns, made in a child process that leaves this one's
// state as it was; empty where the child fails.
template <typename Trace> std::vector<u64> in_child(Trace trace) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        const std::vector<u64> t = trace();
        const char* p = reinterpret_cast<const char*>(t.data());
        size_t left = t.size() * sizeof(u64);
        while (left > 0) {
            const ssize_t n = write(pipe_ends[1], p, left);
            if (n <= 0) _exit(1);
            p += n;
            left -= size_t(n);
        }
        _exit(0);
    }
    close(pipe_ends[1]);
    std::vector<char> bytes;
    char buffer[65536];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    close(pipe_ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::vector<u64> t(bytes.size() / sizeof(u64));
    std::memcpy(t.data(), bytes.data(), t.size() * sizeof(u64));
    return t;
}

void plain_step_commit(SH2Context& ctx, u16 op, u32 next, u32 target) {
    sh2_issue::reference::step(ctx, op, next, target);
    sh2_issue::reference::commit(ctx);
}

// Where two traces first part, if they do.
testing::AssertionResult same_trace(const std::vector<u64>& a, const std::vector<u64>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    if (i == a.size() && i == b.size()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "first difference at entry " << i << " of " << a.size() << " and "
                                       << b.size();
}

class IssueReference : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_tiss::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        for (const Routine& r : p_tiss::routines)
            st32(kVbr + 4 * ((r.address - 0x06010000) / 0x10), r.address);
    }
};

TEST_F(IssueReference, fast_step_and_commit_match_the_plain_forms) {
    const Scene scenes[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, false}, {6, true}, {7, false}};
    g_taken = 0;
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << scene.seed << (scene.other_check ? ", other check" : ""));
        const std::vector<u64> plain =
            run(scene, sh2_issue::reference::step, sh2_issue::reference::commit, plain_step_commit);
        const std::vector<u64> fast = run(scene, sh2_issue::step, sh2_issue::commit, sh2_issue::step_commit);
        ASSERT_TRUE(same_trace(plain, fast));
    }
    // The streams did take interrupts, in the handlers' own time as well.
    EXPECT_GT(g_taken, 200u);
}

// The words of a range, read from the image and priced a run at a time, meet
// the same interrupts at the same boundaries, in the same cycles, as when
// each is read and reported on its own through step and step_commit.
TEST_F(IssueReference, a_range_of_words_matches_its_words_reported_one_by_one) {
    const Scene scenes[] = {{11, false}, {12, false}, {13, false}, {14, true}};
    g_taken = 0;
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << scene.seed << (scene.other_check ? ", other check" : ""));
        const std::vector<u64> one_by_one = run_words(scene, frame_detail::issue_each);
        const std::vector<u64> ranges = run_words(scene, sh2_issue::issue_words);
        ASSERT_TRUE(same_trace(one_by_one, ranges));
    }
    EXPECT_GT(g_taken, 100u);
}

// The same where the poll budget runs out inside ranges: a tick that polls
// runs the devices between two words, one that does not only counts the
// budget down, and both meet the words one by one.
// The polls run the devices, whose state one stream would leave to the
// next: each stream runs in a child process from the same start.
TEST_F(IssueReference, a_range_whose_ticks_poll_matches_its_words_reported_one_by_one) {
    const Scene scenes[] = {{21, false}, {22, false}, {23, true}};
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << scene.seed << (scene.other_check ? ", other check" : ""));
        g_now = 5000000;
        const std::vector<u64> one_by_one = in_child([&] { return run_words(scene, frame_detail::issue_each, {true}); });
        const std::vector<u64> ranges = in_child([&] { return run_words(scene, sh2_issue::issue_words, {true}); });
        ASSERT_FALSE(one_by_one.empty());
        ASSERT_TRUE(same_trace(one_by_one, ranges));
    }
}

// The range 0..0 lies outside the image, and 0 is the first of the empty
// blocks: it is reported as its word alone is, never taken for slot 0's
// block while that is still empty (a block taken would be compared with
// bytes far before the image).
TEST_F(IssueReference, the_range_at_0_alone_matches_its_word_reported_on_its_own) {
    const auto at_0 = [](WordsFn words) {
        std::vector<u64> trace;
        const sh2_issue::InterruptCheck saved = start_stream({31, false}, trace, sh2_issue::step, sh2_issue::commit);
        SH2Context ctx{};
        ctx.vbr = kVbr;
        ctx.poll_budget = 1 << 30;
        for (int n = 0; n < 3; n++) {
            words(ctx, 0, 0);
            record(ctx);
        }
        end_stream(trace, saved);
        return trace;
    };
    const std::vector<u64> one = in_child([&] { return at_0(frame_detail::issue_each); });
    const std::vector<u64> range = in_child([&] { return at_0(sh2_issue::issue_words); });
    ASSERT_FALSE(one.empty());
    ASSERT_TRUE(same_trace(one, range));
}

// Ranges reported again and again, so that the blocks kept for them price
// them, some longer than a block so that one range runs through several:
// the same interrupts, cycles and ticks as their words one by one, also
// where ticks that poll fall inside ranges and in their later blocks, and
// where a range ends a tick or a few short of the one that polls.
TEST_F(IssueReference, ranges_reported_again_match_their_words_reported_one_by_one) {
    struct Case {
        Scene scene;
        Ranges shape;
    };
    const Case cases[] = {
        {{31, false}, {false, 40, 4}},
        {{32, true}, {false, 40, 4}},
        {{33, false}, {true, 40, 4}},
        {{34, false}, {true, 12, 3}},
        {{35, true}, {true, 40, 4}},
        {{36, false}, {true, 40, 4, 12}}, // budgets that a range's ticks use up, or nearly
        // Words written anew anywhere in a kept block's range between its reports.
        {{37, false}, {false, 12, 4, 6, true}},
        {{38, true}, {false, 12, 4, 6, true}},
        {{39, false}, {true, 12, 4, 6, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.scene.seed << (c.scene.other_check ? ", other check" : "")
                                        << (c.shape.polling ? ", polling" : ""));
        g_now = 5000000;
        const std::vector<u64> one_by_one = in_child([&] { return run_words(c.scene, frame_detail::issue_each, c.shape); });
        const std::vector<u64> ranges = in_child([&] { return run_words(c.scene, sh2_issue::issue_words, c.shape); });
        ASSERT_FALSE(one_by_one.empty());
        ASSERT_TRUE(same_trace(one_by_one, ranges));
    }
}

// A range reported again after its words changed is priced from the words
// the image holds now, not from those it held when the range was last seen.
TEST_F(IssueReference, a_range_whose_words_change_is_priced_from_its_new_words) {
    const Change changes[] = {
        {"a word becomes a load", {0x0009, 0x7001, 0x0009, 0x0009}, {0x0009, 0x6212, 0x0009, 0x0009}, false},
        {"a word becomes a branch",
         {0x0009, 0x7001, 0x0009, 0x0009},
         {0x0009, 0xA010, 0x6212, 0x0009},
         false},
        {"the slot past the range",
         {0x0009, 0x0009, 0xA010, 0x0009},
         {0x0009, 0x0009, 0xA010, 0x6212},
         false},
        {"a loaded image", {0x0009, 0x7001, 0x0009, 0x0009}, {0x0009, 0x6212, 0x0009, 0x0009}, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const std::vector<u64> one_by_one = run_changed(c, frame_detail::issue_each);
        const std::vector<u64> range = run_changed(c, sh2_issue::issue_words);
        EXPECT_TRUE(same_trace(one_by_one, range));
        // The change shows in the cycles a report takes (each record starts with the issue cycle).
        const size_t record = (one_by_one.size() - 1) / 4;
        EXPECT_NE(one_by_one[record] - one_by_one[0], one_by_one[3 * record] - one_by_one[2 * record]);
    }
}

// A range reported once, then again with an SCU source raised: the
// interrupt taken at its first word runs a handler that writes a delayed
// branch over that word and reports the range, which decodes it again from
// the new words. The walk goes on after the word the interrupt was taken at,
// whose slot the branch has made of the load after it.
WordsFn g_words;
u16 g_written;
constexpr u32 kRewrittenFirst = 0x06020000, kRewrittenLast = kRewrittenFirst + 6;
void rewriting_handler(SH2Context& ctx) {
    g_taken++;
    st16(kRewrittenFirst, g_written);
    g_words(ctx, kRewrittenFirst, kRewrittenLast);
    record(ctx);
    rte(ctx);
}
// carried negative: the SCU source, taken at a word's boundary; otherwise
// the free-running timer's compare match, pending from the start and taken
// in the range's first tick, which polls, with carried units pending before it.
std::vector<u64> run_rewritten(u16 written, WordsFn words, i32 carried = -1) {
    std::vector<u64> trace;
    const sh2_issue::InterruptCheck saved =
        start_stream({0, false}, trace, sh2_issue::step, sh2_issue::commit);
    g_words = words;
    g_written = written;
    const RoutineOverride rewriting(handler_address(0x43), rewriting_handler);
    SH2Context ctx{};
    ctx.vbr = kVbr;
    ctx.poll_budget = 1 << 30;
    ctx.r[1] = 0x05E00000; // VDP2: the load costs tens of cycles
    ctx.r[15] = 0x06006000;
    ctx.t = 1;
    const u16 range[] = {0x0009, 0x6212, 0x0009, 0x0009}; // NOP, MOV.L @R1,R2, NOP, NOP
    for (u32 i = 0; i < 4; i++)
        st16(kRewrittenFirst + 2 * i, range[i]);
    words(ctx, kRewrittenFirst, kRewrittenLast);
    record(ctx);
    if (carried < 0) {
        scu_set_mask(0xBFFF & ~(1u << 3));
        scu_raise(3);
    } else {
        OnChip& oc = g_oc[0];
        oc.regs[0x60] = 5;    // IPRB: the timer's level
        oc.regs[0x67] = 0x43; // VCRC: its compare-match vector, the rewriting handler's
        oc.frt_pending = 1;
        ctx.poll_budget = 0;
        ostrel_timing::pending_issue_units = u32(carried);
    }
    words(ctx, kRewrittenFirst, kRewrittenLast);
    record(ctx);
    end_stream(trace, saved);
    if (carried >= 0) trace.push_back(g_taken); // in a child of its own: the handler's runs
    return trace;
}

TEST_F(IssueReference, a_range_rewritten_by_a_handler_it_ran_matches_its_words_reported_one_by_one) {
    struct Case {
        const char* what;
        u16 written;
    };
    const Case cases[] = {{"BRA", 0xA010}, {"BT/S", 0x8D10}, {"RTS", 0x000B}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_taken = 0;
        const std::vector<u64> one_by_one = run_rewritten(c.written, frame_detail::issue_each);
        EXPECT_EQ(g_taken, 1u);
        const std::vector<u64> range = run_rewritten(c.written, sh2_issue::issue_words);
        EXPECT_EQ(g_taken, 2u);
        EXPECT_TRUE(same_trace(one_by_one, range));
    }
}

// The same rewriting handler, taken for an on-chip interrupt that a tick
// delivers inside the range's passes rather than at a word's boundary.
TEST_F(IssueReference,
       a_range_rewritten_by_a_handler_taken_in_its_tick_matches_its_words_reported_one_by_one) {
    for (u16 written : {u16(0xA010), u16(0x8D10), u16(0x000B)}) {
        for (i32 carried : {14, 13, 12, 11, 10}) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << written << std::dec << ", " << carried << " units carried");
            g_now = 5000000;
            g_taken = 0;
            const std::vector<u64> one_by_one =
                in_child([&] { return run_rewritten(written, frame_detail::issue_each, carried); });
            const std::vector<u64> range =
                in_child([&] { return run_rewritten(written, sh2_issue::issue_words, carried); });
            ASSERT_FALSE(one_by_one.empty());
            EXPECT_EQ(one_by_one.back(), 1u); // the handler ran once
            EXPECT_TRUE(same_trace(one_by_one, range));
        }
    }
}

// A range whose first word is left to step (LDC to SR, RTE), so that its
// pass stops before taking a word, reported three times (the first decodes
// its block, the others take the kept one), each time with ticks' worth of
// units carried into it and a poll budget of none: the tick that polls
// falls inside the units the pass charges, and the devices run there as
// when the words are reported one by one.
struct Carried {
    const char* what;
    u16 first;      // the word that stops the pass
    u32 ahead;      // cycles the issue stage stands ahead of the commit
    u32 pending;    // units left pending by the last commit
    u32 remainder;  // the remainder of a cycle count, as a damaged load leaves it
    bool interrupt; // the range is a handler's, entered through Interrupt
};
std::vector<u64> run_carried(const Carried& c, WordsFn words) {
    std::vector<u64> trace;
    const sh2_issue::InterruptCheck saved =
        start_stream({0, false}, trace, sh2_issue::step, sh2_issue::commit);
    SH2Context ctx{};
    ctx.vbr = kVbr;
    ctx.r[15] = 0x06006000;
    constexpr u32 kFirst = 0x06020000, kLast = kFirst + 4;
    const u16 range[] = {c.first, 0x0009, 0x7001, 0x0009};
    for (u32 i = 0; i < 4; i++)
        st16(kFirst + 2 * i, range[i]);
    for (int report = 0; report < 3; report++) {
        sh2_issue::TimingState& s = sh2_issue::master;
        s.issue_cycle = s.committed_cycle + c.ahead;
        s.unit_remainder += c.remainder;
        ostrel_timing::pending_issue_units += c.pending;
        ctx.poll_budget = 0;
        if (c.interrupt) {
            const sh2_issue::Interrupt entry(ctx, 0x40, handler_address(0x40));
            words(ctx, kFirst, kLast);
        } else {
            words(ctx, kFirst, kLast);
        }
        record(ctx);
    }
    end_stream(trace, saved);
    return trace;
}

TEST_F(IssueReference, a_range_stopped_at_its_first_word_polls_in_the_units_it_carries) {
    const Carried cases[] = {
        {"the issue stage ahead of the commit", 0x400E, 40, 0, 0, false},
        {"after an interrupt's entry", 0x400E, 0, 8, 0, true},
        {"units pending", 0x002B, 0, 20, 0, false},
        {"a remainder of many cycles", 0x400E, 0, 0, 15 * 42 + 5, false},
    };
    for (const Carried& c : cases) {
        SCOPED_TRACE(c.what);
        g_now = 5000000;
        const std::vector<u64> one_by_one = in_child([&] { return run_carried(c, frame_detail::issue_each); });
        const std::vector<u64> range = in_child([&] { return run_carried(c, sh2_issue::issue_words); });
        ASSERT_FALSE(one_by_one.empty());
        EXPECT_TRUE(same_trace(one_by_one, range));
    }
}

// A poll inside the ticks of a commit leaves SCU interrupts to the next
// boundary: the instruction is retiring until its ticks are charged, also
// when step_commit's first step had no check to make (SR just changed).
TEST_F(IssueReference, poll_in_the_ticks_of_a_fused_commit_delivers_nothing) {
    struct Case {
        const char* form;
        StepFn step, step_commit;
        CommitFn commit;
    };
    const Case cases[] = {
        {"plain", sh2_issue::reference::step, plain_step_commit, sh2_issue::reference::commit},
        {"fast", sh2_issue::step, sh2_issue::step_commit, sh2_issue::commit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        std::vector<u64> trace;
        g_trace = &trace;
        g_step = c.step;
        g_commit = c.commit;
        g_taken = 0;
        sh2_issue::reset();
        scu_write(0xA4, 0, 4);
        scu_set_mask(0);
        ostrel_timing::combat_active = 1;
        ostrel_timing::pending_issue_units = 0;
        g_now = 5000000;
        SH2Context ctx{};
        ctx.vbr = kVbr;
        ctx.r[15] = 0x06006000;
        ctx.poll_budget = 0; // the first tick polls
        sh2_issue::master.skip_interrupt_check = 1;
        sh2_issue::master.issue_cycle = 40; // 52 units: three ticks
        scu_raise(3);
        c.step_commit(ctx, 0x0009, 0x06020004, 0);
        EXPECT_EQ(g_taken, 0u);
        EXPECT_FALSE(sh2_issue::retiring());
        c.step_commit(ctx, 0x0009, 0x06020006, 0);
        EXPECT_GE(g_taken, 1u);
        EXPECT_EQ(trace.at(2), 0x06020002u); // taken at the next instruction
        ostrel_timing::combat_active = 0;
        ostrel_timing::pending_issue_units = 0;
        scu_write(0xA4, 0, 4);
        scu_set_mask(0xBFFF);
        sh2_issue::reset();
    }
}

} // namespace
