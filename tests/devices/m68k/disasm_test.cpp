// The decode table against the reference set's opcode map (which opcodes are
// instructions, and which instruction), and the disassembler's text.
#include "runtime/devices/m68k/m68k.h"
#include "tests/devices/m68k/test_memory.h"
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace m68k_test {
namespace {

std::string data_dir() {
    const char* env = std::getenv("M68K_TESTDATA");
    return env && *env ? env : M68K_TESTDATA_DIR;
}

// opcode-map.json: {"ffff": "None", "4e71": "NOP", ...}
bool load_map(std::map<uint32_t, std::string>& out) {
    std::ifstream f(data_dir() + "/opcode-map.json");
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    std::string s = ss.str();
    size_t p = 0;
    // This is a scan for quotes, not a JSON parser: each round takes four, two around the key and
    // two around the value, so an escaped quote would break the pairing. The pair "4e71": "NOP"
    // stores NOP under 0x4E71.
    while ((p = s.find('"', p)) != std::string::npos) {
        size_t q = s.find('"', p + 1);
        std::string key = s.substr(p + 1, q - p - 1);
        size_t v0 = s.find('"', q + 1), v1 = s.find('"', v0 + 1);
        out[(uint32_t)std::stoul(key, nullptr, 16)] = s.substr(v0 + 1, v1 - v0 - 1);
        p = v1 + 1;
    }
    return !out.empty();
}

// Stores the words big-endian at pc and zeroes them again afterwards, so that nothing is left for
// the next call. The words must fit in mem, as the addresses are not masked.
std::string disassemble_at(uint32_t pc, const std::vector<uint16_t>& words) {
    for (size_t i = 0; i < words.size(); i++) {
        mem[pc + 2 * i] = (uint8_t)(words[i] >> 8);
        mem[pc + 2 * i + 1] = (uint8_t)words[i];
    }
    char buf[128];
    m68k_disassemble(buf, pc, M68K_CPU_TYPE_68000);
    for (size_t i = 0; i < words.size() * 2; i++)
        mem[pc + i] = 0;
    std::string s = buf;
    // Trailing padding is dropped, so the expected text of an instruction without operands can be
    // a plain "nop".
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

TEST(M68kDecode, ValidOpcodesMatchTheReferenceMap) {
    m68k_init();
    std::map<uint32_t, std::string> ref;
    if (!load_map(ref)) GTEST_SKIP() << "no opcode-map.json in " << data_dir();
    // A full map also keeps ref[op] below from inserting an empty name, which would count as a
    // valid instruction.
    ASSERT_EQ(ref.size(), 65536u);
    int wrong_validity = 0, wrong_name = 0;
    std::string first;
    // The reference's operation names, as the mnemonics the disassembler may give them.
    const std::map<std::string, std::set<std::string>> aliases = {
        {"ADD", {"add", "addi", "addq"}},
        {"SUB", {"sub", "subi", "subq"}},
        {"CMP", {"cmp", "cmpi", "cmpm"}},
        {"AND", {"and", "andi"}},
        {"OR", {"or", "ori"}},
        {"EOR", {"eor", "eori"}},
        {"MOVEfromSR", {"move"}},
        {"MOVEtoSR", {"move"}},
        {"MOVEtoCCR", {"move"}},
        {"MOVEtoUSP", {"move"}},
        {"MOVEfromUSP", {"move"}},
        {"ANDItoCCR", {"andi"}},
        {"ANDItoSR", {"andi"}},
        {"ORItoCCR", {"ori"}},
        {"ORItoSR", {"ori"}},
        {"EORItoCCR", {"eori"}},
        {"EORItoSR", {"eori"}},
        {"UNLINK", {"unlk"}},
        {"Bcc",
         {"bra", "bhi", "bls", "bcc", "bcs", "bne", "beq", "bvc", "bvs", "bpl", "bmi", "bge", "blt", "bgt",
          "ble"}},
    };
    for (uint32_t op = 0; op < 65536; op++) {
        const std::string& name = ref[op];
        bool want = name != "None";
        bool got = m68k_is_valid_instruction(op, M68K_CPU_TYPE_68000) != 0;
        if (want != got) {
            // The counter rises on each mismatch, but only the first ten are described. The name
            // check is skipped, since the two sides do not agree that there is an instruction.
            if (wrong_validity++ < 10) first += "  " + std::to_string(op) + " " + name + "\n";
            continue;
        }
        if (!want) continue;
        // Four zero words follow the opcode, so its extension words are read as zero.
        std::string text = disassemble_at(0x1000, {(uint16_t)op, 0, 0, 0, 0});
        std::string mnem = text.substr(0, text.find_first_of(" ."));
        std::string rsize;
        // The reference name is cut at its first space, then a one-letter size is split off:
        // MOVE.q gives base MOVE and size q. Without such a suffix rsize stays empty and the size
        // check is skipped.
        std::string base = name.substr(0, name.find(' '));
        if (base.size() > 2 && base[base.size() - 2] == '.') {
            rsize = base.substr(base.size() - 1);
            base = base.substr(0, base.size() - 2);
        }
        bool ok;
        // DBcc and Scc each stand for a family of mnemonics, so only the prefix is checked; sub
        // and subq are ruled out for Scc because they also start with s. Operations outside the
        // alias table must match their lower-cased name exactly.
        if (base == "MOVE" && rsize == "q")
            ok = mnem == "moveq";
        else if (base == "DBcc")
            ok = mnem.rfind("db", 0) == 0;
        else if (base == "Scc")
            ok = mnem[0] == 's' && mnem != "sub" && mnem != "subq";
        else if (aliases.count(base))
            ok = aliases.at(base).count(mnem) != 0;
        else {
            std::string lower;
            for (char c : base)
                lower += (char)std::tolower((unsigned char)c);
            ok = mnem == lower;
        }
        if (ok && !rsize.empty() && rsize != "q") {
            // The letter after the first dot is the size, so "addi.w  #$10, d0" gives w. moveq is
            // exempt because its q belongs to the mnemonic.
            size_t dot = text.find('.');
            ok = dot != std::string::npos && dot + 1 < text.size() && text[dot + 1] == rsize[0];
        }
        if (!ok && wrong_name++ < 10) first += "  " + name + " -> " + text + "\n";
    }
    EXPECT_EQ(wrong_validity, 0) << first;
    EXPECT_EQ(wrong_name, 0) << first;
}

TEST(M68kDisassembler, Text) {
    m68k_init();
    EXPECT_EQ(disassemble_at(0x400, {0x4E71}), "nop");
    EXPECT_EQ(disassemble_at(0x400, {0x2218}), "move.l  (a0)+, d1");
    EXPECT_EQ(disassemble_at(0x400, {0x33FC, 0x1234, 0x0010, 0x0000}), "move.w  #$1234, $100000.l");
    EXPECT_EQ(disassemble_at(0x400, {0x0640, 0x0010}), "addi.w  #$10, d0");
    // Branch targets count from the word after the opcode: here $402 - 2 = $400, and in the next
    // check $402 + 4 = $406.
    EXPECT_EQ(disassemble_at(0x400, {0x51C8, 0xFFFE}), "dbf     d0, $400");
    EXPECT_EQ(disassemble_at(0x400, {0x6604}), "bne.s   $406");
    // With -(a7) the register mask is reversed: bit 15 is d0, so $C0C0 names d0-d1/a0-a1. With
    // (a7)+ bit 0 is d0, and the same list is $0303.
    EXPECT_EQ(disassemble_at(0x400, {0x48E7, 0xC0C0}), "movem.l d0-d1/a0-a1, -(a7)");
    EXPECT_EQ(disassemble_at(0x400, {0x4CDF, 0x0303}), "movem.l (a7)+, d0-d1/a0-a1");
    EXPECT_EQ(disassemble_at(0x400, {0x41FA, 0x0010}), "lea     $412(pc), a0");
    // The low byte of the extension word, $FE, is a signed displacement and prints as -$2.
    EXPECT_EQ(disassemble_at(0x400, {0x3030, 0x10FE}), "move.w  -$2(a0,d1.w), d0");
    EXPECT_EQ(disassemble_at(0x400, {0x4E72, 0x2000}), "stop    #$2000");
    EXPECT_EQ(disassemble_at(0x400, {0xE348}), "lsl.w   #1, d0");
    EXPECT_EQ(disassemble_at(0x400, {0x4AFC}), "illegal");
    EXPECT_EQ(disassemble_at(0x400, {0xA123}), "dc.w    $a123 ; line A");
    char buf[128];
    // disassemble_at drops the returned length, so the bytes are placed by hand here. The length
    // matters to dispatch_test.cpp, which steps by it to lay out its random programs.
    mem[0x400] = 0x20;
    mem[0x401] = 0x3C; // move.l #imm, d0: 6 bytes
    EXPECT_EQ(m68k_disassemble(buf, 0x400, M68K_CPU_TYPE_68000), 6u);
    mem[0x400] = mem[0x401] = 0;
}

} // namespace
} // namespace m68k_test
