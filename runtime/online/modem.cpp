// The modem's register file (byte registers at 0x05895001 + 4*i, i modulo 8):
//   0  RBR/THR  receive buffer (read) / transmit holding (write); DLL when LCR bit 7
//   1  IER      interrupt enable, bits 0-3;                       DLM when LCR bit 7
//   2  IIR/FCR  interrupt identification (read) / FIFO control (write)
//   3  LCR      line control: word length, stop bits, parity, bit 7 DLAB
//   4  MCR      modem control: only bit 3 (OUT2) gates the interrupt
//   5  LSR      line status, read only (writes reach SCR)
//   6  MSR      modem status: 7 DCD, 6 RI, 5 DSR, 4 CTS, 3 delta DCD, 2 RI trailing edge
//   7  SCR      scratch
// Transmission takes no time; received bytes reach the 16-byte FIFO one
// character time apart, at the rate the divisor and the word format give.
#include "runtime/online/modem.h"

#include "runtime/core/mmio.h"
#include "runtime/core/scu.h"
#include "runtime/core/time.h"

std::unique_ptr<Modem> g_modem;

namespace {
constexpr int kFifo = 16;
// Bytes taken from the line per poll while the host has not read them yet.
constexpr size_t kIncomingLimit = 4096;
constexpr int kModemLine = 12; // SCU external interrupt line

u32 bus_read(u32 index, int) {
    return g_modem ? g_modem->read(int(index), sat_now()) : 0xFF;
}
void bus_write(u32 index, u32 value, int) {
    if (g_modem) g_modem->write(int(index), u8(value), sat_now());
}
} // namespace

std::unique_ptr<ModemLine> modem_no_line() {
    return std::make_unique<NoLine>();
}

Modem::Modem(std::unique_ptr<ModemLine> line) : line_(std::move(line)) {}

u64 Modem::byte_ns() const {
    u64 bits = 1 + 5 + (lcr_ & 3) + (lcr_ & 0x08 ? 1 : 0) + (lcr_ & 0x04 ? 2 : 1);
    u64 divisor = dll_ + 256u * dlm_;
    if (divisor == 0) divisor = 1;
    return divisor * bits * 1000000000ull / 115200;
}

void Modem::idle_until(u64 now) {
    if (incoming_.empty() && next_byte_ < now) next_byte_ = now;
}

u8 Modem::pending() const {
    // Receive errors never happen, so the line-status source (code 6) never fires.
    if ((ier_ & 0x01) && fifo_count_) return 4;
    if ((ier_ & 0x02) && tx_empty_) return 2;
    if ((ier_ & 0x08) && (msr_ & 0x0F)) return 0;
    return 1;
}

bool Modem::interrupting(u64 now) {
    poll(now);
    return (mcr_ & 0x08) && pending() != 1;
}

void Modem::poll(u64 now) {
    idle_until(now);
    progress(now);
    if (online_) {
        u8 byte;
        while (incoming_.size() < kIncomingLimit && line_->receive(byte))
            incoming_.push_back(byte);
    }
    deliver(now);
}

void Modem::deliver(u64 now) {
    u64 step = byte_ns();
    while (!incoming_.empty() && fifo_count_ < kFifo) {
        u64 due = next_byte_ + step;
        if (due > now) break;
        fifo_[(fifo_head_ + fifo_count_) % kFifo] = incoming_.front();
        fifo_count_++;
        incoming_.pop_front();
        next_byte_ = due;
    }
}

u8 Modem::read(int index, u64 now) {
    index &= 7;
    bool dlab = lcr_ & 0x80;
    switch (index) {
    case 0: {
        if (dlab) return dll_;
        poll(now);
        if (!fifo_count_) return 0;
        u8 byte = fifo_[fifo_head_];
        fifo_head_ = u8((fifo_head_ + 1) % kFifo);
        fifo_count_--;
        return byte;
    }
    case 1:
        return dlab ? dlm_ : ier_;
    case 2: {
        poll(now);
        u8 code = pending();
        if (code == 2) tx_empty_ = false;
        return u8(code | (fcr_ & 0x01 ? 0xC0 : 0));
    }
    case 3:
        return lcr_;
    case 4:
        return mcr_;
    case 5:
        poll(now);
        return u8(0x60 | (fifo_count_ ? 0x01 : 0));
    case 6: {
        poll(now);
        u8 value = msr_;
        msr_ &= 0xF0;
        return value;
    }
    default:
        return scr_;
    }
}

void Modem::write(int index, u8 value, u64 now) {
    idle_until(now);
    index &= 7;
    bool dlab = lcr_ & 0x80;
    switch (index) {
    case 0:
        if (dlab) {
            dll_ = value;
        } else {
            from_host(value, now);
            tx_empty_ = true;
        }
        return;
    case 1:
        if (dlab) {
            dlm_ = value;
        } else {
            if ((value & 0x02) && !(ier_ & 0x02)) tx_empty_ = true;
            ier_ = value & 0x0F;
        }
        return;
    case 2:
        fcr_ = value;
        if (value & 0x02) fifo_head_ = fifo_count_ = 0;
        return;
    case 3:
        lcr_ = value;
        return;
    case 4:
        mcr_ = value;
        return;
    default:
        scr_ = value;
        return; // line and modem status are not writable
    }
}

void modem_install(std::unique_ptr<Modem> modem) {
    g_modem = std::move(modem);
    if (g_modem)
        mmio_attach(MmioDevice::Modem, bus_read, bus_write);
    else
        mmio_attach(MmioDevice::Modem, nullptr, nullptr);
}

void modem_tick(u64 now) {
    if (g_modem) scu_external(kModemLine, g_modem->interrupting(now));
}
