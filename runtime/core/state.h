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

// One field as a part's function writes it: a fixed block of `size` bytes, or a
// counted run (a vector, deque or string) of `size`-byte elements. The counts
// themselves are the machine's, not the layout's, so they are left out.
struct StateField {
    enum Kind : u8 { block, counted } kind;
    u32 size;
    bool operator==(const StateField&) const = default;
};

class State {
  public:
    // A saving State appends to buf; a loading State reads from it.
    explicit State(bool loading, std::vector<u8> buf = {}) : loading_(loading), buf_(std::move(buf)) {}
    // A loading State over bytes that the caller keeps alive (one part inside a
    // whole dump), so that loading a dump copies each part once, into its device.
    State(const u8* data, size_t size, bool trial = false)
        : loading_(true), trial_(trial), view_(data), view_size_(size) {}

    bool loading() const { return loading_; }
    // While loading: a load that is put back at once, to learn whether it
    // reads whole. A part whose loading would tear down what is running (the
    // tasks) reads and checks its fields and changes nothing.
    bool trial() const { return trial_; }
    const std::vector<u8>& buffer() const { return buf_; }
    std::vector<u8>& buffer() { return buf_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return in_size() - pos_; }
    // While loading: the part ends here (an older, shorter part).
    bool at_end() const { return loading_ && pos_ >= in_size(); }
    // Every field from now on is also listed in fields (nullptr: none), so that
    // a test can pin the layout of each part.
    void list_fields(std::vector<StateField>* fields) { fields_ = fields; }

    void bytes(void* p, size_t n) {
        note(StateField::block, n);
        move(p, n);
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
        u64 n = count(v.size(), sizeof(T));
        if (loading_) v.resize(size_t(n));
        if (n) move(v.data(), size_t(n) * sizeof(T));
    }
    template <typename T>
    void deq(std::deque<T>& d) {
        static_assert(std::is_trivially_copyable_v<T>);
        u64 n = count(d.size(), sizeof(T));
        if (loading_) d.resize(size_t(n));
        for (auto& x : d) move(&x, sizeof x);
    }
    void str(std::string& s) {
        u64 n = count(s.size(), 1);
        if (loading_) s.resize(size_t(n));
        if (n) move(s.data(), size_t(n));
    }

  private:
    const u8* in() const { return view_ ? view_ : buf_.data(); }
    size_t in_size() const { return view_ ? view_size_ : buf_.size(); }
    void note(StateField::Kind kind, size_t size) {
        if (fields_) fields_->push_back({kind, u32(size)});
    }
    // The element count of a counted field; while loading it is checked
    // against what remains before anything is resized.
    u64 count(size_t size, size_t element) {
        note(StateField::counted, element);
        u64 n = size;
        move(&n, sizeof n);
        if (loading_ && n > remaining() / element) state_fail("a part is shorter than this build reads");
        return n;
    }
    void move(void* p, size_t n) {
        if (loading_) {
            if (remaining() < n) state_fail("a part is shorter than this build reads");
            std::memcpy(p, in() + pos_, n);
            pos_ += n;
        } else {
            const u8* b = static_cast<const u8*>(p);
            buf_.insert(buf_.end(), b, b + n);
        }
    }

    bool loading_;
    bool trial_ = false;
    std::vector<u8> buf_;
    size_t pos_ = 0;
    const u8* view_ = nullptr;
    size_t view_size_ = 0;
    std::vector<StateField>* fields_ = nullptr;
};

// state_fail throws this; the save-state file code catches it and makes the
// fatal stop "state NAME: MESSAGE", and tests can catch it directly.
struct StateError {
    std::string message;
};
