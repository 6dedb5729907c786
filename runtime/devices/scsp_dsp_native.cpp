// The compiled DSP program as x86-64 machine code: each of its operations
// emitted in place, with its registers, constants, shifts, coefficients and
// the ring's bounds chosen here, so that a pass runs straight through with
// nothing dispatched between steps. Each pass is made twice more, for the
// ring counters at which none of the program's TEMP entries wraps, indexed
// then without a mask. The code is made from the operation list
// of scsp_dsp.cpp whenever that is made again, the ring moves or
// g_dsp_native_baseline changes (keyed by the list's serial, the ring and that
// flag, never saved), and its coefficients changed in place when COEF changes
// within the sizes the code counts on (made again past them), in memory that
// is written and then made executable, never both at once. Where that fails,
// or on any other host, the threaded form runs instead. SSE4.1, MOVBE and
// BMI2's SHRX are used where the host has them.
//
// Registers through a pass: rdi the chip's DSP, off which everything is
// addressed (the chip, sound RAM and the tables lie within 2 GB of it), r8d
// acc, r9d FRC, r10d YR, r11 inp and rbp RD (both widened to 64 bits), ebx
// ADR, r12d sv, r13d MA (less the ring's base where that cannot wrap: the
// accesses add it), r14d the last TEMP index (in a pass at whose ring counter
// no TRA or TWA wraps, rc & 127 throughout), r15d the ring counter; dx the
// write word of the latest MWT, rsi a y kept for later steps, xmm1 and xmm2
// the clamp's bounds; eax, ecx and xmm0 are scratch.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/devices/scsp_internal.h"
#include "runtime/devices/sound.h"

#if defined(__x86_64__) && defined(__linux__)
#include <cpuid.h>
#include <sys/mman.h>
#define SCSP_DSP_NATIVE 1
#endif

namespace scsp {

bool g_dsp_native = true;
bool g_dsp_native_baseline = false;

#ifdef SCSP_DSP_NATIVE

namespace {

using namespace dsp_op;

// Host registers by number.
enum : int { rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi, r8, r9, r10, r11, r12, r13, r14, r15 };
constexpr int kAcc = r8, kFrc = r9, kYr = r10, kInp = r11, kAdr = rbx, kSv = r12, kMa = r13, kRc = r15,
              kRd = rbp, kTempIndex = r14;

// Opcodes of the "reg = reg op r/m" forms (two or three bytes where above 0xFF).
enum : u32 {
    kMov = 0x8B, kMovStore = 0x89, kLea = 0x8D, kAdd = 0x03, kSub = 0x2B, kOr = 0x0B, kXor = 0x33,
    kCmp = 0x3B, kMovsxd = 0x63, kMovsx16 = 0x0FBF, kMovzx16 = 0x0FB7, kMovzx8 = 0x0FB6, kImul = 0x0FAF,
    kCmovl = 0x0F4C, kCmovg = 0x0F4F,
    // With the 0x66 prefix: xmm from r/m32 and back, the signed 32-bit
    // maximum and minimum (SSE4.1), and a byte-swapping store (MOVBE).
    kMovdToXmm = 0x0F6E, kMovdFromXmm = 0x0F7E, kPmaxsd = 0x0F383D, kPminsd = 0x0F3839, kMovbeStore = 0x0F38F1,
    kPextrwStore = 0x0F3A15,  // SSE4.1, with an immediate after the operand
};
// The /digit of the immediate group (0x81/0x83) and of the shifts (0xC1/0xD3).
enum : int { kImmAdd = 0, kImmAnd = 4, kImmCmp = 7 };
enum : int { kRol = 0, kShl = 4, kShr = 5, kSar = 7 };

// A memory operand: base + index * scale + disp, the index -1 for none.
struct Mem {
    int base, index, scale;
    i32 disp;
};

// The machine code being written, into a buffer that says when it is full.
class Emitter {
  public:
    Emitter(u8* at, size_t size) : p_(at), end_(at + size) {}
    u8* at() const { return p_; }
    bool full() const { return full_; }
    void align(size_t n) {
        while (reinterpret_cast<uintptr_t>(p_) % n) byte(0xCC);
    }

    void byte(u32 b) {
        if (p_ < end_) *p_++ = u8(b);
        else full_ = true;
    }
    void d32(i32 v) {
        for (int i = 0; i < 4; i++) byte(u32(v) >> 8 * i & 0xFF);
    }

    // reg = reg op rm, 32 bits (64 with w). p66 puts the 0x66 prefix before:
    // a 16-bit operation, or one of those that take it as part of their
    // opcode (MOVD, PMAXSD, PMINSD, PEXTRW, MOVBE).
    void rr(u32 op, int reg, int rm, bool w = false, bool p66 = false) {
        prefix(p66, w, reg, 0, rm);
        opcode(op);
        byte(0xC0 | (reg & 7) << 3 | (rm & 7));
    }
    void rm(u32 op, int reg, Mem m, bool w = false, bool p66 = false) {
        prefix(p66, w, reg, m.index < 0 ? 0 : m.index, m.base);
        opcode(op);
        // Always a 32-bit displacement; rsp and r12 as a base would need one more form.
        if (m.index < 0) {
            byte(0x80 | (reg & 7) << 3 | (m.base & 7));
        } else {
            byte(0x84 | (reg & 7) << 3);
            byte(u32(m.scale == 8 ? 3 : m.scale == 4 ? 2 : m.scale == 2 ? 1 : 0) << 6 | (m.index & 7) << 3 |
                 (m.base & 7));
        }
        d32(m.disp);
    }
    // reg op= imm, by the immediate group's digit.
    void ri(int digit, int reg, i32 imm, bool w = false) {
        prefix(false, w, 0, 0, reg);
        const bool small = imm >= -128 && imm <= 127;
        byte(small ? 0x83 : 0x81);
        byte(0xC0 | digit << 3 | (reg & 7));
        if (small) byte(u32(imm) & 0xFF);
        else d32(imm);
    }
    void shift(int digit, int reg, int n, bool w = false, bool p66 = false) {
        prefix(p66, w, 0, 0, reg);
        byte(0xC1);
        byte(0xC0 | digit << 3 | (reg & 7));
        byte(u32(n));
    }
    // dst = src >> count, 32 bits, the count in a register of its own (BMI2's SHRX).
    void shrx(int dst, int src, int count) {
        byte(0xC4);
        byte(u32(dst < 8) << 7 | 1u << 6 | u32(src < 8) << 5 | 0x02);  // the 0F38 map
        byte(u32(~count & 15) << 3 | 0x03);                            // W0, L0, the F2 prefix
        byte(0xF7);
        byte(0xC0 | (dst & 7) << 3 | (src & 7));
    }
    void shift_cl(int digit, int reg, bool w = false) {
        prefix(false, w, 0, 0, reg);
        byte(0xD3);
        byte(0xC0 | digit << 3 | (reg & 7));
    }
    // The 32-bit lanes of xmm0 shifted right by n, as signed.
    void psrad_xmm0(int n) {
        byte(0x66);
        byte(0x0F);
        byte(0x72);
        byte(0xE0);
        byte(u32(n));
    }
    void neg(int reg) {
        prefix(false, false, 0, 0, reg);
        byte(0xF7);
        byte(0xD8 | (reg & 7));
    }
    void mov_imm(int reg, i32 imm) {
        prefix(false, false, 0, 0, reg);
        byte(0xB8 | (reg & 7));
        d32(imm);
    }
    // The 32 bits at m += imm.
    void add_imm8(Mem m, i32 imm) {
        prefix(false, false, 0, 0, m.base);
        byte(0x83);
        byte(0x80 | kImmAdd << 3 | (m.base & 7));
        d32(m.disp);
        byte(u32(imm) & 0xFF);
    }
    void store_imm8(Mem m, u32 imm) {
        prefix(false, false, 0, 0, m.base);
        byte(0xC6);
        byte(0x80 | (m.base & 7));
        d32(m.disp);
        byte(imm & 0xFF);
    }
    // xmm0 = 0, and the 16 bytes at m = xmm0.
    void zero_xmm0() {
        byte(0x66);
        byte(0x0F);
        byte(0xEF);
        byte(0xC0);
    }
    void store_xmm0(Mem m) {
        prefix(false, false, 0, 0, m.base);
        byte(0x0F);
        byte(0x11);
        byte(0x80 | (m.base & 7));
        d32(m.disp);
    }
    // dst = src * imm, 64 bits; where the immediate lies, to be changed later.
    u8* imul_imm(int dst, int src, i32 imm) {
        prefix(false, true, dst, 0, src);
        byte(0x69);
        byte(0xC0 | (dst & 7) << 3 | (src & 7));
        u8* at = p_;
        d32(imm);
        return at;
    }
    void push(int reg) {
        if (reg >= 8) byte(0x41);
        byte(0x50 | (reg & 7));
    }
    void pop(int reg) {
        if (reg >= 8) byte(0x41);
        byte(0x58 | (reg & 7));
    }
    void ret() { byte(0xC3); }
    // A short forward jump if unsigned above or equal, and where it lands.
    u8* jae() {
        byte(0x73);
        byte(0);
        return p_;
    }
    void land(u8* from) {
        if (!full_) from[-1] = u8(p_ - from);
    }

  private:
    void prefix(bool p66, bool w, int reg, int index, int base) {
        if (p66) byte(0x66);
        const u32 rex = (w ? 8 : 0) | (reg >= 8 ? 4 : 0) | (index >= 8 ? 2 : 0) | (base >= 8 ? 1 : 0);
        if (rex) byte(0x40 | rex);
    }
    void opcode(u32 op) {
        if (op > 0xFFFF) byte(op >> 16);
        if (op > 0xFF) byte(op >> 8 & 0xFF);
        byte(op & 0xFF);
    }

    u8* p_;
    u8* end_;
    bool full_ = false;
};

// fl16's sign and exponent fields (as the word's xor with the shifted sv
// makes them), and the mantissa's right shift, by sv >> 11 (plus 4096): the
// highest bit where sv and its sign differ gives the shift and the exponent.
std::array<u16, 8192> g_float_high;
std::array<u8, 8192> g_float_shift;

// val24 by the word as a 16-bit load from sound RAM leaves it, its high
// byte (first there) in bits 0-7.
std::array<i32, 0x10000> g_read_words;

// The clamp's bounds, for the code to compare with.
constexpr i32 kClamp[2] = {-0x800000, 0x7FFFFF};

void make_tables() {
    for (i32 s = -4096; s < 4096; s++) {
        const u32 sign = s < 0, u = u32(s ^ (s >> 12)) & 0xFFF;
        const u32 top = u ? 31 - u32(__builtin_clz(u)) : 0;
        const u32 e = u ? 11 - top : 12;
        // The mantissa's bits 11-15 after its shift hang on s alone: the
        // table's word takes them out again.
        const u32 over = (u32(s) << 11) >> top & 0xF800;
        g_float_high[u32(s + 4096)] = u16((sign << 15 | e << 11) ^ over);
        g_float_shift[u32(s + 4096)] = u8(top);
    }
    for (u32 r = 0; r < 0x10000; r++) g_read_words[r] = val24(u16(r << 8 | r >> 8));
}

// TEMP by TRA for the pass in hand, widened, where the pass reads an entry
// again: its index does not move within a pass.
i32 g_temp_seen[128];

// What the host has beyond the instructions every x86-64 host has.
struct Host {
    bool sse41 = false, movbe = false, bmi2 = false;
};

Host host() {
    Host h;
    if (g_dsp_native_baseline) return h;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d)) {
        h.sse41 = c >> 19 & 1;
        h.movbe = c >> 22 & 1;
    }
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d)) h.bmi2 = b >> 8 & 1;
    return h;
}

// Displacements from the chip's DSP, worked out once: every object the code
// touches lies in the program's own image.
struct Places {
    i32 acc, frc, yr, inp, adr, rd, ma, rc, write_data;
    i32 write_pending;
    i32 temp, efreg, mems, mixs, exts, ram, read_words, seen, float_high, float_shift, clamp;
    bool ok;
};

Places places() {
    Places o{};
    Dsp& d = g_chip.dsp;
    const intptr_t base = reinterpret_cast<intptr_t>(&d);
    bool ok = true;
    auto off = [&](const void* at) {
        const intptr_t v = reinterpret_cast<intptr_t>(at) - base;
        // Room for the largest index added to it (2 * MA below 1 MB).
        if (v < INT32_MIN + 0x100000 || v > INT32_MAX - 0x100000) ok = false;
        return i32(v);
    };
    o.acc = off(&d.acc);
    o.frc = off(&d.frc);
    o.yr = off(&d.yr);
    o.inp = off(&d.inp);
    o.adr = off(&d.adr);
    o.rd = off(&d.rd);
    o.ma = off(&d.ma);
    o.rc = off(&d.rc);
    o.write_data = off(&d.write_data);
    o.temp = off(d.temp);
    o.efreg = off(d.efreg);
    o.mems = off(d.mems);
    o.mixs = off(d.mixs);
    o.exts = off(d.exts);
    o.ram = off(g_sound_ram);
    o.read_words = off(g_read_words.data());
    o.clamp = off(kClamp);
    o.seen = off(g_temp_seen);
    o.float_high = off(g_float_high.data());
    o.float_shift = off(g_float_shift.data());
    o.write_pending = off(&d.write_pending);
    o.ok = ok;
    return o;
}

Mem at(i32 disp) { return Mem{rdi, -1, 1, disp}; }
Mem at(i32 disp, int index, int scale) { return Mem{rdi, index, scale, disp}; }

constexpr u32 kRamWords = kSoundRamSize / 2;

bool reads_temp(u16 code) {
    if (code >= kArithmetic) return false;
    const u32 k = code / 5u, b = k >> 4;
    return !(k & 2) || b == 1 || b == 2;
}

// An arithmetic operation's YSEL, and whether an operation makes sv.
u32 ysel_of(u16 code) { return code / 5u >> 2 & 3; }
bool makes_sv(u16 code) { return (code < kArithmetic && code % 5u) || (code >= kSv0 && code <= kSv3); }

// Where the code multiplies by a coefficient, as an immediate: by its offset
// in the code and the COEF entry, and the largest |y| the code counts on.
struct CoefSite {
    u32 offset;
    u8 coef;
    u16 bound;
};

// Bounds on a value, both within them.
struct Range {
    i64 lo, hi;
};

constexpr i64 kAcc26 = 1 << 25;
constexpr Range kTempRange{-0x800000, 0x7FFFFF};  // TEMP and inp, in 24 bits

// A coefficient site with no code: its coefficient 0 made no multiply.
constexpr u32 kNoCode = ~0u;

i32 coef_y(u16 c) { return i16(c) >> 3; }

// One pass's code, from its operation list and the ring's place.
class PassEmitter {
  public:
    PassEmitter(Emitter& e, const Places& o, const Host& h, u32 ring_mask, u32 base, const u8* code,
                std::vector<CoefSite>& sites)
        : e_(e), o_(o), host_(h), mask_(ring_mask), base_(base), code_(code), sites_(sites) {}

    // False where an operation is one this does not know. The pass ends as
    // dsp_run ends one: the read and write states it leaves, the ring counter
    // moved on and MIXS cleared.
    // unwrapped: for a pass whose rc & 127 plus any TRA or TWA stays below
    // 128 (unwrapped_limit), so that no index is masked.
    bool run(const DspUop* list, u8 write_pending_at_start, u8 write_pending, bool unwrapped) {
        unwrapped_ = unwrapped;
        write_pending_at_start_ = write_pending_at_start;
        write_pending_ = write_pending;
        list_ = list;
        mark_temp_kept(list);
        mark_dead_writes(list);
        prologue();
        for (const DspUop* u = list;; u++) {
            index_ = size_t(u - list);
            if (u->code < kArithmetic) {
                arithmetic(*u);
                continue;
            }
            if (u->code == kEnd) {
                epilogue();
                return true;
            }
            if (!operation(*u)) return false;
        }
    }

  private:
    static constexpr int kSaved[] = {rbx, rbp, r12, r13, r14, r15};

    // Which reads and writes of TEMP keep the value for a read later in the
    // pass, before the entry is written again.
    void mark_temp_kept(const DspUop* list) {
        size_t n = 0;
        while (list[n].code != kEnd) n++;
        keep_.assign(n, false);
        bool wanted[128] = {};
        for (size_t i = n; i-- > 0;) {
            const DspUop& u = list[i];
            if (reads_temp(u.code)) {
                keep_[i] = wanted[u.a & 127];
                wanted[u.a & 127] = true;
            } else if (u.code == kTwt) {
                keep_[i] = wanted[u.a & 127];
                wanted[u.a & 127] = false;
            }
        }
    }

    // Which FRCL writes a later one replaces before anything reads FRC (the
    // pass's end reads it), and which MWT is the pass's last.
    void mark_dead_writes(const DspUop* list) {
        const size_t n = keep_.size();
        frc_dead_.assign(n, false);
        last_mwt_ = n;
        bool frc_read = true;
        for (size_t i = n; i-- > 0;) {
            const u16 code = list[i].code;
            if (code < kArithmetic && ysel_of(code) == 0) frc_read = true;
            if (code == kFrcl || code == kFrcl3) {
                frc_dead_[i] = !frc_read;
                frc_read = false;
            }
            if ((code == kMwtFloat || code == kMwtRaw) && last_mwt_ == n) last_mwt_ = i;
        }
    }

    // The chip's registers the pass keeps in host registers, by bit.
    enum : u32 { kAccBit = 1, kFrcBit = 2, kYrBit = 4, kInpBit = 8, kAdrBit = 16, kRdBit = 32, kMaBit = 64 };

    // Which of them an operation reads before it writes them, and which it
    // writes, as the code emitted for it does.
    void effects(size_t i, u32& reads, u32& writes) const {
        const DspUop& u = list_[i];
        reads = writes = 0;
        if (u.code < kArithmetic) {
            const u32 k = u.code / 5u, ysel = ysel_of(u.code), b = k >> 4;
            if (u.code % 5u || b >= 3) reads |= kAccBit;
            if (ysel == 0) reads |= kFrcBit;
            if (ysel >= 2) reads |= kYrBit;
            if (k & 1) {
                writes |= kInpBit;
                if (u.b < 32) reads |= kRdBit;  // a MEMS entry just written from RD
            } else if (k & 2) {
                reads |= kInpBit;
            }
            writes |= kAccBit;
            return;
        }
        switch (u.code) {
        case kLoad:
            writes = kInpBit;
            if (u.b < 32) reads = kRdBit;
            break;
        case kSv0: case kSv1: case kSv2: case kSv3: reads = kAccBit; break;
        case kYrl: reads = kInpBit, writes = kYrBit; break;
        case kFrcl: case kFrcl3: writes = frc_dead_[i] ? 0u : u32(kFrcBit); break;
        case kIwt: reads = kRdBit; break;
        case kRead: case kReadRaw: reads = kMaBit, writes = kRdBit; break;
        case kWrite: reads = kMaBit; break;
        case kAddressRing: case kAddressTable: reads = kAdrBit, writes = kMaBit; break;
        case kAddressRingFixed: case kAddressTableFixed: writes = kMaBit; break;
        case kAdrlInp: reads = kInpBit, writes = kAdrBit; break;
        case kAdrlSv: writes = kAdrBit; break;
        default: break;
        }
    }

    // The registers loaded are those the pass may read before it writes
    // them, those stored at its end those it writes.
    void prologue() {
        u32 written = 0;
        loaded_ = 0;
        for (size_t i = 0; list_[i].code != kEnd; i++) {
            u32 reads, writes;
            effects(i, reads, writes);
            loaded_ |= reads & ~written;
            written |= writes;
        }
        stored_ = written;
        for (int r : kSaved)
            if (r != kAdr || uses_adr()) e_.push(r);
        if (loaded_ & kAccBit) e_.rm(kMov, kAcc, at(o_.acc));
        if (loaded_ & kFrcBit) e_.rm(kMov, kFrc, at(o_.frc));
        if (loaded_ & kYrBit) e_.rm(kMov, kYr, at(o_.yr));
        if (loaded_ & kInpBit) e_.rm(kMovsxd, kInp, at(o_.inp), true);
        if (loaded_ & kAdrBit) e_.rm(kMov, kAdr, at(o_.adr));
        if (loaded_ & kMaBit) e_.rm(kMov, kMa, at(o_.ma));
        e_.rm(kMov, kRc, at(o_.rc));
        if (unwrapped_) {
            e_.rr(kMov, kTempIndex, kRc);
            e_.ri(kImmAnd, kTempIndex, 127);
        }
        if (loaded_ & kRdBit) e_.rm(kMovsxd, kRd, at(o_.rd), true);
        if (host_.sse41) {
            e_.rm(kMovdToXmm, 1, at(o_.clamp), false, true);
            e_.rm(kMovdToXmm, 2, at(o_.clamp + 4), false, true);
        }
    }

    // Whether the pass has ADR in its register, which is saved only then: a
    // register read and not loaded was written first, so is stored.
    bool uses_adr() const { return (loaded_ | stored_) & kAdrBit; }

    void epilogue() {
        settle_acc();
        if (stored_ & kAccBit) e_.rm(kMovStore, kAcc, at(o_.acc));
        if (stored_ & kFrcBit) e_.rm(kMovStore, kFrc, at(o_.frc));
        if (stored_ & kYrBit) e_.rm(kMovStore, kYr, at(o_.yr));
        if (stored_ & kInpBit) e_.rm(kMovStore, kInp, at(o_.inp));
        if (stored_ & kAdrBit) e_.rm(kMovStore, kAdr, at(o_.adr));
        if (stored_ & kMaBit) {
            if (ma_base_) {
                e_.rm(kLea, rax, Mem{kMa, -1, 1, i32(ma_base_)});
                e_.rm(kMovStore, rax, at(o_.ma));
            } else {
                e_.rm(kMovStore, kMa, at(o_.ma));
            }
        }
        if (stored_ & kRdBit) e_.rm(kMovStore, kRd, at(o_.rd));
        // dsp_run runs this code only for a chip in the read state the pass
        // leaves and in the write state the code was made for: the read state
        // is never stored, and the write state only where the pass ends in
        // another.
        if (write_pending_ != write_pending_at_start_) e_.store_imm8(at(o_.write_pending), write_pending_);
        e_.add_imm8(at(o_.rc), -1);
        e_.zero_xmm0();
        for (i32 i = 0; i < 4; i++) e_.store_xmm0(at(o_.mixs + 16 * i));
        for (int i = 5; i >= 0; i--)
            if (kSaved[i] != kAdr || uses_adr()) e_.pop(kSaved[i]);
        e_.ret();
    }

    // acc in its 26 bits. An operation adding to acc leaves it unwidened, as
    // the widening of a sum is that of the sum of widened terms; it is
    // widened where it is seen, unless its bounds show it within them.
    void settle_acc() {
        if (acc_.lo >= -kAcc26 && acc_.hi < kAcc26) return;
        e_.shift(kShl, kAcc, 6);
        e_.shift(kSar, kAcc, 6);
        acc_ = {-kAcc26, kAcc26 - 1};
    }

    // sv from acc before the step, by SHIFT; the clamp or the widening left
    // out where acc's bounds show it changes nothing.
    void sv(u32 shift) {
        settle_acc();
        for (bool& h : sv_holds_) h = false;
        sv_in_xmm0_ = sv_shifted_ = false;
        const i64 k = shift == 1 || shift == 2 ? 2 : 1;
        const bool within = k * acc_.lo >= -0x800000 && k * acc_.hi <= 0x7FFFFF;
        if (!within && shift == 0 && host_.sse41) {
            e_.rr(kMovdToXmm, 0, kAcc, false, true);
        } else {
            if (k == 2) e_.rm(kLea, kSv, Mem{kAcc, kAcc, 1, 0});
            else e_.rr(kMov, kSv, kAcc);
            if (within) return;
            if (shift == 1 && host_.sse41) e_.rr(kMovdToXmm, 0, kSv, false, true);
        }
        if (shift <= 1 && host_.sse41) {
            // Through xmm0, between the bounds in xmm1 and xmm2.
            e_.rr(kPmaxsd, 0, 1, false, true);
            e_.rr(kPminsd, 0, 2, false, true);
            // Left there where EFREG writes alone take it.
            sv_in_xmm0_ = only_efreg_takes_sv();
            if (!sv_in_xmm0_) e_.rr(kMovdFromXmm, 0, kSv, false, true);
        } else if (shift <= 1) {
            e_.rm(kCmp, kSv, at(o_.clamp));
            e_.rm(kCmovl, kSv, at(o_.clamp));
            e_.rm(kCmp, kSv, at(o_.clamp + 4));
            e_.rm(kCmovg, kSv, at(o_.clamp + 4));
        } else {
            e_.shift(kShl, kSv, 8);
            e_.shift(kSar, kSv, 8);
        }
    }

    // inp from IRA, widened to 64 bits as each kind of input is.
    void input(u32 ira) {
        if (ira < 32 && mems_from_rd_[ira]) {
            e_.rr(kMov, kInp, kRd, true);
        } else if (ira < 32) {
            load24(kInp, at(o_.mems + 4 * i32(ira)),
                   mems_written_[ira] || (ira > 0 ? mems_written_[ira - 1] : temp_written_any_));
        } else if (ira < 48) {
            e_.rm(kMovsxd, kInp, at(o_.mixs + 4 * i32(ira - 32)), true);
            e_.shift(kShl, kInp, 44, true);
            e_.shift(kSar, kInp, 40, true);
        } else {
            e_.rm(kMovsx16, kInp, at(o_.exts + 2 * i32(ira - 48)), true);
            e_.shift(kShl, kInp, 8, true);
        }
    }

    // reg = the low 24 bits of the entry at m, widened to 64. Where neither
    // it nor the entry below it is written earlier in the pass, the four bytes from
    // the one below m have them on top, and that byte goes out with the shift
    // (it lies within the image: the entries before TEMP and MEMS are the
    // chip's); where one is, that load would wait for the store to complete,
    // as it takes only part of it, and the entry is loaded as it lies.
    void load24(int reg, Mem m, bool written) {
        if (written) {
            e_.rm(kMovsxd, reg, m, true);
            e_.shift(kShl, reg, 40, true);
            e_.shift(kSar, reg, 40, true);
            return;
        }
        m.disp -= 1;
        e_.rm(kMovsxd, reg, m, true);
        e_.shift(kSar, reg, 8, true);
    }

    // rax = TEMP[(a + rc) & 127], widened from 24 bits to 64.
    void temp_read(u32 a) {
        if (sv_holds_[a]) {
            e_.rr(kMovsxd, rax, kSv, true);
            return;
        }
        if (seen_[a]) {
            e_.rm(kMovsxd, rax, at(o_.seen + 4 * i32(a)), true);
            return;
        }
        load24(rax, temp_at(a), temp_written_[a] || temp_written_[(a - 1) & 127]);
        if (keep_[index_]) {
            e_.rm(kMovStore, rax, at(o_.seen + 4 * i32(a)));
            seen_[a] = true;
        }
    }

    // TEMP[(a + rc) & 127]: where the pass's entries do not wrap, r14d
    // holds rc & 127 throughout; else r14d = (a + rc) & 127, unless it holds
    // that already.
    Mem temp_at(u32 a) {
        if (unwrapped_) return at(o_.temp + 4 * i32(a), kTempIndex, 4);
        if (temp_index_ != int(a)) {
            e_.rm(kLea, kTempIndex, Mem{kRc, -1, 1, i32(a)});
            e_.ri(kImmAnd, kTempIndex, 127);
            temp_index_ = int(a);
        }
        return at(o_.temp, kTempIndex, 4);
    }

    // A value kept for later reads stays in sv's register where they all
    // come before sv changes.
    void temp_write(u32 a) {
        e_.rm(kMovStore, kSv, temp_at(a));
        temp_written_[a] = temp_written_any_ = true;
        seen_[a] = keep_[index_] && !read_before_sv_changes(a);
        sv_holds_[a] = keep_[index_] && !seen_[a];
        if (seen_[a]) e_.rm(kMovStore, kSv, at(o_.seen + 4 * i32(a)));
    }

    // Whether every read of TEMP entry a after this operation, until it is
    // written again, comes before the next sv.
    bool read_before_sv_changes(u32 a) const {
        bool sv_changed = false;
        for (const DspUop* u = list_ + index_ + 1; u->code != kEnd; u++) {
            if (makes_sv(u->code)) sv_changed = true;
            if (reads_temp(u->code) && (u->a & 127) == a && sv_changed) return false;
            if (u->code == kTwt && (u->a & 127) == a) break;
        }
        return true;
    }

    // reg = y by YSEL 0, 2 or 3, widened to 64 bits.
    void y_value(int reg, u32 ysel) {
        switch (ysel) {
        case 0:
            e_.rr(kMovsxd, reg, kFrc, true);
            e_.shift(kShl, reg, 51, true);
            e_.shift(kSar, reg, 51, true);
            break;
        case 2:
            e_.rr(kMovsxd, reg, kYr, true);
            e_.shift(kSar, reg, 11, true);
            break;
        default:
            e_.rr(kMov, reg, kYr);
            e_.shift(kShr, reg, 4);
            e_.ri(kImmAnd, reg, 0xFFF);
            break;
        }
    }

    // Whether the operations after this one load inp before reading it
    // (the pass's end reads it).
    bool inp_dead_after() const {
        for (size_t i = index_ + 1; list_[i].code != kEnd; i++) {
            u32 reads, writes;
            effects(i, reads, writes);
            if (reads & kInpBit) return false;
            if (writes & kInpBit) return true;
        }
        return false;
    }

    // Whether a later step takes the same y before FRC or YR changes.
    bool y_wanted_again(u32 ysel) const {
        for (size_t i = index_ + 1; list_[i].code != kEnd; i++) {
            const u16 code = list_[i].code;
            if (code < kArithmetic && ysel_of(code) == ysel) return true;
            if (code == kYrl && ysel != 0) return false;
            if ((code == kFrcl || code == kFrcl3) && ysel == 0 && !frc_dead_[i]) return false;
        }
        return false;
    }

    void arithmetic(const DspUop& u) {
        const u32 k = u.code / 5u, shift = u.code % 5u;
        const bool load = k & 1, xinp = k & 2;
        const u32 ysel = ysel_of(u.code), b = k >> 4;
        if (shift) sv(shift - 1);
        // A MEMS entry just written from RD, which X alone takes, is taken
        // from RD's register itself.
        const bool x_rd = load && xinp && u.b < 32 && mems_from_rd_[u.b] && inp_dead_after();
        if (load && !x_rd) input(u.b);
        // A coefficient 0 makes no product, and X from TEMP is not read.
        const u8 c = u.c & 63;
        const i32 cy = coef_y(g_chip.dsp.coef[c]);
        // What B adds, as acc's bounds stand before the step.
        const Range terms[5] = {{0, 0}, kTempRange, {-kTempRange.hi, -kTempRange.lo}, acc_, {-acc_.hi, -acc_.lo}};
        if (ysel == 1 && cy == 0) {
            if (b == 1 || b == 2) temp_read(u.a & 127);
            sites_.push_back(CoefSite{kNoCode, c, 0});
            switch (b) {
            case 0: e_.rr(kXor, kAcc, kAcc); break;
            case 1: e_.rr(kMov, kAcc, rax); break;
            case 2:
                e_.rr(kMov, kAcc, rax);
                e_.neg(kAcc);
                break;
            case 3: break;
            default: e_.neg(kAcc); break;
            }
            acc_ = terms[b];
            return;
        }
        if (reads_temp(u.code)) temp_read(u.a & 127);
        // y, then the product, there; in acc itself where B is zero or TEMP. A y
        // from FRC or YR that a later step takes too is kept in rsi, and the
        // product made in rax where X is there and B does not take TEMP.
        int y = b <= 2 ? kAcc : rcx;
        const int x = x_rd ? kRd : xinp ? kInp : rax;
        const bool kept = ysel != 1 && (y_kept_ == int(ysel) || y_wanted_again(ysel));
        // y's bounds (YR's in its 24 bits, as dsp_run sees to), a
        // coefficient's as its size now: a change past it makes the code again
        // rather than changing it in place.
        Range yr = ysel == 3 ? Range{0, 0xFFF} : Range{-0x1000, 0xFFF};
        if (ysel == 1) {
            const i32 m = std::abs(cy);
            u8* imm = e_.imul_imm(y, x, cy);
            sites_.push_back(CoefSite{u32(imm - code_), c, u16(m)});
            yr = {-m, m};
        }
        if (kept) {
            if (y_kept_ != int(ysel)) y_value(rsi, ysel);
            y_kept_ = int(ysel);
            if (b >= 3 && x == rax) y = rax;
            if (y != x) e_.rr(kMov, y, x, true);
            e_.rr(kImul, y, rsi, true);
        } else if (ysel != 1) {
            y_value(y, ysel);
            e_.rr(kImul, y, x, true);
        }
        e_.shift(kSar, y, 12, true);
        switch (b) {
        case 0: break;
        case 1: e_.rr(kAdd, kAcc, rax); break;
        case 2: e_.rr(kSub, kAcc, rax); break;
        case 3: e_.rr(kAdd, kAcc, y); break;
        default:
            e_.neg(kAcc);
            e_.rr(kAdd, kAcc, y);
            break;
        }
        // X is TEMP, inp (as dsp_run sees to) or RD from this pass's read,
        // all in 24 bits, so the product is within 2^23.
        const i64 corners[4] = {-0x800000 * yr.lo, -0x800000 * yr.hi, 0x7FFFFF * yr.lo, 0x7FFFFF * yr.hi};
        const Range product{*std::min_element(corners, corners + 4) >> 12,
                            *std::max_element(corners, corners + 4) >> 12};
        acc_ = {product.lo + terms[b].lo, product.hi + terms[b].hi};
    }

    // eax = the word at MA as it lies in sound RAM, high byte first (in al);
    // 0 past its end.
    void ram_word() {
        if (ma_ == kPast) {
            e_.rr(kXor, rax, rax);
            return;
        }
        u8* past = nullptr;
        if (ma_ == kUnknown) {
            e_.rr(kXor, rax, rax);
            past = past_ram();
        }
        e_.rm(kMovzx16, rax, ram_at());
        if (past) e_.land(past);
    }

    // A jump past what follows where MA lies past sound RAM.
    u8* past_ram() {
        e_.ri(kImmCmp, kMa, i32(kRamWords - ma_base_));
        return e_.jae();
    }
    Mem ram_at() const { return at(o_.ram + 2 * i32(ma_base_), kMa, 2); }

    // ma = ((v [+ sext(ADR, 12)] [+ rc] & the ring mask or 0xFFFF) + base) & 0x7FFFF,
    // and what is known of where it lies.
    void address(u16 code, i32 v) {
        if (code == kAddressTableFixed) {
            const u32 a = (u32(v) + base_) & 0x7FFFF;
            e_.mov_imm(kMa, i32(a));
            ma_ = a < kRamWords ? kInRam : kPast;
            ma_base_ = 0;
            return;
        }
        const bool ring = code == kAddressRing || code == kAddressRingFixed;
        if (code == kAddressRing || code == kAddressTable) {
            e_.rr(kMov, rax, kAdr);
            e_.shift(kShl, rax, 20);
            e_.shift(kSar, rax, 20);
            e_.rm(kLea, kMa, Mem{rax, ring ? kRc : -1, 1, v});
        } else {
            e_.rm(kLea, kMa, Mem{kRc, -1, 1, v});
        }
        const u32 span = ring ? mask_ : 0xFFFF;
        e_.ri(kImmAnd, kMa, i32(span));
        if (base_ + span > 0x7FFFF) {
            e_.ri(kImmAdd, kMa, i32(base_));
            e_.ri(kImmAnd, kMa, 0x7FFFF);
            ma_ = kUnknown;
            ma_base_ = 0;
        } else {
            ma_ = base_ + span < kRamWords ? kInRam : base_ >= kRamWords ? kPast : kUnknown;
            ma_base_ = base_;
        }
    }

    // RD made anew.
    void read_rd() {
        rd_in_24_ = true;
        for (bool& m : mems_from_rd_) m = false;
    }

    // dx = the write word, fl16(sv) (sv in its 24 bits) or sv >> 8; kept
    // there for the write, and left in the chip by the pass's last MWT only,
    // as a later one replaces it before anything else reads it.
    void write_word(bool raw) {
        if (raw) {
            e_.rr(kMov, rdx, kSv);
            e_.shift(kSar, rdx, 8);
        } else {
            e_.rr(kMovsxd, rax, kSv, true);
            e_.shift(kSar, rax, 11, true);
            e_.rm(kMovzx8, rcx, at(o_.float_shift + 4096, rax, 1));
            if (host_.bmi2) {
                e_.shrx(rdx, kSv, rcx);
            } else {
                e_.rr(kMov, rdx, kSv);
                e_.shift_cl(kShr, rdx);
            }
            e_.rm(kXor, rdx, at(o_.float_high + 2 * 4096, rax, 2), false, true);
        }
        if (index_ == last_mwt_) e_.rm(kMovStore, rdx, at(o_.write_data), false, true);
        word_in_dx_ = true;
    }

    // dst = (src >> shift) & mask.
    void field(int dst, int src, int shift, i32 mask) {
        e_.rr(kMov, dst, src);
        if (shift) e_.shift(kSar, dst, shift);
        e_.ri(kImmAnd, dst, mask);
    }

    // The word at disp = sv >> 8, shifted in sv's register where nothing
    // reads sv again before the next.
    void store_sv_word(i32 disp) {
        if (sv_in_xmm0_) {
            if (!sv_shifted_) e_.psrad_xmm0(8);
            sv_shifted_ = true;
            e_.rm(kPextrwStore, 0, at(disp), false, true);
            e_.byte(0);
            return;
        }
        const int word = sv_seen_later() ? rax : kSv;
        if (word != kSv) e_.rr(kMov, rax, kSv);
        e_.shift(kSar, word, 8);
        e_.rm(kMovStore, word, at(disp), false, true);
    }

    // What the operations after this one take of sv before the next is
    // made: nothing, EFREG writes alone, or more.
    enum SvUse { kSvUnused, kSvEfregOnly, kSvTaken };
    SvUse sv_use_later() const {
        SvUse use = kSvUnused;
        for (size_t i = index_ + 1;; i++) {
            const u16 code = list_[i].code;
            if (code == kEnd || makes_sv(code)) return use;
            if (code == kEwt) use = kSvEfregOnly;
            if (code == kTwt || code == kMwtFloat || code == kMwtRaw || code == kAdrlSv ||
                ((code == kFrcl || code == kFrcl3) && !frc_dead_[i]))
                return kSvTaken;
        }
    }
    bool only_efreg_takes_sv() const { return sv_use_later() == kSvEfregOnly; }

    // Whether an operation after this one reads sv before the next is made,
    // or a TEMP entry is taken from its register.
    bool sv_seen_later() const {
        for (bool h : sv_holds_)
            if (h) return true;
        return sv_use_later() != kSvUnused;
    }

    bool operation(const DspUop& u) {
        switch (u.code) {
        case kLoad: input(u.b); break;
        case kSv0: case kSv1: case kSv2: case kSv3: sv(u.code - kSv0); break;
        case kYrl:
            e_.rr(kMov, kYr, kInp);
            if (y_kept_ != 0) y_kept_ = -1;
            break;
        case kTwt: temp_write(u.a & 127); break;
        case kFrcl: case kFrcl3:
            if (frc_dead_[index_]) break;
            if (u.code == kFrcl) field(kFrc, kSv, 11, 0x1FFF);
            else field(kFrc, kSv, 0, 0xFFF);
            if (y_kept_ == 0) y_kept_ = -1;
            break;
        case kEwt: store_sv_word(o_.efreg + 2 * (u.a & 15)); break;
        case kIwt:
            e_.rm(kMovStore, kRd, at(o_.mems + 4 * (u.a & 31)));
            mems_written_[u.a & 31] = true;
            mems_from_rd_[u.a & 31] = rd_in_24_;
            break;
        case kRead:
            // val24 by the whole word, as it lies in sound RAM (0 past its end).
            ram_word();
            e_.rm(kMovsxd, kRd, at(o_.read_words, rax, 4), true);
            read_rd();
            break;
        case kReadRaw:
            ram_word();
            e_.shift(kRol, rax, 8, false, true);
            e_.rr(kMovsx16, kRd, rax, true);
            e_.shift(kShl, kRd, 8, true);
            read_rd();
            break;
        case kWrite: {
            if (ma_ == kPast) {
                word_in_dx_ = false;
                break;
            }
            u8* past = nullptr;
            if (ma_ == kUnknown) past = past_ram();
            const int word = word_in_dx_ ? rdx : rax;
            if (!word_in_dx_) e_.rm(kMovzx16, rax, at(o_.write_data));
            if (host_.movbe) {
                e_.rm(kMovbeStore, word, ram_at(), false, true);
            } else {
                e_.shift(kRol, word, 8, false, true);
                e_.rm(kMovStore, word, ram_at(), false, true);
            }
            if (past) e_.land(past);
            word_in_dx_ = false;  // a write takes the word of one MWT only
            break;
        }
        case kAddressRing: case kAddressTable: case kAddressRingFixed: case kAddressTableFixed:
            address(u.code, u.v);
            break;
        case kMwtFloat: write_word(false); break;
        case kMwtRaw: write_word(true); break;
        case kAdrlInp: field(kAdr, kInp, 16, 0xFFF); break;
        case kAdrlSv: field(kAdr, kSv, 12, 0xFFF); break;
        default: return false;
        }
        return true;
    }

    enum Where { kUnknown, kInRam, kPast };

    Emitter& e_;
    const Places& o_;
    const Host& host_;
    u32 mask_, base_;
    const u8* code_;
    std::vector<CoefSite>& sites_;
    u8 write_pending_at_start_ = 0, write_pending_ = 0;
    const DspUop* list_ = nullptr;
    size_t index_ = 0;
    std::vector<bool> keep_;   // by operation: its TEMP value is kept for a later read
    std::vector<bool> frc_dead_;  // by operation: an FRCL nothing sees
    size_t last_mwt_ = 0;      // the pass's last MWT, the one whose word the chip keeps
    bool word_in_dx_ = false;  // dx holds the word of the latest MWT, not yet written
    bool seen_[128] = {};      // the entry is kept in g_temp_seen
    int temp_index_ = -1;      // the TRA or TWA whose index r14d holds
    bool unwrapped_ = false;   // the code is for a ring counter at which no TRA or TWA wraps
    // Bounds on acc's register, which holds acc itself where they lie in 26
    // bits (the chip's acc is, as every pass leaves it and dsp_run sees to).
    // A pass of 128 steps adds at most 2^30 to them, so the register never
    // wraps.
    Range acc_{-kAcc26, kAcc26 - 1};
    bool sv_holds_[128] = {};  // the TEMP entry is sv, as sv's register holds it
    // The entries written so far in the pass, by TWA and IWA.
    bool temp_written_[128] = {}, mems_written_[32] = {}, temp_written_any_ = false;
    bool sv_in_xmm0_ = false;  // sv is in xmm0 alone
    bool sv_shifted_ = false;  // and shifted right by 8 there
    int y_kept_ = -1;          // the YSEL whose y rsi holds
    u32 loaded_ = 0, stored_ = 0;  // the registers the pass loads and stores, by bit
    Where ma_ = kUnknown;      // where MA lies
    u32 ma_base_ = 0;          // what MA's register lacks of it
    bool rd_in_24_ = false;    // RD is from a read of this pass, so in its 24 bits
    bool mems_from_rd_[32] = {};  // the MEMS entry is RD, in its 24 bits
};

using Pass = void (*)(Dsp*);

// The machine code of the program last made, by the write state a pass starts in.
struct Native {
    u8* mem = nullptr;
    bool unavailable = false;  // the host would not map it, or the image lies too far away
    u32 serial = 0;            // the program's making the code is for; 0 none
    u32 ring_mask = 0, base = 0;
    bool baseline = false;     // g_dsp_native_baseline as the code was made
    Pass pass[2] = {nullptr, nullptr};
    // The same for a ring counter whose rc & 127 is at most unwrapped_limit,
    // at which no TRA or TWA of the program wraps.
    Pass unwrapped[2] = {nullptr, nullptr};
    u32 unwrapped_limit = 0;
    // The coefficients as the code multiplies by them, changed in place when
    // COEF changes within each site's bound (past it the code is made again).
    std::vector<CoefSite> coef_sites;
    u16 coef[64] = {};
    u32 coef_seen = 0;  // g_coef_changes when coef was last made COEF
};

Native g_native;

// At most 11 operations a step, a step's code some 330 bytes at most (96 an
// operation on average): room for the four passes; `full` catches the rest.
constexpr size_t kCodeSize = 4 * (128 * 11 + 1) * 96 + 4096;

// The largest TRA or TWA of the operations, as the code indexes TEMP by it.
u32 largest_temp_offset(const DspUop* list) {
    u32 top = 0;
    for (const DspUop* u = list; u->code != kEnd; u++)
        if (reads_temp(u->code) || u->code == kTwt) top = std::max(top, u32(u->a & 127));
    return top;
}

void emit(const DspProgram& p, u32 ring_mask, u32 base) {
    Native& n = g_native;
    n.serial = p.serial;
    n.ring_mask = ring_mask;
    n.base = base;
    n.baseline = g_dsp_native_baseline;
    n.pass[0] = n.pass[1] = nullptr;
    n.unwrapped[0] = n.unwrapped[1] = nullptr;
    if (n.unavailable) return;
    const Places o = places();
    if (!o.ok) {
        n.unavailable = true;
        return;
    }
    if (!n.mem) {
        make_tables();
        void* m = mmap(nullptr, kCodeSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) {
            n.unavailable = true;
            return;
        }
        n.mem = static_cast<u8*>(m);
    } else if (mprotect(n.mem, kCodeSize, PROT_READ | PROT_WRITE) != 0) {
        n.unavailable = true;
        return;
    }
    Emitter e(n.mem, kCodeSize);
    const Host h = host();  // what the code may use of the host
    u8* entry[4];
    bool known = true;
    n.coef_sites.clear();
    std::memcpy(n.coef, g_chip.dsp.coef, sizeof n.coef);
    n.coef_seen = g_coef_changes;
    // Both lists take the same entries.
    n.unwrapped_limit = 127 - largest_temp_offset(p.uop[0]);
    for (int i = 0; i < 4; i++) {
        // Room before each entry too: nothing reads there, but a checked call might.
        e.align(16);
        for (int j = 0; j < 16; j++) e.byte(0xCC);
        entry[i] = e.at();
        const int w0 = i & 1;
        PassEmitter pass(e, o, h, ring_mask, base, n.mem, n.coef_sites);
        known = known && pass.run(p.uop[w0], u8(w0), p.end_write[w0], i >= 2);
    }
    if (mprotect(n.mem, kCodeSize, PROT_READ | PROT_EXEC) != 0) {
        n.unavailable = true;
        return;
    }
    if (!known || e.full()) return;
    for (int w0 = 0; w0 < 2; w0++) {
        n.pass[w0] = reinterpret_cast<Pass>(reinterpret_cast<uintptr_t>(entry[w0]));
        n.unwrapped[w0] = reinterpret_cast<Pass>(reinterpret_cast<uintptr_t>(entry[2 + w0]));
    }
}

// Whether COEF lies within the bounds the code counts on.
bool coefficients_fit() {
    for (const CoefSite& site : g_native.coef_sites) {
        const i32 y = coef_y(g_chip.dsp.coef[site.coef]);
        if (std::abs(y) > site.bound) return false;
    }
    return true;
}

// The code's coefficients made COEF's again; false where the host would
// not let the code change.
bool patch_coefficients() {
    Native& n = g_native;
    const u16* coef = g_chip.dsp.coef;
    if (mprotect(n.mem, kCodeSize, PROT_READ | PROT_WRITE) != 0) {
        n.unavailable = true;
        n.pass[0] = n.pass[1] = nullptr;
        return false;
    }
    for (const CoefSite& site : n.coef_sites) {
        const i32 y = coef_y(coef[site.coef]);
        if (site.offset != kNoCode) std::memcpy(n.mem + site.offset, &y, 4);
    }
    if (mprotect(n.mem, kCodeSize, PROT_READ | PROT_EXEC) != 0) {
        n.unavailable = true;
        n.pass[0] = n.pass[1] = nullptr;
        return false;
    }
    std::memcpy(n.coef, coef, sizeof n.coef);
    n.coef_seen = g_coef_changes;
    return true;
}

// The pass's code made again or brought up to date with the program, the
// ring and COEF where something changed since it last ran: out of the way of
// the common pass, which only checks. Null where no code can run.
[[gnu::noinline, gnu::cold]] Pass refresh_native(const DspProgram& p, int write_state) {
    Dsp& d = g_chip.dsp;
    const u32 ring_mask = g_chip.ring_length - 1, base = g_chip.rbp << 12;
    Native& n = g_native;
    if (n.serial != p.serial || n.ring_mask != ring_mask || n.base != base || n.baseline != g_dsp_native_baseline)
        emit(p, ring_mask, base);
    if (!n.pass[write_state]) return nullptr;
    if (n.coef_seen != g_coef_changes) {
        if (std::memcmp(n.coef, d.coef, sizeof n.coef) == 0) n.coef_seen = g_coef_changes;
        else if (!coefficients_fit()) emit(p, ring_mask, base);
        else if (!patch_coefficients()) return nullptr;
    }
    return n.pass[write_state];
}

// dsp_run_native's way when its code is not made for the pass as it stands.
[[gnu::noinline, gnu::cold]]
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
void run_refreshed(const DspProgram& p, int write_state) {
    Pass pass = g_dsp_native ? refresh_native(p, write_state) : nullptr;
    if (!pass) return dsp_run_threaded();
    if ((u32(g_chip.dsp.rc) & 127) <= g_native.unwrapped_limit) pass = g_native.unwrapped[write_state];
    pass(&g_chip.dsp);
}

}  // namespace

bool dsp_native_ready(const DspProgram& p) { return g_native.serial == p.serial && g_native.pass[0]; }

// A call into code the compiler never saw: clang's check of an indirect
// call's target type would read before it.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
void dsp_run_native(const DspProgram& p, int write_state) {
    const Native& n = g_native;
    Pass pass = n.pass[write_state];
    // The rare way apart, so that this one ends in a jump to the pass.
    if (!g_dsp_native || n.serial != p.serial || n.ring_mask != g_chip.ring_length - 1 ||
        n.base != g_chip.rbp << 12 || n.baseline != g_dsp_native_baseline || n.coef_seen != g_coef_changes || !pass)
        [[unlikely]] return run_refreshed(p, write_state);
    if ((u32(g_chip.dsp.rc) & 127) <= n.unwrapped_limit) pass = n.unwrapped[write_state];
    pass(&g_chip.dsp);
}

#else

bool dsp_native_ready(const DspProgram&) { return false; }
void dsp_run_native(const DspProgram&, int) { dsp_run_threaded(); }

#endif

}  // namespace scsp
