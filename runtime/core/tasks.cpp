// Every switch between two fibers passes through the main context, which owns
// the thread's stack: a fiber names the next fiber and yields, and the main
// context's loop resumes it. Exceptions cross the same way: a fiber's control
// exception is rethrown in the main context, a deferred call's in the fiber.
#include "runtime/core/tasks.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <map>
#include <memory>
#include <vector>

#include "runtime/core/control.h"
#include "runtime/core/coroutine.h"
#include "runtime/core/data_stop.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/tools/state_keep.h"

const SH2Tasks g_sh2_tasks{0, 0};
const SH2TaskSwitch* g_sh2_task_switches = nullptr;
const int g_sh2_ntask_switches = 0;

namespace {

// Stands for "no resume point". It is odd, and SH-2 instructions lie at even addresses, so no
// valid pc equals it.
constexpr u32 kNoPc = 0xFFFFFFFF;
constexpr size_t kSavedPerKey = 4;

struct Fiber {
    std::unique_ptr<Coroutine> co;  // null for the main context
    u32 start_pc = 0;
    u32 resume_pc = kNoPc;
    i32 int_depth = 0;
    u32 key = 0;
};

// One saved game context: the host fiber that made it, and the stack pointer and pc by which
// tasks_route recognises it again.
struct Saved {
    Fiber* fiber;
    u32 sp;
    u32 pc;
};

// The hooks set pending and target_key; tasks_route consumes them. The Fiber pointers in saves are
// not owned, so saves must be emptied before the fibers go.
struct Tasks {
    Fiber main;
    Fiber* current = &main;
    std::vector<std::unique_ptr<Fiber>> fibers;
    std::map<u32, std::vector<Saved>> saves;  // newest first
    std::vector<SH2TaskSwitch> switches;
    bool pending = false;
    u32 target_key = 0;
    // Hand-over between a fiber and the main context.
    Fiber* next = nullptr;
    void (*deferred_fn)(void*) = nullptr;
    void* deferred_arg = nullptr;
    std::exception_ptr fiber_error;     // thrown again in the main context
    std::exception_ptr deferred_error;  // thrown again in the fiber
} g_tasks;

void fiber_entry(Fiber* f);

// The lambda keeps the raw pointer, so a Fiber must not move; the vector therefore holds
// unique_ptrs. Assigning co also destroys the fiber's previous coroutine, which is how a fiber
// starts over.
void start_coroutine(Fiber* f) { f->co = std::make_unique<Coroutine>([f] { fiber_entry(f); }); }

Fiber* new_fiber(u32 pc) {
    auto f = std::make_unique<Fiber>();
    f->start_pc = pc;
    try {
        start_coroutine(f.get());
    } catch (const std::bad_alloc&) {
        sat_fatal("tasks: no fiber for %08X: %s", pc, "Out of memory");
    }
    g_tasks.fibers.push_back(std::move(f));
    sat_trace("task: a fiber starts at %08X (r15 %08X)", pc, g_master.r[15]);
    return g_tasks.fibers.back().get();
}

int fiber_index(const Fiber* f) {
    for (size_t i = 0; i < g_tasks.fibers.size(); i++)
        if (g_tasks.fibers[i].get() == f) return int(i);
    return -1;
}

void destroy_fibers() {
    while (!g_tasks.fibers.empty()) g_tasks.fibers.pop_back();  // last first
}

// Files a save at the front of its key's list. A fiber that changes key here first loses its
// entries under other keys, and an entry with the same sp and pc is replaced. A fifth distinct
// save under one key drops the oldest.
void record(u32 key, Saved s) {
    Fiber* f = s.fiber;
    if (f->key != key && !g_tasks.saves.empty())
        for (auto& [k, list] : g_tasks.saves)
            if (k != key)
                list.erase(std::remove_if(list.begin(), list.end(), [f](const Saved& x) { return x.fiber == f; }),
                           list.end());
    f->key = key;
    auto& list = g_tasks.saves[key];
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Saved& x) { return x.sp == s.sp && x.pc == s.pc; }),
               list.end());
    list.insert(list.begin(), s);
    if (list.size() > kSavedPerKey) list.pop_back();
}

void switch_to(Fiber* target) {
    Tasks& t = g_tasks;
    if (t.current != &t.main) {
        // A fiber hands the switch to the main context and waits to be resumed.
        t.next = target;
        t.current->co->yield();
        return;
    }
    // The main context's loop: each pass resumes one fiber and then takes the next one from
    // t.next, until the main context itself is the target.
    for (;;) {
        if (target == &t.main) {
            t.current = &t.main;
            if (t.fiber_error) std::rethrow_exception(std::exchange(t.fiber_error, nullptr));
            return;
        }
        t.current = target;
        if (!target->co || !target->co->suspended())
            sat_fatal("tasks: the fiber from %08X cannot resume", target->start_pc);
        // The default if the coroutine comes back without naming a successor.
        t.next = &t.main;
        target->co->resume();
        Fiber* next = t.next;
        // The fiber yielded only to have a call made on this stack. With current set to main, a
        // nested tasks_on_thread_stack runs its function directly. The exception is kept for the
        // fiber, which t.next names again.
        if (t.deferred_fn) {
            t.current = &t.main;
            auto fn = std::exchange(t.deferred_fn, nullptr);
            try {
                fn(t.deferred_arg);
            } catch (...) {
                t.deferred_error = std::current_exception();
            }
        }
        target = next;
    }
}

// The bottom of each fiber's stack. It runs the function at pc, routes a switch still pending when
// that returns, and goes on at the pc left in the context. A TaskUnwind drops the host frames
// above and continues at its own pc.
void fiber_entry(Fiber* f) {
    f->resume_pc = kNoPc;
    sat_set_interrupt_depth(0);
    u32 pc = f->start_pc;
    try {
        for (;;) {
            try {
                SH2Fn fn = sh2_lookup(pc);
                if (!fn) sat_data_fatal(nullptr, "task at %08X: no function there", pc);
                fn(g_master);
                if (g_tasks.pending) tasks_route(g_master, kNoPc);
                pc = g_master.pc;
            } catch (const TaskUnwind& u) {
                pc = u.pc;
            }
        }
    } catch (...) {
        std::exception_ptr e = std::current_exception();
        // The exception that unwinds a coroutine being destroyed has to pass through; kept as
        // fiber_error, it would surface in the main context.
        if (coroutine_unwinding(e)) throw;
        // ProgramStart, StateRewind and RunStop belong to the machine loop.
        g_tasks.fiber_error = e;
        g_tasks.next = &g_tasks.main;
    }
}

// The key is the buffer address in r4. PR is the return address, so it is the pc at which a later
// longjmp to this buffer continues.
void on_setjmp(SH2Context& ctx, u32) {
    if (ctx.cpu == 1) return;
    record(ctx.r[4], {g_tasks.current, ctx.r[15], ctx.pr});
}

// Only notes the target. The switch waits for tasks_route, which compares r15 and pc as the game's
// own restore leaves them.
void on_longjmp(SH2Context& ctx, u32) {
    if (ctx.cpu == 1) sat_data_fatal(nullptr, "task switch on the slave at %08X: not handled", ctx.pr);
    g_tasks.pending = true;
    g_tasks.target_key = ctx.r[4];
}

void on_switch_save(SH2Context& ctx, u32 address) {
    if (ctx.cpu == 1) return;
    g_tasks.pending = false;
    // One handler serves all switch points, so the address selects the entries. The offset gives
    // the stack pointer the task will have when reloaded: r15 0x06010000 with offset 8 is recorded
    // as 0x06010008. The mask keeps the register number within 0 to 15.
    for (const SH2TaskSwitch& s : g_tasks.switches)
        if (s.save_address == address)
            record(ctx.r[s.key_reg & 15], {g_tasks.current, ctx.r[15] + s.stack_offset, ctx.pr});
}

void on_switch_load(SH2Context& ctx, u32 address) {
    if (ctx.cpu == 1) return;
    for (const SH2TaskSwitch& s : g_tasks.switches)
        if (s.load_address == address) {
            g_tasks.pending = true;
            g_tasks.target_key = ctx.r[s.target_reg & 15];
        }
}

}  // namespace

void tasks_configure(u32 setjmp_address, u32 longjmp_address) {
    sh2_hook_add(setjmp_address, on_setjmp);
    sh2_hook_add(longjmp_address, on_longjmp);
}

void tasks_add_switch(const SH2TaskSwitch& s) {
    g_tasks.switches.push_back(s);
    sh2_hook_add(s.save_address, on_switch_save);
    sh2_hook_add(s.load_address, on_switch_load);
}

bool tasks_pending() { return g_tasks.pending; }
bool tasks_in_fiber() { return g_tasks.current != &g_tasks.main; }

// Moves the host to the fiber that owns the context just loaded. It picks the fiber by key, sp and
// pc, restarts it if it is not parked at that pc, and switches. resume_pc is the address at which
// the caller's host frames can carry on; kNoPc makes the next switch to this fiber start it
// afresh.
void tasks_route(SH2Context& ctx, u32 resume_pc) {
    // The save-state safe point: between two tasks nothing of either is half done.
    state_point(ctx);
    Tasks& t = g_tasks;
    t.pending = false;
    Fiber* target = nullptr;
    auto it = t.saves.find(t.target_key);
    if (it != t.saves.end())
        for (const Saved& s : it->second)
            if (s.sp == ctx.r[15] && s.pc == ctx.pc) {
                target = s.fiber;
                break;
            }
    if (!target) {
        // No save matches, so this is a new task or a rebuilt stack. A fiber that no save refers
        // to is reused before another is made; its old host frames are useless, hence the cleared
        // resume_pc.
        for (auto& f : t.fibers) {
            bool referred = false;
            for (auto& [k, list] : t.saves)
                for (const Saved& s : list) referred |= s.fiber == f.get();
            if (!referred) {
                target = f.get();
                target->resume_pc = kNoPc;
                break;
            }
        }
        if (!target) target = new_fiber(ctx.pc);
    }
    target->key = t.target_key;
    // A fiber cannot resume itself, so its frames are unwound to fiber_entry, which carries on at
    // this pc.
    if (target == t.current) throw TaskUnwind{ctx.pc};
    // A fiber parked with resume_pc 0x06004000 simply continues if pc is 0x06004000. For
    // 0x06005000 its host frames do not fit, so it gets a fresh coroutine there.
    if (target->resume_pc != ctx.pc) {
        if (!target->co || target->co->running())
            sat_fatal("tasks: the fiber cannot start over at %08X", ctx.pc);
        target->start_pc = ctx.pc;
        start_coroutine(target);
    }
    Fiber* self = t.current;
    self->resume_pc = resume_pc;
    // The interrupt depth is global while a task runs, so it is kept per fiber and put back once
    // this one is resumed.
    self->int_depth = sat_interrupt_depth();
    switch_to(target);
    sat_set_interrupt_depth(self->int_depth);
}

// fiber_entry's loop has no plain exit: called from the main context, this passes on the exception
// that ended a task.
void tasks_run(u32 pc) { switch_to(new_fiber(pc)); }

void tasks_reset() {
    // Destroying the fibers would destroy the stack this runs on.
    if (tasks_in_fiber()) sat_fatal("tasks reset from a task");
    g_tasks.saves.clear();
    destroy_fibers();
    g_tasks.pending = false;
}

void tasks_on_thread_stack(void (*fn)(void*), void* arg) {
    Tasks& t = g_tasks;
    if (!tasks_in_fiber()) return fn(arg);
    t.deferred_fn = fn;
    t.deferred_arg = arg;
    // Naming itself as next makes the main loop resume this fiber right after the call. The fiber
    // stays suspended meanwhile, so arg may point into its stack.
    t.next = t.current;
    t.current->co->yield();
    if (t.deferred_error) std::rethrow_exception(std::exchange(t.deferred_error, nullptr));
}

// Host stacks are not saved, only the fiber count and the save records, each naming its fiber by
// index. Loaded fibers have no resume point, so the first switch to each starts it at the pc the
// game restores.
void tasks_state(State& s) {
    Tasks& t = g_tasks;
    if (!s.loading()) {
        u32 nfibers = u32(t.fibers.size());
        s(nfibers);
        u64 nrecords = 0;
        for (auto& [k, list] : t.saves) nrecords += list.size();
        s(nrecords);
        for (auto& [k, list] : t.saves)
            for (const Saved& r : list) {
                int index = fiber_index(r.fiber);
                if (index < 0) state_fail("a buffer saved outside a task");
                u32 key = k, idx = u32(index), sp = r.sp, pc = r.pc;
                s(key), s(idx), s(sp), s(pc);
            }
        return;
    }
    if (tasks_in_fiber() && !s.trial()) state_fail("loaded from a task");
    u32 nfibers = 0;
    u64 nrecords = 0;
    s(nfibers);
    s(nrecords);
    // A fiber count beyond any game's is a damaged state: refuse it before allocating.
    constexpr u32 kMaxFibers = 256;
    if (nfibers > kMaxFibers) state_fail("a part has more tasks than a game can have");
    // A record is four u32, 16 bytes: with 160 bytes left, at most 10 pass. This comes before the
    // running tasks are torn down.
    if (nrecords > s.remaining() / 16) state_fail("a part is shorter than this build reads");
    if (!s.trial()) {
        t.saves.clear();
        destroy_fibers();
        t.pending = false;
        for (u32 i = 0; i < nfibers; i++) new_fiber(0);
    }
    for (u64 i = 0; i < nrecords; i++) {
        u32 key, idx, sp, pc;
        s(key), s(idx), s(sp), s(pc);
        if (idx >= nfibers) state_fail("a buffer saved by no task");
        // A trial has read and checked the record, but created no fibers to index.
        if (s.trial()) continue;
        Fiber* f = t.fibers[idx].get();
        // Records were written newest first, so appending keeps that order.
        t.saves[key].push_back({f, sp, pc});
        f->key = key;
    }
}
