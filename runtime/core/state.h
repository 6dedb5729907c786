// The save-state serialiser: one object for saving and loading, so that each
// device lists its fields once. Values are raw little-endian bytes.
#pragma once
#include <cstring>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>
#include "runtime/core/types.h"

[[noreturn]] void state_fail(const char* message);

class State {
  public:
    // A saving State appends to buf; a loading State reads from it.
    explicit State(bool loading, std::vector<u8> buf = {}) : loading_(loading), buf_(std::move(buf)) {}
    // A loading State over bytes that the caller keeps alive (one part inside a
    // whole dump), so that loading a dump copies each part once, into its device.
    State(const u8* data, size_t size) : loading_(true), view_(data), view_size_(size) {}

    bool loading() const { return loading_; }
    const std::vector<u8>& buffer() const { return buf_; }
    std::vector<u8>& buffer() { return buf_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return in_size() - pos_; }
    // While loading: the part ends here (an older, shorter part).
    bool at_end() const { return loading_ && pos_ >= in_size(); }

    void bytes(void* p, size_t n) {
        if (loading_) {
            if (remaining() < n) state_fail("a part is shorter than this build reads");
            std::memcpy(p, in() + pos_, n);
            pos_ += n;
        } else {
            const u8* b = static_cast<const u8*>(p);
            buf_.insert(buf_.end(), b, b + n);
        }
    }

    // A fixed-size value (integers, bools, enums, arrays of them, plain records).
    template <typename T>
    void operator()(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    // A bool travels as one byte; any byte but 0 loads as true, since a bool
    // holding another bit pattern is undefined behaviour wherever it is read.
    void operator()(bool& v) {
        u8 b = v ? 1 : 0;
        bytes(&b, 1);
        v = b != 0;
    }
    template <size_t N> void operator()(bool (&v)[N]) {
        for (bool& b : v)
            (*this)(b);
    }
    // While loading: a value outside [lowest, highest] refuses the part.
    template <typename T> void ranged(T& v, T lowest, T highest, const char* message) {
        (*this)(v);
        if (loading_ && (v < lowest || v > highest)) state_fail(message);
    }
    template <typename T>
    void raw(T& v) { (*this)(v); }

    template <typename T>
    void vec(std::vector<T>& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        u64 n = v.size();
        (*this)(n);
        if (loading_) {
            if (n > remaining() / (sizeof(T) ? sizeof(T) : 1)) state_fail("a part is shorter than this build reads");
            v.resize(size_t(n));
        }
        if (n) bytes(v.data(), size_t(n) * sizeof(T));
    }
    template <typename T>
    void deq(std::deque<T>& d) {
        static_assert(std::is_trivially_copyable_v<T>);
        u64 n = d.size();
        (*this)(n);
        if (loading_) {
            if (n > remaining() / (sizeof(T) ? sizeof(T) : 1)) state_fail("a part is shorter than this build reads");
            d.resize(size_t(n));
        }
        for (auto& x : d) bytes(&x, sizeof x);
    }
    void str(std::string& s) {
        u64 n = s.size();
        (*this)(n);
        if (loading_) {
            if (n > remaining()) state_fail("a part is shorter than this build reads");
            s.resize(size_t(n));
        }
        if (n) bytes(s.data(), size_t(n));
    }

  private:
    const u8* in() const { return view_ ? view_ : buf_.data(); }
    size_t in_size() const { return view_ ? view_size_ : buf_.size(); }

    bool loading_;
    std::vector<u8> buf_;
    size_t pos_ = 0;
    const u8* view_ = nullptr;
    size_t view_size_ = 0;
};

// state_fail throws this; the save-state file code catches it and makes the
// fatal stop "state NAME: MESSAGE", and tests can catch it directly.
struct StateError {
    std::string message;
};
