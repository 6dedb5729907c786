// The compiled DSP program as x86-64 machine code: each of its operations
// emitted in place, with its registers, constants and shifts chosen here, so
// that a pass runs straight through with nothing dispatched between steps.
// The code is made from the operation list of scsp_dsp.cpp whenever that is
// made again (keyed by its serial, never saved), into memory that is written
// and then made executable, never both at once. Where that fails, or on any
// other host, the threaded form runs instead.
//
// Registers through a pass: rdi the frame below, off which everything is
// addressed (the chip and sound RAM lie within 2 GB of it), r8d acc, r9d FRC,
// r10d YR, r11d inp, ebx ADR, r12d sv, r13d MA, r15d the ring counter, ebp
// and r14d the clamp's bounds; eax, ecx, edx and esi are scratch. RD and the
// write word stay in the frame, as few operations use them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/devices/scsp_internal.h"
#include "runtime/devices/sound.h"

#if defined(__x86_64__) && defined(__linux__)
#include <sys/mman.h>
#define SCSP_DSP_NATIVE 1
#endif

namespace scsp {

bool g_dsp_native = true;

#ifdef SCSP_DSP_NATIVE

namespace {

// The registers a pass starts from and leaves, and its ring's constants.
struct Frame {
    i32 acc, frc, yr, inp, adr, rd;
    u32 ma, write_data;
    i32 rc;
    u32 ring_mask, base;
};

Frame g_frame;

// Operation codes, as scsp_dsp.cpp numbers them.
enum : u16 {
    kArithmetic = 5 * 80,
    kLoad = kArithmetic,
    kSv0, kSv1, kSv2, kSv3,
    kYrl,
    kTwt,
    kFrcl, kFrcl3,
    kEwt,
    kIwt,
    kRead, kReadRaw, kWrite,
    kAddressRing, kAddressTable,
    kAddressRingFixed, kAddressTableFixed,
    kMwtFloat, kMwtRaw,
    kAdrlInp, kAdrlSv,
    kEnd,
};

// Host registers by number.
enum : int { rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi, r8, r9, r10, r11, r12, r13, r14, r15 };
constexpr int kAcc = r8, kFrc = r9, kYr = r10, kInp = r11, kAdr = rbx, kSv = r12, kMa = r13, kRc = r15,
              kLow = rbp, kHigh = r14;

// Opcodes of the "reg = reg op r/m" forms (two bytes where above 0xFF).
enum : u32 {
    kMov = 0x8B, kMovStore = 0x89, kLea = 0x8D, kAdd = 0x03, kSub = 0x2B, kAnd = 0x23, kOr = 0x0B,
    kXor = 0x33, kCmp = 0x3B, kMovsxd = 0x63, kMovsx16 = 0x0FBF, kMovzx16 = 0x0FB7, kImul = 0x0FAF,
    kCmovl = 0x0F4C, kCmovg = 0x0F4F, kCmova = 0x0F47, kCmovb = 0x0F42, kBsr = 0x0FBD,
};
// The /digit of the immediate group (0x81/0x83) and of the shifts (0xC1/0xD3).
enum : int { kImmAdd = 0, kImmOr = 1, kImmAnd = 4, kImmSub = 5, kImmCmp = 7 };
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

    // reg = reg op rm, 32 bits (64 with w); a 16-bit operation with wide16.
    void rr(u32 op, int reg, int rm, bool w = false) {
        prefix(false, w, reg, 0, rm);
        opcode(op);
        byte(0xC0 | (reg & 7) << 3 | (rm & 7));
    }
    void rm(u32 op, int reg, Mem m, bool w = false, bool wide16 = false) {
        prefix(wide16, w, reg, m.index < 0 ? 0 : m.index, m.base);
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
    void shift(int digit, int reg, int n, bool w = false, bool wide16 = false) {
        prefix(wide16, w, 0, 0, reg);
        byte(0xC1);
        byte(0xC0 | digit << 3 | (reg & 7));
        byte(u32(n));
    }
    void shift_cl(int digit, int reg) {
        prefix(false, false, 0, 0, reg);
        byte(0xD3);
        byte(0xC0 | digit << 3 | (reg & 7));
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
    void prefix(bool wide16, bool w, int reg, int index, int base) {
        if (wide16) byte(0x66);
        const u32 rex = (w ? 8 : 0) | (reg >= 8 ? 4 : 0) | (index >= 8 ? 2 : 0) | (base >= 8 ? 1 : 0);
        if (rex) byte(0x40 | rex);
    }
    void opcode(u32 op) {
        if (op > 0xFF) byte(op >> 8);
        byte(op & 0xFF);
    }

    u8* p_;
    u8* end_;
    bool full_ = false;
};

// Displacements from the frame, worked out once: every object the code
// touches lies in the program's own image, within a 32-bit displacement.
struct Places {
    i32 acc, frc, yr, inp, adr, rd, ma, write_data, rc, ring_mask, base;
    i32 temp, coef, efreg, mems, mixs, exts, ram, rows;
    bool ok;
};

Places places() {
    Places o{};
    const intptr_t frame = reinterpret_cast<intptr_t>(&g_frame);
    bool ok = true;
    auto off = [&](const void* at) {
        const intptr_t d = reinterpret_cast<intptr_t>(at) - frame;
        // Room for the largest index added to it (2 * MA below 1 MB).
        if (d < INT32_MIN + 0x100000 || d > INT32_MAX - 0x100000) ok = false;
        return i32(d);
    };
    Dsp& d = g_chip.dsp;
    o.acc = off(&g_frame.acc);
    o.frc = off(&g_frame.frc);
    o.yr = off(&g_frame.yr);
    o.inp = off(&g_frame.inp);
    o.adr = off(&g_frame.adr);
    o.rd = off(&g_frame.rd);
    o.ma = off(&g_frame.ma);
    o.write_data = off(&g_frame.write_data);
    o.rc = off(&g_frame.rc);
    o.ring_mask = off(&g_frame.ring_mask);
    o.base = off(&g_frame.base);
    o.temp = off(d.temp);
    o.coef = off(d.coef);
    o.efreg = off(d.efreg);
    o.mems = off(d.mems);
    o.mixs = off(d.mixs);
    o.exts = off(d.exts);
    o.ram = off(g_sound_ram);
    o.rows = off(kFloatRows.data());
    o.ok = ok;
    return o;
}

Mem at(i32 disp) { return Mem{rdi, -1, 1, disp}; }
Mem at(i32 disp, int index, int scale) { return Mem{rdi, index, scale, disp}; }

constexpr i32 kRamWords = i32(kSoundRamSize / 2);

// sv from acc before the step, by SHIFT.
void emit_sv(Emitter& e, u32 shift) {
    if (shift == 1 || shift == 2) e.rm(kLea, kSv, Mem{kAcc, kAcc, 1, 0});
    else e.rr(kMov, kSv, kAcc);
    if (shift <= 1) {
        e.rr(kCmp, kSv, kLow);
        e.rr(kCmovl, kSv, kLow);
        e.rr(kCmp, kSv, kHigh);
        e.rr(kCmovg, kSv, kHigh);
    } else {
        e.shift(kShl, kSv, 8);
        e.shift(kSar, kSv, 8);
    }
}

// inp from IRA, widened as each kind of input is.
void emit_input(Emitter& e, const Places& o, u32 ira) {
    if (ira < 32) {
        e.rm(kMov, kInp, at(o.mems + 4 * i32(ira)));
        e.shift(kShl, kInp, 8);
        e.shift(kSar, kInp, 8);
    } else if (ira < 48) {
        e.rm(kMov, kInp, at(o.mixs + 4 * i32(ira - 32)));
        e.shift(kShl, kInp, 12);
        e.shift(kSar, kInp, 8);
    } else {
        e.rm(kMovsx16, kInp, at(o.exts + 2 * i32(ira - 48)));
        e.shift(kShl, kInp, 8);
    }
}

// reg = TEMP[(a + rc) & 127], widened from 24 bits to 64.
void emit_temp(Emitter& e, const Places& o, int reg, u32 a) {
    e.rm(kLea, reg, Mem{kRc, -1, 1, i32(a)});
    e.ri(kImmAnd, reg, 127);
    e.rm(kMovsxd, reg, at(o.temp, reg, 4), true);
    e.shift(kShl, reg, 40, true);
    e.shift(kSar, reg, 40, true);
}

void emit_arithmetic(Emitter& e, const Places& o, const DspUop& u) {
    const u32 k = u.code / 5u, sv = u.code % 5u;
    const bool load = k & 1, xinp = k & 2;
    const u32 ysel = k >> 2 & 3, b = k >> 4;
    if (sv) emit_sv(e, sv - 1);
    if (load) emit_input(e, o, u.b);
    const bool btemp = b == 1 || b == 2;
    // x in rax, TEMP in rdx where B takes it.
    if (xinp) {
        if (btemp) emit_temp(e, o, rdx, u.a);
        e.rr(kMovsxd, rax, kInp, true);
    } else {
        emit_temp(e, o, rax, u.a);
        if (btemp) e.rr(kMov, rdx, rax);
    }
    // y in rcx, 64 bits.
    switch (ysel) {
    case 0:
        e.rr(kMovsxd, rcx, kFrc, true);
        e.shift(kShl, rcx, 51, true);
        e.shift(kSar, rcx, 51, true);
        break;
    case 1:
        e.rm(kMovsx16, rcx, at(o.coef + 2 * i32(u.c)), true);
        e.shift(kSar, rcx, 3, true);
        break;
    case 2:
        e.rr(kMovsxd, rcx, kYr, true);
        e.shift(kSar, rcx, 11, true);
        break;
    default:
        e.rr(kMov, rcx, kYr);
        e.shift(kShr, rcx, 4);
        e.ri(kImmAnd, rcx, 0xFFF);
        break;
    }
    e.rr(kImul, rax, rcx, true);
    e.shift(kSar, rax, 12, true);
    switch (b) {
    case 0: e.rr(kMov, kAcc, rax); break;
    case 1: e.rm(kLea, kAcc, Mem{rax, rdx, 1, 0}); break;
    case 2:
        e.rr(kSub, rax, rdx);
        e.rr(kMov, kAcc, rax);
        break;
    case 3: e.rr(kAdd, kAcc, rax); break;
    default:
        e.neg(kAcc);
        e.rr(kAdd, kAcc, rax);
        break;
    }
    e.shift(kShl, kAcc, 6);
    e.shift(kSar, kAcc, 6);
}

// eax = the big-endian word at MA, 0 past the end of sound RAM.
void emit_ram_word(Emitter& e, const Places& o) {
    e.rr(kXor, rax, rax);
    e.ri(kImmCmp, kMa, kRamWords);
    u8* past = e.jae();
    e.rm(kMovzx16, rax, at(o.ram, kMa, 2));
    e.land(past);
    e.shift(kRol, rax, 8, false, true);
}

// ma = ((v [+ sext(ADR, 12)] [+ rc] [& ring mask] | & 0xFFFF) + base) & 0x7FFFF.
void emit_address(Emitter& e, const Places& o, u16 code, i32 v) {
    const bool ring = code == kAddressRing || code == kAddressRingFixed;
    if (code == kAddressRing || code == kAddressTable) {
        e.rr(kMov, rax, kAdr);
        e.shift(kShl, rax, 20);
        e.shift(kSar, rax, 20);
        e.rm(kLea, kMa, Mem{rax, ring ? kRc : -1, 1, v});
    } else if (ring) {
        e.rm(kLea, kMa, Mem{kRc, -1, 1, v});
    } else {
        e.mov_imm(kMa, v);
    }
    if (ring) e.rm(kAnd, kMa, at(o.ring_mask));
    else if (code == kAddressTable) e.ri(kImmAnd, kMa, 0xFFFF);
    e.rm(kAdd, kMa, at(o.base));
    e.ri(kImmAnd, kMa, 0x7FFFF);
}

// write_data = fl16(sv).
void emit_float_word(Emitter& e, const Places& o) {
    e.rr(kMov, rax, kSv);
    e.ri(kImmAnd, rax, 0xFFFFFF);  // v
    e.rm(kLea, rcx, Mem{rax, rax, 1, 0});
    e.rr(kXor, rcx, rax);
    e.ri(kImmAnd, rcx, 0xFFFFFE);
    e.shift(kShl, rcx, 8);
    e.ri(kImmOr, rcx, 1);
    e.rr(kBsr, rcx, rcx);
    e.mov_imm(rdx, 31);
    e.rr(kSub, rdx, rcx);  // the exponent, then at most 12
    e.mov_imm(rcx, 12);
    e.rr(kCmp, rdx, rcx);
    e.rr(kCmova, rdx, rcx);
    e.mov_imm(rcx, 11);  // the mantissa's shift, at most 11
    e.rr(kCmp, rdx, rcx);
    e.rr(kCmovb, rcx, rdx);
    e.rr(kMov, rsi, rax);
    e.shift_cl(kShl, rsi);
    e.ri(kImmAnd, rsi, 0x3FFFFF);
    e.shift(kShr, rsi, 11);
    e.shift(kShl, rdx, 11);
    e.rr(kOr, rdx, rsi);
    e.shift(kShr, rax, 23);
    e.shift(kShl, rax, 15);
    e.rr(kOr, rax, rdx);
    e.rm(kMovStore, rax, at(o.write_data));
}

constexpr int kSaved[] = {rbx, rbp, r12, r13, r14, r15};

// One pass's code; false where an operation is one this does not know.
bool emit_pass(Emitter& e, const Places& o, const DspUop* u) {
    for (int r : kSaved) e.push(r);
    e.rm(kMov, kAcc, at(o.acc));
    e.rm(kMov, kFrc, at(o.frc));
    e.rm(kMov, kYr, at(o.yr));
    e.rm(kMov, kInp, at(o.inp));
    e.rm(kMov, kAdr, at(o.adr));
    e.rm(kMov, kMa, at(o.ma));
    e.rm(kMov, kRc, at(o.rc));
    e.mov_imm(kLow, -0x800000);
    e.mov_imm(kHigh, 0x7FFFFF);
    for (;; u++) {
        if (u->code < kArithmetic) {
            emit_arithmetic(e, o, *u);
            continue;
        }
        switch (u->code) {
        case kLoad: emit_input(e, o, u->b); break;
        case kSv0: case kSv1: case kSv2: case kSv3: emit_sv(e, u->code - kSv0); break;
        case kYrl: e.rr(kMov, kYr, kInp); break;
        case kTwt:
            e.rm(kLea, rax, Mem{kRc, -1, 1, u->a});
            e.ri(kImmAnd, rax, 127);
            e.rm(kMovStore, kSv, at(o.temp, rax, 4));
            break;
        case kFrcl:
            e.rr(kMov, kFrc, kSv);
            e.shift(kSar, kFrc, 11);
            e.ri(kImmAnd, kFrc, 0x1FFF);
            break;
        case kFrcl3:
            e.rr(kMov, kFrc, kSv);
            e.ri(kImmAnd, kFrc, 0xFFF);
            break;
        case kEwt:
            e.rr(kMov, rax, kSv);
            e.shift(kSar, rax, 8);
            e.rm(kMovStore, rax, at(o.efreg + 2 * u->a), false, true);
            break;
        case kIwt:
            e.rm(kMov, rax, at(o.rd));
            e.rm(kMovStore, rax, at(o.mems + 4 * u->a));
            break;
        case kRead:
            // val24 through the rows by sign and exponent.
            emit_ram_word(e, o);
            e.rr(kMov, rcx, rax);
            e.shift(kShr, rcx, 11);
            e.rm(kMov, rcx, at(o.rows, rcx, 4));
            e.ri(kImmAnd, rax, 0x7FF);
            e.shift(kShl, rax, 11);
            e.rr(kMov, rdx, rcx);
            e.ri(kImmAnd, rdx, -16);
            e.rr(kOr, rax, rdx);
            e.shift_cl(kSar, rax);
            e.rm(kMovStore, rax, at(o.rd));
            break;
        case kReadRaw:
            emit_ram_word(e, o);
            e.rr(kMovsx16, rax, rax);
            e.shift(kShl, rax, 8);
            e.rm(kMovStore, rax, at(o.rd));
            break;
        case kWrite: {
            e.ri(kImmCmp, kMa, kRamWords);
            u8* past = e.jae();
            e.rm(kMov, rax, at(o.write_data));
            e.shift(kRol, rax, 8, false, true);
            e.rm(kMovStore, rax, at(o.ram, kMa, 2), false, true);
            e.land(past);
            break;
        }
        case kAddressRing: case kAddressTable: case kAddressRingFixed: case kAddressTableFixed:
            emit_address(e, o, u->code, u->v);
            break;
        case kMwtFloat: emit_float_word(e, o); break;
        case kMwtRaw:
            e.rr(kMov, rax, kSv);
            e.shift(kSar, rax, 8);
            e.rm(kMovStore, rax, at(o.write_data));
            break;
        case kAdrlInp:
            e.rr(kMov, kAdr, kInp);
            e.shift(kSar, kAdr, 16);
            e.ri(kImmAnd, kAdr, 0xFFF);
            break;
        case kAdrlSv:
            e.rr(kMov, kAdr, kSv);
            e.shift(kSar, kAdr, 12);
            e.ri(kImmAnd, kAdr, 0xFFF);
            break;
        case kEnd:
            e.rm(kMovStore, kAcc, at(o.acc));
            e.rm(kMovStore, kFrc, at(o.frc));
            e.rm(kMovStore, kYr, at(o.yr));
            e.rm(kMovStore, kInp, at(o.inp));
            e.rm(kMovStore, kAdr, at(o.adr));
            e.rm(kMovStore, kMa, at(o.ma));
            for (int i = 5; i >= 0; i--) e.pop(kSaved[i]);
            e.ret();
            return true;
        default: return false;
        }
    }
}

using Pass = void (*)(Frame*);

// The machine code of the program last made, by the write state a pass starts in.
struct Native {
    u8* mem = nullptr;
    bool unavailable = false;  // the host would not map it, or the image lies too far away
    u32 serial = 0;            // the program's making the code is for; 0 none
    Pass pass[2] = {nullptr, nullptr};
};

Native g_native;

// At most 11 operations a step, the longest some 80 bytes: room for both passes.
constexpr size_t kCodeSize = 2 * (128 * 11 + 1) * 96 + 4096;

bool emit(const DspProgram& p) {
    Native& n = g_native;
    n.serial = p.serial;
    n.pass[0] = n.pass[1] = nullptr;
    if (n.unavailable) return false;
    const Places o = places();
    if (!o.ok) {
        n.unavailable = true;
        return false;
    }
    if (!n.mem) {
        void* m = mmap(nullptr, kCodeSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) {
            n.unavailable = true;
            return false;
        }
        n.mem = static_cast<u8*>(m);
    } else if (mprotect(n.mem, kCodeSize, PROT_READ | PROT_WRITE) != 0) {
        n.unavailable = true;
        return false;
    }
    Emitter e(n.mem, kCodeSize);
    u8* entry[2];
    bool known = true;
    for (int w0 = 0; w0 < 2; w0++) {
        e.align(16);
        entry[w0] = e.at();
        known = known && emit_pass(e, o, p.uop[w0]);
    }
    if (mprotect(n.mem, kCodeSize, PROT_READ | PROT_EXEC) != 0) {
        n.unavailable = true;
        return false;
    }
    if (!known || e.full()) return false;
    for (int w0 = 0; w0 < 2; w0++) n.pass[w0] = reinterpret_cast<Pass>(reinterpret_cast<uintptr_t>(entry[w0]));
    return true;
}

}  // namespace

bool dsp_native_ready(const DspProgram& p) { return g_native.serial == p.serial && g_native.pass[0]; }

// A call into code the compiler never saw: clang's check of an indirect
// call's target type would read before it.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
bool dsp_run_native(const DspProgram& p, int write_state) {
    if (!g_dsp_native) return false;
    if (g_native.serial != p.serial) emit(p);
    const Pass pass = g_native.pass[write_state];
    if (!pass) return false;
    Dsp& d = g_chip.dsp;
    Frame& f = g_frame;
    f.acc = d.acc;
    f.frc = d.frc;
    f.yr = d.yr;
    f.inp = d.inp;
    f.adr = d.adr;
    f.rd = d.rd;
    f.ma = u32(d.ma);
    f.write_data = d.write_data;
    f.rc = d.rc;
    f.ring_mask = g_chip.ring_length - 1;
    f.base = g_chip.rbp << 12;
    pass(&f);
    d.acc = f.acc;
    d.frc = f.frc;
    d.yr = f.yr;
    d.inp = f.inp;
    d.adr = f.adr;
    d.rd = f.rd;
    d.ma = i32(f.ma);
    d.write_data = u16(f.write_data);
    return true;
}

#else

bool dsp_native_ready(const DspProgram&) { return false; }
bool dsp_run_native(const DspProgram&, int) { return false; }

#endif

}  // namespace scsp
