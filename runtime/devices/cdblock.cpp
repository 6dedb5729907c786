// CD block registers and command processor.
//
//   0x90008  HIRQ       read flags; write ANDs (zero bits clear flags)
//   0x9000C  HIRQ mask  stored and read back; the block raises no interrupt through it
//   0x90018  CR1        read answer; write command word 1 (marks the answer pending)
//   0x9001C  CR2        read answer; write command word 2
//   0x90020  CR3        read answer; write command word 3
//   0x90024  CR4        read answer (clears pending); write issues the command
//   0x18000, 0x18001, 0x98000, 0x98001  data transfer port, read only
// A register is selected by offset / 4, so 0x9000A also reaches HIRQ.
#include <algorithm>

#include "runtime/core/data_stop.h"
#include "runtime/core/log.h"
#include "runtime/core/mmio.h"
#include "runtime/core/progress.h"
#include "runtime/core/time.h"
#include "runtime/devices/cdblock_internal.h"

// Carries the host side of the CD block: cd_read and cd_write first let cd_catch_up apply whatever
// has fallen due by bus time, then serve the register. A CR4 write hands the four command words to
// command, either at once or, with timed access and the accurate drive, queued until a later
// cd_catch_up finds them due. command changes g_cd directly or through the buffer and drive
// helpers, leaves four answer words for CR1-CR4 and raises HIRQ bits through finish or by hand.
// cd_init must come before cd_power_on_signature, whose answer it would otherwise overwrite.
CdBlock g_cd;

namespace {

const MmioRegistration cd_bus{MmioDevice::CdBlock, cd_read, cd_write};

constexpr u64 kIssueNs = 7441; // a timed command runs this long after its CR4 write
constexpr u64 kSelectorNs = 8504;
constexpr u32 kSectorLengths[4] = {2048, 2336, 2340, 2352};

u32 fad24(u16 hi, u16 lo) {
    return u32(hi & 0xFF) << 16 | lo;
}

void answer(u16 a, u16 b, u16 c, u16 d) {
    g_cd.answer[0] = a;
    g_cd.answer[1] = b;
    g_cd.answer[2] = c;
    g_cd.answer[3] = d;
}

// CMOK now, and a second bit at once or, for a command run from the timed
// path, after delay.
void finish(u16 second, u64 delay) {
    g_cd.hirq |= kHirqCmok;
    if (!second) return;
    // A nonzero command_time marks the timed path. The delay runs from the moment the command was
    // due, not from the access that noticed it: due at 1000000 with kSelectorNs, the bit comes at
    // 1008504.
    if (g_cd.command_time) {
        g_cd.pending_hirq = second;
        g_cd.pending_hirq_due = g_cd.command_time + delay;
    } else {
        g_cd.hirq |= second;
    }
}

// Each case must leave an answer and raise CMOK. Cases that call cd_report answer with the status
// as it stands at that call, while those that call answer use st, taken before any of their work.
void command(const u16 (&cr)[4]) {
    CdBlock& c = g_cd;
    u32 code = cr[0] >> 8;
    u32 cr1l = cr[0] & 0xFF;
    u32 p = cr[2] >> 8;
    u16 st = cd_status_hi();
    switch (code) {
    case 0x00: // Get Status
        cd_report(0);
        finish(0, 0);
        break;
    case 0x01: // Get Hardware Info
        answer(st, 0x0201, 0x0000, 0x0400);
        finish(0, 0);
        break;
    case 0x02: // Get TOC
        cd_words_toc();
        answer(st | 0x4000, u16(c.words.size()), 0, 0);
        c.hirq |= kHirqCmok | kHirqDrdy;
        break;
    case 0x03: { // Get Session Info
        u32 lo = cdrom_leadout();
        // Type 0 gives the session count and the lead-out, type 1 the start of session 1, and
        // other types all ones. A lead-out of 0x012345 answers 0x0101 and 0x2345.
        if (cr1l == 0)
            answer(st, 0, u16(0x0100 | (lo >> 16 & 0xFF)), u16(lo));
        else if (cr1l == 1)
            answer(st, 0, 0x0100, 0);
        else
            answer(st, 0, 0xFFFF, 0xFFFF);
        finish(0, 0);
        break;
    }
    case 0x04: // Initialize CD System
        if (cr1l & 0x01) {
            cd_reset_all();
            c.status = kCdPause;
            c.pause_time = 0;
        }
        if (cr1l & 0x10) sat_trace("CD: 1x speed asked for (kept at 2x)");
        cd_report(0);
        c.hirq |= kHirqCmok | kHirqEsel;
        break;
    case 0x06: { // End Data Transfer
        // Read before cd_end_transfer, which sets the kind back to none; read after it, EHST would
        // never be raised.
        bool sectors = c.xfer_kind == kXferSectors;
        u32 count = cd_end_transfer();
        answer(u16(st | (count >> 16 & 0xFF)), u16(count), 0, 0);
        finish(sectors ? kHirqEhst : 0, 11516);
        break;
    }
    case 0x10: // Play Disc
        // The accurate drive answers busy, so the report has to be built before cd_start_play
        // runs; the other path reports the state that call leaves.
        if (cd_accurate_drive()) {
            c.status = kCdBusy;
            cd_report(0);
            cd_start_play(fad24(cr[0], cr[1]), fad24(cr[2], cr[3]), cr[2] >> 8);
        } else {
            cd_start_play(fad24(cr[0], cr[1]), fad24(cr[2], cr[3]), cr[2] >> 8);
            cd_report(0);
        }
        finish(0, 0);
        break;
    case 0x11: // Seek Disc
        cd_seek(fad24(cr[0], cr[1]));
        cd_report(0);
        finish(0, 0);
        break;
    case 0x20: // Get Subcode Q/RW
        if (cr1l != 0) sat_data_fatal(nullptr, "CD: Get Subcode R-W");
        cd_words_subcode_q();
        answer(st | 0x4000, 5, 0, 0);
        c.hirq |= kHirqCmok | kHirqDrdy;
        break;
    case 0x30: // Set CD Device Connection
        // Names the first filter a sector meets. A value of kCdParts or more leaves the drive
        // unconnected: cd_store_sector still reads and raises CSCT, but keeps no block.
        c.device_conn = u8(p);
        cd_report(0);
        finish(kHirqEsel, kSelectorNs);
        break;
    case 0x31: // Get CD Device Connection
        answer(st, 0, u16(c.device_conn << 8), 0);
        finish(0, 0);
        break;
    case 0x32: // Get Last Buffer Destination
        answer(st, 0, u16(c.last_dest << 8), 0);
        finish(0, 0);
        break;
    case 0x40: // Set Filter Range
        if (p < kCdParts) {
            c.filters[p].start = fad24(cr[0], cr[1]);
            c.filters[p].range = fad24(cr[2], cr[3]);
        }
        cd_report(0);
        finish(kHirqEsel, kSelectorNs);
        break;
    case 0x41: { // Get Filter Range
        // The modulo keeps the index inside the array, while CR3 echoes p unreduced: asking for 24
        // reads filter 0 and still reports 24.
        const CdFilter& f = c.filters[p % kCdParts];
        answer(u16(st | (f.start >> 16 & 0xFF)), u16(f.start), u16(p << 8 | (f.range >> 16 & 0xFF)),
               u16(f.range));
        c.hirq |= kHirqCmok | kHirqEsel;
        break;
    }
    case 0x42: // Set Filter Subheader Conditions
        if (p < kCdParts) {
            CdFilter& f = c.filters[p];
            f.channel = u8(cr1l);
            f.submode_mask = u8(cr[1] >> 8);
            f.coding_mask = u8(cr[1]);
            f.file = u8(cr[2]);
            f.submode_value = u8(cr[3] >> 8);
            f.coding_value = u8(cr[3]);
        }
        cd_report(0);
        finish(kHirqEsel, kSelectorNs);
        break;
    case 0x43: { // Get Filter Subheader Conditions
        const CdFilter& f = c.filters[p % kCdParts];
        answer(u16(st | f.channel), u16(f.submode_mask << 8 | f.coding_mask), u16(p << 8 | f.file),
               u16(f.submode_value << 8 | f.coding_value));
        c.hirq |= kHirqCmok | kHirqEsel;
        break;
    }
    case 0x44: // Set Filter Mode
        if (p < kCdParts) {
            if (cr1l & 0x80)
                cd_reset_filter_conditions(c.filters[p]);
            else
                c.filters[p].mode = u8(cr1l & 0x7F);
        }
        cd_report(0);
        finish(kHirqEsel, kSelectorNs);
        break;
    case 0x45: // Get Filter Mode
        answer(u16(st | c.filters[p % kCdParts].mode), 0, cr[2] & 0xFF00, 0);
        c.hirq |= kHirqCmok | kHirqEsel;
        break;
    case 0x46: // Set Filter Connection
        if (p < kCdParts) {
            // Bits 0 and 1 choose which connection is written: a low byte of 1 with CR2 0x05FF
            // sets the true output to 5 and leaves the false one.
            if (cr1l & 0x01) c.filters[p].true_conn = u8(cr[1] >> 8);
            if (cr1l & 0x02) c.filters[p].false_conn = u8(cr[1]);
        }
        cd_report(0);
        finish(kHirqEsel, kSelectorNs);
        break;
    case 0x47: { // Get Filter Connection
        const CdFilter& f = c.filters[p % kCdParts];
        answer(st, u16(f.true_conn << 8 | f.false_conn), cr[2] & 0xFF00, 0);
        c.hirq |= kHirqCmok | kHirqEsel;
        break;
    }
    case 0x48: { // Reset Selector
        u64 delay;
        // With no flag bits only partition p is emptied. With any set, p is ignored and the flags
        // act on the whole selector.
        if (cr1l == 0) {
            if (p < kCdParts) cd_clear_part(int(p));
            delay = 13287;
        } else {
            if (cr1l & 0x04)
                for (int i = 0; i < kCdParts; i++)
                    cd_clear_part(i);
            if (cr1l & 0x10)
                for (CdFilter& f : c.filters)
                    cd_reset_filter_conditions(f);
            if (cr1l & 0x20) c.device_conn = kCdNone;
            if (cr1l & 0x40)
                for (int i = 0; i < kCdParts; i++)
                    c.filters[i].true_conn = u8(i);
            if (cr1l & 0x80)
                for (CdFilter& f : c.filters)
                    f.false_conn = kCdNone;
            delay = (cr1l & 0xAC) ? 35431 : 26574;
        }
        cd_report(0);
        finish(kHirqEsel, delay);
        break;
    }
    case 0x50: // Get Buffer Size
        // Free blocks, then 24 partitions in the high byte of CR3 (0x18) and 200 blocks in all
        // (0xC8). The last two are literals and must follow kCdParts and kCdBlocks.
        answer(st, u16(c.free_list.size()), 0x1800, 0x00C8);
        finish(0, 0);
        break;
    case 0x51: // Get Sector Number
        answer(st, 0, 0, p < kCdParts ? u16(c.parts[p].size()) : 0);
        finish(0, 0);
        break;
    case 0x52: // Calculate Actual Size
        cd_calc_actual_size(p, cr[1], cr[3]);
        cd_report(0);
        finish(kHirqEsel, 21259);
        break;
    case 0x53: // Get Actual Size
        answer(u16(st | (c.actual_size >> 16 & 0xFF)), u16(c.actual_size), 0, 0);
        finish(0, 0);
        break;
    case 0x54: { // Get Sector Info
        u32 index = cr[1] & 0xFF;
        if (p < kCdParts && index < c.parts[p].size()) {
            const u8* b = c.blocks[c.parts[p][index]];
            u32 f = u32(b[2352]) | u32(b[2353]) << 8 | u32(b[2354]) << 16 | u32(b[2355]) << 24;
            answer(u16(st | (f >> 16 & 0xFF)), u16(f), u16(b[2356] << 8 | b[2357]),
                   u16(b[2358] << 8 | b[2359]));
            c.hirq |= kHirqCmok | kHirqEsel;
        } else {
            answer(st | 0x8000, 0, 0, 0);
            finish(0, 0);
        }
        break;
    }
    case 0x60: // Set Sector Length
        if (cr1l <= 3) c.sector_length = kSectorLengths[cr1l];
        cd_report(0);
        c.hirq |= kHirqCmok | kHirqEsel;
        break;
    case 0x61: // Get Sector Data
    case 0x63: // Get Then Delete Sector Data
        // An empty selection still opens a transfer, whose reads return zero. For 0x63 the blocks
        // are freed only at End Data Transfer, since the port reads straight from them.
        cd_get_sectors(p, cr[1], cr[3], code == 0x63);
        cd_report(0x40);
        finish(kHirqDrdy, 40746);
        break;
    case 0x62: // Delete Sector Data
        cd_delete_sectors(p, cr[1], cr[3]);
        cd_report(0);
        finish(kHirqEhst, 42960);
        break;
    case 0x67: // Get Copy Error
        answer(st, 0, 0, 0);
        finish(0, 0);
        break;
    case 0x70:   // Change Directory
    case 0x71: { // Read Directory
        bool scheduled = false;
        if (code == 0x70) {
            u32 id = fad24(cr[2], cr[3]);
            if (id == 0xFFFFFF || c.dir.empty())
                cd_root_dir();
            else if (id < c.dir.size())
                cd_load_dir(c.dir[id].fad, c.dir[id].size);
            scheduled = cd_accurate_drive() && id != 0 && !c.dir.empty();
        } else {
            if (c.dir.empty()) cd_root_dir();
            scheduled = cd_accurate_drive() && !c.dir.empty();
        }
        // Entry 0 is the directory's own record, so cd_fs_read gets the extent of the directory
        // just listed. The list itself is already filled; only EFLS is held back.
        if (scheduled) cd_fs_read(c.dir[0].fad, c.dir[0].size);
        cd_report(0);
        c.hirq |= kHirqCmok;
        if (!scheduled) c.hirq |= kHirqEfls;
        break;
    }
    case 0x72: { // Get File System Scope
        if (c.dir.empty()) cd_root_dir();
        // The two dot entries are not files; a directory without them has none.
        u16 files = c.dir.size() >= 2 ? u16(c.dir.size() - 2) : 0;
        answer(st, files, 0x0100, 0x0002);
        c.hirq |= kHirqCmok | kHirqEfls;
        break;
    }
    case 0x73: { // Get File Info
        u32 n = cd_words_file_info(fad24(cr[2], cr[3]));
        answer(st | 0x4000, u16(n), 0, 0);
        c.hirq |= kHirqCmok | kHirqDrdy;
        break;
    }
    case 0x74: { // Read File
        u32 offset = fad24(cr[0], cr[1]);
        u32 id = fad24(cr[2], cr[3]);
        if (c.dir.empty()) cd_root_dir();
        if (id >= c.dir.size()) sat_data_fatal(nullptr, "CD: Read File %u", id);
        const CdFsFile& f = c.dir[id];
        // Rounds up, with a 64-bit sum so a size near 4 GiB cannot wrap. 5000 bytes make 3
        // sectors, and from offset 1 the count is 2.
        u32 sectors = u32((u64(f.size) + 2047) / 2048);
        u32 count = sectors;
        if (offset > sectors) {
            sat_note("CD: Read File %u from sector %u, past its end (%u sectors)", id, offset, sectors);
            count = 0;
        } else {
            count = sectors - offset;
        }
        c.device_conn = u8(p);
        // Bit 23 marks the start as a FAD and the length as a sector count, the form Play Disc
        // takes from its command words; the masks keep the values from spilling into it.
        cd_start_play(0x800000 | ((f.fad + offset) & 0x7FFFFF), 0x800000 | (count & 0x7FFFFF), 0);
        cd_report(0);
        finish(0, 0);
        break;
    }
    case 0x75: // Abort File
        c.status = kCdPause;
        c.fs_end = 0;
        c.pause_time = 0;
        cd_report(0);
        c.hirq |= kHirqCmok | kHirqEfls;
        break;
    default: {
        // Commands the game's disc library does not use: answered as refused.
        static bool noted[256];
        if (!noted[code]) {
            noted[code] = true;
            sat_note("CD cmd %02X is not done; answered as refused", code);
        }
        answer(st | 0x8000, 0, 0, 0);
        finish(0, 0);
        break;
    }
    }
    sat_trace("CD cmd %02X (%04X %04X %04X %04X) -> %04X %04X %04X %04X, HIRQ %04X", code, cr[0], cr[1],
              cr[2], cr[3], c.answer[0], c.answer[1], c.answer[2], c.answer[3], c.hirq);
}

} // namespace

bool cd_accurate_drive() {
    return sat_poll_options().accurate_drive;
}

// While a timed command runs this gives the moment it was due, so a drive motion it starts is not
// shifted by how late the next access came.
u64 cd_time() {
    return g_cd.command_time ? g_cd.command_time : sat_now();
}

// The scan keeps the last entry that starts at or before fad, so the table has to be in rising
// order. With tracks at 150 and 5000, 6000 gives track 2. A fad before the first track gives track
// 1, so first may lie above fad.
void cd_current_track(u32 fad, int& number, u32& ctrl, u32& first) {
    CdTrack t[99];
    int n = cdrom_tracks(t, 99);
    number = 1;
    ctrl = n ? t[0].ctrl : 0x41;
    first = n ? t[0].fad : 0;
    for (int i = 0; i < n; i++) {
        if (t[i].fad > fad) continue;
        number = i + 1;
        ctrl = t[i].ctrl;
        first = t[i].fad;
    }
}

// Without the accurate drive c.status is used as it is. With it, playing is split by time: seeking
// until the first sector is due, playing while sectors or repeats remain, then busy. at(n) is when
// sector n is complete: at 150 per second, at(3) is 20 ms plus the settle time after the start.
u16 cd_status_hi() {
    const CdBlock& c = g_cd;
    u8 st = c.status;
    if (st == kCdPlay && cd_accurate_drive()) {
        u64 rate = c.audio ? 75 : 150;
        u64 now = cd_time();
        auto at = [&](u64 n) { return c.play_start_time + n * kNsPerSecond / rate + kCdSettleNs; };
        u64 n = c.sectors_read;
        if (n == 0 || (n == 1 && now < at(1)))
            st = kCdSeek;
        else if (now < at(n) || c.fad < c.play_end || c.repeats_left > 0 || c.repeat_mode == 15)
            st = kCdPlay;
        else
            st = kCdBusy;
    }
    return u16(st << 8);
}

// Builds the standard answer. Paused at FAD 150 on track 1, control 0x41, with the CD-ROM flag set
// and no repeats, it is 0x0180, 0x4101, 0x0100, 0x0096.
void cd_report(u8 extra) {
    const CdBlock& c = g_cd;
    int number;
    u32 ctrl, first;
    cd_current_track(c.fad, number, ctrl, first);
    u16 st = u16(extra << 8) | cd_status_hi();
    answer(u16(st | (c.cdrom_flag ? 0x80 : 0) | (c.repeat_mode & 0x0F)), u16(ctrl << 8 | (number & 0xFF)),
           u16(0x0100 | (c.fad >> 16 & 0xFF)), u16(c.fad));
}

// A due time of 0 means nothing is queued. The bit left by the previous command goes first, as
// finish has one slot for it; then the queued command runs; then its own bit, if t is already past
// that too.
void cd_catch_up(u64 t) {
    CdBlock& c = g_cd;
    auto hirq_due = [&] {
        if (c.pending_hirq_due && c.pending_hirq_due <= t) {
            c.hirq |= c.pending_hirq;
            c.pending_hirq = 0;
            c.pending_hirq_due = 0;
        }
    };
    hirq_due();
    if (c.pending_cmd_due && c.pending_cmd_due <= t) {
        u16 cr[4] = {c.pending_cr[0], c.pending_cr[1], c.pending_cr[2], c.pending_cr[3]};
        c.command_time = c.pending_cmd_due;
        c.pending_cmd_due = 0;
        command(cr);
        c.command_time = 0;
        hirq_due();
    }
}

void cd_init() {
    CdBlock& c = g_cd;
    c.pending_cmd_due = 0;
    for (u16& r : c.pending_cr)
        r = 0;
    c.pending_hirq = 0;
    c.pending_hirq_due = 0;
    c.command_time = 0;
    ostrel_cd::copy_remainder = 0;
    // Goes before the drive fields because it disconnects the drive, which the next line joins to
    // filter 0. The report has to come last, as it reads the status, position and flags set here.
    cd_reset_all();
    c.device_conn = 0;
    c.fad = 150;
    c.seek_end = 0;
    c.pause_time = 0;
    c.flag_set_time = 0;
    c.fs_end = 0;
    c.fs_positioned = 0;
    c.audio = 0;
    c.repeat_mode = 0;
    c.repeats_left = 0;
    c.cdrom_flag = 1;
    c.status = kCdPause;
    c.flag_clear_time = 0;
    c.cdda.clear();
    c.answer_pending = 0;
    // CMOK, CSCT, PEND, ESEL, EHST, ECPY and EFLS set; DRDY, BFUL and SCDQ clear.
    c.hirq = 0x03D5;
    cd_report(0);
}

void cd_power_on_signature() {
    answer(0x0043, 0x4442, 0x4C4F, 0x434B);
    g_cd.answer_pending = 1;
}

u32 cd_read(u32 offset, int size) {
    CdBlock& c = g_cd;
    cd_catch_up(master_bus_time());
    if (offset == 0x18000 || offset == 0x18001 || offset == 0x98000 || offset == 0x98001)
        return cd_data_read(offset, size);
    switch (offset & ~3u) {
    case kCdHirq:
        return c.hirq;
    case kCdHirqMask:
        return c.hirq_mask;
    case kCdCr1:
        return c.answer[0];
    case kCdCr2:
        return c.answer[1];
    case kCdCr3:
        return c.answer[2];
    case kCdCr4:
        c.answer_pending = 0;
        return c.answer[3];
    default:
        sat_data_fatal(nullptr, "CD block read %05X (%d bytes)", offset, size);
    }
}

void cd_write(u32 offset, u32 value, int size) {
    CdBlock& c = g_cd;
    u64 t = master_bus_time();
    // Runs first so that a HIRQ bit due before this write is set in time to be cleared by it.
    cd_catch_up(t);
    u16 v = u16(value);
    switch (offset & ~3u) {
    case kCdHirq:
        c.hirq &= v;
        return;
    case kCdHirqMask:
        c.hirq_mask = v;
        return;
    case kCdCr1:
        c.cr[0] = v;
        c.answer_pending = 1;
        return;
    case kCdCr2:
        c.cr[1] = v;
        return;
    case kCdCr3:
        c.cr[2] = v;
        return;
    case kCdCr4:
        c.cr[3] = v;
        if (ostrel_cd::timed_access == 1 && cd_accurate_drive()) {
            // The words are copied so that later writes to CR1-CR3 cannot alter the queued
            // command.
            for (int i = 0; i < 4; i++)
                c.pending_cr[i] = c.cr[i];
            // Waiting for the previous command's bit keeps finish from overwriting its slot.
            // Written at 1000 with nothing pending, the command is due at 8441.
            c.pending_cmd_due = std::max(t, c.pending_hirq_due) + kIssueNs;
        } else {
            c.pending_cmd_due = 0;
            c.command_time = 0;
            command(c.cr);
        }
        return;
    default:
        sat_data_fatal(nullptr, "CD block write %05X = %X (%d bytes)", offset, value, size);
    }
}
