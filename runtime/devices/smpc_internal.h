// What the two SMPC command sets (the Saturn's and the arcade board's) share:
// the register file, the peripheral report and where each pad's word comes from.
#pragma once
#include <vector>

#include "runtime/devices/smpc.h"

namespace smpc_internal {

constexpr u64 kNever = ~u64(0);

struct Smpc {
    u8 ireg[7];
    u8 oreg[32];
    u8 sr;
    u8 sf;
    u8 port[16];
    u8 smem[4];
    u8 area = 0x0C;
    u32 clock_fraction; // ns added to the "--clock" start
    bool pending;       // INTBACK output ready, interrupt not yet raised
    bool can_continue;
    bool holds_peripheral;
    u64 busy_until;
    u64 command_end;
    std::vector<u8> data; // the whole peripheral report of one INTBACK
    u64 read_pos;
    u16 host[12];
    u16 online[12];
    u64 host_vblank = kNever;
    u64 replay_vblank = kNever;
    u64 online_vblank = kNever;
    u16 replay_p1, replay_p2;
    bool replay_p2_connected;
    u64 replay_pos;
};

extern Smpc g_smpc;
extern SmpcLinks g_links;

u8 bcd(u32 v);
void sample_host();
u16 live_word(int pad);
void replay_pads();
bool practise_starting();
u16 practise_buttons();
// A pad's active-low word for the peripheral report.
u16 pad_now(int pad);
void collect_peripheral();
void send_peripheral(bool first);
// INTBACK's status block in OREG0-15 and OREG31, the time from "--clock" or the host.
void status_report(bool pen);
// IREG0 written: a toggled continue bit sends the next block, the break bit ends the transfer.
void continue_transfer(u8 old, u8 value);

// The commands both machines answer alike: CPU and sound power, the CD and
// NETLINK switches (which only leave a trace), the dot-clock changes, SETSMEM
// and NMIREQ. False for any other code. sound_power may be null.
bool plain_command(u8 code, void (*sound_power)(bool on));

} // namespace smpc_internal
