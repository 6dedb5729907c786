// A display that takes each new connection and at once stops reading it, as a
// server does that drops a connection before the client's first request (one
// starting over, or a client descheduled on a loaded machine): the client's
// first write fails with EPIPE. Its clients read an authority file that holds
// each of them, once connected, until the connection is shut, so that the
// write always comes after the shut.
#pragma once
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class ShutDisplay {
  public:
    // Claims a free display number, with the authority file in folder; false
    // when none could be had.
    bool open(const std::filesystem::path& folder) {
        authority_ = folder / "Xauthority";
        if (::mkfifo(authority_.c_str(), 0600) != 0) return false;
        std::filesystem::create_directories("/tmp/.X11-unix");
        for (int n = 231; n < 300; n++) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const int claimed = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (claimed < 0) continue;
            ::close(claimed);
            const std::string socket_path = "/tmp/.X11-unix/X" + std::to_string(n);
            listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
            if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(listener_, 8) == 0) {
                number_ = n;
                return true;
            }
            ::close(listener_);
            listener_ = -1;
            std::filesystem::remove(lock);
        }
        return false;
    }
    ~ShutDisplay() {
        for (int c : connections_)
            ::close(c);
        if (listener_ >= 0) ::close(listener_);
        std::error_code ignored;
        if (number_ >= 0) {
            std::filesystem::remove("/tmp/.X11-unix/X" + std::to_string(number_), ignored);
            std::filesystem::remove("/tmp/.X" + std::to_string(number_) + "-lock", ignored);
        }
        if (!authority_.empty()) std::filesystem::remove(authority_, ignored);
    }
    // The environment's words for a client of this display.
    std::vector<std::string> environment() const {
        return {"DISPLAY=:" + std::to_string(number_), "XAUTHORITY=" + authority_.string()};
    }
    // Takes the connections made since the last call, shuts each for reading,
    // then lets on every client that waits in the authority file (it reads an
    // empty one). Called in the loop that waits for the client to end; the
    // number of connections made so far.
    int serve() {
        for (int c; (c = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
            // A client that wrote already (let on with another one) finds its
            // connection closed instead: it waits for no answer.
            char byte;
            if (::recv(c, &byte, 1, MSG_PEEK) > 0) {
                ::close(c);
            } else {
                ::shutdown(c, SHUT_RD);
                connections_.push_back(c);
            }
            ++made_;
        }
        if (made_ > let_on_) {
            const int reader = ::open(authority_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (reader >= 0) {
                ::close(reader);
                ++let_on_;
            }
        }
        return made_;
    }

  private:
    std::filesystem::path authority_;
    int number_ = -1, listener_ = -1, made_ = 0, let_on_ = 0;
    std::vector<int> connections_;
};
