| A reset from the vectors: the stack pointer and the entry point come from
| addresses 0 and 4. The program records its stack pointer and status
| register, leaves a marker in RAM and spins.
    .text
    .globl _start
_start:
    dc.l    0x00007F00              | reset: SSP
    dc.l    entry                   | reset: PC

    .org    0x200
entry:
    move.l  %sp, %d0                | the SSP from the vector
    move.w  %sr, %d6                | 0x2700 after reset
    move.l  #0xCAFEF00D, 0x3000
    addq.l  #1, %d7                 | entries into the program
spin:
    bra.s   spin
