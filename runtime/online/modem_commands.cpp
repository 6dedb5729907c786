// The modem's host side: what becomes of each byte the game transmits, the AT
// command interpreter, result texts, the "+++" escape and call progress. The
// modem talks to the outside only through its line, and every failure ends in
// "NO CARRIER", never in a stop.
#include <cctype>
#include <cstdio>

#include "runtime/core/log.h"
#include "runtime/online/modem.h"

namespace {
constexpr u64 kSecond = 1000000000;
constexpr u64 kRingPeriod = 6 * kSecond;
constexpr u64 kBringUpPeriod = 100000000;
constexpr u64 kNoLimit = ~u64(0);
constexpr size_t kLineLength = 256;

bool is_a(u8 c) {
    return c == 'A' || c == 'a';
}
} // namespace

// While online, a byte goes straight to the line and is only watched for the escape, whose
// deadline progress() acts on. Otherwise it is echoed and edited into buffer_, and a carriage
// return runs the line.
void Modem::from_host(u8 byte, u64 now) {
    if (online_) {
        line_->send(byte);
        // The escape needs a second of silence, three '+' and another second
        // without any other byte; the '+' go to the line like any data.
        if (byte == '+') {
            if (plus_count_ > 0) {
                if (++plus_count_ == 3) escape_deadline_ = now + kSecond;
            } else if (now > last_online_byte_ && now - last_online_byte_ >= kSecond) {
                plus_count_ = 1;
            } else {
                escape_deadline_ = 0;
            }
        } else {
            plus_count_ = 0;
            escape_deadline_ = 0;
        }
        last_online_byte_ = now;
        return;
    }

    // Echo is decided per byte, so the line that turns it off is still echoed.
    if (echo_) incoming_.push_back(byte);
    if (byte == 0x08) {
        if (!buffer_.empty()) buffer_.pop_back();
        return;
    }
    if (byte == 0x0D) {
        std::string line = std::move(buffer_);
        buffer_.clear();
        if (line.size() < 2) return;
        // "A/" repeats the last accepted line. With none stored, the empty line fails the next
        // test and nothing is answered.
        if (is_a(u8(line[0])) && line[1] == '/') line = last_line_;
        if (line.size() < 2 || std::toupper(u8(line[0])) != 'A' || std::toupper(u8(line[1])) != 'T') return;
        last_line_ = line;
        command_lines_++;
        sat_note("modem: -> %s", line.c_str());
        command(line.substr(2), now);
        return;
    }
    // The buffer can only begin with A and go on with T or '/', so stray bytes before a command
    // are dropped. In "xAAT" the x is ignored and the second A starts the line again.
    if (buffer_.empty()) {
        if (is_a(byte)) buffer_.push_back(char(byte));
    } else if (buffer_.size() == 1) {
        if (byte == '/' || byte == 'T' || byte == 't') {
            buffer_.push_back(char(byte));
        } else {
            buffer_.clear();
            if (is_a(byte)) buffer_.push_back(char(byte));
        }
    } else if (byte != 0x0A && buffer_.size() < kLineLength) {
        buffer_.push_back(char(byte));
    }
}

// Runs the text after "AT" from left to right. A, D and O end the line and give their own result,
// so anything after them is ignored; the other letters share the one "OK" at the end, which a bare
// "AT" gets too.
void Modem::command(const std::string& text, u64 now) {
    size_t i = 0, n = text.size();
    // The run of decimal digits after a command letter; none reads as 0. Values
    // wrap rather than overflow: registers take nine digits at most.
    auto digits = [&] {
        u32 v = 0;
        while (i < n && std::isdigit(u8(text[i])))
            v = v * 10 + u32(text[i++] - '0');
        return i32(v);
    };
    while (i < n) {
        char c = char(std::toupper(u8(text[i++])));
        switch (c) {
        case ' ':
            break;
        case 'A':
            if (line_->ringing() && line_->answer())
                connect(now);
            else
                result("NO CARRIER");
            return;
        case 'D': {
            std::string number;
            // The dial command takes the whole rest of the line and keeps only dialling
            // characters: "DT5-12" dials "512".
            for (; i < n; i++)
                if (std::isdigit(u8(text[i])) || text[i] == '*' || text[i] == '#') number += text[i];
            dialled(line_->dial(number), now);
            return;
        }
        case 'E':
            echo_ = digits() != 0;
            break;
        case 'H':
            digits();
            hang_up();
            break;
        case 'O':
            if (carrier_) {
                online_ = true;
                result("CONNECT 28800");
            } else {
                result("NO CARRIER");
            }
            return;
        case 'Q':
            quiet_ = digits() != 0;
            break;
        case 'S': {
            i32 reg = digits();
            if (i < n && text[i] == '=') {
                i++;
                i32 value = digits();
                if (reg == 7) s7_ = value;
                if (reg == 0) s0_ = value;
            } else if (i < n && text[i] == '?') {
                i++;
                char value[16];
                std::snprintf(value, sizeof value, "%03d", reg == 0 ? s0_ : 0);
                result(value);
            }
            break;
        }
        case 'V':
            verbose_ = digits() != 0;
            break;
        case 'Z':
            reset();
            digits();
            break;
        case '&':
            if (i < n) {
                if (std::toupper(u8(text[i++])) == 'F') reset();
                digits();
            }
            break;
        case '%':
        // The letter after the prefix is consumed with its digits, so it cannot run as a plain
        // command: "%E0" leaves the echo as it is.
        case '\\':
            if (i < n) i++;
            digits();
            break;
        default:
            digits();
            break;
        }
    }
    result("OK");
}

// Results join the same queue as echo and line data, so the host gets them in order and at line
// rate. Quiet mode still logs them.
void Modem::result(const char* text) {
    sat_note("modem: <- %s", text);
    if (quiet_) return;
    std::string s(text);
    if (verbose_) {
        for (char c : "\r\n" + s + "\r\n")
            incoming_.push_back(u8(c));
        return;
    }
    static const char* const kWords[] = {"OK", "CONNECT", "RING", "NO CARRIER", "ERROR"};
    char digit = '4';
    // The position in the list is the numeric code. Matching by prefix lets "CONNECT 28800" give
    // 1.
    for (int k = 0; k < 5; k++)
        if (s.rfind(kWords[k], 0) == 0) digit = char('0' + k);
    incoming_.push_back(u8(digit));
    incoming_.push_back('\r');
}

void Modem::connect(u64 now) {
    online_ = true;
    carrier_ = true;
    ring_count_ = 0;
    next_ring_ = 0;
    plus_count_ = 0;
    last_online_byte_ = now;
    escape_deadline_ = 0;
    // Sets carrier detect and its delta bit and clears the ring bit: 0x70 while ringing becomes
    // 0xB8.
    msr_ = u8((msr_ & 0x3F) | 0x88);
    result("CONNECT 28800");
}

// Hides only the CONNECT text; the host's own Q setting is put back afterwards.
void Modem::connect_quietly(bool quietly, u64 now) {
    bool quiet = quiet_;
    quiet_ = quiet_ || quietly;
    connect(now);
    quiet_ = quiet;
}

// An accepted dial reports nothing yet. It only sets the deadline, and progress() later gives
// CONNECT or NO CARRIER.
void Modem::dialled(bool accepted, u64 now) {
    if (!accepted) {
        result("NO CARRIER");
        return;
    }
    // A negative S7 times out at once; 0 would read as "no dial under way".
    u64 wait = s7_ > 0 ? u64(s7_) * kSecond : 0;
    dial_deadline_ = now + wait;
    if (dial_deadline_ == 0) dial_deadline_ = 1;
}

// Ends a call that the line lost and reports it. hang_up() makes the same changes without a
// result, because the command that asked for it answers for itself.
void Modem::drop() {
    if (!carrier_) return;
    line_->hang_up();
    online_ = false;
    carrier_ = false;
    msr_ = u8((msr_ & 0x7F) | 0x08);
    result("NO CARRIER");
}

void Modem::hang_up() {
    if (dial_deadline_) {
        dial_deadline_ = 0;
        line_->hang_up();
    }
    if (carrier_) {
        line_->hang_up();
        online_ = false;
        carrier_ = false;
        msr_ = u8((msr_ & 0x7F) | 0x08);
    }
}

void Modem::reset() {
    hang_up();
    echo_ = true;
    verbose_ = true;
    quiet_ = false;
    s0_ = 0;
}

// Tries at most once every 100 ms, and not while a call or dial is under way. A waiting call is
// taken before a new one is dialled. The dial gets no time limit, so progress() ends it only on an
// answer or a dead line.
void Modem::bring_up(u64 now) {
    if (carrier_ || dial_deadline_ || now < next_bring_up_) return;
    next_bring_up_ = now + kBringUpPeriod;
    bool quiet = quiet_;
    quiet_ = true;
    if (line_->ringing() && line_->answer())
        connect(now);
    else if (line_->dial(""))
        dial_deadline_ = kNoLimit;
    quiet_ = quiet;
}

void Modem::progress(u64 now) {
    if (line_->leased()) bring_up(now);
    // The answer is tested before the deadline, so one that is seen only as the time runs out
    // still connects.
    if (dial_deadline_) {
        if (line_->answered()) {
            dial_deadline_ = 0;
            connect_quietly(line_->leased(), now);
        } else if (now >= dial_deadline_ || !line_->connected()) {
            dial_deadline_ = 0;
            line_->hang_up();
            result("NO CARRIER");
        }
    }
    if (carrier_ && !line_->connected()) drop();
    // The escape leaves carrier_ set: the call stays up while the host types commands, and ATO
    // returns to it.
    if (online_ && escape_deadline_ && now >= escape_deadline_) {
        online_ = false;
        escape_deadline_ = 0;
        plus_count_ = 0;
        result("OK");
    }
    if (carrier_) return;
    if (line_->ringing()) {
        if (now >= next_ring_) {
            next_ring_ = now + kRingPeriod;
            msr_ |= 0x40;
            result("RING");
            // Rings are counted only while S0 is set. With S0=2 the call is taken at the second
            // RING, six seconds after the first; a failed answer is tried again at the next.
            if (s0_ != 0 && ++ring_count_ >= s0_ && line_->answer()) connect(now);
        }
    } else if (msr_ & 0x40) {
        // The ringing stopped without a call: ring indicator off, trailing edge on, so 0x70
        // becomes 0x34.
        msr_ = u8((msr_ & ~0x40) | 0x04);
        ring_count_ = 0;
        next_ring_ = 0;
    }
}
