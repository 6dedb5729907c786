// Set-up for the tests that run a stage start: the stage programs' files and
// set-up routines, the double-precision helpers, and the stand-ins of the
// stage start's callees.
#pragma once
#include <algorithm>
#include <cstring>

#include "tests/recompiled/saturn/mnk/game_state/flow_fixture.h"

namespace game_state_test {
using namespace p_mnk;
using namespace p_mnk::flow;

// Gives a stage start a prepared memory and stubbed callees, so that it can run by itself. The
// base fixture turns each row of kPrograms into two name strings, two files and a stubbed set-up
// routine, and adds working double-precision helpers. The sequence fixture builds on that with the
// tables, answers and extra files of the whole start; its start() writes the inputs and runs the
// routine. Afterwards spawned() reads the object table and dests() the logged file reads.
struct Program {
    u32 phase, name, at_long, data_name, data_at, set_up, bits;
};
constexpr Program kPrograms[] = {
    {1, 0x0606ADD4, 0x06068DFC, 0x0606AE1A, 0x00200000, 0x060E0308, 0},
    {2, 0x0606ADF2, 0x06068E0C, 0x0606AE41, 0x00200000, 0x060E01A2, 0},
    {3, 0x0606ADDE, 0x06068E0C, 0x0606AE27, 0x00200000, 0x060E0198, 8},
    {4, 0x0606ADE8, 0x06068DFC, 0x0606AE34, 0x00200000, 0x060E098C, 8},
    {5, 0x0606ADFC, 0x06068E0C, 0x0606AE4E, 0x00200000, 0x060E0224, 0},
    {6, 0x0606AE06, 0x06068E0C, 0x0606AE5B, 0x00200000, 0x060E1878, 0},
    {7, 0x0606AE10, 0x06068E0C, 0x0606AE68, 0x0025A800, 0x060E0000, 0},
};
constexpr u32 kOverlay = 0x060E0000;

class StageStartTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The arguments lie on the emulated stack: the result's address at r15, then two doubles
        // at +4 and +12, high word first. The callee pops them, hence 4 + 8 + 8 = 20; another
        // amount would leave the caller's stack out of step.
        stub<via::kMultiplyDouble>([](SH2Context& c) {
            auto at = [](u32 a) {
                const u64 bits = u64(get32(a)) << 32 | get32(a + 4);
                double d;
                std::memcpy(&d, &bits, 8);
                return d;
            };
            const double product = at(c.r[15] + 4) * at(c.r[15] + 12);
            u64 bits;
            std::memcpy(&bits, &product, 8);
            const u32 result = get32(c.r[15]);
            put32(result, u32(bits >> 32));
            put32(result + 4, u32(bits));
            c.r[15] += 20;
        });
        // The cast drops the fraction towards zero, so 3.75 gives 3 and -3.75 gives -3. The 8
        // bytes of the argument are popped here too.
        stub<via::kDoubleToInt>([](SH2Context& c) {
            const u64 bits = u64(get32(c.r[15])) << 32 | get32(c.r[15] + 4);
            double d;
            std::memcpy(&d, &bits, 8);
            c.r[0] = u32(i32(d));
            c.r[15] += 8;
        });
        for (const Program& p : kPrograms) {
            stub_set_up(p.set_up);
            put_string(p.name, "PROG" + std::to_string(p.phase));
            put_string(p.data_name, "DATA" + std::to_string(p.phase));
            // Ids 20 + phase and 30 + phase keep program and data apart: phase 3 reads files 23
            // and 33.
            file("PROG" + std::to_string(p.phase), 20 + p.phase);
            file("DATA" + std::to_string(p.phase), 30 + p.phase);
        }
        put32(0x06068DFC, kOverlay);
        put32(0x06068E0C, kOverlay);
        put16(flow::kShipWord, 0x0033);
    }
    void stub_set_up(u32 address) {
        // The stub's address is a template argument and must be a constant, so the table's
        // run-time value is matched case by case. A new row in kPrograms needs a case here, as an
        // unmatched address installs nothing.
        switch (address) {
        case 0x060E0308:
            return stub<0x060E0308>();
        case 0x060E01A2:
            return stub<0x060E01A2>();
        case 0x060E0198:
            return stub<0x060E0198>();
        case 0x060E098C:
            return stub<0x060E098C>();
        case 0x060E0224:
            return stub<0x060E0224>();
        case 0x060E1878:
            return stub<0x060E1878>();
        case 0x060E0000:
            return stub<0x060E0000>();
        }
    }
    std::vector<u32> spawned() const {
        std::vector<u32> out;
        for (u32 s = 0; s < 7; s++) {
            const u32 a = kObjectTable + s * kObjectSlotSize;
            // Kind 1 marks a newly spawned object; slots holding another kind are passed over.
            if (get8(a) == 1) out.push_back(get32(a + slot::kHandler));
        }
        return out;
    }
};

class SequenceTest : public StageStartTest {
  protected:
    void SetUp() override {
        StageStartTest::SetUp();
        stubs<via::kClearShots, via::kResetHitLists, via::kSelectBank, via::kClearLockLists,
              via::kEnemyCounts, via::kClearFlashWords, via::kRecordedInput, 0x06022CA8, 0x0601AF32>();
        answer<entry::kSoundRequestRaw>({5});
        // The tests start stage 1, which finds phase 1 and bank 11 at index 1 of these tables.
        put_bytes(kStagePhaseTable, {2, 1, 6, 3, 4, 5});
        put_bytes(kStageBankTable, {0, 11, 12, 13, 14, 15, 16, 17});
        put_string(0x0606ADC0, "/DEMO");
        put_string(0x0606ADC7, "DEMOFILE");
        file("DEMOFILE", 40);
        put_string(0x0606AD35, "EXTRA1");
        file("EXTRA1", 41);
    }
    void start(u32 mode, u32 stage, u32 bank, u32 language = 0) {
        // Memory is big-endian, so the shift puts the mode in the byte at kModeByte itself: mode
        // 14 is stored as 0x0E00.
        put16(kModeByte, mode << 8);
        put32(kStageNumber, stage);
        put_bytes(kCurrentSoundBank, {u8(bank)});
        put32(kTextLanguage, language);
        run(f_06014B3E);
    }
    std::vector<u32> dests() const {
        std::vector<u32> out;
        for (const auto& l : loads())
            out.push_back(l.second);
        return out;
    }
};

} // namespace game_state_test
