// The CD block's state and the calls between its three files: registers and
// commands (cdblock.cpp), buffer and file system (cdblock_buffer.cpp), drive
// and save state (cdblock_drive.cpp). Tests read the state directly.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "runtime/core/types.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/cdrom.h"

constexpr int kCdBlocks = 200;
constexpr int kCdParts = 24;
constexpr u32 kCdBlockBytes = 2360; // raw sector, FAD, file, channel, submode, coding
constexpr u8 kCdNone = 0xFF;

constexpr u64 kCdBusyNs = 22675736;
constexpr u64 kCdSettleNs = 1568877;  // from a play's time base to its first sector
constexpr u64 kCdReportNs = 16569674; // the periodic report while seeking or idle
constexpr u64 kCdFastReportNs = 16666667;
constexpr u64 kCdFlagNs = 44288; // the CD-ROM flag drops this long after a play starts
constexpr u64 kCdAudioSectorNs = 13333333;
constexpr u64 kCdDataSectorNs = 6666666;
constexpr u64 kNsPerSecond = 1000000000;

struct CdFilter {
    u32 start;
    u32 range;
    u8 mode;
    u8 channel;
    u8 submode_mask;
    u8 coding_mask;
    u8 file;
    u8 submode_value;
    u8 coding_value;
    u8 true_conn;  // partition, kCdNone for none
    u8 false_conn; // filter, kCdNone for none
};

struct CdFsFile {
    u32 fad;
    u32 size;
    u8 flags;
    u8 file;
    std::string name; // as recorded, version suffix included
};

// Filter mode bits.
enum : u8 {
    kFilterFile = 0x01,
    kFilterChannel = 0x02,
    kFilterSubmode = 0x04,
    kFilterCoding = 0x08,
    kFilterReverse = 0x10,
    kFilterRange = 0x40,
};

enum : u32 { kXferNone = 0, kXferWords = 1, kXferSectors = 2 };

struct CdBlock {
    // Registers.
    u16 hirq = 0;
    u16 hirq_mask = 0;
    u16 cr[4] = {};
    u16 answer[4] = {};
    u8 answer_pending = 0;
    u64 command_time = 0; // due time of the command running from the timed path
    u64 pending_cmd_due = 0;
    u16 pending_cr[4] = {};
    u16 pending_hirq = 0;
    u64 pending_hirq_due = 0;

    // Buffer, filters and partitions.
    u8 blocks[kCdBlocks][kCdBlockBytes] = {};
    std::vector<i32> free_list; // a stack: the back is taken first
    std::deque<i32> parts[kCdParts];
    CdFilter filters[kCdParts] = {};
    u8 device_conn = kCdNone;
    u8 last_dest = kCdNone;
    u32 sector_length = 2048;

    // Transfer.
    u32 xfer_kind = kXferNone;
    std::vector<u16> words;
    std::vector<i32> xfer_blocks;
    u64 xfer_pos = 0;
    u32 words_read = 0;
    u8 delete_after = 0;
    i32 xfer_part = 0;
    u32 actual_size = 0;

    std::vector<CdFsFile> dir;

    // Drive.
    u8 status = kCdPause;
    u8 cdrom_flag = 0;
    u64 flag_clear_time = 0;
    u64 flag_set_time = 0;
    u32 fad = 150;
    u32 play_end = 0;
    u32 play_start_fad = 0;
    u32 repeat_mode = 0;
    i32 repeats_left = 0;
    u8 audio = 0;
    u64 play_start_time = 0;
    u64 sectors_read = 0;
    u64 busy_until = 0;
    u64 seek_end = 0;
    u64 pause_time = 0;
    u64 fs_end = 0;
    u8 fs_positioned = 0;
    u64 next_report = 0;
    std::deque<i16> cdda;
};

extern CdBlock g_cd;

// cdblock.cpp
u16 cd_status_hi();
void cd_report(u8 extra);
// The current track of a FAD: its 1-based number, control byte and first FAD.
void cd_current_track(u32 fad, int& number, u32& ctrl, u32& first);
u64 cd_time(); // the command time when a command runs timed, else sat_now()

// cdblock_buffer.cpp
void cd_reset_all();
void cd_clear_part(int p);
bool cd_store_sector(u32 fad); // false: reading must stop for now (buffer full or read failed)
void cd_root_dir();
void cd_load_dir(u32 fad, u32 size);
void cd_words_toc();
void cd_words_subcode_q();
u32 cd_words_file_info(u32 id); // the number of words
u32 cd_data_read(u32 offset, int size);
// Selected range [first, end) of partition p for the sector commands.
bool cd_select(u32 p, u32 position, u32 count, u32& first, u32& end);
void cd_get_sectors(u32 p, u32 position, u32 count, bool then_delete);
void cd_delete_sectors(u32 p, u32 position, u32 count);
void cd_calc_actual_size(u32 p, u32 position, u32 count);
u32 cd_end_transfer(); // the answer's count
void cd_reset_filter_conditions(CdFilter& f);

// cdblock_drive.cpp
void cd_start_play(u32 start, u32 end, u32 mode);
void cd_seek(u32 position);
void cd_fs_read(u32 fad, u32 size);
void cd_catch_up(u64 t);
