// The modem cartridge as the game sees it: a 16550-style UART whose byte
// registers sit at 0x05895001 + 4*i, with a Hayes-style command interpreter in
// front of a ModemLine. Times are machine time in nanoseconds as the caller
// supplies them; the modem never reads a clock itself.
#pragma once
#include <deque>
#include <memory>
#include <string>

#include "runtime/core/types.h"
#include "runtime/online/modem_line.h"

class Modem {
  public:
    explicit Modem(std::unique_ptr<ModemLine> line);

    // Register access; index is taken modulo 8.
    u8 read(int index, u64 now);
    void write(int index, u8 value, u64 now);
    // Advances to now and reports whether the interrupt output is asserted.
    bool interrupting(u64 now);
    // Call progress, then receive and delivery into the receive FIFO.
    void poll(u64 now);
    // The interrupt-identification code of the highest pending enabled source.
    u8 pending() const;
    void idle_until(u64 now);
    // The time one character takes on the line at the current settings.
    u64 byte_ns() const;

    // The host side: bytes the game transmits, commands and call progress.
    void from_host(u8 byte, u64 now);
    void command(const std::string& text, u64 now);
    void result(const char* text);
    void connect(u64 now);
    void dialled(bool accepted, u64 now);
    void drop();
    void hang_up();
    void reset();
    void bring_up(u64 now);

    // Read by online play: a call is up, and the AT command lines executed so far.
    bool carrier() const { return carrier_; }
    u64 command_lines() const { return command_lines_; }
    ModemLine& line() { return *line_; }

  private:
    void progress(u64 now);
    void deliver(u64 now);
    void connect_quietly(bool quietly, u64 now);

    std::unique_ptr<ModemLine> line_;

    // The register file and its queues. The modem is not part of saved machine
    // states (a line's socket or session cannot be restored), so this list is
    // the only one.
    u8 dll_ = 12, dlm_ = 0, ier_ = 0, fcr_ = 0, lcr_ = 0, mcr_ = 0, msr_ = 0x30, scr_ = 0;
    bool tx_empty_ = false; // transmitter-empty interrupt pending
    u8 fifo_[16] = {};      // receive FIFO, a ring
    u8 fifo_head_ = 0, fifo_count_ = 0;
    std::deque<u8> incoming_; // on its way to the host at line rate: echo, results, data
    u64 next_byte_ = 0;       // when the last byte moved into the FIFO was due

    // Command state.
    bool online_ = false; // host bytes go to the line, not to the interpreter
    bool carrier_ = false;
    bool echo_ = true, verbose_ = true, quiet_ = false;
    i32 s0_ = 0;  // rings before answering by itself; 0 never
    i32 s7_ = 50; // seconds to wait for the answer after dialling
    i32 ring_count_ = 0;
    u64 next_ring_ = 0;
    u64 dial_deadline_ = 0; // 0 no dial; all ones a dial without time limit
    u64 next_bring_up_ = 0;
    std::string buffer_; // the command line being typed
    std::string last_line_;
    u64 command_lines_ = 0;
    u32 plus_count_ = 0;
    u64 last_online_byte_ = 0;
    u64 escape_deadline_ = 0; // 0 none
};

// The machine's modem, or none when the run has no "--modem".
extern std::unique_ptr<Modem> g_modem;

// Makes modem the machine's modem (destroying an earlier one) and attaches it
// to the bus; null detaches and destroys it.
void modem_install(std::unique_ptr<Modem> modem);
// The device poll's step: drives SCU external interrupt line 12 from the modem.
void modem_tick(u64 now);
