// Counting loops: a sound program's idle loop is often a BRA.S back over a
// few register counts ("loop: addq.l #1,d0 / bra.s loop"), which runs until
// the slice is over. Nothing outside the CPU can act inside a slice unless an
// instruction reaches a callback, and such a body reaches none: each
// iteration adds the same amounts to the same registers, sets the same flags
// and costs the same cycles, so whole iterations can be added at once.
#include "runtime/devices/m68k/core.h"

namespace m68k {

uint32_t loop_target = 0, loop_bytes = 0;

namespace {

// Longer bodies are not idle loops worth the look.
constexpr uint32_t kMostLoopBytes = 32;
constexpr int kMostSteps = kMostLoopBytes / 2 - 1;

// One instruction of a counting loop's body (each is one word): run by
// `run` as its handler runs it (its cycles aside).
struct Step;
using StepFn = void (*)(const Step&);
struct Step {
    StepFn run;
    uint8_t reg;    // the register's index in cpu.r
    int32_t cycles;
    uint32_t value; // the quick data, or MOVEQ's value
};

void step_nop(const Step&) {}
void step_moveq(const Step& s) {
    cpu.r[s.reg] = s.value;
    flags_logic<4>(s.value);
}
template <bool SUB> void step_quick_a(const Step& s) {
    cpu.r[s.reg] += SUB ? 0u - s.value : s.value;
}
template <int S, bool SUB> void step_quick_d(const Step& s) {
    uint32_t d = cpu.r[s.reg] & MASK<S>;
    set_d<S>(s.reg, SUB ? op_sub<S>(s.value, d) : op_add<S>(s.value, d));
}
constexpr StepFn kQuickD[3][2] = {{&step_quick_d<1, false>, &step_quick_d<1, true>},
        {&step_quick_d<2, false>, &step_quick_d<2, true>}, {&step_quick_d<4, false>, &step_quick_d<4, true>}};

// The last loop looked at (at [loop_target, loop_target + loop_bytes), the
// branch its last word), kept with a copy of its code: an idle loop is
// reached again every slice, and its code is compared rather than decoded
// again (the code may have changed since; then it is looked at afresh).
struct Loop {
    uint8_t code[kMostLoopBytes]; // as it lies in memory
    bool counting = false;
    int n = 0; // steps before the branch
    Step step[kMostSteps];
    int32_t to_top[kMostSteps + 1]; // cycles from step i's start back to the top (i > 0)
    int32_t cycles = 0;             // an iteration's
    // The cycles from the top to the last step that sets flags (-1: none):
    // an iteration run for more than these sets every flag the body sets.
    int32_t to_flags = -1;
    // The registers MOVEQ sets, and their values (the last MOVEQ's for each).
    int set = 0;
    uint8_t set_reg[kMostSteps];
    uint32_t set_value[kMostSteps];
    // The counted registers: index, the bits an iteration changes (a data
    // register's operand size), and the sum an iteration adds (modulo 2^32).
    int counted = 0;
    uint8_t reg[kMostSteps];
    uint32_t mask[kMostSteps];
    uint32_t delta[kMostSteps];
};
Loop last;

// Decodes the loop's words into `l`: whether it is a counting loop.
bool decode(Loop& l) {
    enum : uint8_t { UNTOUCHED = 0, COUNTED, SET };
    uint8_t use[16] = {};
    uint8_t size[16] = {};
    int slot[16];
    l.n = (int)loop_bytes / 2 - 1;
    l.counted = 0;
    l.set = 0;
    l.to_flags = -1;
    int32_t at = 0; // cycles from the top to step i
    for (int i = 0; i < l.n; i++) {
        uint32_t op = load_be16(l.code + 2 * i);
        Step& s = l.step[i];
        if (i > 0) at += l.step[i - 1].cycles;
        if (op == 0x4E71) {
            s = Step{&step_nop, 0, kNopCycles, 0};
            continue;
        }
        if ((op & 0xF100) == 0x7000) { // MOVEQ: the same value every iteration
            uint32_t r = (op >> 9) & 7;
            if (use[r] == COUNTED) return false;
            if (use[r] == UNTOUCHED) slot[r] = l.set++;
            use[r] = SET;
            l.to_flags = at;
            s = Step{&step_moveq, (uint8_t)r, kMoveqCycles, (uint32_t)(int32_t)(int8_t)op};
            l.set_reg[slot[r]] = (uint8_t)r;
            l.set_value[slot[r]] = s.value;
            continue;
        }
        // Otherwise only ADDQ/SUBQ to Dn or An (a byte to An is no instruction).
        if ((op & 0xF000) != 0x5000 || ((op >> 6) & 3) == 3 || ((op >> 3) & 7) > 1) return false;
        bool address = (op >> 3) & 1;
        int bytes = 1 << ((op >> 6) & 3);
        if (address && bytes == 1) return false;
        uint32_t r = (address ? 8 : 0) + (op & 7);
        // A data register counted in two sizes, or also set, carries
        // between its parts differently: left to the handlers.
        if (use[r] == SET || (use[r] == COUNTED && !address && size[r] != bytes)) return false;
        if (use[r] == UNTOUCHED) {
            slot[r] = l.counted++;
            l.reg[slot[r]] = (uint8_t)r;
            l.mask[slot[r]] = address || bytes == 4 ? 0xFFFFFFFFu : bytes == 2 ? 0xFFFFu : 0xFFu;
            l.delta[slot[r]] = 0;
        }
        use[r] = COUNTED;
        size[r] = (uint8_t)bytes;
        if (!address) l.to_flags = at; // to An sets no flags
        uint32_t q = ((op >> 9) & 7) ? (op >> 9) & 7 : 8;
        bool sub = op & 0x100;
        l.delta[slot[r]] += sub ? 0u - q : q;
        StepFn run = address ? (sub ? &step_quick_a<true> : &step_quick_a<false>) : kQuickD[(op >> 6) & 3][sub];
        s = Step{run, (uint8_t)r, quick_to_register_cycles(bytes, address), q};
    }
    l.to_top[l.n] = kBranchTakenCycles;
    for (int i = l.n - 1; i >= 0; i--)
        l.to_top[i] = l.to_top[i + 1] + l.step[i].cycles;
    l.cycles = l.to_top[0];
    return true;
}

void run_steps(int from, int to) {
    for (int i = from; i < to; i++)
        last.step[i].run(last.step[i]);
}

// Whether the loop's code is still what `last` holds (compared four bytes at
// a time; the length is even).
bool unchanged() {
    const uint8_t* p = fast_base + loop_target;
    const uint8_t* q = last.code;
    uint32_t i = 0;
    for (; i + 4 <= loop_bytes; i += 4) {
        uint32_t a, b;
        std::memcpy(&a, p + i, 4);
        std::memcpy(&b, q + i, 4);
        if (a != b) return false;
    }
    return i == loop_bytes || (p[i] == q[i] && p[i + 1] == q[i + 1]);
}

// From `pc` in the current counting loop with `rem` cycles left (more than
// the way back to the top): runs the loop to the end of the slice, with
// cpu.pc after the instruction the slice ends on, and returns the cycles
// left (at most 0); `rem` where the slice would end before the top. The
// whole iterations add their sums to the registers at once, and MOVEQ's
// registers take their values; the last iteration, which the slice ends in,
// is run step by step. Where it ends before the last step that sets flags,
// the iteration before it is run too, so that the flags come out as the
// handlers leave them.
int32_t run_loop(uint32_t pc, int32_t rem) {
    int at = (int)(pc - loop_target) / 2;
    int32_t top = at ? rem - last.to_top[at] : rem;
    if (top <= 0) return rem;
    if (at) run_steps(at, last.n);
    int32_t k = (top - 1) / last.cycles; // whole iterations that leave cycles
    int32_t left = top - k * last.cycles;
    if (k > 0) {
        bool run_one = left <= last.to_flags;
        uint32_t added = (uint32_t)(run_one ? k - 1 : k);
        for (int i = 0; i < last.counted; i++) {
            uint32_t& r = cpu.r[last.reg[i]];
            uint32_t mask = last.mask[i];
            r = (r & ~mask) | ((r + added * last.delta[i]) & mask);
        }
        if (run_one) {
            run_steps(0, last.n);
        } else {
            for (int i = 0; i < last.set; i++)
                cpu.r[last.set_reg[i]] = last.set_value[i];
        }
    }
    for (int i = 0; i < last.n; i++) {
        const Step& s = last.step[i];
        s.run(s);
        left -= s.cycles;
        if (left <= 0) {
            cpu.pc = loop_target + 2 * (uint32_t)(i + 1);
            return left;
        }
    }
    cpu.pc = loop_target;
    return left - kBranchTakenCycles;
}

} // namespace

bool run_counting_loop(uint32_t target, uint32_t end) {
    // The branch's own word lies in the fast block, the target below it.
    uint32_t bytes = end - target;
    if (end - 2 >= fast_lim16 || target >= end || (target & 1) || bytes > kMostLoopBytes) return false;
    if (target != loop_target || bytes != loop_bytes || !unchanged()) {
        loop_target = target;
        loop_bytes = bytes;
        std::memcpy(last.code, fast_base + target, bytes);
        last.counting = decode(last);
    }
    if (!last.counting) return false;
    cpu.remaining = run_loop(target, cpu.remaining);
    return true;
}

void enter_counting_loop() {
    uint32_t pc = cpu.pc;
    if (!last.counting || (pc & 1) || loop_target + loop_bytes - 2 >= fast_lim16 || !unchanged()) return;
    cpu.remaining = run_loop(pc, cpu.remaining);
}

} // namespace m68k
