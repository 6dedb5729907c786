// The CD layer between the disc file library and the CD block: the command
// exchange, the interrupt-flag tests, the filter and partition tables, the
// drive's status and the request server. These carry the general frame: the
// disc library's load timing does not reach them.
#pragma once
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

// The command exchange, its two entries and its helpers.
void f_060683AC(SH2Context& ctx); // r4 end flags, r5 command, r6 answer; the status byte kept
void f_060683B0(SH2Context& ctx); // r4 end flags, r5 command; the whole report kept, no answer
void f_060683C2(
    SH2Context& ctx); // r4 end flags, r5 command, r6 answer, r7 keep-all; 0 or the exchange's code
void f_0606845C(SH2Context& ctx); // answer r4 decoded into status record r5
void f_06068424(SH2Context& ctx); // the kept report to r4 (12 bytes); 0
void f_0606847A(SH2Context& ctx); // r4 turns of delay

// Interrupt flags and the work record's reset.
void f_06068212(SH2Context& ctx); // 1 when HIRQ has a flag of r4
void f_060682F8(SH2Context& ctx); // 1 when the periodic-report flag is up
void f_06068314(SH2Context& ctx); // the periodic-report flag cleared
void f_0606831C(SH2Context& ctx); // wait for a periodic report: 0 seen, 1 not
void f_060682B0(SH2Context& ctx); // the kept status byte into drive_status
void f_06068238(SH2Context& ctx); // tables, lock and requests reset

// The start-up: work record r4 bound and reset, entry 23 reserved when r5 is
// non-zero, the CD block initialised and the disc checked; 0 or the failure.
void f_06066C08(SH2Context& ctx);

// Filters and partitions.
void f_06066E50(SH2Context& ctx); // filter r4 freed: 0, -6, -7
void f_06066BE0(SH2Context& ctx); // number 23 of both reserved (r4 non-zero) or freed

// The request server.
void f_060676FC(SH2Context& ctx); // one pass: 0, 1, 2, 3 or a step's code
void f_060677C8(SH2Context& ctx); // 1 when kind r4 is idle
void f_06067840(SH2Context& ctx); // kind r4's step with counter r5
void f_0606789E(SH2Context& ctx); // wait_countdown = r4
void f_060678A6(SH2Context& ctx); // passes until no work remains

// The drive's status, seek and play.
void f_060672DE(SH2Context& ctx); // status refresh into r4; HIRQ
void f_06067366(SH2Context& ctx); // seek to r4 under serial r5
void f_06066B34(SH2Context& ctx); // seek of channel r4 to r5
void f_060670FE(SH2Context& ctx); // play r4 under serial r5
void f_06068346(SH2Context& ctx); // wait for paused (1) or standby (2)
void f_06066F2A(SH2Context& ctx); // start frame of the disc's last session

// CD block commands of the layer.
void f_06068B08(SH2Context& ctx); // 0x60 sector length: get r4, put r5
void f_06068B32(SH2Context& ctx); // 0x61 get sector data: partition r4, position r5, count r6
void f_06068B60(SH2Context& ctx); // 0x62 delete sector data: partition r4, position r5, count r6
void f_06068C1A(SH2Context& ctx); // 0x66 move sector data: partition r4, position r5, count r6, filter r7
void f_06068C94(SH2Context& ctx); // 0x70 change directory: filter r4, file id r5
void f_06068CBC(SH2Context& ctx); // 0x71 read directory: filter r4, file id r5
void f_06068CE4(SH2Context& ctx); // 0x72 scope: first id to r4, count to r5, end flag to r6
void f_06068D34(SH2Context& ctx); // 0x73 file information of id r4 into r5

// Filter and partition takes: the lowest free number to the long at r4.
void f_06066E80(SH2Context& ctx); // a buffer partition; 0 or -4
void f_06066E1E(SH2Context& ctx); // a filter; 0 or -3
// The end of a transfer with the read position moved on (the release of source kind 0).
void f_06066B00(SH2Context& ctx);

// The on-chip DMA controller library.
void f_060684A4(SH2Context& ctx); // DMAOR from the operation record at r4
void f_060684EC(SH2Context& ctx); // channel r5 from the channel record at r4
void f_060685CA(SH2Context& ctx); // channel r4 started (DE set)
void f_060685DC(SH2Context& ctx); // channel r4 stopped (DE cleared)
void f_0606860C(SH2Context& ctx); // channel r4's transfer-end flag: 2 or 0

// The general frame's entry for the layer's routines from 0x0606706C on; those
// below run inside the disc library's frame (DiscFrame) like the rest of the
// library's range.
inline Timing cd_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::SaturnMain);
}
// The work record's address, read afresh at each use as the game does.
inline u32 cd_work_record() {
    return ld32(disc::kCdLayerWorkPointer);
}

} // namespace p_mnk

namespace p_mnk {
// Partition size and sector transfer requests, and the buffer queries.
void f_0606716A(
    SH2Context& ctx); // size request: partition r4, position r5, most r6, count to r7, bytes to stack long
void f_06067AA2(SH2Context& ctx); // its step, counter r4
void f_060671C4(SH2Context& ctx); // transfer request: partition r4, position r5, count r6
void f_06067BF6(SH2Context& ctx); // its step, counter r4
void f_06067446(SH2Context& ctx); // information of sector r5 of partition r4 into r6
void f_060676CC(SH2Context& ctx); // free sectors of the CD block's buffer, or -10
} // namespace p_mnk

namespace p_mnk {
// The layer lock, its channel wrappers, the device connection and the transfer end.
void f_06066F50(SH2Context& ctx); // take: the new serial, or -5
void f_06066F80(SH2Context& ctx); // release under serial r4: 0, -7, -9
void f_06066FA2(SH2Context& ctx); // 1 when held under serial r4
void f_06066B82(SH2Context& ctx); // channel r4 takes the lock: 1, or 0 busy
void f_06066BAA(SH2Context& ctx); // 1 when channel r4 holds the lock
void f_06066BB6(SH2Context& ctx); // channel r4 releases the lock
void f_06066B46(SH2Context& ctx); // the drive connected to channel r4's filter: 1, or 0
void f_060670B2(SH2Context& ctx); // device connection to filter r4 under serial r5
void f_06067A40(SH2Context& ctx); // its step, counter r4: the state left, 0 once connected
void f_06067216(SH2Context& ctx); // the data transfer ended, words to long r4: 0, -7, -10
} // namespace p_mnk

namespace p_mnk {
// Sector deletion and the partition release.
void f_06067250(SH2Context& ctx); // deletion: partition r4, position r5, count r6 (-1 to the end)
void f_06067C84(SH2Context& ctx); // its step, counter r4
void f_06066EAA(SH2Context& ctx); // partition r4 emptied and freed: 0, -6, -7, -12, -16
void f_060672C0(SH2Context& ctx); // 0 while a deletion of partition r4 is pending
} // namespace p_mnk

namespace p_mnk {
// The CD block's directory: the change request and a file's information.
void f_06067486(SH2Context& ctx); // change to directory r4 (-1 the root) through filter r5, result to long r6
void f_06067EBC(SH2Context& ctx); // its step, counter r4
void f_060675EE(SH2Context& ctx); // file information of id r4 into r5: 0 or -11
} // namespace p_mnk

namespace p_mnk {
// Filter requests: set-up queued, connections queued and sent, sectors moved,
// a filter's conditions read.
void f_060678C6(SH2Context& ctx); // set-up step, counter r4: the set-ups still queued
void f_06066FC0(SH2Context& ctx); // set-up of filter r4: mode r5, conditions r6, range r7 and a stack count
void f_06067506(SH2Context& ctx); // connection of filter r4: pass r5, fail r6
void f_06068094(SH2Context& ctx); // its step, counter r4
void f_060673CE(SH2Context& ctx); // move into filter r4 from partition r5, position r6, count r7
void f_06067D98(SH2Context& ctx); // its step, counter r4
void f_0606706C(SH2Context& ctx); // filter r4's mode to long r5, conditions to r6
} // namespace p_mnk

namespace p_mnk {
// CD block selector commands: device connection, filter range, conditions,
// mode and connections, selector reset. Gets store through their pointers.
void f_0606862C(SH2Context& ctx); // 0x30 device connected to filter r4
void f_06068652(SH2Context& ctx); // 0x31 the device's filter to long r4
void f_0606868C(SH2Context& ctx); // 0x32 the last sector's partition to long r4
void f_060686D0(SH2Context& ctx); // 0x40 range of filter r4: start r5, count r6
void f_060686FA(SH2Context& ctx); // 0x41 range of filter r4: start to long r5, count to long r6
void f_0606874A(SH2Context& ctx); // 0x42 conditions of filter r4 from the 6-byte record r5
void f_06068788(SH2Context& ctx); // 0x43 conditions of filter r4 into the 6-byte record r5
void f_060687DE(SH2Context& ctx); // 0x44 mode r5 of filter r4
void f_06068808(SH2Context& ctx); // 0x45 mode of filter r4 to long r5
void f_0606884C(SH2Context& ctx); // 0x46 connections of filter r4: flags r5, pass r6, fail r7
void f_06068880(SH2Context& ctx); // 0x47 connections of filter r4: pass to long r5, fail to long r6
void f_060688CE(SH2Context& ctx); // 0x48 selector reset: flags r4, partition r5

// CD block buffer information.
void f_06068904(SH2Context& ctx); // 0x50 total blocks to long r4, filters to r5, free blocks to r6
void f_06068952(SH2Context& ctx); // 0x51 sectors of partition r4 to long r5
void f_06068996(SH2Context& ctx); // 0x52 size of partition r4 from position r5, r6 sectors
void f_060689C4(SH2Context& ctx); // 0x53 the calculated size in words to long r4
void f_060689F8(SH2Context& ctx); // record r4 sent once HIRQ shows the selector end, answer to r5; -1
void f_06068A28(SH2Context& ctx); // 0x54 sector r5 of partition r4: frame and subheader into r6
void f_06068A82(SH2Context& ctx); // 0x55 search in partition r4 from position r5 for frame r6
void f_06068AAE(SH2Context& ctx); // 0x56 search result: partition to long r4, position to r5, frame to r6

// CD block sector data and file system, the rest.
void f_06068B8E(SH2Context& ctx); // 0x63 get then delete: partition r4, position r5, count r6
void f_06068BBC(SH2Context& ctx); // 0x64 put sector data: filter r4, count r5
void f_06068BE6(SH2Context& ctx); // 0x65 copy sector data: partition r4, position r5, count r6, filter r7
void f_06068C4E(SH2Context& ctx); // 0x67 copy error to long r4
void f_06068D84(SH2Context& ctx); // 0x74 read file: filter r4, file id r5, sector offset r6
void f_06068DAE(SH2Context& ctx); // 0x75 file-system abort
} // namespace p_mnk

namespace p_mnk {
// The routine table's last entries, in the program's data: each ends the run.
void f_0606CC24(SH2Context& ctx);
void f_0606CC28(SH2Context& ctx);
void f_0606CC2C(SH2Context& ctx);
} // namespace p_mnk
