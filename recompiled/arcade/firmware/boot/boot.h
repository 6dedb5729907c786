// The firmware's start-up road, its halt loops and the routines of its
// library, sound driver and boot program service that the others here call,
// with the calls and waits they share.
#pragma once
#include "recompiled/arcade/board_bus.h"
#include "recompiled/arcade/firmware/module.h"
#include "runtime/board/io_ports.h"
#include "runtime/core/frame.h"

namespace p_firmware {

void f_00000200(SH2Context& ctx); // reset entry of both CPUs
void f_00000220(SH2Context& ctx); // master start: work RAM and system vectors
void f_00000234(SH2Context& ctx); // halt loop after SYSRES
void f_00000238(SH2Context& ctx); // exception return
void f_00000240(SH2Context& ctx); // slave wait for "2RDY"
void f_0000052A(SH2Context& ctx); // halt loop after the checksum run
void f_00000600(SH2Context& ctx); // empty entry
void f_00000900(SH2Context& ctx); // empty entry
void f_00000D00(SH2Context& ctx); // long fill of record r0 with r4
void f_00000D10(SH2Context& ctx); // long copy of record r0
void f_00000D24(SH2Context& ctx); // bus state controller set-up (T: slave)
void f_00000D56(SH2Context& ctx); // cartridge checksum run (halts)
void f_00000D62(SH2Context& ctx); // cartridge checksum list at r4
void f_00000ECC(SH2Context& ctx); // r4 + r5 held at 0xFFFFFFFF
void f_00000EFC(SH2Context& ctx); // backup tick counter
void f_00000F26(SH2Context& ctx); // r6 longs of r5 from r4
void f_00000F48(SH2Context& ctx); // checksum of r5 byte-lane bytes at r4
void f_00001120(SH2Context& ctx); // sound driver load with parameter block r4
void f_00001270(SH2Context& ctx); // block r4 of r5 bytes into sound area r6, number r7
void f_0000129C(SH2Context& ctx); // sound command 0x0800 (r4), sent twice
void f_0000135A(SH2Context& ctx); // sound command 0x8300 (r4)
void f_000013CC(SH2Context& ctx); // sound command 0x8700 (r4, r5)
void f_00001402(SH2Context& ctx); // 0x8700 sender from its busy exit
void f_0000142A(SH2Context& ctx); // 0x8700 sender from its word store
void f_00001458(SH2Context& ctx); // sound command 0x0C00
void f_000014B6(SH2Context& ctx); // sound command 0x0D00
void f_0000151E(SH2Context& ctx); // sound command 0x0100 (r4-r7)
void f_000015C6(SH2Context& ctx); // zero fill of r5 bytes at r4
void f_000015D4(SH2Context& ctx); // sound area look-up
void f_00001674(SH2Context& ctx); // sound command slot claim
void f_000016A0(SH2Context& ctx); // decompress the stream list at r4
void f_00001760(SH2Context& ctx); // decompress stream r4 to r5
void f_00002A40(SH2Context& ctx); // r1 / r0, signed
void f_00002AF4(SH2Context& ctx); // r1 / r0, unsigned
void f_00002B9C(SH2Context& ctx); // r1 rem r0
void f_00002EE4(SH2Context& ctx); // r0 bytes from r2 to r1
void f_00002F1C(SH2Context& ctx); // compare r6 bytes at r4 and r5
void f_00002F58(SH2Context& ctx); // r0 / 4 longs from r2 to r1
void f_00003B1C(SH2Context& ctx); // countdown start
void f_000036A0(SH2Context& ctx); // duration r5 split (r4: with days)
void f_00003842(SH2Context& ctx); // play statistics update by code r4
void f_000039D4(SH2Context& ctx); // statistics readout into six longs at r4
void f_00003A9C(SH2Context& ctx); // statistics reset and seal
void f_0000379A(SH2Context& ctx); // picture part r4 to r5 (map: r6 added)
void f_00003B8C(SH2Context& ctx); // text r5 with attribute r4 at the cursor
void f_00003CB2(SH2Context& ctx); // r5 as two characters with attribute r4
void f_00003D8C(SH2Context& ctx); // progress figure of record r4
void f_00003E0E(SH2Context& ctx); // progress figure from a position's trailing text
void f_00002C64(SH2Context& ctx); // byte move r6 bytes from r5 to r4
void f_00002CAC(SH2Context& ctx); // byte fill r6 bytes of r5 at r4
void f_000031A0(SH2Context& ctx); // slave start
void f_000031C4(SH2Context& ctx); // master power-on initialisation and hand-over
void f_000040CE(SH2Context& ctx); // cache set-up

void f_00003018(SH2Context& ctx); // system word's power-on value
void f_00003020(SH2Context& ctx); // on-chip interrupt set-up, ICR = r4
void f_00003058(SH2Context& ctx); // credit bookkeeping cleared
void f_00003080(SH2Context& ctx); // state area and sound mailbox cleared
void f_000030B8(SH2Context& ctx); // credit counters held to the area's limit
void f_00003130(SH2Context& ctx); // SMPC port set-up
void f_00003162(SH2Context& ctx); // I/O port directions
void f_00003170(SH2Context& ctx); // slave CPU set-up
void f_00003576(SH2Context& ctx); // jump through the word at r1
void f_000040A8(SH2Context& ctx); // on-chip DMA stop
void f_000040FA(SH2Context& ctx); // cache way clear, CCR value r0
void f_0000425E(SH2Context& ctx); // SCU interrupt acknowledge
void f_00004486(SH2Context& ctx); // restart wait on a fresh stack
void f_000044E2(SH2Context& ctx); // jump through the word at r1
void f_000044E8(SH2Context& ctx); // SCU user handlers reset (T: all 32)
void f_00004596(SH2Context& ctx); // port r4 = r5, kept in the shadow
void f_00004648(SH2Context& ctx); // SMPC command r4
void f_000034C4(SH2Context& ctx); // base state, then display off at the next blank
void f_000034E6(SH2Context& ctx); // board base state
void f_000035D8(SH2Context& ctx); // SCU set-up, vector base and mask
void f_00003646(SH2Context& ctx); // A-bus register from the system word
void f_00003680(SH2Context& ctx); // r6 halves from r5 to r4
void f_00003690(SH2Context& ctx); // r6 longs from r5 to r4
void f_00003EA2(SH2Context& ctx); // sound start-up (r0: commands taken)
void f_00003EC8(SH2Context& ctx); // sound start-up from its flag store
void f_00004080(SH2Context& ctx); // sound reload
void f_000040C0(SH2Context& ctx); // sound hold
void f_000047AC(SH2Context& ctx); // EEPROM read whole into its image
void f_000047EA(SH2Context& ctx); // EEPROM save: counter, check word, copy, write
void f_00004880(SH2Context& ctx); // EEPROM write whole
void f_00004DF8(SH2Context& ctx); // EEPROM erase/write enable
void f_00004DFE(SH2Context& ctx); // EEPROM erase/write disable
void f_00004E2A(SH2Context& ctx); // EEPROM word r4 read
void f_00004E92(SH2Context& ctx); // EEPROM word r4 = r5
void f_00004EE8(SH2Context& ctx); // EEPROM instruction: r7 bits of r2 shifted out
void f_00004F1A(SH2Context& ctx); // short EEPROM delay
void f_00004F2E(SH2Context& ctx); // EEPROM clock delay
void f_00004D90(SH2Context& ctx); // 8 bytes at r4 into the selected slot's record
void f_00004DC0(SH2Context& ctx); // the selected slot's record bytes to r4
void f_0000336E(SH2Context& ctx); // settings step (r0: the image must be saved)
void f_000048B8(SH2Context& ctx); // slot entry r5 renewed from slot r4's game
void f_00004908(SH2Context& ctx); // slot block r5 reset for slot r4
void f_00004994(SH2Context& ctx); // settings record check
void f_00004AA0(SH2Context& ctx); // slot entries follow the games (r4: the check's result)
void f_00004B6A(SH2Context& ctx); // backup block check
void f_0000426C(SH2Context& ctx); // clock change service, mode r4
void f_000043B8(SH2Context& ctx); // clock change, mode r4 (the board's)
void f_0000441C(SH2Context& ctx); // bus and video set-up behind a change
void f_000032CE(SH2Context& ctx); // boot decision
void f_00003470(SH2Context& ctx); // menu re-entry
void f_0000413A(SH2Context& ctx); // restart with command r4
void f_00004114(SH2Context& ctx); // cabinet menu entry
void f_00003564(SH2Context& ctx); // to the cabinet's menu driver
void f_0000356A(SH2Context& ctx); // halt loop
void f_000035B4(SH2Context& ctx); // empty entry
void f_00003E4E(SH2Context& ctx); // r0 = 1: some slot startable
void f_00004704(SH2Context& ctx); // load the slot's program and set its entry
void f_0000471A(SH2Context& ctx); // copy the slot's initial program
void f_0000372C(SH2Context& ctx); // game-area base of the current slot
void f_00003744(SH2Context& ctx); // backup tick count
void f_00003770(SH2Context& ctx); // select slot r4
void f_00004170(SH2Context& ctx); // command: next cartridge slot
void f_00004186(SH2Context& ctx); // command: keep the slot
void f_000041C2(SH2Context& ctx); // command: the board menu
void f_000041D0(SH2Context& ctx); // command: restart with start record 1
void f_000041E6(SH2Context& ctx); // command: next selection, board menu included
void f_00004228(SH2Context& ctx); // command: the cabinet menu
void f_0000424C(SH2Context& ctx); // start the selected slot by start record 2
void f_00004574(SH2Context& ctx); // return at once
void f_00004578(SH2Context& ctx); // boot image into the game program area
void f_0000458A(SH2Context& ctx); // restart into the reset code with a marker
void f_00004500(SH2Context& ctx); // start by record start_record_index of table r0
void f_00004526(SH2Context& ctx); // r6 longs from slot base r5 to r4
void f_0000467A(SH2Context& ctx); // status nibble of the selected slot
void f_00004680(SH2Context& ctx); // bus kind of the selected slot
void f_000046AC(SH2Context& ctx); // r6 bytes at offset r5 of slot r4 to r7

namespace boot {

inline Timing entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::Firmware);
}
// A call of a firmware routine in the project, and one by address of a
// routine that is not (or of one that the game's data names).
inline u32 fw_call(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    branch_poll(ctx, tm);
    call(ctx, fn, ret);
    return ctx.r[0];
}
inline u32 fw_call_at(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    branch_poll(ctx, tm);
    call_via(ctx, target, ret);
    return ctx.r[0];
}

// Sound RAM, whose stores wait on the bus; the firmware charges its bus waits
// (board_bus::wait) on the plain path only.
inline bool sound_ram(u32 address) { return (address & 0x1FF80000) == 0x05A00000; }
inline bool bus_wait_charged(const SH2Context& ctx, const Timing& tm) {
    return tm.tier != Tier::issue && board_bus::charged(ctx);
}

// The interrupt hold-off: the mask set to 15 and put back, T, S, Q and M
// left as they stand.
inline u32 hold_interrupts(SH2Context& ctx) {
    const u32 kept = ctx.i;
    ctx.i = 15;
    return kept;
}
inline void give_back_interrupts(SH2Context& ctx, u32 kept) { ctx.i = kept & 15; }

// The boot decision, which the power-on road, the menu re-entry and its own
// entry each run; and the cabinet menu's entry that the menu entry and a
// slot command share (its call through the copy word returns to ret).
void boot_decision(SH2Context& ctx, const Timing& tm);
void enter_cabinet_menu(SH2Context& ctx, const Timing& tm, u32 ret);

} // namespace boot
} // namespace p_firmware
