// The estimate's table and its pricing of a routine's words.
#include "runtime/core/timing_estimate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "runtime/core/frame_timing.h"
#include "runtime/core/sh2_issue_pipeline.h"

namespace timing_estimate {

u32 generation = 1;
Slot* entered;
Slot* pending;
Slot* opened;
Slot* innermost;
Slot* polled_last;
bool measuring;
u64 charged_units;

namespace {

// The routines that report some of their words but whose words are not all
// on record, so that their reports would leave most of their time out: timed
// by the estimate in every call, their reports dropped. By module, sorted.
struct Listed {
    const char* module;
    const u32* routines;
    size_t count;
};
// The firmware's cabinet start and pages whose call sites are not on record.
constexpr u32 kListedFirmware[] = {
    0x00008000, 0x0000808A, 0x000080F8, 0x00008106, 0x00008174, 0x000082B8,
    0x00008300, 0x00008338, 0x000083C4, 0x000098E2, 0x00009AEA, 0x00009CD8,
    0x0000A9FE, 0x0000AC9A, 0x0000B000, 0x0000B078, 0x0000B57C,
};
constexpr Listed kListed[] = {
    {"FIRMWARE", kListedFirmware, std::size(kListedFirmware)},
};

// A call (BSR, BSRF, JSR): a poll point wherever it goes.
bool is_call(u16 op) {
    return (op >> 12) == 0xB || (op & 0xF0FF) == 0x0003 || (op & 0xF0FF) == 0x400B;
}
// BRA, BT, BF, BT/S and BF/S, whose target the word alone gives.
bool branches_by_displacement(u16 op) {
    return (op >> 12) == 0xA || (op & 0xF900) == 0x8900;
}
// Prices words through the issue model on a model of its own, reset, so that
// the price depends on the words alone; the master's model is put back after.
// The model's step first tells the estimate of the word it is given: the
// routine pending meanwhile is set aside, so that no word priced here settles
// it (on this private context, charged to no CPU).
// Registers follow what the words themselves tell (immediates, literals, moves,
// additions, the stack's pushes and pops); an operand they do not tell is
// taken to point into high work RAM, where the programs keep their data and
// stacks, each register at a line of its own.
class Pricing {
  public:
    Pricing() : saved_(sh2_issue::master), flight_(sh2_issue::detail::flight), pending_(pending) {
        pending = nullptr;
        sh2_issue::reset();
        // No interrupt is checked for words that are only priced.
        sh2_issue::detail::flight.retiring = 1;
        for (u32 n = 0; n < 16; n++)
            c_.r[n] = unknown(n);
        c_.gbr = unknown(16);
        c_.cpu = 1;
    }
    ~Pricing() {
        sh2_issue::master = saved_;
        sh2_issue::detail::flight = flight_;
        pending = pending_;
    }
    Pricing(const Pricing&) = delete;
    Pricing& operator=(const Pricing&) = delete;

    // The routine's own lines are taken to be in the cache: the combat work
    // runs its routines again and again, and finds their code there.
    void cache_code(u32 first, u32 end) {
        for (u32 a = first & ~15u; a < end; a += 16)
            sh2_issue::detail::cache_read(sh2_issue::master.cache_tags[(a >> 4) & 63], (a >> 10) + 1);
    }
    // The cycles of the word at a (and, for a delayed branch, of its slot in
    // slot_cycles); taken says whether a branch goes to its target. A target
    // the words do not tell (a return, a call through a register loaded from
    // memory) is priced as a line in the cache, as a return's mostly is.
    u64 word(u32 a, bool taken, u64* slot_cycles) {
        const u16 op = u16(rt::ld16(a));
        u32 target = frame_detail::branch_target(c_, op, a);
        if (!target_known(op)) target = a;
        const bool conditional = (op & 0xF900) == 0x8900;
        if (conditional) c_.t = taken == !(op & 0x0200);
        const u64 before = sh2_issue::master.issue_cycle;
        sh2_issue::step(c_, op, a + 4, target);
        track(op, a);
        u64 cycles = sh2_issue::master.issue_cycle - before;
        if (frame_detail::delayed(op) && slot_cycles) {
            const u16 slot = u16(rt::ld16(a + 2));
            const bool goes = !conditional || taken;
            const u64 at = sh2_issue::master.issue_cycle;
            sh2_issue::step(c_, slot, goes ? target + 2 : a + 6, 0);
            track(slot, a + 2);
            *slot_cycles = sh2_issue::master.issue_cycle - at;
        }
        return cycles;
    }

  private:
    static u32 unknown(u32 n) { return 0x060F0000 + 0x40 * n; }
    bool known(u32 n) const { return (known_ >> n) & 1; }
    bool target_known(u16 op) const {
        const u32 n = (op >> 8) & 15;
        if (branches_by_displacement(op) || (op >> 12) == 0xB) return true;
        if ((op & 0xF0DF) == 0x400B || (op & 0xF0DF) == 0x0003) return known(n); // JSR, JMP, BSRF, BRAF
        return false;
    }
    void track(u16 op, u32 a) {
        u32* r = c_.r;
        const u32 n = (op >> 8) & 15, m = (op >> 4) & 15;
        const sh2_issue::Descriptor& d = sh2_issue::instructions[op];
        if (d.size && !d.write && !d.pc_relative && d.destination < 16) {
            r[d.destination] = unknown(d.destination);
            known_ &= ~(1u << d.destination);
        }
        switch (op >> 12) {
        case 0x3:
            if ((op & 15) == 0xC && !known(m)) known_ &= ~(1u << n);
            break;
        case 0x6:
            if ((op & 15) == 3) known_ = (known_ & ~(1u << n)) | u32(known(m)) << n;
            break;
        case 0x9:
        case 0xD:
        case 0xE:
            known_ |= 1u << n;
            break;
        case 0xC:
            if (n == 7) known_ |= 1;
            break;
        default:
            break;
        }
        switch (op >> 12) {
        case 0x2:
            if ((op & 15) >= 4 && (op & 15) <= 6) r[n] -= d.size; // MOV.x Rm,@-Rn
            break;
        case 0x3:
            if ((op & 15) == 0xC) r[n] += r[m]; // ADD Rm,Rn
            break;
        case 0x4:
            if (d.kind == sh2_issue::kSystemMemory) r[n] += d.write ? u32(-4) : 4u;
            break;
        case 0x6:
            if ((op & 15) == 3) r[n] = r[m];                                // MOV Rm,Rn
            if ((op & 15) >= 4 && (op & 15) <= 6 && n != m) r[m] += d.size; // MOV.x @Rm+,Rn
            break;
        case 0x7:
            r[n] += u32(i32(i8(op & 0xFF)));
            break;
        case 0x9:
            r[n] = u32(i32(i16(rt::ld16(a + 4 + 2 * (op & 0xFF)))));
            break;
        case 0xC:
            if (n == 7) r[0] = ((a + 4) & ~3u) + 4 * (op & 0xFF); // MOVA
            break;
        case 0xD:
            r[n] = rt::ld32(((a + 4) & ~3u) + 4 * (op & 0xFF));
            break;
        case 0xE:
            r[n] = u32(i32(i8(op & 0xFF)));
            break;
        default:
            break;
        }
    }

    sh2_issue::TimingState saved_;
    sh2_issue::detail::InFlight flight_;
    Slot* pending_;
    SH2Context c_{};
    u32 known_ = 0; // registers whose value the words told
};

// Issue units of a count of cycles, as the model turns them into units
// (rounded, where the model carries the remainder).
u32 units(u64 cycles) {
    using namespace sh2_issue;
    return u32((kUnitsPer * cycles + kCyclesPer / 2) / kCyclesPer);
}

// Every routine's slot with its name, and the comparison's report: one line
// per routine entered in a timed tier, "module address estimated-units
// exact-units exact-calls estimated-calls words free-calls free-passes
// block-calls" (block-calls: the calls made where combat is charged by blocks):
// a routine with calls of both kinds reported its words in some calls only;
// words is 0 where the image held nothing but zeros at the routine's every
// pricing; free-calls counts the calls that charged nothing of their own,
// free-passes the loop passes that did.
struct Measured {
    const char* module;
    u32 address;
    Slot slot;
};
struct Calls {
    u64 exact, estimated, blocked;
    bool words; // priced at least once on words that were not all zero
    u64 entered, free_calls, free_passes;
    bool open;             // a call entered, decided (estimate or exact), not yet followed by the next entry
    u64 call_own;          // what the call charged of its own so far
    // The loop passes: a poll point that a routine's entry follows is a call's,
    // any other a loop's branch back, which ends a pass; a pass runs from the
    // entry or the last branch back, through the calls, to the next.
    u64 own_at_poll, own_at_pass; // call_own at the last poll point and at the last pass's end
    bool polled, polled_a_call;   // a poll point came; the last one was a call's
};
// While measuring: the routine whose poll point came last, until the next
// event tells whether it was a call's (an entry) or a branch back's.
const Slot* last_polled;
std::unordered_map<const Slot*, Calls>& calls() {
    static std::unordered_map<const Slot*, Calls> all;
    return all;
}
void write_report();
std::deque<Measured>& measured() {
    static std::deque<Measured> all;
    static const bool armed = [] {
        if (std::getenv("OSTREL_ESTIMATE_REPORT")) {
            measuring = true;
            // Made before the report is armed, so that it is gone only after the report.
            calls();
            std::atexit(write_report);
        }
        return true;
    }();
    (void)armed;
    return all;
}
void write_report() {
    // The stretches still open would be charged at the next event.
    drop_stretches();
    FILE* f = std::fopen(std::getenv("OSTREL_ESTIMATE_REPORT"), "a");
    if (!f) return;
    for (const Measured& m : measured()) {
        const auto at = calls().find(&m.slot);
        if (at == calls().end() || at->second.entered == 0) continue;
        const Calls& c = at->second;
        const u64 free_calls = c.free_calls + u64(c.open && c.call_own == 0);
        std::fprintf(f, "%s %08X %llu %llu %llu %llu %d %llu %llu %llu\n", m.module, m.address,
                     (unsigned long long)m.slot.estimated_units,
                     (unsigned long long)units(m.slot.exact_cycles), (unsigned long long)c.exact,
                     (unsigned long long)c.estimated, int(c.words), (unsigned long long)free_calls,
                     (unsigned long long)c.free_passes, (unsigned long long)c.blocked);
    }
    std::fclose(f);
}
// While measuring: what a call charged of its own.
void own(const Slot& s, u64 amount) {
    calls()[&s].call_own += amount;
}
// While measuring: a call enters, and the one before it is over. A call
// left undecided (a test dropped it) is not counted either way.
void measure_entry(const Slot& s) {
    Calls& c = calls()[&s];
    if (c.open && c.call_own == 0) c.free_calls++;
    c.open = false;
    c.entered++;
    c.call_own = c.own_at_poll = c.own_at_pass = 0;
    c.polled = c.polled_a_call = false;
}
// While measuring: a poll point of the routine. The one before it is known
// now: a branch back ended a pass there, free if it charged nothing.
void measure_poll(const Slot& s) {
    Calls& c = calls()[&s];
    if (c.polled && !c.polled_a_call) {
        if (c.own_at_poll == c.own_at_pass) c.free_passes++;
        c.own_at_pass = c.own_at_poll;
    }
    c.own_at_poll = c.call_own;
    c.polled = true;
    c.polled_a_call = false;
    last_polled = &s;
}
// While measuring: a routine enters, so the last poll point was a call's.
void measure_call() {
    if (!last_polled) return;
    calls()[last_polled].polled_a_call = true;
    last_polled = nullptr;
}
// While measuring: the call is timed by the estimate or by its own reports.
void measure_decided(const Slot& s) { calls()[&s].open = true; }

// Stage play with load timing on: only the combat-work flag keeps a Saturn
// routine out of the issue tier.
bool stage_play() {
    return p_mnk::saturn_load_timing == 1 && wram::get16(g_wram_h, 0x0608FFB8 & 0xFFFFF) == 0x0602;
}
// A block, a poll point or a report of the routine's own came in the issue
// tier. A call settled meanwhile (another routine entered first) is timed by
// the estimate from here on, its entry share too.
void top_up(SH2Context& ctx, Slot& s);
void in_the_tier(SH2Context& ctx, Slot& s) {
    if (s.share != kOutside) return;
    s.share = 0;
    if (measuring) [[unlikely]]
        measure_entry(s);
    if (s.exact || pending == &s) return;
    if (measuring) [[unlikely]] {
        calls()[&s].estimated++;
        measure_decided(s);
    }
    s.share = s.cost.entry;
    top_up(ctx, s);
}

// The least a Saturn routine's current stretch charges: its estimate's share,
// its blocks' units and one unit; what it has not charged yet is charged now.
void top_up(SH2Context& ctx, Slot& s) {
    const u32 least = std::max({s.share, s.blocks, 1u});
    if (least <= s.charged) return;
    const u32 due = least - s.charged;
    // Before the charge: an interrupt it delivers may enter this routine again.
    s.charged = least;
    if (measuring) [[unlikely]]
        own(s, due);
    charge(ctx, due);
}

// A poll point of a call that reports its words: the stretch it ends charges
// its blocks' units, and at least one, where it reported no word of its own
// (a loop whose pass the translation charges by units alone).
void gap_floor(SH2Context& ctx, Slot& s) {
    if (!s.floor) return;
    const u32 due = s.said ? 0 : std::max(s.blocks, 1u);
    s.blocks = 0;
    s.said = false;
    if (due == 0) return;
    if (measuring) [[unlikely]] {
        own(s, due);
        // A poll point that came before this one was followed by no entry:
        // a routine that an interrupt the charge delivers enters does not
        // make it a call's.
        last_polled = nullptr;
    }
    charge(ctx, due);
}

// The call is timed by the estimate: its entry share is charged.
void open_estimate(SH2Context& ctx, Slot& s) {
    if (s.floor) {
        s.share = s.cost.entry;
        return top_up(ctx, s);
    }
    if (measuring) [[unlikely]]
        own(s, s.cost.entry);
    charge(ctx, s.cost.entry);
}

// The program's words for the comparison, from the file that
// OSTREL_ESTIMATE_WORDS names (lines "ADDRESS WORD WORD ...", in hex: the
// words from ADDRESS on, as the loaded image holds them). While measuring, a
// routine whose words the file holds gets them written into work RAM at its
// first entry after a module activation, before it is priced, so that the
// estimate and the exact reports price the program's own words rather than
// whatever the run left there.
const std::unordered_map<u32, u16>& image_words() {
    static const std::unordered_map<u32, u16> words = [] {
        std::unordered_map<u32, u16> all;
        const char* path = std::getenv("OSTREL_ESTIMATE_WORDS");
        FILE* f = path ? std::fopen(path, "r") : nullptr;
        if (!f) return all;
        char line[4096];
        while (std::fgets(line, sizeof line, f)) {
            char* end;
            u32 address = u32(std::strtoul(line, &end, 16));
            if (end == line) continue;
            for (char* at = end;; at = end) {
                const unsigned long w = std::strtoul(at, &end, 16);
                if (end == at) break;
                all[address] = u16(w);
                address += 2;
            }
        }
        std::fclose(f);
        return all;
    }();
    return words;
}
void plant_words(const Slot& s) {
    const std::unordered_map<u32, u16>& words = image_words();
    if (words.empty()) return;
    for (u32 a = s.first; a < s.end; a += 2) {
        const auto w = words.find(a);
        u8* image = wram_image(a);
        if (w != words.end() && image) wram::put16(image, a & 0xFFFFF, w->second);
    }
}

// The routine's cost, worked out again when a module was activated since.
void price(Slot& s) {
    if (s.generation == generation) return;
    if (measuring) [[unlikely]]
        plant_words(s);
    s.cost = cost_of(s.first, (s.end - s.first) / 2);
    s.generation = generation;
    if (measuring) [[unlikely]]
        for (u32 a = s.first; a < s.end && !calls()[&s].words; a += 2)
            calls()[&s].words = rt::ld16(a) != 0;
}

// The block tier: the stretch of s that ends now charges its share, and at
// least one unit, if it charged no block units.
void judge(SH2Context& ctx, Slot& s, u8 next) {
    const u8 stretch = s.stretch;
    // Before the charge: an interrupt it delivers may enter this routine again.
    s.stretch = next;
    if (stretch == 0 || ostrel_timing::combat_active != 1 || ctx.cpu != 0) return;
    price(s);
    const u32 due = std::max(stretch == kFromEntry ? s.cost.entry : s.cost.poll, 1u);
    if (measuring) [[unlikely]] {
        own(s, due);
        // As at a gap's floor: a routine that an interrupt the charge
        // delivers enters does not make the last poll point a call's.
        last_polled = nullptr;
    }
    charge(ctx, due);
}
void push(Slot& s) {
    s.below = innermost;
    s.stacked = true;
    innermost = &s;
}
void unlink(Slot& s) {
    Slot** at = &innermost;
    while (*at != &s)
        at = &(*at)->below;
    *at = s.below;
    s.below = nullptr;
    s.stacked = false;
}
// The routines on the chain above s have returned: each one's last stretch is
// judged. One not on the chain (entered where combat was not charged, or
// taken off by a handler that an interrupt a charge delivers enters) goes on
// top.
void returned_above(SH2Context& ctx, Slot& s) {
    if (!s.stacked) return push(s);
    while (innermost != &s) {
        Slot& r = *innermost;
        innermost = r.below;
        r.stacked = false;
        r.below = nullptr;
        judge(ctx, r, 0);
        if (!s.stacked) return returned_above(ctx, s);
    }
}

} // namespace

Cost cost_of(u32 address, u32 count) {
    if (count == 0) return {};
    std::vector<u16> ops(count);
    for (u32 i = 0; i < count; i++)
        ops[i] = u16(rt::ld16(address + 2 * i));
    auto end_of = [&](u32 i) { return frame_detail::delayed(ops[i]) ? std::min(i + 1, count - 1) : i; };
    // Where a branch by displacement lands, as a word of the routine (count
    // when it leaves the routine).
    auto target_of = [&](u32 i) {
        const u32 t = frame_detail::branch_target(SH2Context{}, ops[i], address + 2 * i);
        return t >= address && t < address + 2 * count ? (t - address) / 2 : count;
    };
    auto is_conditional = [&](u32 i) { return (ops[i] & 0xF900) == 0x8900; };
    auto backward = [&](u32 i) { return branches_by_displacement(ops[i]) && target_of(i) <= i; };
    // The loops: each branch back with the first word it returns to.
    struct Loop {
        u32 from, to;
    };
    std::vector<Loop> loops;
    for (u32 i = 0; i < count; i++)
        if (backward(i)) loops.push_back({target_of(i), end_of(i)});
    // Once through in order, every branch falling through; once more with
    // every conditional branch taken, for what a taken one costs; then each
    // loop's body again with its branch back taken: a pass after the first
    // finds its lines in the cache.
    std::vector<u64> first(count, 0), taken(count, 0), again(count, 0);
    std::vector<u8> in_loop(count, 0);
    auto in_order = [&](Pricing& pricing, bool branches_taken, std::vector<u64>& cycles) {
        pricing.cache_code(address, address + 2 * count);
        for (u32 i = 0; i < count; i++) {
            u64 slot = 0;
            cycles[i] = pricing.word(address + 2 * i, branches_taken, i + 1 < count ? &slot : nullptr);
            if (end_of(i) != i) cycles[++i] = slot;
        }
    };
    {
        Pricing pricing;
        in_order(pricing, false, first);
        for (const Loop& l : loops) {
            for (u32 k = l.from; k <= l.to; k++) {
                u64 slot = 0;
                const bool back = k == l.to || (k + 1 == l.to && end_of(k) == l.to);
                again[k] = pricing.word(address + 2 * k, back, end_of(k) != k ? &slot : nullptr);
                in_loop[k] = 1;
                if (end_of(k) != k) again[++k] = slot, in_loop[k] = 1;
            }
        }
    }
    {
        Pricing pricing;
        in_order(pricing, true, taken);
    }
    // What a call runs from word i on, as the words tell it: up to the next
    // call, return, jump through a register or branch back (a poll point, or
    // the end of what the words can follow); a forward branch whose way the
    // words do not tell goes either way alike, so the run costs the mean of
    // its two ways, not their sum. The entry's run takes a branch back as
    // falling through (its loop passes once, the poll at each branch back
    // charging each pass after the first); a run after a call or a branch
    // back stops there, where the next pass's poll takes over.
    auto runs = [&](bool loops_pass_once, const std::vector<u64>& cycles) {
        std::vector<double> from(count + 1, 0.0);
        for (u32 i = count; i-- > 0;) {
            const u16 op = ops[i];
            const u32 last = end_of(i);
            const double own = double(cycles[i]) + (last != i ? double(cycles[last]) : 0.0);
            const u32 next = last + 1;
            double run = own;
            if (is_call(op) || op == 0x000B || op == 0x002B || (op & 0xF0DF) == 0x0003 ||
                (op & 0xF0FF) == 0x402B) {
                // a poll point, a return or a jump that only the registers tell
            } else if (is_conditional(i)) {
                const u32 t = target_of(i);
                if (t <= i)
                    run += loops_pass_once ? from[next] : 0.0;
                else {
                    const double way = double(taken[i]) - double(first[i]) + (t < count ? from[t] : 0.0);
                    run += (from[next] + way) / 2.0;
                }
            } else if ((op >> 12) == 0xA) {
                const u32 t = target_of(i);
                if (t > i && t < count) run += from[t];
            } else if (i + 1 < count) {
                run += from[i + 1];
            }
            from[i] = run;
        }
        return from;
    };
    const std::vector<double> entry = runs(true, first);
    std::vector<u64> warm(count);
    for (u32 k = 0; k < count; k++)
        warm[k] = in_loop[k] ? again[k] : first[k];
    const std::vector<double> after = runs(false, warm);
    // Each poll point's share: the run after a call, or a loop's next pass
    // from its first word. The poll points do not tell which of them they
    // stand for, so each is charged the mean of the shares.
    double shares = 0;
    u64 sites = 0;
    for (u32 i = 0; i < count; i++) {
        if (is_call(ops[i])) {
            const u32 ret = end_of(i) + 1;
            shares += ret < count ? after[ret] : 0.0;
            sites++;
        } else if (backward(i)) {
            shares += after[target_of(i)];
            sites++;
        }
    }
    auto rounded = [](double cycles) { return u64(cycles + 0.5); };
    return {units(rounded(entry[0])), sites ? units(rounded(shares / double(sites))) : 0};
}

Slot* slot_for(const SH2Module& m, ModuleFamily family, u32 address, u32 size) {
    bool floor = false;
    switch (family) {
    case ModuleFamily::SaturnMain:
    case ModuleFamily::SaturnOverlay:
        floor = true;
        break;
    case ModuleFamily::ArcadeMain:
    case ModuleFamily::ArcadeOverlay:
    case ModuleFamily::Firmware:
        break;
    default:
        return nullptr;
    }
    Slot& s = measured().emplace_back(Measured{m.name, address, {}}).slot;
    s.first = address;
    s.end = address + 2 * size;
    s.listed = listed(m.name, address);
    s.floor = floor;
    return &s;
}

bool listed(const char* module, u32 address) {
    for (const Listed& l : kListed)
        if (std::strcmp(l.module, module) == 0)
            return std::binary_search(l.routines, l.routines + l.count, address);
    return false;
}

namespace {
// A call's estimate at its entry: priced, timed exactly or by the estimate,
// its share and charges not yet taken.
inline void open_call(Slot& s, bool exact, u32 share) {
    price(s);
    s.exact = exact;
    s.share = share;
    s.blocks = s.charged = 0;
    s.said = false;
}

// charge_entry where it is not the common one.
[[gnu::noinline]] void charge_entry_at(SH2Context& ctx, Slot& s) {
    if (measuring) [[unlikely]]
        measure_call();
    // A routine still pending when another enters did not report first.
    settle_pending(ctx);
    polled_last = nullptr;
    const bool outside = s.floor && !saturn_issue_tier(ctx);
    if (s.floor) {
        // On the chain already: a call that returned unseen (its caller is
        // no routine of a timed tier), or one that an interrupt broke into.
        // It leaves its place; the routines above it may be this call's
        // callers.
        if (s.stacked) {
            unlink(s);
            judge(ctx, s, 0);
        }
        // Only a call charged by blocks goes on top: in the issue tier the
        // floor of its blocks times its stretches, and a chain of every
        // routine entered there would only grow, each entry walking it. An
        // interrupt that the charge delivers may have entered it again.
        if (outside && !s.stacked) push(s);
        // After the charges: an interrupt they deliver enters routines of its own.
        if (outside) opened = &s;
    }
    if (outside && !stage_play()) return;
    open_call(s, !s.listed, outside ? kOutside : 0);
    if (measuring && !outside) [[unlikely]]
        measure_entry(s);
    if (s.listed && !outside) {
        if (measuring) [[unlikely]]
            measure_decided(s);
        open_estimate(ctx, s);
    } else
        pending = &s;
    // After the charge: an interrupt it delivers enters routines of its own.
    entered = &s;
}
} // namespace

void charge_entry(SH2Context& ctx, const Routine& r) {
    Slot& s = *r.estimate;
    // The common entry, charge_entry_at's shortest way: in the issue tier a
    // routine of a floor off the chain and unlisted, nothing pending, the
    // estimate left pending for its report. Measured, it is taken all the
    // same.
    if (pending || !s.floor || s.stacked || s.listed || !saturn_issue_tier(ctx)) [[unlikely]]
        return charge_entry_at(ctx, s);
    if (measuring) [[unlikely]] {
        measure_call();
        measure_entry(s);
    }
    polled_last = nullptr;
    open_call(s, true, 0);
    pending = &s;
    entered = &s;
}

void charge(SH2Context& ctx, u32 units) {
    charged_units += units;
    ostrel_timing::advance(ctx, units);
}

void settle(SH2Context& ctx) {
    Slot& s = *pending;
    // Cleared first: the charge may deliver an interrupt whose handler enters.
    pending = nullptr;
    s.exact = false;
    // A call that never showed itself in the issue tier was timed by its blocks.
    if (s.floor && s.share == kOutside) return;
    if (measuring) [[unlikely]] {
        calls()[&s].estimated++;
        measure_decided(s);
    }
    open_estimate(ctx, s);
}

void floor_poll(SH2Context& ctx, Slot& s) {
    in_the_tier(ctx, s);
    // Before the poll point is measured: the charge is the stretch's it ends.
    if (s.exact) gap_floor(ctx, s);
    if (measuring) [[unlikely]] {
        measure_poll(s);
        if (s.exact) s.estimated_units += s.cost.poll;
    }
    if (s.exact) return;
    if (!s.floor) {
        if (measuring) [[unlikely]]
            own(s, s.cost.poll);
        return charge(ctx, s.cost.poll);
    }
    s.share = s.cost.poll;
    s.blocks = s.charged = 0;
    top_up(ctx, s);
}

void block_due(SH2Context& ctx, Slot& s, u32 units) {
    // Another routine pending has returned without a report of its own.
    if (pending && pending != &s) settle(ctx);
    in_the_tier(ctx, s);
    s.blocks += units;
    if (!s.exact) top_up(ctx, s);
}

void reported(Slot& s, u64 cycles) {
    s.exact_cycles += cycles;
    own(s, cycles);
}

void measure_resolved(Slot& s) {
    s.estimated_units += s.cost.entry;
    calls()[&s].exact++;
    // Its first word is reported (and charged) now.
    measure_decided(s);
    own(s, 1);
}

void resolve(SH2Context& ctx, u32 address) {
    Slot& s = *pending;
    if (address < s.first || address >= s.end) return settle(ctx);
    pending = nullptr;
    in_the_tier(ctx, s);
    if (measuring) [[unlikely]]
        measure_resolved(s);
}

// at_poll's ways that floor_poll does not take, measured as floor_poll
// measures them: a stretch that reported a word of its own, and an arcade
// routine's poll point.
void measure_own_poll(Slot& s) {
    measure_poll(s);
    s.estimated_units += s.cost.poll;
}
void measure_estimate_poll(Slot& s) {
    measure_poll(s);
    if (s.exact)
        s.estimated_units += s.cost.poll;
    else
        own(s, s.cost.poll);
}

void measure_stretch_entry(Slot& s) {
    measure_entry(s);
    calls()[&s].blocked++;
    measure_decided(s);
}

void stretch_block(SH2Context& ctx, Slot& s, u32 units) {
    if (innermost != &s) returned_above(ctx, s);
    s.stretch = 0;
    if (measuring) [[unlikely]]
        own(s, units);
}

void stretch_poll(SH2Context& ctx, Slot& s) {
    if (innermost != &s) returned_above(ctx, s);
    judge(ctx, s, kFromPoll);
    if (measuring) [[unlikely]]
        measure_poll(s);
    // After the charge: a handler that it delivers has events of its own.
    polled_last = &s;
}

void measure_blocks(Slot& s, u32 units) { own(s, units); }
void measure_stretch_poll(Slot& s) { measure_poll(s); }

void jump_out() {
    polled_last->stretch = 0;
    polled_last = nullptr;
}

void drop_stretches() {
    while (Slot* r = innermost) {
        innermost = r->below;
        // While measuring, an open stretch counts as charged: the next event
        // would charge it.
        if (measuring && r->stretch) [[unlikely]]
            own(*r, 1);
        r->stacked = false;
        r->below = nullptr;
        r->stretch = 0;
    }
    opened = polled_last = nullptr;
}

void image_changed() {
    if (++generation == 0) generation = 1;
}

void stand_in_called() {
    if (measuring) [[unlikely]]
        measure_call();
}

} // namespace timing_estimate
