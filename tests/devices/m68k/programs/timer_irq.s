| Counts timer interrupts. The level 2 autovector handler adds one to a count
| in RAM and writes the count to a device register at 0x100000 (outside sound
| RAM, so it reaches the write callback); the main loop keeps the CPU busy.
| Level 1 stays masked (mask 1); level 7 (NMI) has a count of its own.
    .text
    .globl _start
_start:
    dc.l    0x00008000              | reset: SSP
    dc.l    start                   | reset: PC
    .org    0x64
    dc.l    level1                  | vector 25: level 1 autovector
    dc.l    level2                  | vector 26: level 2 autovector
    .org    0x7C
    dc.l    level7                  | vector 31: level 7 autovector

    .org    0x400
start:
    move.w  #0x2100, %sr            | supervisor, interrupt mask 1
    lea     0x2000, %a1
    moveq   #0, %d0
loop:
    addq.l  #1, %d0                 | busy work: a running count in d0 ...
    move.l  %d0, (%a1)              | ... and in RAM at 0x2000
    add.w   %d0, %d1
    bra.s   loop

level2:
    addq.l  #1, count
    move.l  count, 0x100000
    rte
level1:
    addq.l  #1, count1
    rte
level7:
    addq.l  #1, count7
    rte

    .org    0x1000
count:  dc.l    0                   | 0x1000
count1: dc.l    0                   | 0x1004
count7: dc.l    0                   | 0x1008
