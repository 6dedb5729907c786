// The BIOS, natively. Addresses it answers (top three bits ignored):
//   0x00000-0x7FFFF  BIOS ROM reads: a small vector table, 0 from 0x200 on;
//                    4-byte reads of 0x5E4/0x5E8/0x5EC give the routine pointers
//   0x1000-0x13FF    dispatcher stubs and service slots (slot 0x06000000 + a - 0x1000)
//   0x1400-0x17FF    slave vector stubs (fatal: nothing handles them)
//   0x2000-0x21FF    default interrupt handlers (return at once)
//   0x25E4-0x25EC    ROM logo and start routines
//   0x3000-0x303F    backup library entries (bup.cpp)
// Work RAM as the boot leaves it:
//   06000000  master vectors, word v = 0x1000 + 4v (VBR); the upper half doubles
//             as the service pointer words
//   06000400  slave vectors, 0x1400 + 4v
//   060002A0  IP.BIN 0xE0-0xFF      06000324  system clock word
//   06000348  SCU mask as kept      06000354  0x06000A00, backup table (16 words)
//   06000C00  IP.BIN 0x00-0xFF      06002000  IP.BIN (IP size, at most 0x8000)
#include "runtime/devices/bios.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/data_stop.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/devices/bup.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/cdrom.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/system_area/system_area.h"
#include "runtime/video/video.h"

namespace {

// Answers guest calls and interrupts that land on BIOS addresses, with native code in place of ROM
// code. Boot copies the disc's start into work RAM, then fills the pointer tables there with stub
// addresses. A guest jump through one of those words reaches bios_call, which picks a service, a
// backup function or a plain return by address range. Interrupts reach bios_dispatch, which runs
// the handler kept in g_bios. The SCU mask lives both in the SCU and in a work RAM word, and
// g_bios goes into the save state.
constexpr u32 kIpSize = 0x8000;
constexpr u32 kMaskWord = 0x06000348;
// Both return addresses are markers placed in PR before a handler runs. PC must equal the marker
// afterwards, which is how bios_dispatch tells a proper return from a handler that went elsewhere.
constexpr u32 kHandlerReturn = 0x06000928;
constexpr u32 kDirectReturn = 0xFFFFFFE8;

struct Bios {
    u32 first_read;
    u8 pal;
    // Set only by loading a state that ends before this field; default_tables and SYS_CHGUIPR
    // clear it.
    u8 keep_level;  // the dispatcher leaves the handler's SR alone
    u32 handlers[128];
    u32 priority[32];  // SCU vectors 0x40-0x5F: SR image << 16 | mask bits
    u8 semaphores[256];
};

void default_tables(Bios& b) {
    b.keep_level = 0;
    // Vector 0x7F gives 0x21FC, so each default stays inside the 0x2000-0x21FF range that
    // bios_call answers with a bare return.
    for (u32 v = 0; v < 128; v++) b.handlers[v] = 0x2000 + 4 * v;
    // 0x00E0FFFE, for vector 0x41, means level 14 (bits 20-23) and mask bits 0xFFFE, which
    // bios_dispatch sign-extends to 0xFFFFFFFE.
    static const u32 first[9] = {0x00F0FFFF, 0x00E0FFFE, 0x00D0FFFC, 0x00C0FFF8, 0x00B0FFF0,
                                 0x00A0FFE0, 0x0090FFC0, 0x0080FF80, 0x0080FF80};
    for (u32 i = 0; i < 32; i++) b.priority[i] = i < 9 ? first[i] : 0x0070FE00;
}

// The tables hold their boot values from process start.
Bios g_bios = [] {
    // Zeroes the semaphores too, which default_tables leaves alone, so a later boot does not
    // release them.
    Bios b{};
    default_tables(b);
    return b;
}();

const MmioRegistration bios_rom_bus{MmioDevice::BiosRom, bios_rom_read, nullptr};

u32 rom_word(u32 offset) {
    static const u32 head[12] = {0x20000200, 0x06002000, 0x20000200, 0x06002000, 0x20000222, 0x20000226,
                                 0x20000222, 0x20000226, 0x20000226, 0x20000222, 0x20000222, 0x20000534};
    if (offset < 0x30) return head[offset / 4];
    if (offset < 0x200) return 0x20000226;
    return 0;
}

void set_mask(u32 mask) {
    // SYS_CHGSCUIM and bios_dispatch work out the next mask from this word, not from the SCU, so
    // the two have to change together.
    st32(kMaskWord, mask);
    scu_set_mask(mask);
}

bool in_work_ram(u32 address, u32 length) {
    // The sum is 64-bit because length comes from the disc: offset 0xFFFFF plus 0xFFFFFFFF would
    // wrap to 0xFFFFE in 32 bits and pass.
    return wram_image(address) && (address & 0xFFFFF) + u64(length) <= kWorkRamSize;
}

u32 be32(const std::vector<u8>& bytes, u32 at) {
    return u32(bytes[at]) << 24 | u32(bytes[at + 1]) << 16 | u32(bytes[at + 2]) << 8 | bytes[at + 3];
}

// What the boot takes from the disc: its system area and its 1st read file.
struct DiscStart {
    std::vector<u8> ip = std::vector<u8>(kIpSize);
    std::string name;
    std::vector<u8> first;
};

// Reads the disc's start, or gives the sentence that refuses the disc.
const char* read_start(DiscStart& d) {
    u8 sector[kCdSectorSize];
    // The volume starts at frame 150, and the 16 bytes skipped in each raw sector are its sync and
    // header. Sixteen sectors of 2048 user bytes fill the 0x8000-byte buffer exactly.
    for (u32 i = 0; i < 16; i++) {
        if (!cdrom_read(150 + i, sector)) return "cannot read IP.BIN";
        std::memcpy(d.ip.data() + i * kCdUserSize, sector + 16, kCdUserSize);
    }
    if (const char* fault = system_area_fault(d.ip.data(), d.ip.size())) return fault;
    constexpr const char* kNoFirstFile = "cannot load the 1st read file";
    d.name = cdrom_first_file();
    u32 fad = 0, size = 0;
    // The order matters: cdrom_find fills in size before the range test uses it, and that test
    // bounds size before the buffer is allocated. An empty file passes, and boot then copies
    // nothing.
    if (d.name.empty() || !cdrom_find(d.name, fad, size) || !in_work_ram(be32(d.ip, 0xF0), size))
        return kNoFirstFile;
    d.first.resize(size);
    // The last sector is cut to what remains: 5000 bytes are copied as 2048, 2048 and 904.
    for (u32 n = 0, done = 0; done < size; n++, done += kCdUserSize) {
        if (!cdrom_read(fad + n, sector)) return kNoFirstFile;
        std::memcpy(d.first.data() + done, sector + 16, std::min(kCdUserSize, size - done));
    }
    return nullptr;
}

void boot(bool select_save) {
    DiscStart d;
    if (const char* fault = read_start(d)) sat_data_fatal(nullptr, "%s", fault);
    const std::vector<u8>& ip = d.ip;
    g_bios.first_read = be32(ip, 0xF0);
    const u8* area = ip.data() + 0x40;
    bool europe = false, other = false;
    for (int k = 0; k < 10; k++) {
        if (area[k] == 'E') europe = true;
        // strchr also finds the terminating zero, hence the second test. One letter of this set
        // outweighs an E, so a disc marked for both J and E does not run as PAL.
        if (std::strchr("ABJKLTU", area[k]) && area[k]) other = true;
    }
    g_bios.pal = europe && !other;
    smpc_set_area(char(area[0]));
    if (select_save) bios_select_save(ip.data());

    u32 ip_size = be32(ip, 0xE0);
    // A size of zero or one past the buffer falls back to the full 0x8000 bytes, so the copy below
    // cannot read beyond ip.
    if (ip_size < 1 || ip_size > kIpSize) ip_size = kIpSize;
    sh2_mem_write(0x06002000, ip.data(), ip_size);
    sh2_mem_write(0x06000C00, ip.data(), 256);

    // The file goes in after IP.BIN, so its bytes win where the two overlap. The tables written
    // further down win over both.
    u32 at = g_bios.first_read;
    u32 size = u32(d.first.size());
    if (size && !sh2_mem_write(at, d.first.data(), size))
        sat_data_fatal(nullptr, "cannot load the 1st read file");
    sat_note("IP.BIN: %.10s %.6s, areas %.10s; 1st read file %s, %u bytes at %08X", ip.data() + 0x20,
             ip.data() + 0x2A, reinterpret_cast<const char*>(area), d.name.c_str(), size, at);

    // These loops must precede the single words below, several of which lie inside the first table
    // and would be overwritten. The upper words serve as service pointers: 0x06000300 holds
    // 0x1300, and a call to 0x1300 is turned back into slot 0x06000300 by bios_call.
    for (u32 v = 0; v < 256; v++) {
        st32(0x06000000 + 4 * v, 0x1000 + 4 * v);
        st32(0x06000400 + 4 * v, 0x1400 + 4 * v);
    }
    sh2_mem_write(0x060002A0, ip.data() + 0xE0, 32);

    default_tables(g_bios);
    st32(0x06000324, 0);
    st32(kMaskWord, 0xFFFFFFFF);
    scu_set_mask(0xFFFFFFFF);
    st32(0x06000354, 0x06000A00);
    for (u32 i = 0; i < 16; i++) st32(0x06000A00 + 4 * i, 0x3000 + 4 * i);

    g_master.vbr = 0x06000000;
    g_master.i = 15;
    u32 stack = be32(ip, 0xE8);
    g_master.r[15] = stack ? stack : 0x06002000;
}

const char* slot_name(u32 slot) {
    switch (slot) {
    case 0x0600026C: return "0x0600026C (return to the system)";
    case 0x06000280: return "SYS_CHGUIPR";
    case 0x06000288: return "boot the disc";
    case 0x0600029C: return "CD block init";
    case 0x06000300: return "SYS_SETUINT";
    case 0x06000304: return "SYS_GETUINT";
    case 0x06000310: return "SYS_SETSINT";
    case 0x06000314: return "SYS_GETSINT";
    case 0x06000320: return "SYS_CHGSYSCK";
    case 0x06000330: return "SYS_TASSEM";
    case 0x06000334: return "SYS_CLRSEM";
    case 0x06000340: return "SYS_SETSCUIM";
    case 0x06000344: return "SYS_CHGSCUIM";
    case 0x06000358: return "BUP_Init";
    default: return nullptr;
    }
}

// Calls a handler, serving BIOS addresses (the default handlers) here.
// The handler the program set for interrupt vector, from the BIOS's own table.
void call_handler(SH2Context& ctx, u32 vector, u32 handler) {
    VectorCallScope through(vector, 0, handler);
    // A BIOS address is completed by bios_call, which sets PC to PR, so a default handler passes
    // the return check in bios_dispatch just as guest code does.
    if (!bios_call(ctx, handler)) sh2_call(ctx, handler);
}

// Arguments come in r4 and r5 and a result, if the service has one, goes to r0. The return to the
// caller is left to bios_call, which sets PC after this function.
void service(SH2Context& ctx, u32 slot) {
    u32 r4 = ctx.r[4], r5 = ctx.r[5];
    switch (slot) {
    case 0x0600026C:
        sat_note("the program called 0x0600026C (the BIOS's exit to the system), from %08X", ctx.pr);
        sat_stop("exit to the system");
    case 0x06000280:
        // The new table brings its own levels, so the exemption for handlers from an older state
        // ends with it.
        for (u32 i = 0; i < 32; i++) g_bios.priority[i] = rt::ld32(r4 + 4 * i);
        g_bios.keep_level = 0;
        sat_trace("SYS_CHGUIPR(%08X)", r4);
        return;
    case 0x06000288: {
        sat_note("the program rebooted the disc, from %08X", ctx.pr);
        // boot rewrites the whole vector table, so these two words are read before it and put back
        // after it; the 3 at 0x06000290 is likewise stored last.
        u32 keep0 = rt::ld32(0x06000210), keep1 = rt::ld32(0x06000214);
        cd_init();
        onchip_reset(0);
        video_reboot();
        boot(false);
        st32(0x06000210, keep0);
        st32(0x06000214, keep1);
        st32(0x06000290, 3);
        sh2_program_start(ctx, g_bios.first_read);
    }
    case 0x0600029C:
        st32(0x06000278, 0);
        st32(0x0600027C, 0);
        ctx.r[0] = 0;
        sat_trace("CD block init(%u)", r4);
        return;
    case 0x06000300:
        if (r4 > 127) sat_data_fatal(nullptr, "SYS_SETUINT(%X)", r4);
        g_bios.handlers[r4] = r5 ? r5 : 0x2000 + 4 * r4;
        // Pointing the vector word back at the stub displaces an address set by SYS_SETSINT, which
        // would otherwise bypass the table. For vector 0x40 the word becomes 0x1100, the value
        // bios_is_dispatcher looks for.
        st32(0x06000000 + 4 * r4, 0x1000 + 4 * r4);
        sat_trace("SYS_SETUINT(%02X, %08X)", r4, r5);
        return;
    case 0x06000304:
        if (r4 > 127) sat_data_fatal(nullptr, "SYS_GETUINT(%X)", r4);
        ctx.r[0] = g_bios.handlers[r4];
        return;
    case 0x06000310:
        if (r4 > 255) sat_data_fatal(nullptr, "SYS_SETSINT(%X)", r4);
        // Zero restores the boot value. Vectors from 0x80 up share their words with the service
        // pointers, so setting 0xC0 replaces the pointer at 0x06000300.
        st32(0x06000000 + 4 * r4, r5 ? r5 : 0x1000 + 4 * r4);
        sat_trace("SYS_SETSINT(%02X, %08X)", r4, r5);
        return;
    case 0x06000314:
        if (r4 > 255) sat_data_fatal(nullptr, "SYS_GETSINT(%X)", r4);
        ctx.r[0] = rt::ld32(0x06000000 + 4 * r4);
        return;
    case 0x06000320:
        st32(0x06000324, r4);
        onchip_set_clock(r4 != 0);
        sat_trace("SYS_CHGSYSCK(%u)", r4);
        return;
    case 0x06000330: {
        // Test and set: r0 is 1 when the semaphore was free, 0 when it was taken, and it ends up
        // taken in both cases. Only the low byte selects it, so 0x101 and 0x01 are the same one.
        u8& sem = g_bios.semaphores[r4 & 0xFF];
        ctx.r[0] = sem == 0 ? 1 : 0;
        sem = 1;
        return;
    }
    case 0x06000334:
        g_bios.semaphores[r4 & 0xFF] = 0;
        return;
    case 0x06000340:
        set_mask(r4);
        sat_trace("SYS_SETSCUIM(%08X)", r4);
        return;
    case 0x06000344: {
        // The OR comes last, so a bit both cleared by r4 and given in r5 ends set. From
        // 0xFFFFFFFF, r4 = 0xFFFFFFFE with r5 = 0 opens bit 0 alone.
        u32 mask = (rt::ld32(kMaskWord) & r4) | r5;
        set_mask(mask);
        sat_trace("SYS_CHGSCUIM(%08X, %08X) -> %08X", r4, r5, mask);
        return;
    }
    case 0x06000358:
        // Index 256 cannot clash with the entries at 0x3000-0x303F, which yield 0 to 15.
        bup_call(ctx, 256);
        return;
    default: {
        const char* name = slot_name(slot);
        sat_data_fatal(nullptr, "BIOS service at %08X (%s) not implemented, from %08X", slot,
                       name ? name : "unknown", ctx.pr);
    }
    }
}

}  // namespace

void bios_boot() { boot(true); }
// Runs the same reads as boot, the 1st read file included, but into a local DiscStart, so g_bios
// and work RAM stay untouched.
const char* bios_disc_fault() {
    DiscStart d;
    return read_start(d);
}
void bios_reboot() { boot(false); }
u32 bios_first_read() { return g_bios.first_read; }
bool bios_pal() { return g_bios.pal != 0; }

bool bios_is_dispatcher(u32 vector, u32 handler) {
    return vector >= 0x40 && vector <= 0x7F && handler == 0x1000 + 4 * vector;
}

void bios_dispatch(SH2Context& ctx, u32 v) {
    u32 handler = g_bios.handlers[v & 0x7F];
    if (v >= 0x40 && v <= 0x5F) {
        u32 entry = g_bios.priority[v - 0x40];
        u32 m = rt::ld32(kMaskWord);
        // The order fixes the frame: the last word, GBR, lies at r15 and the mask, sixth from the
        // bottom less one, is found at r15 + 24 on the way out.
        const u32 pushed[11] = {ctx.r[0], ctx.r[1], ctx.r[2], ctx.r[3], m, ctx.r[4],
                                ctx.r[5], ctx.r[6], ctx.r[7], ctx.pr,  ctx.gbr};
        for (u32 w : pushed) {
            ctx.r[15] -= 4;
            st32(ctx.r[15], w);
        }
        u32 low = u32(i32(i16(u16(entry))));
        ctx.r[0] = v * 4;
        ctx.r[1] = kMaskWord;
        // ORing can only add masked sources for the handler's run, never open one the program had
        // closed.
        ctx.r[2] = low | m;
        ctx.r[3] = 0x06000900;
        ctx.r[4] = low;
        ctx.r[5] = 0x25FE00A0;
        ctx.r[6] = handler;
        if (!g_bios.keep_level) {
            // The upper half is an SR image: T and S are its bits 0 and 1, the level bits 4-7, Q
            // and M bits 8 and 9.
            ctx.i = (entry >> 20) & 15;
            ctx.t = (entry >> 16) & 1;
            ctx.s = (entry >> 17) & 1;
            ctx.q = (entry >> 24) & 1;
            ctx.m = (entry >> 25) & 1;
        }
        set_mask(ctx.r[2]);
        ctx.pr = kHandlerReturn;
        // Clears any stale PC, so a marker left from before cannot pass for a return.
        ctx.pc = 0;
        call_handler(ctx, v, handler);
        if (ctx.pc != kHandlerReturn) sat_data_fatal(nullptr, "interrupt %02X returned to %08X", v, ctx.pc);
        // The level goes to 15 before the mask reopens. The mask is taken from the stack frame, so
        // a handler's own SCU mask change is undone unless it edits that frame; r15 must be back
        // where the handler got it.
        ctx.i = 15;
        ctx.t = ctx.s = ctx.q = ctx.m = 0;
        set_mask(rt::ld32(ctx.r[15] + 24));
        ctx.r[15] += 44;
        return;
    }
    // Vectors outside 0x40-0x5F have no priority entry, so level and mask are not altered before
    // the handler runs.
    u32 saved = scu_mask();
    ctx.r[15] -= 48;
    ctx.pr = kDirectReturn;
    ctx.pc = 0;
    call_handler(ctx, v, handler);
    if (ctx.pc != kDirectReturn) sat_data_fatal(nullptr, "interrupt %02X returned to %08X", v, ctx.pc);
    scu_set_mask(saved);
}

u32 bios_rom_read(u32 offset, int size) {
    if (size <= 0) return 0;
    if (size == 4 && (offset == 0x5E4 || offset == 0x5E8 || offset == 0x5EC)) return offset | 0x2000;
    u32 v = 0;
    for (int k = 0; k < size; k++) {
        // Going byte by byte lets a read be unaligned or cross words: two bytes at offset 6 come
        // from 0x06002000 and give 0x2000.
        u32 at = offset + u32(k);
        v = v << 8 | ((rom_word(at & ~3u) >> (24 - 8 * (at & 3))) & 0xFF);
    }
    return v;
}

bool bios_call(SH2Context& ctx, u32 address) {
    u32 a = address & 0x1FFFFFFF;
    if (a == 0x25E4 || a == 0x25E8) {
        sat_trace("BIOS ROM routine at %03X: the logo, not drawn", a - 0x2000);
    } else if (a == 0x25EC) {
        // Stack and entry point are read from the IP.BIN copy at 0x06002000 (fields 0xE8 and
        // 0xF0), so changes the program made there take effect.
        u32 stack = rt::ld32(0x060020E8);
        ctx.r[15] = stack ? stack : 0x06002000;
        sh2_program_start(ctx, rt::ld32(0x060020F0));
    } else if (a >= 0x2000 && a <= 0x21FF) {
    } else if (a >= 0x3000 && a <= 0x303F) {
        bup_call(ctx, (a - 0x3000) / 4);
    } else if (a >= 0x1400 && a <= 0x17FF) {
        sat_data_fatal(nullptr, "slave vector %02X taken with no handler", (a - 0x1400) / 4);
    } else if (a >= 0x1000 && a <= 0x13FF) {
        service(ctx, 0x06000000 + (a - 0x1000));
    } else {
        // Leaves before PC is touched, since call_handler passes the same context on to sh2_call.
        return false;
    }
    ctx.pc = ctx.pr;
    return true;
}

void bios_state(State& s) {
    s(g_bios.first_read);
    s(g_bios.pal);
    s(g_bios.handlers);
    s(g_bios.priority);
    s(g_bios.semaphores);
    bup_state(s);
    // The order of these calls is the saved format. keep_level must stay behind the older fields,
    // because running out of data here is what marks a part without it.
    if (s.loading() && s.at_end())
        g_bios.keep_level = 1;  // an older part: keep the levels its handlers already run with
    else
        s(g_bios.keep_level);
}
