| Timers A and B run in step (prescale 3, loaded with 0) and share level 5,
| so both become pending on the same sample. The handler serves one source
| per interrupt and returns: the other is only served if the SCSP holds the
| level again after the 68000 took it. Counts at 0x1000 (A) and 0x1004 (B).
    .text
    .globl _start
_start:
    dc.l    0x0007F000              | reset: SSP
    dc.l    start                   | reset: PC
    .org    0x74
    dc.l    level5                  | vector 29: level 5 autovector

    .org    0x400
start:
    move.w  #0x2700, %sr
    lea     0x100400, %a0           | the SCSP's common registers
    move.w  #0x0300, 0x18(%a0)      | timer A: prescale 3, load 0
    move.w  #0x0300, 0x1A(%a0)      | timer B: the same
    move.w  #0x00C0, 0x24(%a0)      | SCILV0 bits 6 and 7
    move.w  #0x00C0, 0x28(%a0)      | SCILV2 bits 6 and 7: both on level 5
    move.w  #0x00C0, 0x22(%a0)      | SCIRE: nothing pending yet
    move.w  #0x00C0, 0x1E(%a0)      | SCIEB: timers A and B
    move.w  #0x2000, %sr            | interrupts on
loop:
    addq.l  #1, %d0
    bra.s   loop

level5:
    move.w  0x100420, %d1           | SCIPD
    btst    #6, %d1
    beq.s   1f
    move.w  #0x0040, 0x100422       | SCIRE: timer A taken
    addq.l  #1, count_a
    rte
1:  btst    #7, %d1
    beq.s   2f
    move.w  #0x0080, 0x100422       | SCIRE: timer B taken
    addq.l  #1, count_b
2:  rte

    .org    0x1000
count_a:    dc.l    0
count_b:    dc.l    0
