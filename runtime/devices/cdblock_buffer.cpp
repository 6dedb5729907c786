// CD block data path: the 200-block sector buffer, the filter chain into 24
// partitions, transfers through the data port (sector data and word lists),
// and the block's own ISO 9660 directory list.
//
// Block layout: bytes 0-2351 raw sector, 2352-2355 FAD (little-endian),
// 2356 file number, 2357 channel, 2358 submode, 2359 coding information.
#include <algorithm>
#include <cstring>

#include "runtime/core/log.h"
#include "runtime/devices/cdblock_internal.h"

namespace {

// Moves sectors from the disc to the data port. cd_store_sector reads one into a free block and
// sends it down the filter chain into a partition; cd_get_sectors lists blocks of a partition, and
// cd_data_read hands them out word by word until cd_end_transfer closes the transfer and deletes
// them if asked. A block number is either on free_list or in one partition. Word lists such as the
// TOC and file info use the same port through g_cd.words, so one transfer is open at a time.
bool filter_passes(const CdFilter& f, u32 fad, const u8* sub) {
    // The range is a length: start 1000 with range 10 passes 1000 to 1009. Testing start first
    // keeps the subtraction from wrapping.
    bool range_ok = !(f.mode & kFilterRange) || (f.start <= fad && fad - f.start < f.range);
    bool sub_ok = true;
    if ((f.mode & kFilterFile) && sub[0] != f.file) sub_ok = false;
    if ((f.mode & kFilterChannel) && sub[1] != f.channel) sub_ok = false;
    if ((f.mode & kFilterSubmode) && (sub[2] & f.submode_mask) != f.submode_value) sub_ok = false;
    if ((f.mode & kFilterCoding) && (sub[3] & f.coding_mask) != f.coding_value) sub_ok = false;
    // Reverse mode flips only the subheader result, never the range. With reverse set and no
    // subheader condition, nothing passes.
    return range_ok && (sub_ok != ((f.mode & kFilterReverse) != 0));
}

// Looks the block up by number, so positions may shift between calls; a block no longer in p is
// skipped and cannot reach the free list twice.
void remove_block(int p, i32 block) {
    auto& q = g_cd.parts[p];
    auto it = std::find(q.begin(), q.end(), block);
    if (it == q.end()) return;
    q.erase(it);
    g_cd.free_list.push_back(block);
}

u32 data_offset(const u8* block, u32 length) {
    switch (length) {
    case 2352:
        return 0;
    case 2340:
        return 12;
    case 2336:
        return 16;
    default:
        return block[15] == 2 ? 24 : 16;
    }
}

// At 2048 bytes a sector holds 1024 words, so word 1030 is word 6 of the second block, at byte 36
// in a mode 2 sector. Past the last block it reads 0.
u16 sector_word(u64 w) {
    const CdBlock& c = g_cd;
    u32 per = c.sector_length / 2;
    u64 entry = w / per;
    if (entry >= c.xfer_blocks.size()) return 0;
    const u8* b = c.blocks[c.xfer_blocks[size_t(entry)]];
    const u8* p = b + data_offset(b, c.sector_length) + (w % per) * 2;
    return u16(p[0] << 8 | p[1]);
}

void put32(std::vector<u16>& words, u32 v) {
    words.push_back(u16(v >> 16));
    words.push_back(u16(v));
}

void put_info(std::vector<u16>& words, const CdFsFile& f) {
    put32(words, f.fad);
    put32(words, f.size);
    words.push_back(0x0000);
    words.push_back(u16(f.file << 8 | (f.flags & 0x02)));
}

void start_words() {
    g_cd.words.clear();
    g_cd.xfer_kind = kXferWords;
    g_cd.xfer_pos = 0;
    g_cd.words_read = 0;
}

} // namespace

void cd_reset_filter_conditions(CdFilter& f) {
    f.start = 0;
    f.range = 0xFFFFFFFF;
    f.mode = 0;
    f.channel = 0;
    f.submode_mask = 0;
    f.coding_mask = 0;
    f.file = 0;
    f.submode_value = 0;
    f.coding_value = 0;
}

void cd_reset_all() {
    CdBlock& c = g_cd;
    c.free_list.clear();
    // Filled downward so that block 0 is at the back and is handed out first.
    for (i32 i = kCdBlocks - 1; i >= 0; i--)
        c.free_list.push_back(i);
    for (auto& q : c.parts)
        q.clear();
    for (int i = 0; i < kCdParts; i++) {
        cd_reset_filter_conditions(c.filters[i]);
        c.filters[i].true_conn = u8(i);
        c.filters[i].false_conn = kCdNone;
    }
    c.device_conn = kCdNone;
    c.last_dest = kCdNone;
    c.xfer_kind = kXferNone;
}

void cd_clear_part(int p) {
    CdBlock& c = g_cd;
    for (i32 b : c.parts[p])
        c.free_list.push_back(b);
    c.parts[p].clear();
}

bool cd_store_sector(u32 fad) {
    CdBlock& c = g_cd;
    if (c.free_list.empty()) {
        c.hirq |= kHirqBful;
        return false;
    }
    // Only borrowed here: the block leaves the free list once a filter sends it to a partition, so
    // a failed read or a rejected sector costs no space.
    i32 block = c.free_list.back();
    u8* b = c.blocks[block];
    if (!cdrom_read(fad, b)) return false;
    for (int i = 0; i < 4; i++)
        b[2352 + i] = u8(fad >> (8 * i));
    if (b[15] == 2)
        std::memcpy(b + 2356, b + 16, 4);
    else
        std::memset(b + 2356, 0, 4);
    u32 f = c.device_conn;
    // False connections can form a loop, so the walk stops after kCdParts filters.
    for (int i = 0; i < kCdParts && f < kCdParts; i++) {
        const CdFilter& flt = c.filters[f];
        if (filter_passes(flt, fad, b + 2356)) {
            if (flt.true_conn < kCdParts) {
                c.free_list.pop_back();
                c.parts[flt.true_conn].push_back(block);
                c.last_dest = flt.true_conn;
            }
            break;
        }
        f = flt.false_conn;
    }
    c.hirq |= kHirqCsct;
    return true;
}

// 0xFFFF as position means the last sector and as count means up to the end. Of 5 sectors,
// position 3 with count 4 gives 3 to 5, end excluded. first and end are usable only when the
// result is true.
bool cd_select(u32 p, u32 position, u32 count, u32& first, u32& end) {
    if (p >= u32(kCdParts)) return false;
    u32 n = u32(g_cd.parts[p].size());
    first = position == 0xFFFF ? (n ? n - 1 : 0) : position;
    u64 last = count == 0xFFFF ? n : u64(first) + count;
    end = u32(std::min<u64>(last, n));
    return first < end;
}

void cd_get_sectors(u32 p, u32 position, u32 count, bool then_delete) {
    CdBlock& c = g_cd;
    c.xfer_blocks.clear();
    u32 first, end;
    if (cd_select(p, position, count, first, end))
        for (u32 i = first; i < end; i++)
            c.xfer_blocks.push_back(c.parts[p][i]);
    c.xfer_kind = kXferSectors;
    c.xfer_pos = 0;
    c.words_read = 0;
    c.delete_after = then_delete;
    c.xfer_part = i32(p);
}

void cd_delete_sectors(u32 p, u32 position, u32 count) {
    CdBlock& c = g_cd;
    u32 first, end;
    if (!cd_select(p, position, count, first, end)) return;
    std::vector<i32> chosen(c.parts[p].begin() + first, c.parts[p].begin() + end);
    for (i32 b : chosen)
        remove_block(int(p), b);
}

void cd_calc_actual_size(u32 p, u32 position, u32 count) {
    u32 first, end;
    g_cd.actual_size = cd_select(p, position, count, first, end) ? g_cd.sector_length / 2 * (end - first) : 0;
}

u32 cd_end_transfer() {
    CdBlock& c = g_cd;
    u32 count;
    if (c.xfer_kind == kXferWords) {
        count = std::min<u32>(c.words_read, u32(c.words.size()));
    } else if (c.xfer_kind == kXferSectors) {
        count = std::min<u32>(c.words_read + 5, c.sector_length / 2 * u32(c.xfer_blocks.size()));
        if (c.delete_after && c.xfer_part >= 0 && c.xfer_part < kCdParts)
            for (i32 b : c.xfer_blocks)
                remove_block(c.xfer_part, b);
    } else {
        count = 0xFFFFFF;
    }
    c.xfer_kind = kXferNone;
    c.xfer_blocks.clear();
    c.words_read = 0;
    return count;
}

u32 cd_data_read(u32 offset, int size) {
    CdBlock& c = g_cd;
    // A byte read uses up a whole word, like a 16-bit one. The count also grows past the end of
    // the data, hence the caps in cd_end_transfer.
    c.words_read += size == 4 ? 2 : 1;
    bool odd = offset & 1;
    if (c.xfer_kind == kXferSectors) {
        if (size == 4) {
            u32 v = u32(sector_word(c.xfer_pos)) << 16 | sector_word(c.xfer_pos + 1);
            c.xfer_pos += 2;
            return v;
        }
        u16 w = sector_word(c.xfer_pos++);
        return size == 1 ? (odd ? w & 0xFF : w >> 8) : w;
    }
    if (c.xfer_kind == kXferWords) {
        u64 n = c.words.size();
        if (size == 4) {
            if (c.xfer_pos >= n) return 0;
            u32 hi = c.words[size_t(c.xfer_pos++)];
            u32 lo = c.xfer_pos < n ? c.words[size_t(c.xfer_pos++)] : 0;
            return hi << 16 | lo;
        }
        if (c.xfer_pos >= n) return 0;
        u16 w = c.words[size_t(c.xfer_pos++)];
        return size == 1 ? (odd ? w & 0xFF : w >> 8) : w;
    }
    return 0;
}

void cd_words_toc() {
    CdTrack t[99];
    int n = cdrom_tracks(t, 99);
    start_words();
    auto& w = g_cd.words;
    for (int i = 0; i < 99; i++)
        put32(w, i < n ? t[i].ctrl << 24 | t[i].fad : 0xFFFFFFFF);
    u32 first_ctrl = n ? t[0].ctrl : 0x41;
    u32 last_ctrl = n ? t[n - 1].ctrl : 0x41;
    // First track, last track and lead-out follow the 99 fixed entries, control in the top byte:
    // with 3 tracks and control 0x41 the second is 0x41030000.
    put32(w, first_ctrl << 24 | 0x010000);
    put32(w, last_ctrl << 24 | u32(n) << 16);
    put32(w, last_ctrl << 24 | cdrom_leadout());
}

void cd_words_subcode_q() {
    u32 fad = g_cd.fad;
    int number;
    u32 ctrl, first;
    cd_current_track(fad, number, ctrl, first);
    // Clamped because the first track may start after fad. At 75 frames a second and 4500 a
    // minute, FAD 5000 in a track starting at 150 is 4850 frames in, or 01:04:50.
    u32 rel = fad >= first ? fad - first : 0;
    start_words();
    auto& w = g_cd.words;
    w.push_back(u16(ctrl << 8 | cdrom_bcd(u32(number))));
    w.push_back(u16(0x0100 | cdrom_bcd(rel / 4500)));
    w.push_back(u16(cdrom_bcd(rel / 75 % 60) << 8 | cdrom_bcd(rel % 75)));
    w.push_back(cdrom_bcd(fad / 4500));
    w.push_back(u16(cdrom_bcd(fad / 75 % 60) << 8 | cdrom_bcd(fad % 75)));
}

u32 cd_words_file_info(u32 id) {
    const auto& dir = g_cd.dir;
    start_words();
    if (id == 0xFFFFFF) {
        for (size_t i = 2; i <= 255 && i < dir.size(); i++)
            put_info(g_cd.words, dir[i]);
    } else if (id < dir.size()) {
        put_info(g_cd.words, dir[id]);
    }
    return u32(g_cd.words.size());
}

// Offsets are those of an ISO 9660 directory record; 150 turns its sector number into a FAD.
// Arguments are by value, so a caller may pass fields of the list cleared here.
void cd_load_dir(u32 fad, u32 size) {
    auto& dir = g_cd.dir;
    dir.clear();
    cdrom_walk_dir(fad, size, [&](const u8* r, u32, u32) {
        dir.push_back({cdrom_le32(r + 2) + 150, cdrom_le32(r + 10), r[25], 0,
                       std::string(reinterpret_cast<const char*>(r + 33), r[32])});
    });
}

void cd_root_dir() {
    u8 raw[kCdSectorSize] = {};
    // FAD 166 is sector 16, the primary volume descriptor, with the root record at byte 156. A
    // failed read leaves zeros, and so a size of 0.
    if (!cdrom_read(166, raw)) std::memset(raw, 0, sizeof raw);
    const u8* pvd = raw + 16;
    cd_load_dir(cdrom_le32(pvd + 158) + 150, cdrom_le32(pvd + 166));
}
