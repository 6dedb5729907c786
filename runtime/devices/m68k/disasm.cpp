// A 68000 disassembler for listings and diagnostics; it reads through the
// m68k_read_disassembler_* callbacks and names what the decode table accepts.
#include "runtime/devices/m68k/core.h"
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Turns one machine instruction into a line of text and reports how many bytes it took up. The
// entry point reads the opcode through a small cursor, sorts out line A, line F and rejected words
// itself, and passes the rest to a decoder that switches on the top four bits. The cursor's
// position is the shared state: reading an extension word moves it on, so operands must be read in
// the order they lie in memory, and the final position gives the length. The text is then laid out
// again in columns and copied to the caller's buffer.
const char* const kCond[16] = {"t",  "f",  "hi", "ls", "cc", "cs", "ne", "eq",
                               "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"};

// Longer results are cut at 127 characters. The arguments go through C varargs, so a std::string
// has to be passed as its c_str().
std::string fmt(const char* f, ...) {
    char b[128];
    va_list ap;
    va_start(ap, f);
    vsnprintf(b, sizeof b, f, ap);
    va_end(ap);
    return b;
}

std::string hex_signed(int32_t v) {
    // Widening to 64 bits before negating keeps the most negative value from overflowing; -2 gives
    // "-$2" and 0x80000000 gives "-$80000000".
    return v < 0 ? fmt("-$%x", (unsigned)-(int64_t)v) : fmt("$%x", (unsigned)v);
}

struct Dis {
    uint32_t pc;

    uint32_t w() {
        // The address is masked to the 68000's 24 bits for the read, while pc itself runs on
        // unmasked, so that the length taken from it stays right at the top of memory.
        uint32_t v = m68k_read_disassembler_16(pc & 0xFFFFFF) & 0xFFFF;
        pc += 2;
        return v;
    }
    uint32_t l() {
        uint32_t v = m68k_read_disassembler_32(pc & 0xFFFFFF);
        pc += 4;
        return v;
    }

    std::string index(const std::string& base) {
        // The extension word holds the index register in bits 15-12 (bit 15 picks a or d), its
        // size in bit 11 and a signed displacement in the low byte: 0x1804 on a0 reads
        // "$4(a0,d1.l)".
        uint32_t ext = w();
        return fmt("%s(%s,%c%u.%c)", hex_signed((int8_t)ext).c_str(), base.c_str(), ext & 0x8000 ? 'a' : 'd',
                   (ext >> 12) & 7, ext & 0x800 ? 'l' : 'w');
    }

    // Operand text for a 6-bit mode/register field; size 1, 2 or 4 for immediates.
    std::string ea(uint32_t field, int size) {
        // The low three bits are a register number, except under mode 7, where they choose among
        // the absolute, pc-relative and immediate forms below.
        uint32_t reg = field & 7;
        switch ((field >> 3) & 7) {
        case 0:
            return fmt("d%u", reg);
        case 1:
            return fmt("a%u", reg);
        case 2:
            return fmt("(a%u)", reg);
        case 3:
            return fmt("(a%u)+", reg);
        case 4:
            return fmt("-(a%u)", reg);
        case 5:
            return hex_signed((int16_t)w()) + fmt("(a%u)", reg);
        case 6:
            return index(fmt("a%u", reg));
        default:
            break;
        }
        switch (reg) {
        case 0:
            // A short absolute address is sign-extended before it is cut to 24 bits, so 0x8000
            // prints as $ff8000.
            return fmt("$%x.w", (unsigned)(int32_t)(int16_t)w() & 0xFFFFFF);
        case 1:
            return fmt("$%x.l", l());
        case 2: {
            // The displacement counts from the address of its own word, so pc is saved before w()
            // moves it on. The target is printed here, whereas the indexed pc form shows the bare
            // displacement.
            uint32_t base = pc;
            return fmt("$%x(pc)", (base + (int16_t)w()) & 0xFFFFFF);
        }
        case 3:
            return index("pc");
        case 4:
            if (size == 4) return fmt("#$%x", l());
            // A byte immediate still takes a whole word of the stream; its value is the low half.
            return fmt("#$%x", w() & (size == 1 ? 0xFF : 0xFFFF));
        default:
            return "?";
        }
    }
};

char size_char(uint32_t sz) {
    return sz == 0 ? 'b' : sz == 1 ? 'w' : 'l';
}
int size_bytes(uint32_t sz) {
    return sz == 0 ? 1 : sz == 1 ? 2 : 4;
}

// Names registers in the order d0-d7, a0-a7, joining neighbours into ranges. `reversed` is for the
// predecrement form of MOVEM, whose mask runs the other way: 0xC000 is then d0-d1, but a6-a7
// otherwise.
std::string reg_list(uint32_t mask, bool reversed) {
    std::string s;
    for (int i = 0; i < 16; i++) {
        int bit = reversed ? 15 - i : i;
        if (!(mask & (1u << bit))) continue;
        int j = i;
        // The division by 8 stops a run at the data/address boundary, so 0x0180 gives "d7/a0" and
        // not a range from d7 to a0.
        while (j + 1 < 16 && (mask & (1u << (reversed ? 15 - (j + 1) : j + 1))) && (j + 1) / 8 == i / 8)
            j++;
        if (!s.empty()) s += "/";
        s += fmt("%c%d", i < 8 ? 'd' : 'a', i & 7);
        if (j > i) s += fmt("-%c%d", j < 8 ? 'd' : 'a', j & 7);
        i = j;
    }
    return s.empty() ? "0" : s;
}

// Expects d.pc just past the opcode, and an opcode that the validity check has accepted, so the
// tests here need not shut out illegal forms. C++ leaves the order of argument evaluation open, so
// where two parts both read extension words, the first is put in a local before the call.
std::string disassemble(Dis& d, uint32_t op) {
    uint32_t rx = (op >> 9) & 7, ry = op & 7, e = op & 63, sz = (op >> 6) & 3;
    char sc = size_char(sz);
    switch (op >> 12) {
    case 0x0: {
        // MOVEP uses the address-register mode of the dynamic bit operations, so it has to be
        // picked out before the bit 8 test below claims it.
        if ((op & 0x0138) == 0x0108) {
            const char* n = op & 0x40 ? "movep.l" : "movep.w";
            std::string a = hex_signed((int16_t)d.w()) + fmt("(a%u)", ry);
            if (op & 0x80) return fmt("%-8s d%u, %s", n, rx, a.c_str());
            return fmt("%-8s %s, d%u", n, a.c_str(), rx);
        }
        static const char* const bits[4] = {"btst", "bchg", "bclr", "bset"};
        if (op & 0x100) return fmt("%-8s d%u, %s", bits[sz], rx, d.ea(e, 1).c_str());
        if ((op & 0x0F00) == 0x0800) {
            // The bit number's word comes ahead of any extension words of the operand.
            uint32_t b = d.w() & 0xFF;
            return fmt("%-8s #%u, %s", bits[sz], b, d.ea(e, 1).c_str());
        }
        static const char* const imm[8] = {"ori", "andi", "subi", "addi", "?", "eori", "cmpi", "?"};
        const char* n = imm[(op >> 9) & 7];
        // As a destination, the immediate mode stands for the status register: ccr at byte size,
        // sr otherwise. ea() would take it for a second immediate.
        if (e == 0x3C) return fmt("%-8s #$%x, %s", n, d.w() & (sz ? 0xFFFF : 0xFF), sz ? "sr" : "ccr");
        // 0x3C is the immediate mode's field, so ea() reads the source data at the right width,
        // before the destination's extension words.
        std::string src = d.ea(0x3C, size_bytes(sz));
        return fmt("%s.%c%*s%s, %s", n, sc, (int)(8 - strlen(n) - 2), "", src.c_str(),
                   d.ea(e, size_bytes(sz)).c_str());
    }
    case 0x1:
    case 0x2:
    case 0x3: {
        uint32_t s = op >> 12;
        // MOVE codes its size differently from the two-bit field elsewhere (1 byte, 3 word, 2
        // long), so size_char and size_bytes do not fit.
        int bytes = s == 1 ? 1 : s == 3 ? 2 : 4;
        char c = s == 1 ? 'b' : s == 3 ? 'w' : 'l';
        std::string src = d.ea(e, bytes);
        // The destination has register and mode swapped; they are put back in the order ea()
        // takes. In 0x20C0 register 0 and mode 3 make 0x18, giving "move.l  d0, (a0)+".
        uint32_t dfield = ((op >> 6) & 7) << 3 | rx;
        if (((op >> 6) & 7) == 1) return fmt("movea.%c %s, a%u", c, src.c_str(), rx);
        return fmt("move.%c  %s, %s", c, src.c_str(), d.ea(dfield, bytes).c_str());
    }
    case 0x4: {
        switch (op) {
        case 0x4E70:
            return "reset";
        case 0x4E71:
            return "nop";
        case 0x4E72:
            return fmt("%-8s #$%x", "stop", d.w());
        case 0x4E73:
            return "rte";
        case 0x4E75:
            return "rts";
        case 0x4E76:
            return "trapv";
        case 0x4E77:
            return "rtr";
        default:
            break;
        }
        if ((op & 0xFFF0) == 0x4E40) return fmt("%-8s #%u", "trap", op & 15);
        if ((op & 0xFFF8) == 0x4E50)
            return fmt("%-8s a%u, #%s", "link", ry, hex_signed((int16_t)d.w()).c_str());
        if ((op & 0xFFF8) == 0x4E58) return fmt("%-8s a%u", "unlk", ry);
        if ((op & 0xFFF8) == 0x4E60) return fmt("%-8s a%u, usp", "move.l", ry);
        if ((op & 0xFFF8) == 0x4E68) return fmt("%-8s usp, a%u", "move.l", ry);
        if ((op & 0xFFC0) == 0x4E80) return fmt("%-8s %s", "jsr", d.ea(e, 4).c_str());
        if ((op & 0xFFC0) == 0x4EC0) return fmt("%-8s %s", "jmp", d.ea(e, 4).c_str());
        // SWAP and the two EXT forms are the data-register cases of the PEA and MOVEM patterns
        // below, so they must be tested first.
        if ((op & 0xFFF8) == 0x4840) return fmt("%-8s d%u", "swap", ry);
        if ((op & 0xFFF8) == 0x4880) return fmt("%-8s d%u", "ext.w", ry);
        if ((op & 0xFFF8) == 0x48C0) return fmt("%-8s d%u", "ext.l", ry);
        if ((op & 0xFFC0) == 0x4840) return fmt("%-8s %s", "pea", d.ea(e, 4).c_str());
        // The mask leaves out bit 10 (direction) and bit 6 (size). The register list's word comes
        // before the operand's extension words in both directions.
        if ((op & 0xFB80) == 0x4880) {
            uint32_t mask = d.w();
            const char* n = op & 0x40 ? "movem.l" : "movem.w";
            if (op & 0x400) {
                std::string src = d.ea(e, 4);
                return fmt("%-8s %s, %s", n, src.c_str(), reg_list(mask, false).c_str());
            }
            bool pd = ((op >> 3) & 7) == 4;
            return fmt("%-8s %s, %s", n, reg_list(mask, pd).c_str(), d.ea(e, 4).c_str());
        }
        if ((op & 0xF1C0) == 0x41C0) return fmt("%-8s %s, a%u", "lea", d.ea(e, 4).c_str(), rx);
        if ((op & 0xF1C0) == 0x4180) return fmt("%-8s %s, d%u", "chk.w", d.ea(e, 2).c_str(), rx);
        if ((op & 0xFFC0) == 0x40C0) return fmt("%-8s sr, %s", "move.w", d.ea(e, 2).c_str());
        if ((op & 0xFFC0) == 0x44C0) return fmt("%-8s %s, ccr", "move.w", d.ea(e, 2).c_str());
        if ((op & 0xFFC0) == 0x46C0) return fmt("%-8s %s, sr", "move.w", d.ea(e, 2).c_str());
        if ((op & 0xFFC0) == 0x4800) return fmt("%-8s %s", "nbcd", d.ea(e, 1).c_str());
        // This and the status register moves above sit at size 3 in rows of the table below, which
        // would otherwise name them as long operations.
        if ((op & 0xFFC0) == 0x4AC0) return fmt("%-8s %s", "tas", d.ea(e, 1).c_str());
        static const char* const one[8] = {"negx", "clr", "neg", "not", "?", "tst", "?", "?"};
        const char* n = one[(op >> 9) & 7];
        return fmt("%s.%c%*s%s", n, sc, (int)(8 - strlen(n) - 2), "", d.ea(e, size_bytes(sz)).c_str());
    }
    case 0x5: {
        if (sz == 3) {
            uint32_t cc = (op >> 8) & 15;
            if (((op >> 3) & 7) == 1) {
                // As with pc-relative operands, the branch is measured from the displacement word,
                // so its address is saved before the read.
                uint32_t base = d.pc;
                uint32_t target = base + (int16_t)d.w();
                return fmt("db%-6s d%u, $%x", kCond[cc], ry, target & 0xFFFFFF);
            }
            return fmt("s%-7s %s", kCond[cc], d.ea(e, 1).c_str());
        }
        // Quick data of 0 stands for 8.
        uint32_t q = rx ? rx : 8;
        return fmt("%s.%c  #%u, %s", op & 0x100 ? "subq" : "addq", sc, q, d.ea(e, size_bytes(sz)).c_str());
    }
    case 0x6: {
        uint32_t cc = (op >> 8) & 15;
        uint32_t base = d.pc;
        // The opcode's low byte is the displacement, and zero means that a word follows. Both
        // forms count from just past the opcode: 0x60FE has -2 and so branches to itself.
        int32_t disp = (int8_t)op;
        char s = 's';
        if (disp == 0) {
            disp = (int16_t)d.w();
            s = 'w';
        }
        // Conditions 0 and 1 would be "t" and "f", but among the branches these codes mean BRA and
        // BSR.
        const char* n = cc == 0 ? "bra" : cc == 1 ? "bsr" : kCond[cc];
        if (cc >= 2) return fmt("b%s.%c%*s$%x", n, s, (int)(8 - strlen(n) - 3), "", (base + disp) & 0xFFFFFF);
        return fmt("%s.%c   $%x", n, s, (base + disp) & 0xFFFFFF);
    }
    case 0x7:
        return fmt("%-8s #%s, d%u", "moveq", hex_signed((int8_t)op).c_str(), rx);
    case 0x8:
    case 0xC: {
        bool is_and = (op >> 12) == 0xC;
        if (sz == 3) {
            const char* n = is_and ? (op & 0x100 ? "muls.w" : "mulu.w") : (op & 0x100 ? "divs.w" : "divu.w");
            return fmt("%-8s %s, d%u", n, d.ea(e, 2).c_str(), rx);
        }
        // A register destination is not used with the "Dn to operand" direction of AND and OR, so
        // those codes hold the BCD operations, and EXG in the AND row. They must be caught before
        // the general forms.
        if ((op & 0x1F0) == 0x100) {
            const char* n = is_and ? "abcd" : "sbcd";
            if (op & 8) return fmt("%-8s -(a%u), -(a%u)", n, ry, rx);
            return fmt("%-8s d%u, d%u", n, ry, rx);
        }
        if (is_and && (op & 0x1F8) == 0x140) return fmt("%-8s d%u, d%u", "exg", rx, ry);
        if (is_and && (op & 0x1F8) == 0x148) return fmt("%-8s a%u, a%u", "exg", rx, ry);
        if (is_and && (op & 0x1F8) == 0x188) return fmt("%-8s d%u, a%u", "exg", rx, ry);
        const char* n = is_and ? "and" : "or";
        if (op & 0x100)
            return fmt("%s.%c%*sd%u, %s", n, sc, (int)(8 - strlen(n) - 2), "", rx,
                       d.ea(e, size_bytes(sz)).c_str());
        return fmt("%s.%c%*s%s, d%u", n, sc, (int)(8 - strlen(n) - 2), "", d.ea(e, size_bytes(sz)).c_str(),
                   rx);
    }
    case 0x9:
    case 0xD: {
        const char* n = (op >> 12) == 0xD ? "add" : "sub";
        if (sz == 3) {
            int l = (op >> 8) & 1;
            return fmt("%sa.%c  %s, a%u", n, l ? 'l' : 'w', d.ea(e, l ? 4 : 2).c_str(), rx);
        }
        // Bit 8 with mode 0 or 1 marks the extend forms; bit 3 then picks memory with predecrement
        // over data registers.
        if ((op & 0x130) == 0x100) {
            if (op & 8) return fmt("%sx.%c  -(a%u), -(a%u)", n, sc, ry, rx);
            return fmt("%sx.%c  d%u, d%u", n, sc, ry, rx);
        }
        if (op & 0x100) return fmt("%s.%c   d%u, %s", n, sc, rx, d.ea(e, size_bytes(sz)).c_str());
        return fmt("%s.%c   %s, d%u", n, sc, d.ea(e, size_bytes(sz)).c_str(), rx);
    }
    case 0xB: {
        if (sz == 3) {
            int l = (op >> 8) & 1;
            return fmt("cmpa.%c  %s, a%u", l ? 'l' : 'w', d.ea(e, l ? 4 : 2).c_str(), rx);
        }
        if (op & 0x100) {
            // In the EOR half of this row, the address-register mode is CMPM.
            if (((op >> 3) & 7) == 1) return fmt("cmpm.%c  (a%u)+, (a%u)+", sc, ry, rx);
            return fmt("eor.%c   d%u, %s", sc, rx, d.ea(e, size_bytes(sz)).c_str());
        }
        return fmt("cmp.%c   %s, d%u", sc, d.ea(e, size_bytes(sz)).c_str(), rx);
    }
    case 0xE: {
        static const char* const kinds[4] = {"as", "ls", "rox", "ro"};
        char dir = op & 0x100 ? 'l' : 'r';
        // Size 3 is the memory form, a word shifted with no count shown; its kind lies in bits
        // 10-9 instead of bits 4-3.
        if (sz == 3) {
            std::string n = fmt("%s%c.w", kinds[(op >> 9) & 3], dir);
            return fmt("%-8s %s", n.c_str(), d.ea(e, 2).c_str());
        }
        std::string n = fmt("%s%c.%c", kinds[(op >> 3) & 3], dir, sc);
        // Bit 5 says whether the count field names a data register or is the count itself, with 0
        // again meaning 8.
        if (op & 0x20) return fmt("%-8s d%u, d%u", n.c_str(), rx, ry);
        return fmt("%-8s #%u, d%u", n.c_str(), rx ? rx : 8, ry);
    }
    default:
        return "?";
    }
}

} // namespace

// `buf` must have room for 100 bytes. The return value is the instruction's length in bytes,
// extension words included; a word printed as dc.w counts as 2, so a listing can step on past it.
unsigned int m68k_disassemble(char* buf, unsigned int pc, unsigned int cpu_type) {
    Dis d{pc};
    uint32_t op = d.w();
    std::string text;
    if ((op >> 12) == 0xA)
        text = fmt("dc.w    $%04x ; line A", op);
    else if ((op >> 12) == 0xF)
        text = fmt("dc.w    $%04x ; line F", op);
    else if (!m68k_is_valid_instruction(op, cpu_type))
        text = op == 0x4AFC ? "illegal" : fmt("dc.w    $%04x ; illegal", op);
    else
        text = disassemble(d, op);
    // One layout for every line: the mnemonic in 7 columns, a space, the operands.
    size_t sp = text.find(' ');
    // Text without a space, such as "rts", has no operands and is left as it is.
    if (sp != std::string::npos) {
        size_t ops = text.find_first_not_of(' ', sp);
        std::string mnem = text.substr(0, sp);
        text = ops == std::string::npos ? mnem : fmt("%-7s %s", mnem.c_str(), text.c_str() + ops);
    }
    std::snprintf(buf, 100, "%s", text.c_str());
    return d.pc - pc;
}
