// Runs the single-instruction reference tests: for every test, the final data
// and address registers, USP, SSP, SR, PC, the listed RAM and the cycle count.
// One case per file and memory path (the callbacks, or the fast RAM block).
#include "runtime/devices/m68k/m68k.h"
#include "tests/devices/m68k/test_memory.h"
#include "tests/devices/m68k/testdata.h"
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace m68k_test {
namespace {

// A set but empty M68K_TESTDATA counts as unset, so the directory built in at compile time is
// used.
std::string data_dir() {
    const char* env = std::getenv("M68K_TESTDATA");
    return env && *env ? env : M68K_TESTDATA_DIR;
}

struct Param {
    std::string file; // empty: the data set is missing
    bool fast;        // fast RAM block instead of the callbacks
};

void PrintTo(const Param& p, std::ostream* os) {
    *os << (p.file.empty() ? "(no data)" : p.file) << (p.fast ? ", fast RAM" : ", callbacks");
}

// Each file yields two entries, so both memory paths run the same tests. An empty list gets a
// placeholder with no file name, which the test body turns into a visible skip.
std::vector<Param> params() {
    std::vector<Param> out;
    for (const std::string& f : list_case_files(data_dir())) {
        out.push_back({f, false});
        out.push_back({f, true});
    }
    if (out.empty()) out.push_back({"", false});
    return out;
}

std::string param_name(const testing::TestParamInfo<Param>& info) {
    if (info.param.file.empty()) return "missing";
    std::string n = info.param.file.substr(0, info.param.file.size() - 8); // drop .json.gz
    // googletest takes only letters, digits and underscores in a test name, so a dot or a space
    // becomes an underscore. The suffix below keeps the two names made from one file distinct.
    for (char& c : n)
        if (!isalnum((unsigned char)c)) c = '_';
    return n + (info.param.fast ? "_fast" : "_callbacks");
}

// total includes the skipped tests, so the number run is total - skipped.
struct Tally {
    int total = 0, passed = 0, skipped = 0;
};
std::map<std::string, Tally> g_tally; // by operation, callback path

class Summary : public testing::Environment {
  public:
    // googletest calls this after the last test. The map is empty when no callback case got as far
    // as storing its tally, for example when the data set is missing.
    void TearDown() override {
        if (g_tally.empty()) return;
        int t = 0, p = 0, s = 0;
        std::printf(
            "\n68000 reference tests (callback path), per operation: passed/run (skipped address errors)\n");
        for (auto& [op, c] : g_tally) {
            std::printf("  %-12s %3d/%3d (%d)\n", op.c_str(), c.passed, c.total - c.skipped, c.skipped);
            t += c.total;
            p += c.passed;
            s += c.skipped;
        }
        std::printf("  all          %d/%d passed, %d address-error tests skipped, %d tests in all\n", p,
                    t - s, s, t);
    }
};
// googletest takes ownership of the object, so nothing here deletes it. The static initialiser
// registers it before the tests start.
testing::Environment* const g_summary = testing::AddGlobalTestEnvironment(new Summary);

// a7 has no entry because run_case checks it as usp and ssp.
const char* const kRegNames[] = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7",
                                 "a0", "a1", "a2", "a3", "a4", "a5", "a6"};

// Runs one test; returns an empty string when it passes, else what differs.
std::string run_case(const Case& c, bool fast) {
    const CpuState& in = c.initial;
    // Masking with kMemSize - 1 folds addresses into the array, which works only while kMemSize is
    // a power of two.
    for (auto& [a, b] : in.ram)
        mem[a & (kMemSize - 1)] = b;
    auto put16 = [](uint32_t a, uint32_t v) {
        mem[a & (kMemSize - 1)] = (uint8_t)(v >> 8);
        mem[(a + 1) & (kMemSize - 1)] = (uint8_t)v;
    };
    // The reference gives the opcode and the word after it as prefetch contents; they are stored
    // at the PC so that the core can fetch them from memory.
    put16(in.pc, in.prefetch[0]);
    put16(in.pc + 2, in.prefetch[1]);

    m68k_init();
    m68k_set_fast_memory(fast ? mem : nullptr, fast ? kMemSize : 0);
    m68k_set_reg(M68K_REG_SR, in.sr);
    m68k_set_reg(M68K_REG_USP, in.usp);
    m68k_set_reg(M68K_REG_ISP, in.ssp);
    for (int i = 0; i < 8; i++)
        m68k_set_reg(m68k_register_t(M68K_REG_D0 + i), in.d[i]);
    for (int i = 0; i < 7; i++)
        m68k_set_reg(m68k_register_t(M68K_REG_A0 + i), in.a[i]);
    m68k_set_reg(M68K_REG_PC, in.pc);

    // Logging covers only the execute call, so the setup leaves no entries. The fast path is left
    // out because accesses inside the block bypass the callbacks.
    writes.clear();
    log_writes = !fast;
    // A budget of one cycle runs one instruction, since none is split; the return value is its
    // full cost, such as 4 for a nop.
    int cycles = m68k_execute(1);
    log_writes = false;

    std::string diff;
    auto check = [&](const char* what, uint32_t got, uint32_t want) {
        if (got != want) {
            char b[96];
            std::snprintf(b, sizeof b, " %s=%08X (want %08X)", what, got, want);
            diff += b;
        }
    };
    const CpuState& out = c.final;
    for (int i = 0; i < 8; i++)
        check(kRegNames[i], m68k_get_reg(nullptr, m68k_register_t(M68K_REG_D0 + i)), out.d[i]);
    for (int i = 0; i < 7; i++)
        check(kRegNames[8 + i], m68k_get_reg(nullptr, m68k_register_t(M68K_REG_A0 + i)), out.a[i]);
    check("usp", m68k_get_reg(nullptr, M68K_REG_USP), out.usp);
    check("ssp", m68k_get_reg(nullptr, M68K_REG_ISP), out.ssp);
    check("sr", m68k_get_reg(nullptr, M68K_REG_SR), out.sr);
    check("pc", m68k_get_reg(nullptr, M68K_REG_PC), out.pc);
    // check prints in hexadecimal, so a count of 16 shows as 00000010.
    check("cycles", (uint32_t)cycles, (uint32_t)c.length);
    for (auto& [a, b] : out.ram) {
        if (mem[a & (kMemSize - 1)] != b) {
            char n[32];
            std::snprintf(n, sizeof n, "ram[%06X]", a);
            check(n, mem[a & (kMemSize - 1)], b);
        }
    }
    // The loop above finds wrong values at listed addresses; this one finds writes to addresses
    // the reference leaves out, whatever value was stored.
    if (!fast) {
        // Every byte written must be one that the reference lists.
        for (uint32_t a : writes) {
            bool listed = false;
            for (auto& [ra, rb] : out.ram)
                listed |= (ra & (kMemSize - 1)) == a;
            if (!listed) {
                char n[64];
                std::snprintf(n, sizeof n, " stray write at %06X", a);
                diff += n;
                break;
            }
        }
    }

    // Leave the memory zeroed for the next test.
    for (auto& [a, b] : in.ram)
        mem[a & (kMemSize - 1)] = 0;
    for (auto& [a, b] : out.ram)
        mem[a & (kMemSize - 1)] = 0;
    // The log also holds stray writes, which neither RAM list covers. Its addresses index mem
    // directly, so they must already be below kMemSize.
    for (uint32_t a : writes)
        mem[a] = 0;
    put16(in.pc, 0);
    put16(in.pc + 2, 0);
    return diff;
}

class M68kReference : public testing::TestWithParam<Param> {};

TEST_P(M68kReference, File) {
    const Param& prm = GetParam();
    if (prm.file.empty()) GTEST_SKIP() << "no 68000 test data in " << data_dir();
    std::vector<Case> cases;
    std::string error;
    ASSERT_TRUE(load_cases(data_dir() + "/" + prm.file, cases, error)) << error;
    ASSERT_FALSE(cases.empty());

    std::string op = prm.file.substr(0, prm.file.size() - 8);
    Tally t;
    std::string failures;
    int shown = 0;
    for (const Case& c : cases) {
        t.total++;
        if (c.address_error) {
            t.skipped++;
            continue;
        }
        std::string diff = run_case(c, prm.fast);
        if (diff.empty()) {
            t.passed++;
        } else if (shown < 8) {
            // Only the first eight differences are kept as text; later failures still leave passed
            // short of the number run.
            failures += "  " + c.name + ":" + diff + "\n";
            shown++;
        }
    }
    // Both paths share the same op key, so storing the fast run too would overwrite the callback
    // result.
    if (!prm.fast) g_tally[op] = t;
    std::printf("%-12s %s: %d/%d passed, %d address-error tests skipped\n", op.c_str(),
                prm.fast ? "fast RAM " : "callbacks", t.passed, t.total - t.skipped, t.skipped);
    EXPECT_EQ(t.passed, t.total - t.skipped) << op << ": first failures:\n" << failures;
}

INSTANTIATE_TEST_SUITE_P(M68000, M68kReference, testing::ValuesIn(params()), param_name);

} // namespace
} // namespace m68k_test
