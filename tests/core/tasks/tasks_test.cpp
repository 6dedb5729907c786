// Game tasks: test routines play a game's setjmp/longjmp at two hook points.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/frame.h"
#include "runtime/core/state.h"
#include "runtime/core/tasks.h"

namespace {
// Plays a game's task switching with small routines and checks what the task layer makes of it. A
// test enters a routine through tasks_run; the routine saves and restores contexts through the two
// hook addresses and normally leaves by throwing RunStop, which the test expects back. Results
// come out through g_log, g_seen or the bytes of a State. The fixture resets the tasks, the log
// and the master context before each test, and later tests register a module of their own on top.
constexpr u32 kSetjmp = 0x06004F00;
constexpr u32 kLongjmp = 0x06004F80;
constexpr u32 kBuf1 = 0x06080000;
constexpr u32 kBuf2 = 0x06080100;
std::vector<std::string> g_log;
bool g_configured;

// The game's longjmp: back to a saved context (r15 and pc), through the hook.
void longjmp_to(SH2Context& ctx, u32 buf, u32 sp, u32 pc) {
    ctx.r[4] = buf;
    hook(ctx, kLongjmp);
    ctx.r[15] = sp;
    ctx.pc = pc;
}
void setjmp_here(SH2Context& ctx, u32 buf, u32 resume_pc) {
    ctx.r[4] = buf;
    // The resume address travels in pr, as for a real call, so the context saved under buf is the
    // pair of r15 and pr at this moment. Callers must set r15 first.
    ctx.pr = resume_pc;
    hook(ctx, kSetjmp);
}
}  // namespace

namespace p_ttask {
SH2Module module{"TTASK", 0x06004000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 300, ModuleFamily::Test};

void f_06004000(SH2Context& ctx);
void f_06004100(SH2Context& ctx);
void f_06004200(SH2Context& ctx);
void f_06004300(SH2Context& ctx);
Routine r_06004000{module, 0x06004000, f_06004000, 1};
Routine r_06004100{module, 0x06004100, f_06004100, 1};
Routine r_06004200{module, 0x06004200, f_06004200, 1};
Routine r_06004300{module, 0x06004300, f_06004300, 1};

// Saves a context and jumps straight back to it: the same fiber starts over there.
void f_06004000(SH2Context& ctx) {
    enter(ctx, r_06004000);
    g_log.push_back("first");
    setjmp_here(ctx, kBuf1, 0x06004100);
    longjmp_to(ctx, kBuf1, ctx.r[15], 0x06004100);
    // Nothing follows this call because control goes on in f_06004100, which ends the run by
    // throwing.
    tasks_route(ctx, 0xFFFFFFFF);
}
void f_06004100(SH2Context& ctx) {
    enter(ctx, r_06004100);
    g_log.push_back(tasks_in_fiber() ? "again on a fiber" : "again on the main stack");
    throw RunStop{};
}

// Task 1: saves buf1, then "calls" into a scheduler that jumps to a new task.
void f_06004200(SH2Context& ctx) {
    enter(ctx, r_06004200);
    // Set before the save, because task 2 later jumps back with exactly this stack and 0x06004210.
    ctx.r[15] = 0x06002000;
    setjmp_here(ctx, kBuf1, 0x06004210);
    // No setjmp has filled kBuf2, so this target matches no saved context and f_06004300 starts as
    // a new task.
    longjmp_to(ctx, kBuf2, 0x06003000, 0x06004300);
    tasks_route(ctx, 0x06004210);  // as the bad-return check does for the interrupted call
    // Both comparisons print as 1 or 0, so "resumed at 1 with r15 1" means that pc and r15 both
    // matched, not that they held 1.
    g_log.push_back("task 1 resumed at " + std::to_string(ctx.pc == 0x06004210) + " with r15 " +
                    std::to_string(ctx.r[15] == 0x06002000));
    throw RunStop{};
}
// Task 2: jumps back to task 1's saved context.
void f_06004300(SH2Context& ctx) {
    enter(ctx, r_06004300);
    g_log.push_back("task 2");
    longjmp_to(ctx, kBuf1, 0x06002000, 0x06004210);
    tasks_route(ctx, 0xFFFFFFFF);
}
}  // namespace p_ttask

namespace {

class Tasks : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_ttask::module);
        // The flag lives outside the fixture because gtest builds a new fixture object for each
        // test, while the hook addresses are configured once per process.
        if (!g_configured) {
            tasks_configure(kSetjmp, kLongjmp);
            g_configured = true;
        }
        tasks_reset();
        g_log.clear();
        // Wipes the whole context, so the stack and poll budget have to be set after it.
        std::memset(&g_master, 0, sizeof g_master);
        g_master.r[15] = 0x06001000;
        g_master.poll_budget = 256;
        g_cpu = &g_master;
    }
};

TEST_F(Tasks, longjmp_to_own_context_restarts_the_same_fiber) {
    EXPECT_THROW(tasks_run(0x06004000), RunStop);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first", "again on a fiber"}));
    EXPECT_FALSE(tasks_in_fiber());
}

TEST_F(Tasks, longjmp_to_another_task_resumes_it_where_it_left) {
    EXPECT_THROW(tasks_run(0x06004200), RunStop);
    EXPECT_EQ(g_log, (std::vector<std::string>{"task 2", "task 1 resumed at 1 with r15 1"}));
}

struct Thrown {
    int code;
};
void throws_on_main_stack(void* arg) {
    // The code tells the outcomes apart: -1 means the function ran on the fiber after all, 42 that
    // it ran on the thread's stack and its argument arrived.
    if (tasks_in_fiber()) throw Thrown{-1};
    throw Thrown{*static_cast<int*>(arg)};
}
int g_seen;
void call_thread_stack_from_fiber(SH2Context&) {
    int code = 42;
    // The exception starts on another stack and must still land in this handler on the fiber;
    // g_seen stays 0 if it does not.
    try {
        tasks_on_thread_stack(throws_on_main_stack, &code);
    } catch (const Thrown& t) {
        g_seen = t.code;
    }
    throw RunStop{};
}

TEST_F(Tasks, thread_stack_call_throws_on_the_fiber) {
    // Static, so the pointers handed to the registry stay valid after the test body returns.
    static SH2Module m{"TTASK2", 0x06010000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
    static ModuleRegistration reg{m, 301, ModuleFamily::Test};
    static Routine r{m, 0x06010000, call_thread_stack_from_fiber, 1};
    sh2_build_registry({&reg}, {&r});
    sh2_activate(&m);
    g_seen = 0;
    EXPECT_THROW(tasks_run(0x06010000), RunStop);
    EXPECT_EQ(g_seen, 42);
}

void reset_from_fiber(SH2Context&) { tasks_reset(); }

TEST_F(Tasks, reset_from_a_task_is_fatal) {
    static SH2Module m{"TTASK3", 0x06011000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
    static ModuleRegistration reg{m, 302, ModuleFamily::Test};
    static Routine r{m, 0x06011000, reset_from_fiber, 1};
    sh2_build_registry({&reg}, {&r});
    sh2_activate(&m);
    // EXPECT_EXIT runs the statement in a child process, so the fatal exit does not end the other
    // tests.
    EXPECT_EXIT(tasks_run(0x06011000), testing::ExitedWithCode(1), "tasks reset from a task");
}

void save_six_contexts(SH2Context& ctx) {
    // Stack positions 0, 1, 2, 0 (a repeat), 3, 4: five distinct contexts.
    for (u32 i : {0u, 1u, 2u, 0u, 3u, 4u}) {
        // Buffer and resume address stay the same, so r15 alone makes contexts distinct: position
        // 4 gives 0x06001040.
        ctx.r[15] = 0x06001000 + 16 * i;
        setjmp_here(ctx, kBuf1, 0x06004100);
    }
    throw RunStop{};
}

TEST_F(Tasks, save_map_keeps_the_four_newest_distinct_contexts_per_key) {
    static SH2Module m{"TTASK4", 0x06012000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
    static ModuleRegistration reg{m, 303, ModuleFamily::Test};
    static Routine r{m, 0x06012000, save_six_contexts, 1};
    sh2_build_registry({&reg}, {&r});
    sh2_activate(&m);
    EXPECT_THROW(tasks_run(0x06012000), RunStop);
    State out(false);
    tasks_state(out);
    State in(true, out.buffer());
    u32 fibers;
    u64 records;
    in(fibers), in(records);
    EXPECT_EQ(fibers, 1u);
    // Must hold before the loop, which reads four records. The list goes 2 1 0, then 0 2 1 after
    // the repeat, 3 0 2 1, and finally 4 3 0 2, with 1 dropped as the oldest.
    ASSERT_EQ(records, 4u);
    for (u32 expect : {4u, 3u, 0u, 2u}) {  // newest first; the repeat moved 0 to the front before 3 and 4
        u32 key, idx, sp, pc;
        in(key), in(idx), in(sp), in(pc);
        EXPECT_EQ(sp, 0x06001000 + 16 * expect);
    }
}

TEST_F(Tasks, contexts_saved_outside_a_task_cannot_be_saved_in_a_state) {
    // Runs directly on the test's stack, not through tasks_run, so the saved context belongs to no
    // fiber that a state could name.
    setjmp_here(g_master, kBuf1, 0x06004100);
    State save(false);
    EXPECT_THROW(tasks_state(save), StateError);
}

TEST_F(Tasks, state_round_trip_restores_fibers_and_records) {
    // Writes a part by hand in the order the loader reads it: fiber count, record count, then key,
    // fiber index, stack and pc for each record. The indices 2 and 0 are both below the count of
    // 3.
    State in(false);
    u32 fibers = 3;
    u64 records = 2;
    in(fibers), in(records);
    u32 rec[2][4] = {{kBuf1, 2, 0x06002000, 0x06004210}, {kBuf2, 0, 0x06003000, 0x06004300}};
    for (auto& r : rec)
        for (u32& v : r) in(v);
    State load(true, in.buffer());
    tasks_state(load);
    EXPECT_EQ(load.remaining(), 0u);
    State out(false);
    tasks_state(out);
    EXPECT_EQ(out.buffer(), in.buffer());
}

TEST_F(Tasks, damaged_state_parts_are_refused) {
    struct Case {
        u32 fibers;
        u64 records;
        u32 index;
        const char* message;
    };
    // With two tasks the valid indices are 0 and 1, so index 2 is refused. The last case announces
    // 1000 records, but only one follows.
    const Case cases[] = {
        {2, 1, 2, "a buffer saved by no task"},
        {1u << 30, 0, 0, "a part has more tasks than a game can have"},
        {1, 1000, 0, "a part is shorter than this build reads"},
    };
    for (const Case& c : cases) {
        State in(false);
        u32 f = c.fibers;
        u64 r = c.records;
        in(f), in(r);
        u32 rec[4] = {kBuf1, c.index, 0, 0};
        for (u32& v : rec) in(v);
        State load(true, in.buffer());
        try {
            tasks_state(load);
            ADD_FAILURE() << c.message;
        } catch (const StateError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

}  // namespace
