| The sound driver's smallest use of the SCSP: timer A (prescale 3, loaded
| with 0) on level 3, acknowledged through SCIRE; the handler counts its
| interrupts at 0x1000 while the main loop spins.
    .text
    .globl _start
_start:
    dc.l    0x0007F000              | reset: SSP
    dc.l    start                   | reset: PC
    .org    0x6C
    dc.l    level3                  | vector 27: level 3 autovector

    .org    0x400
start:
    move.w  #0x2700, %sr
    lea     0x100400, %a0           | the SCSP's common registers
    move.w  #0x0300, 0x18(%a0)      | timer A: prescale 3, load 0
    move.w  #0x0040, 0x24(%a0)      | SCILV0 bit 6
    move.w  #0x0040, 0x26(%a0)      | SCILV1 bit 6: timer A is level 3
    move.w  #0x0040, 0x22(%a0)      | SCIRE: nothing pending yet
    move.w  #0x0040, 0x1E(%a0)      | SCIEB: timer A
    move.w  #0x2000, %sr            | interrupts on
loop:
    addq.l  #1, %d0
    bra.s   loop

level3:
    move.w  #0x0040, 0x100422       | SCIRE: timer A taken
    addq.l  #1, count
    rte

    .org    0x1000
count:  dc.l    0
