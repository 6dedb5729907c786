/*
 * Holds the run at a chosen VBlank count while a peer on a stream socket sends text commands.
 * Control enters through agent_poll: once the count reaches g_until it sends a prompt, then
 * next_line cuts lines out of agent_line and serve answers them until a step moves g_until and
 * gives control back. Bytes left in agent_line survive between polls, so commands sent ahead are
 * served after the next prompt. A closed socket ends the run through sat_stop, and a stop signal
 * breaks the wait for input.
 */
#include "runtime/tools/agent.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/text.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/tools/player_state.h"
#include "runtime/video/frame.h"
#include "runtime/video/video.h"

AgentLinks g_agent_links;

namespace {

// Counted in memory bytes; the reply spends two hex digits on each, so a full read sends 2,097,152
// digits after "data ".
constexpr u32 kReadLimit = 0x100000;

// The VBlank count at which the next prompt is due; starting at 1 lets count 0 pass without one.
u64 g_until = 1;
bool sample_at_field_end = false;
// Bytes received but not yet served: possibly several lines, possibly the start of one.
std::string agent_line;
Frame agent_frame;
// While an overlong line is being passed over, up to its line feed.
bool discarding = false;

void send_all(const char* data, size_t size) {
    while (size > 0) {
        // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return, where SIGPIPE would kill the process.
        ssize_t n = ::send(g_cfg.agent, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) sat_stop("the agent closed its socket");
        data += n;
        size -= size_t(n);
    }
}

void say(const std::string& line) {
    std::string out = line + "\n";
    send_all(out.data(), out.size());
}

bool parse_u64(const std::string& word, u64& out, int base) {
    // Twenty characters hold the largest decimal u64, 18446744073709551615.
    return word.size() <= 20 && read_unsigned(word, base, out);
}

bool parse_u32(const std::string& word, u32& out, int base) {
    u64 v;
    if (!parse_u64(word, v, base) || v > 0xFFFFFFFFu) return false;
    out = u32(v);
    return true;
}

// The range [address, address + length) must not run past the end of the address space.
bool fits(u32 address, u64 length) {
    // The sum is made in 64 bits so it cannot wrap: address FFFFFFFF with length 1 gives exactly
    // 0x100000000 and passes, length 2 does not.
    return u64(address) + length <= 0x100000000ull;
}

// Checks nothing itself: serve has already bounded the length and made sure that address + i
// cannot wrap.
std::string read_memory(u32 address, u32 length) {
    std::string out = "data ";
    out.reserve(5 + 2 * size_t(length));
    for (u32 i = 0; i < length; i++)
        append_hex(out, u8(rt::ld8(address + i)));
    return out;
}

void send_frame() {
    const Frame* frame = video_options().agent_latch_video ? video_latched_frame() : nullptr;
    if (!frame) {
        vdp2_compose(agent_frame);
        frame = &agent_frame;
    }
    // The text line tells the peer how many raw bytes follow, three per pixel and with no line
    // feed after them: 320 by 224 means 215040 bytes.
    say("frame " + std::to_string(frame->width) + " " + std::to_string(frame->height));
    size_t count = size_t(frame->width) * size_t(frame->height);
    // Starts zeroed, so a frame with fewer pixels than its size promises still sends the full byte
    // count and the peer stays in step.
    std::vector<u8> rgb(count * 3);
    for (size_t i = 0; i < count && i < frame->pixels.size(); i++)
        put_rgb(rgb.data() + 3 * i, frame->pixels[i]);
    send_all(reinterpret_cast<const char*>(rgb.data()), rgb.size());
}

// practise-stage STAGE RANK SHOT BOMBS LIVES [boss|stage [repeat|continue [SHIP]]]
bool practise_stage(const std::vector<std::string>& w) {
    if (w.size() < 6 || w.size() > 9) return false;
    u32 n[5];
    // The upper bound keeps the casts to i32 below from turning a large number negative.
    for (int i = 0; i < 5; i++)
        if (!parse_u32(w[size_t(i) + 1], n[i], 10) || n[i] > 0x7FFFFFFF) return false;
    practise::Options o;
    o.stage = i32(n[0]);
    o.rank = i32(n[1]);
    o.shot_power = i32(n[2]);
    o.bombs = i32(n[3]);
    o.lives = i32(n[4]);
    o.ship = 0;
    o.boss = 0;
    bool repeat = true;
    if (w.size() > 6) {
        if (w[6] == "boss")
            o.boss = 1;
        else if (w[6] != "stage")
            return false;
    }
    if (w.size() > 7) {
        if (w[7] == "continue")
            repeat = false;
        else if (w[7] != "repeat")
            return false;
    }
    if (w.size() > 8) {
        u32 ship;
        if (!parse_u32(w[8], ship, 10) || ship > 4) return false;
        o.ship = i32(ship);
    }
    // The repeat setting changes only after a successful start, so a refused command leaves the
    // earlier choice in force.
    if (!g_agent_links.practise_start(o)) return false;
    practise::repeat_section = repeat;
    return true;
}

// Serves one line; true when it lets time run.
bool serve(const std::string& line) {
    // A line without words leaves command empty and ends at the last error reply. A good step gets
    // no reply of its own; the next "vblank" prompt answers it.
    std::vector<std::string> w = split_words(line);
    const std::string command = w.empty() ? "" : w[0];
    if (command == "step") {
        u64 n;
        if (w.size() < 2 || !parse_u64(w[1], n, 10) || n == 0) {
            say("error step N, N at least 1");
            return false;
        }
        u64 now = sat_vblanks();
        // Saturates instead of wrapping: at count 100, step 5 gives 105, while a huge N gives the
        // largest u64, not a small count that would already be due.
        g_until = n > ~u64(0) - now ? ~u64(0) : now + n;
        return true;
    }
    if (command == "quit") sat_stop("the agent ended it");
    if (command == "read") {
        u32 address, length;
        // The address is hexadecimal but the length decimal. The order matters, as fits may only
        // see values that were parsed.
        if (w.size() < 3 || !parse_u32(w[1], address, 16) || !parse_u32(w[2], length, 10) ||
            length > kReadLimit || !fits(address, length)) {
            say("error read ADDR LEN, LEN up to 1M");
            return false;
        }
        say(read_memory(address, length));
        return false;
    }
    if (command == "write") {
        u32 address;
        std::vector<u8> bytes;
        // Everything is checked before the first store, so a refused write leaves memory
        // untouched.
        if (w.size() < 3 || !parse_u32(w[1], address, 16) || !read_hex_bytes(w[2], bytes) ||
            !fits(address, bytes.size())) {
            say("error write ADDR HEX");
            return false;
        }
        for (size_t i = 0; i < bytes.size(); i++)
            st8(address + u32(i), bytes[i]);
        say("ok");
        return false;
    }
    if (command == "frame") {
        send_frame();
        return false;
    }
    if (command == "pad") {
        std::string error;
        say(smpc_press(w.size() >= 2 ? w[1] : "", error) ? "ok" : "error " + error);
        return false;
    }
    if (command == "player-state") {
        static const char* const kWords[] = {"save", "load", "practise", "retry", "finish"};
        int action = 0;
        // The action is the word's position counted from 1, with 0 for no match: "player-state
        // load 3" calls request(2, 3), and without a number the slot is 1.
        for (int i = 0; i < 5; i++)
            if (w.size() >= 2 && w[1] == kWords[i]) action = i + 1;
        u32 slot = 1;
        bool good = action != 0 && (w.size() < 3 || parse_u32(w[2], slot, 10)) && slot <= 0x7FFFFFFF;
        say(good && g_agent_links.request(action, int(slot)) ? "ok" : "error unavailable");
        return false;
    }
    if (command == "sample-phase") {
        const std::string phase = w.size() >= 2 ? w[1] : "";
        if (phase != "vblank" && phase != "field-end" && phase != "field-end-video") {
            say("error sample-phase expects field-end, field-end-video or vblank");
            return false;
        }
        // Both field-end phases delay the prompt; only field-end-video also makes the frame
        // command prefer the latched picture.
        sample_at_field_end = phase != "vblank";
        VideoOptions o = video_options();
        o.agent_latch_video = phase == "field-end-video";
        video_set_options(o);
        say("ok");
        return false;
    }
    if (command == "practise-stage") {
        say(practise_stage(w) ? "ok" : "error unavailable");
        return false;
    }
    say("error no command " + command);
    return false;
}

// Waits until the agent's socket has something to read (or an end or error,
// which the read tells); false when a stop signal came first.
bool agent_readable() {
    pollfd fds[2] = {{g_cfg.agent, POLLIN, 0}, {stop_signals_descriptor(), POLLIN, 0}};
    for (;;) {
        if (g_stop_signal) return false;
        int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        // A failed poll also counts as readable, so that the read in next_line meets the error and
        // reports it.
        if (n <= 0 || !(fds[1].revents & POLLIN)) return true;
        // Readable with no signal noted: a stop that was taken back (a test's).
        char drained[64];
        // Ends only when read yields no more bytes, so it relies on a descriptor that does not
        // block.
        while (::read(fds[1].fd, drained, sizeof drained) > 0) {
        }
    }
}

// The next whole line out of agent_line, reading the descriptor as needed;
// false when a stop signal came while it waited.
bool next_line(std::string& line) {
    for (;;) {
        // Buffered lines go first; waiting on the socket before that would stall on commands that
        // came together in one read.
        size_t end = agent_line.find('\n');
        if (end != std::string::npos) {
            line = agent_line.substr(0, end);
            agent_line.erase(0, end + 1);
            // This is the tail of an overlong line: it is dropped unanswered, and the line after
            // it is served normally.
            if (discarding) {
                discarding = false;
                continue;
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        if (agent_line.size() > kAgentLineLimit) {
            // Too long to be a command: answered once, passed over up to its line feed.
            if (!discarding) say("error line too long");
            discarding = true;
            agent_line.clear();
        }
        if (!agent_readable()) return false;
        char buffer[4096];
        ssize_t n;
        do {
            n = ::read(g_cfg.agent, buffer, sizeof buffer);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) sat_stop("the agent ended it");
        agent_line.append(buffer, size_t(n));
    }
}

} // namespace

// Before the count is due, it returns without reading the socket, so early commands wait there.
void agent_poll() {
    // A stop signal is not held by the agent: the poll that follows stops the run.
    if (g_cfg.agent < 0 || g_stop_signal) return;
    u64 now = sat_vblanks();
    if (now < g_until) return;
    // The prompt may therefore come at a later poll than the one that reached g_until; it carries
    // the count of that moment.
    if (sample_at_field_end && !video_at_reference_field_end()) return;
    say("vblank " + std::to_string(now));
    for (std::string line; next_line(line);)
        if (serve(line)) return;
}

void agent_state_restored() {
    // Replaces any step still pending, whose target belonged to the time before the load: at count
    // 500 the next prompt is due at 501.
    g_until = sat_vblanks() + 1;
}

bool agent_descriptor_usable(int fd, std::string& why) {
    int type = 0;
    socklen_t size = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0) {
        why = errno == ENOTSOCK ? "it is not a socket" : std::strerror(errno);
        return false;
    }
    // The line protocol needs an ordered byte stream, since lines are cut at line feeds and not at
    // message bounds.
    if (type != SOCK_STREAM) {
        why = "it is not a stream socket";
        return false;
    }
    sockaddr_storage peer{};
    socklen_t peer_size = sizeof peer;
    // A stream socket without a peer, such as a listening one, fails here.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0) {
        why = "it is not connected";
        return false;
    }
    return true;
}

// Leaves g_agent_links as it is, so a test that replaced its functions must put them back itself.
void agent_reset() {
    g_until = 1;
    sample_at_field_end = false;
    agent_line.clear();
    agent_frame = Frame{};
    discarding = false;
    // Copies the current options first, so that only the latch changes and the other video
    // settings survive.
    VideoOptions o = video_options();
    o.agent_latch_video = false;
    video_set_options(o);
}
