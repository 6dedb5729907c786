// How a large enemy stands in depth: the depth keeper's drift, settling and
// approaches, the view-depth visibility with its mesh switch, and the
// capped quotient.
#include <array>

#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kApproachStep = 0x06042016, kApproachStart = 0x06041F3A, kStepToward = 0x060415EC;
constexpr u32 kSpawnStep = 0x06044F0A;
constexpr u32 kSpeedAddress = 0x0608DB80;
constexpr u32 kEntry = 0x060C1BB4;

class DepthKeeping : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(kApproachStep, step_in<kApproachStep>);
        stand_in(kApproachStart, step_in<kApproachStart>);
        stand_in(kStepToward, step_in<kStepToward>);
    }
};

// Runs the program's own division instead of a scripted answer, because the test also checks the
// error word that a zero divisor leaves behind.
void real_divide(SH2Context& ctx) {
    f_06053098(ctx);
}

TEST_F(DepthKeeping, CappedQuotientAddsTheQuadraticTerm) {
    stand_in(enemies_entry::kDivide, real_divide);
    struct Case {
        u32 a, b, v, k, want;
    };
    // The wanted values fit (|a| + |b|) / v, raised to at least 16, plus q * q + 16 * q with q = k
    // / 5 truncated, the sum capped at 0x1FF. For k = 25, q is 5 and 250 + 25 + 80 = 355; for k =
    // 55, q is 11 and 250 + 297 = 547 is capped. The lower bound applies before the quadratic
    // term, so k = -40 can still take the result down to -48.
    const Case cases[] = {
        {0, 0, 7, 0, 16},
        {600, 0xFFFFFE70, 4, 0, 250},        // |600| + |-400| = 1000
        {1000, 0, 4, 25, 355},
        {1000, 0, 4, 50, 510},
        {1000, 0, 4, 55, 0x1FF},
        {0, 0, 4, 0xFFD8, 0xFFFFFFD0},      // k = -40: 16 - 64
        {0, 0, 4, 0xFFFC, 16},              // k = -4: q = 0
        {1000, 0, 0xFFFC, 0, 16},           // negative quotient
        {1000, 0, 0x00010004, 0x00010000, 250}, // low halves only
    };
    for (const Case& c : cases) {
        call_pushed(f_0603CB38, c.k, c.v, 0, 0, {c.b, c.a});
        EXPECT_EQ(ctx.r[0], c.want) << c.a << " " << c.v << " " << c.k;
    }
    EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), 0u);
    // A zero divisor gives the same 16 as a zero quotient; only the error word tells the two
    // apart. The check before this call shows that no row of the table set it.
    call_pushed(f_0603CB38, 0, 0, 0, 0, {5, 5});
    EXPECT_EQ(ctx.r[0], 16u);
    EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), 0x44Eu);
}

TEST_F(DepthKeeping, KeeperDriftsSettlesAndApproaches) {
    // Depths are 16.16 fixed point: the target kT is 16.0 and the keeper's speed kS is 0.5 a call.
    constexpr u32 kS = 0x00008000, kT = 0x00100000, kK = 0x0CCC;
    constexpr u32 kO = 0x00180000; // 24.0
    struct Case {
        const char* why;
        u32 flags, start_speed, z, v, stacked;
        u32 step_result, toward_result;
        std::vector<u32> calls;
        u32 aim;                      // of the last call
        u32 flags_after, start_after, z_after;
    };
    const u32 none = 0;
    // In the flags, bit 2 marks a running approach, bit 1 the offset mode and bit 0 an offset leg
    // still to fly. While no approach runs, z gains the speed and the depth velocity: 0x00200000 +
    // 0x8000 + 0x100 = 0x00208100. A stored speed that differs from the current one ends the
    // approach and is replaced. Settling aims the velocity at -kS, which cancels the speed, so
    // that z comes to rest before a new approach starts.
    const std::vector<Case> cases = {
        {"drift", 0xFF08, 1, 0x00200000, 0x100, 24, 0, 0, {}, none, 0xFF08, 1, 0x00208100},
        {"speed changed: settle in the same call", 0x0004, 1, 0x00200000, 0x100, 24, 0, 0,
         {kStepToward}, 0u - kS, 0x0000, kS, 0x00208100},
        {"rest reached: approach the target", 0x0004, 1, 0x00200000, 0x100, 24, 0, 1,
         {kStepToward, kApproachStart}, kT, 0x0004, kS, 0x00208100},
        {"no depth velocity: start without stepping", 0x0000, 1, 0x00200000, 0, 24, 0, 0,
         {kApproachStart}, kT, 0x0004, kS, 0x00208000},
        {"offset leg pending: aim beyond", 0x0003, 1, 0x00200000, 0, 24, 0, 0,
         {kApproachStart}, kT + kO, 0x0007, kS, 0x00208000},
        {"offset mode held at exactly T + O", 0x0002, 1, kT + kO - kS, 0, 24, 0, 0, {}, none, 0x0002, 1, kT + kO},
        {"offset mode beyond T + O aims at T", 0x0002, 1, kT + kO - kS + 1, 0, 24, 0, 0,
         {kApproachStart}, kT, 0x0006, kS, kT + kO + 1},
        {"negative offset from the low half", 0x0003, 1, 0, 0, 0x1234FFE8, 0, 0,
         {kApproachStart}, kT - kO, 0x0007, kS, kS},
        {"running: no arrival", 0x0004, kS, 0x00200000, 0x100, 24, 0, 0, {kApproachStep}, kT, 0x0004, kS, 0x00200000},
        {"running: left the band", 0x0004, kS, 0x00200000, 0x100, 24, 0xFFFFFFFF, 0,
         {kApproachStep}, kT, 0x0000, kS, 0x00200000},
        {"running: arrived at T", 0x0004, kS, 0x00200000, 0x100, 24, 1, 0, {kApproachStep}, kT, 0x0004, kS, 0x00200000},
        {"offset leg arrived: back to T", 0x0007, kS, 0x00200000, 0x100, 24, 1, 0,
         {kApproachStep, kApproachStart}, kT, 0x0006, kS, 0x00200000},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kSpeedAddress, kS);
        put16(kObject + field::kSpawnFlags, c.flags);
        put32(kObject + 0xAC, c.start_speed);
        put32(kObject + field::kZ, c.z);
        put32(kObject + field::kVelocityZ, c.v);
        g_result[kApproachStep] = c.step_result;
        g_result[kStepToward] = c.toward_result;
        // The offset is passed on the stack and only its low half counts, signed: 0x1234FFE8 is
        // read as -24, which puts the aim at 16.0 - 24.0.
        call_pushed(f_060412DC, kObject, kObject + field::kSpawnFlags, kT, kK, {c.stacked});
        std::vector<u32> calls;
        for (const Seen& s : g_seen)
            calls.push_back(s.target);
        EXPECT_EQ(calls, c.calls) << c.why;
        if (!g_seen.empty()) {
            const Seen& last = g_seen.back();
            // Settling works on the velocity, the approaches on the field at offset 16, so the
            // expected address depends on which routine was called last.
            if (last.target == kStepToward) {
                EXPECT_EQ(last.r4, kObject + field::kVelocityZ) << c.why;
            } else {
                EXPECT_EQ(last.r4, kObject + 16) << c.why;
            }
            EXPECT_EQ(last.r5, c.aim) << c.why;
            EXPECT_EQ(last.r6, kK) << c.why;
        }
        EXPECT_EQ(get16(kObject + field::kSpawnFlags), c.flags_after) << c.why;
        EXPECT_EQ(get32(kObject + 0xAC), c.start_after) << c.why;
        EXPECT_EQ(get32(kObject + field::kZ), c.z_after) << c.why;
    }
}

// The spawn step sees the description copied onto its stack.
std::array<u32, 9> g_description;
// Reads the nine words at the stack pointer, since the description is handed over by value and not
// as a pointer. They are saved here because the stack area is only valid during the call.
void spawn_step(SH2Context& ctx) {
    g_seen.push_back({kSpawnStep, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], 0});
    for (u32 k = 0; k < 9; k++)
        g_description[k] = ld32(ctx.r[15] + 4 * k);
    ctx.r[0] = g_result[kSpawnStep];
    rts(ctx);
}

TEST_F(DepthKeeping, VisibilityByDepthAndTheMeshSwitch) {
    constexpr u32 kDescription = 0x06072F00;
    const u32 kCounter = kObject + 124, kFlag = kObject + 122;
    struct Case {
        const char* why;
        u32 entry_z, mode, spawn, mesh, first, end;
        u32 result, flags_word, mesh_after;
        u32 records_written; // records 0 .. n - 1 of the range
    };
    // The spawn step's answer chooses the path: 0 leaves the result to the depth comparison and
    // the mode, 1 gives result 0 with the mesh off, 2 gives result 1 with the mesh on. Draw modes
    // are rewritten only when the mesh state changes, which is why "mesh stays on" keeps 0x5555.
    // The range's end is exclusive and its low halves count, so 0x00010000 to 0x00010001 is record
    // 0 alone.
    const Case cases[] = {
        {"at the entry's depth", 0x00100000, 0, 0, 0, 0, 2, 0x100, 0x5555, 0, 0},
        {"nearer, mode 1", 0x00100001, 1, 0, 0, 0, 2, 0, 0x5555, 0, 0},
        {"nearer, mode 2", 0x00100001, 2, 0, 0, 0, 2, 1, 0x5555, 0, 0},
        {"mesh switched on", 0x00100000, 0, 2, 0, 0, 2, 1, 0x0180, 0x100, 2},
        {"mesh stays on", 0x00100001, 0, 2, 0x100, 0, 2, 1, 0x5555, 0x100, 0},
        {"mesh switched off", 0x00100001, 0, 1, 0x100, 0x00010000, 0x00010001, 0, 0x0080, 0, 1},
        {"empty range", 0x00100000, 0, 2, 0, 2, 1, 1, 0x0180, 0x100, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        stand_in(kSpawnStep, spawn_step);
        put32(kLinkedEntryPointer, kEntry);
        for (u32 k = 0; k < 9; k++)
            put32(kDescription + 4 * k, 0x11111111 * (k + 1));
        put32(kEntry + 32, c.entry_z);
        put16(kEntry + 0xB0, c.mode);
        put32(kObject + field::kZ, 0x00100000);
        put16(kObject + field::kDrawMode, 0x5555);
        for (u32 i = 0; i < 3; i++)
            put16(record(i) + rec::kDrawMode, 0x5555);
        // Bit 8 holds the mesh state; the 0x2A00 around it must survive the switch in both
        // directions.
        put16(kFlag, 0x2A00 | c.mesh);
        g_result[kSpawnStep] = c.spawn;
        call_pushed(f_0603CBC0, kObject, c.first, c.end, kFlag, {kDescription, kCounter});
        EXPECT_EQ(ctx.r[0], c.result) << c.why;
        EXPECT_EQ(get16(kFlag), 0x2A00 | c.mesh_after) << c.why;
        EXPECT_EQ(get16(kObject + field::kDrawMode), c.flags_word) << c.why;
        for (u32 i = 0; i < 3; i++)
            EXPECT_EQ(get16(record(i) + rec::kDrawMode), i < c.records_written ? c.flags_word : 0x5555u)
                << c.why << " " << i;
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0], (Seen{kSpawnStep, kObject, 0, kCounter, kFlag, 0}));
        for (u32 k = 0; k < 9; k++)
            EXPECT_EQ(g_description[k], 0x11111111 * (k + 1));
    }
}

} // namespace
} // namespace large_test
