// Game tasks on coroutines: each cooperative task of the game gets a host stack
// of its own, so a longjmp between tasks switches host stacks as well.
#pragma once
#include "runtime/core/types.h"

struct SH2Context;
class State;

// A task-switch point of a game scheduler that does not use setjmp.
struct SH2TaskSwitch {
    u32 save_address;
    u32 key_reg;
    u32 stack_offset;
    u32 load_address;
    u32 target_reg;
};

// The game's own task tables (none in this game).
struct SH2Tasks {
    u32 setjmp_address;
    u32 longjmp_address;
};
extern const SH2Tasks g_sh2_tasks;
extern const SH2TaskSwitch* g_sh2_task_switches;
extern const int g_sh2_ntask_switches;

void tasks_configure(u32 setjmp_address, u32 longjmp_address);
void tasks_add_switch(const SH2TaskSwitch& s);
bool tasks_pending();
void tasks_route(SH2Context& ctx, u32 resume_pc);
void tasks_run(u32 pc);
void tasks_reset();
bool tasks_in_fiber();
void tasks_on_thread_stack(void (*fn)(void*), void* arg);
void tasks_state(State& s);
