// The low-level disc routines: directory files read into the game's tables,
// the CD block's own directory changes, and the transfer of sectors from the
// CD block into memory. Each runs inside the disc library's frame.
#pragma once
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

// Directory tables: name search, entry address and attribute by index.
void f_06064D16(SH2Context& ctx); // index of name r5 in 24-byte table r4, at most r6 entries; -1
void f_06064D6A(SH2Context& ctx); // address of 12-byte entry r4 of table r5
void f_06064D78(SH2Context& ctx); // address of 24-byte entry r4 of table r5
void f_06064D88(SH2Context& ctx); // attribute of 12-byte entry r4 of table r5
void f_06064D9A(SH2Context& ctx); // attribute of 24-byte entry r4 of table r5

// Directories read from the disc.
void f_06064CB0(SH2Context& ctx); // directory file r4 into the table of descriptor r5, r6 sectors asked for
void f_06064E1A(SH2Context& ctx); // parse file r4 into 12-byte table r5 of capacity r6
void f_06064E82(SH2Context& ctx); // parse file r4 into 24-byte table r5 of capacity r6
void f_06064F3C(SH2Context& ctx); // reader r4 set up over file r5
void f_060654C6(SH2Context& ctx); // decoded record r5 into entry r4
void f_06064DB2(SH2Context& ctx); // CD block's current directory to file id r4; its file count
void f_06064DAE(SH2Context& ctx); // the same for the root

// Directory record decoding: reader r4, status long or output r5.
void f_06064F5A(SH2Context& ctx); // r6 bytes of the directory file to r5
void f_06065032(SH2Context& ctx); // one byte, sign-extended
void f_0606504E(SH2Context& ctx); // 16 bits big-endian, sign-extended
void f_060650FA(SH2Context& ctx); // 32 bits big-endian
void f_0606506A(SH2Context& ctx); // 16 bits in both-byte order: the big-endian half
void f_060650B2(SH2Context& ctx); // 32 bits in both-byte order: the big-endian half
void f_06065116(SH2Context& ctx); // the next record's length, across sector padding
void f_06065196(SH2Context& ctx); // the next directory record, decoded into r5

// Transfer records: set-up and read requests (r4 the transfer_record).
void f_0606558C(SH2Context& ctx); // initialise; r0 = r4
void f_060655CE(SH2Context& ctx); // unit = r5
void f_060655C2(SH2Context& ctx); // mode = r5, completion cleared; the previous mode
void f_060655D2(SH2Context& ctx); // read request of r5 sectors
void f_0606561C(SH2Context& ctx); // read unit = r5; the previous one
void f_06065622(SH2Context& ctx); // request flag set

// Source entries (r4 the file_handle; prepare: r4 the chunk, r5 the file_source),
// each a jump to the operation of the source's kind.
void f_06065502(SH2Context& ctx); // query
void f_0606551C(SH2Context& ctx); // take r5 sectors
void f_0606553A(SH2Context& ctx); // prepare the chunk
void f_06065556(SH2Context& ctx); // release chunk r5

// The transfer state machine (r4 the file_handle).
void f_060657A8(SH2Context& ctx); // one step; r5 long: 1 when a copy ended; the state
void f_060656C8(SH2Context& ctx); // steps as the mode allows
void f_0606573A(SH2Context& ctx); // the request's sectors taken and dropped
void f_0606562E(SH2Context& ctx); // finish by force, r5 handed to the release

// Transfer states 0 and 1.
void f_06065882(SH2Context& ctx); // handle r4: the chunk held, asked of the source when none
void f_060658FE(SH2Context& ctx); // record r4: the job for the chunk's next bytes

// Transfer routines by mode: start (r4 job, r5 destination), copy (r4
// destination, r5 its step, r6 source, r7 its step, the length on the stack)
// and poll (r4 record, r5 destination; 1 while the copy runs).
void f_0606593C(SH2Context& ctx); // SCU DMA: start
void f_06065940(SH2Context& ctx); // SCU DMA: copy
void f_060659D6(SH2Context& ctx); // SCU DMA: poll
void f_06065B36(SH2Context& ctx); // DMAC channel 0: start
void f_06065B3A(SH2Context& ctx); // DMAC channel 0: copy
void f_06065B60(SH2Context& ctx); // DMAC channel 0: poll
void f_06065B64(SH2Context& ctx); // DMAC channel 1: start
void f_06065B68(SH2Context& ctx); // DMAC channel 1: copy
void f_06065B8E(SH2Context& ctx); // DMAC channel 1: poll
void f_06065B92(SH2Context& ctx); // CPU: start
void f_06065B96(SH2Context& ctx); // CPU: copy
void f_06065BD4(SH2Context& ctx); // CPU: poll
void f_06065A04(SH2Context& ctx); // DMAC copy on channel r4, the copy's arguments one place up
void f_06065D68(SH2Context& ctx); // the first r4 bytes of one long at r6 to r5

// Transfer states 2-4 and the job routines.
void f_06065BF4(SH2Context& ctx); // record r4: the mode's start
void f_06065C46(SH2Context& ctx); // handle r4: the copy launched, or the completion routine called
void f_06065D08(SH2Context& ctx); // record r4: the mode's poll
void f_06065D92(SH2Context& ctx); // record r4: bytes of room left
void f_06065DC4(SH2Context& ctx); // record r4: the job for r5 bytes, 0 while busy
void f_06065DEC(SH2Context& ctx); // record r4: job r5 freed
void f_06065E10(SH2Context& ctx); // record r4: destination r5, capacity r6 units of r7 bytes
void f_06065E1C(SH2Context& ctx); // handle r4: completion routine r5 with argument r6

// The CD layer started for the library, and a file opened as a sector range.
void f_06065E30(SH2Context& ctx); // r4 flag; 0 or the library's error
void f_06065EBA(SH2Context& ctx); // file_source r4 from entry r5 (0: the CD block's), id r6; 1 once open

// A CD source's information and interleave.
void f_06065FD8(SH2Context& ctx); // file_source r4: its fields to the longs r5, r6, r7 and four on the stack
void f_0606632E(SH2Context& ctx); // file_source r4: sectors from its first sector to its sector r5

// The disc file source operations (r4 the file_source).
void f_06065FA2(SH2Context& ctx); // read request of r5 sectors
void f_06066042(SH2Context& ctx); // read step: the status
void f_060661A8(SH2Context& ctx); // stop, r5 wait flag
void f_0606629E(SH2Context& ctx); // seek to r5
void f_06066292(SH2Context& ctx); // tell
void f_06066240(SH2Context& ctx); // resume: 2 or 8
void f_060662A4(SH2Context& ctx); // pre-seek to sector r5: 0, -20, -23 or -1

// CD source open, close and read planning.
void f_06066446(SH2Context& ctx); // data bytes per sector of attribute r4
void f_06066680(SH2Context& ctx); // file_source r4 set up in the CD block; 1 opened
void f_0606675C(SH2Context& ctx); // source_state r4: partition and filter given back
void f_06066386(SH2Context& ctx); // drive condition; the frame to long r4, HIRQ to long r5
void f_06066486(SH2Context& ctx); // step check of file_source r4 in condition r5, status to long r6
void f_06066540(SH2Context& ctx); // play planning of file_source r4, count to long r5, status to long r6

// The CD source's sector window and source operations.
void f_06066884(SH2Context& ctx); // source_state r4: the read position
void f_0606688C(SH2Context& ctx); // source_state r4: sectors held, or -1
void f_0606686C(SH2Context& ctx); // source_state r4: the partition emptied
void f_060668DC(SH2Context& ctx); // file_source r4 to r5, relative when r6 is 1; the position or -1
void f_06066774(SH2Context& ctx); // query of file_source r4: sectors waiting, at most r5; bytes to long r6
void f_060669DC(SH2Context& ctx); // take of file_source r4, r5 sectors wanted: the chunk or 0
void f_06066AA0(SH2Context& ctx); // prepare chunk r4 of source_state r5: 1 at the data port
void f_06066836(SH2Context& ctx); // source_state r4: filter mode r5 and conditions r6

} // namespace p_mnk
