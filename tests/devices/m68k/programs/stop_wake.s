| STOP waking on an interrupt. The main loop stops with every level enabled
| and counts its wake-ups in d1; the level 3 handler counts in d2 and the
| level 7 handler in d3.
    .text
    .globl _start
_start:
    dc.l    0x00008000              | reset: SSP
    dc.l    start                   | reset: PC
    .org    0x6C
    dc.l    level3                  | vector 27: level 3 autovector
    .org    0x7C
    dc.l    level7                  | vector 31: level 7 autovector

    .org    0x400
start:
    moveq   #0, %d1
    moveq   #0, %d2
    moveq   #0, %d3
wait:
    stop    #0x2000                 | sleep, interrupt mask 0
    addq.l  #1, %d1
    bra.s   wait

level3:
    addq.l  #1, %d2
    rte
level7:
    addq.l  #1, %d3
    rte
