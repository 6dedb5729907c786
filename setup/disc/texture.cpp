/*
 * Decodes a chain of blocks into one growing output. Each block starts with a fresh pair table,
 * filled from its header when it has one, and its commands, counts and literals are all read
 * through that table, so one source byte can stand for two. Output serves as history only within
 * its own block, and the source position after a block's end command is where the next one starts.
 */
#include "setup/disc/texture.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace ps_disc {

namespace {

constexpr size_t kBlockLimit = 8192;

// The command stream of one block, read through its pair table.
class Expanded {
  public:
    Expanded(std::span<const uint8_t> source, size_t position) : source_(source), position_(position) {}

    void set_pair(uint8_t key, uint16_t value) { pairs_[key] = value; }
    size_t position() const { return position_; }

    uint8_t raw() {
        if (position_ >= source_.size()) throw std::out_of_range("PS1 texture data ends inside a block.");
        return source_[position_++];
    }

    // A paired byte yields the low half of its value now and the high half on the next call, and
    // neither half is looked up again: with 5 paired to 0x0201, a source byte 5 gives 1, then 2.
    uint8_t next() {
        if (held_) {
            uint8_t byte = *held_;
            held_.reset();
            return byte;
        }
        uint8_t c = raw();
        if (!pairs_[c]) return c;
        held_ = uint8_t(*pairs_[c] >> 8);
        return uint8_t(*pairs_[c]);
    }

  private:
    std::span<const uint8_t> source_;
    size_t position_;
    std::array<std::optional<uint16_t>, 256> pairs_{};
    std::optional<uint8_t> held_;
};

} // namespace

std::vector<uint8_t> texture(std::span<const uint8_t> source, size_t offset, size_t wanted) {
    std::vector<uint8_t> out;
    if (wanted == 0) return out;
    size_t position = offset;
    for (;;) {
        Expanded in(source, position);
        uint8_t encoding = in.raw();
        if (encoding != 's' && encoding != 't') throw std::runtime_error("Unexpected PS1 texture encoding.");
        if (encoding == 't') {
            uint8_t count = in.raw();
            std::vector<uint8_t> keys(count);
            for (uint8_t& key : keys)
                key = in.raw();
            // The keys all come before the values; a key listed twice keeps its last value.
            for (uint8_t key : keys) {
                uint8_t low = in.raw();
                in.set_pair(key, uint16_t(low | in.raw() << 8));
            }
        }
        const size_t block_start = out.size();
        for (;;) {
            uint8_t command = in.next();
            if (command == 0) break;
            if (command <= 125) {
                for (int i = 0; i < command; i++)
                    out.push_back(in.next());
            } else if (command == 126) {
                size_t count = size_t(in.next()) + 4;
                uint8_t fill = in.next();
                out.insert(out.end(), count, fill);
            } else if (command == 127) {
                // Read in a statement of its own, since the operands of one sum may be evaluated
                // in either order: 2, then 1, means 258 bytes.
                size_t low = in.next();
                size_t count = low + 256 * size_t(in.next());
                uint8_t fill = in.next();
                out.insert(out.end(), count, fill);
            } else {
                // Command 138 followed by 4 copies 4 bytes from 517 back.
                size_t distance = size_t(command & 7) * 256 + in.next() + 1;
                size_t length = size_t((command >> 3) & 15) + 3;
                // Copied byte by byte, as a distance shorter than the length repeats bytes this
                // copy has just written.
                for (size_t i = 0; i < length; i++) {
                    // Bytes before this block's first are not its history.
                    size_t here = out.size();
                    out.push_back(here - block_start >= distance ? out[here - distance] : 0);
                }
            }
            if (out.size() - block_start > kBlockLimit)
                throw std::runtime_error("Invalid PS1 texture block.");
        }
        if (out.size() == block_start) throw std::runtime_error("Empty PS1 texture block.");
        if (out.size() >= wanted) return out;
        position = in.position();
    }
}

} // namespace ps_disc
