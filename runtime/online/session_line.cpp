// Session line states: idle -> (dial) calling -> ('A' heard) in call;
// idle -> ('R' heard) ringing -> (answer) in call; calling or in call ->
// (hang_up, 'H' heard, ended, unreachable) idle.
#include "runtime/online/session_line.h"

#include "runtime/core/log.h"

// Leaves incoming_ alone, so bytes that came in before the far side hung up can still be read, and
// connected() stays true until receive() has taken the last one. Unsent bytes in batch_ are
// dropped.
void SessionLine::idle() {
    ringing_ = false;
    in_call_ = false;
    calling_ = false;
    batch_.clear();
}

void SessionLine::say(u8 kind) {
    if (sender_) sender_(std::vector<u8>{kind});
}

void SessionLine::flush() {
    if (batch_.empty()) return;
    std::vector<u8> message;
    message.reserve(batch_.size() + 1);
    message.push_back(kData);
    message.insert(message.end(), batch_.begin(), batch_.end());
    batch_.clear();
    if (sender_) sender_(std::move(message));
}

void SessionLine::heard(const std::vector<u8>& message) {
    if (message.empty()) return;
    switch (message[0]) {
    case kAnswer:
        if (calling_) {
            calling_ = false;
            in_call_ = true;
        }
        return;
    case kData:
        if (!in_call_) return;
        // The kind byte is not counted. With 65000 bytes waiting, a message of 601 bytes would
        // make 65600, over the 65536 limit, so the message is dropped and hang_up() clears the
        // waiting bytes too.
        if (incoming_.size() + (message.size() - 1) > kIncomingLimit) {
            sat_note("modem: the far side sent more than %zu bytes the game has not read; the call hangs up",
                     kIncomingLimit);
            hang_up();
            return;
        }
        incoming_.insert(incoming_.end(), message.begin() + 1, message.end());
        return;
    case kHangUp:
        idle();
        return;
    case kRing:
        if (!calling_ && !in_call_) ringing_ = true;
        return;
    default:
        return;
    }
}

void SessionLine::reachable(bool on) {
    if (!on) {
        reachable_ = false;
        idle();
        return;
    }
    // Sends the ring that dial() held back. Testing the old reachable_ means a repeated
    // reachable(true) does not ring again.
    if (!reachable_ && calling_) say(kRing);
    reachable_ = true;
}

void SessionLine::ended() {
    idle();
}

bool SessionLine::dial(const std::string&) {
    if (calling_ || in_call_) return false;
    ringing_ = false;
    // Bytes left over from the previous call must not be read as part of this one.
    incoming_.clear();
    calling_ = true;
    originated_ = true;
    // Unreachable: the ring goes out when the far side becomes reachable.
    if (reachable_) say(kRing);
    return true;
}

bool SessionLine::answer() {
    if (!ringing_) return false;
    in_call_ = true;
    originated_ = false;
    ringing_ = false;
    say(kAnswer);
    return true;
}

void SessionLine::hang_up() {
    if (calling_ || in_call_) {
        // Must come before kHangUp and idle(): the last bytes go out while the call still stands,
        // and idle() would discard them.
        flush();
        say(kHangUp);
    }
    idle();
    incoming_.clear();
}

void SessionLine::send(u8 byte) {
    if (!in_call_) return;
    batch_.push_back(byte);
    if (batch_.size() >= kBatchLimit) flush();
}

bool SessionLine::receive(u8& byte) {
    if (incoming_.empty()) return false;
    byte = incoming_.front();
    incoming_.pop_front();
    return true;
}
