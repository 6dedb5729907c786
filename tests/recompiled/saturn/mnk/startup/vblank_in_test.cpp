// The vertical-blank-in handler: order of its work, the disc-change stop, the
// field counter and the service of vram_transfer_queue, with its charges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/startup/vblank_in.h"
#include "runtime/core/control.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using p_mnk::kVblankCounter;
using p_mnk::kVramTransferQueue;

// What the stand-ins saw, in call order.
std::vector<std::string> g_calls;
u32 g_hirq;

std::string hex(u32 v) {
    char b[12];
    std::snprintf(b, sizeof b, "%X", v);
    return b;
}

// Stand-ins for the routines the handler calls.
void field_step(SH2Context& ctx) {
    g_calls.push_back("field step");
    ctx.r[0] = 0xAAAA;
    rts(ctx);
}
void read_hirq(SH2Context& ctx) {
    g_calls.push_back("hirq");
    ctx.r[0] = g_hirq;
    rts(ctx);
}
// Records the arguments, the reserved stack long and whether the entry is still in use.
void dma_copy(SH2Context& ctx) {
    const u32 entry = get32(ctx.r[15]);
    g_calls.push_back("dma " + hex(ctx.r[4]) + " " + hex(ctx.r[5]) + " " + hex(ctx.r[6]) + " entry " + hex(entry) +
                      (get32(entry) ? " used" : " free"));
    rts(ctx);
}
void load_list(SH2Context& ctx) {
    g_calls.push_back("list " + hex(ctx.r[4]));
    rts(ctx);
}
// The BIOS's exit to the system, as the runtime ends it.
void exit_to_system(SH2Context&) {
    g_calls.push_back("exit");
    throw RunStop{};
}

class VblankIn : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        stand_in(0x060611EC, field_step);
        stand_in(0x0606404E, read_hirq);
        stand_in(0x0606220E, dma_copy);
        stand_in(0x0600DED0, load_list);
        stand_in(0x00280010, exit_to_system);
        put32(p_mnk::kBiosExitVector, 0x00280010);
        g_calls.clear();
        g_hirq = 0;
    }
    u32 entry(u32 i) { return kVramTransferQueue + 16 * i; }
    void put_dma(u32 i, u32 units, u32 source, u32 destination) {
        put32(entry(i), units);
        put32(entry(i) + 8, source);
        put32(entry(i) + 12, destination);
    }
    void put_list(u32 i, u32 kind, u32 list) {
        put32(entry(i), kind);
        put32(entry(i) + 4, list);
    }
    void run() {
        ctx.pr = kReturn;
        p_mnk::f_06005430(ctx);
    }
};

TEST_F(VblankIn, serves_the_queue_in_order_up_to_the_first_free_entry) {
    struct Case {
        const char* name;
        u32 used;  // entries filled from 0
        std::vector<std::string> calls;
    };
    std::vector<std::string> sixteen{"field step", "hirq"};
    for (u32 i = 0; i < 16; i++) sixteen.push_back("list " + hex(0x06030000 + 8 * i));
    const Case cases[] = {
        {"empty", 0, {"field step", "hirq"}},
        {"two entries", 2,
         {"field step", "hirq", "dma 25E00000 6040000 2000 entry 607DDF4 used", "list 6030008"}},
        {"sixteen entries", 16, sixteen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.used == 2) {
            put_dma(0, 0x1000, 0x06040000, 0x25E00000);
            put_list(1, 0x1001, 0x06030008);
            put_list(3, 0x10000, 0x06099999);  // beyond the first free entry
        } else {
            for (u32 i = 0; i < c.used; i++) put_list(i, 0x10000, 0x06030000 + 8 * i);
        }
        put32(entry(16), 0x10000);  // past the queue: never read
        const u32 sp = ctx.r[15];
        for (int i = 8; i <= 14; i++) ctx.r[i] = 0x100 + i;
        run();
        EXPECT_EQ(g_calls, c.calls);
        for (u32 i = 0; i < c.used; i++) EXPECT_EQ(get32(entry(i)), 0u) << i;
        if (c.used == 2) {
            EXPECT_EQ(get32(entry(3)), 0x10000u);
        }
        EXPECT_EQ(get32(entry(16)), 0x10000u);
        EXPECT_EQ(get32(kVblankCounter), 1u);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++) EXPECT_EQ(ctx.r[i], 0x100u + i);
    }
}

TEST_F(VblankIn, disc_change_stops_before_the_counter_and_the_queue) {
    g_hirq = 0x0020;
    put32(kVblankCounter, 41);
    put_list(0, 0x10000, 0x06030000);
    EXPECT_THROW(run(), RunStop);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"field step", "hirq", "exit"}));
    EXPECT_EQ(get32(kVblankCounter), 41u);
    EXPECT_EQ(get32(entry(0)), 0x10000u);
}

TEST_F(VblankIn, other_hirq_bits_and_the_counter_wrap) {
    g_hirq = 0xFFDF;
    put32(kVblankCounter, 0xFFFFFFFF);
    run();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"field step", "hirq"}));
    EXPECT_EQ(get32(kVblankCounter), 0u);
}

TEST_F(VblankIn, charges_by_tier) {
    // Middle tier: the handler's blocks 7 + 4 + 3 + 14, the service's 28 + 4,
    // 10 per entry looked at, 4 + 15 + 3 or 4 + 6 per DMA or list entry, 5 + 7
    // per served entry, 27 at the end. Branch tier: the two calls, one per
    // served entry and one per pass back.
    struct Case {
        const char* name;
        u32 used;
        Flags flags;
        i32 ticks;
        u32 pending;
    };
    const Case cases[] = {
        {"empty, middle tier: 97 units", 0, {0, 1, 0, 0, 0}, 6, 7},
        {"two entries, middle tier: 173 units", 2, {0, 1, 0, 0, 0}, 11, 8},
        {"sixteen entries, middle tier: 599 units", 16, {0, 1, 0, 0, 0}, 39, 14},
        {"empty, branch tier", 0, {}, 2, 0},
        {"two entries, branch tier", 2, {}, 6, 0},
        {"sixteen entries, branch tier", 16, {}, 33, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.used == 2) {
            put_dma(0, 1, 0x06040000, 0x25E00000);
            put_list(1, 0x10000, 0x06030000);
        } else {
            for (u32 i = 0; i < c.used; i++) put_list(i, 0x10000, 0x06030000);
        }
        set(c.flags);
        run();
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
    }
}

}  // namespace
