// A local HTTPS server for tests of curl transfers: python3's HTTP server
// behind TLS on 127.0.0.1, with a certificate made at start and trusted
// through curl's CA bundle variable. It serves the files of its folder:
//   /<name>            the file, with its length
//   /nolength/<name>   the file without a length, as a plain HTTP/1.0 handler sends it
//   /slow/<name>       the file in 4 KiB pieces a tenth of a second apart
//   /to-http/<name>    a redirect to the same file over plain http://
//   /to-file/<name>    a redirect to file:///<name>
//   /to/<name>         a redirect to /<name> on this server
//   /status/NNN/<path> the same answer with the status NNN
//   /endless/<path>    an answer without a length that never ends
// and answers 404 for a file it does not have. Every request path is
// appended to the file "requests". A POST is answered as a GET of its path;
// its body is kept in "posted" and its X-Ostrel-Pilot header (or "-" when it
// has none) appended to "pilots".
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/default_signals.h"
#include "tests/support/wait.h"

class HttpsServer {
  public:
    // False when python3, openssl or curl is missing, or the server did not come up.
    bool start(const std::filesystem::path& folder) {
        dir_ = folder;
        if (std::system("command -v python3 >/dev/null && command -v openssl >/dev/null") != 0) return false;
        if (access("/usr/bin/curl", X_OK) != 0) return false;
        std::string make_cert = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                (dir_ / "key.pem").string() + "' -out '" + (dir_ / "cert.pem").string() +
                                "' >/dev/null 2>&1";
        if (std::system(make_cert.c_str()) != 0) return false;
        std::ofstream(dir_ / "server.py") << kScript;
        pid_ = fork();
        if (pid_ == 0) {
            default_stop_signals(); // it is ended by SIGTERM
            execlp("python3", "python3", (dir_ / "server.py").c_str(), dir_.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid_ < 0) return false;
        wait_until([&] {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1; // it ended without a port
            std::ifstream in(dir_ / "port");
            std::getline(in, port_);
            return pid_ < 0 || !port_.empty();
        });
        if (port_.empty()) return false;
        const char* old = std::getenv("CURL_CA_BUNDLE");
        had_bundle_ = old != nullptr;
        if (old) old_bundle_ = old;
        setenv("CURL_CA_BUNDLE", (dir_ / "cert.pem").c_str(), 1);
        return true;
    }
    // Ends the server; its address then refuses connections.
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    ~HttpsServer() {
        stop();
        if (had_bundle_)
            setenv("CURL_CA_BUNDLE", old_bundle_.c_str(), 1);
        else if (!port_.empty())
            unsetenv("CURL_CA_BUNDLE");
    }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + port_ + path; }
    std::string requests() const { return text("requests"); }
    std::string pilots() const { return text("pilots"); }
    std::string text(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

  private:
    static constexpr const char* kScript = R"(import http.server, os, ssl, sys, time
d = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def redirect(self, to):
        self.send_response(302)
        self.send_header('Location', to)
        self.send_header('Content-Length', '0')
        self.end_headers()
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', '0')))
        with open(os.path.join(d, 'posted'), 'wb') as f:
            f.write(body)
        with open(os.path.join(d, 'pilots'), 'a') as f:
            f.write(self.headers.get('X-Ostrel-Pilot', '-') + '\n')
        self.do_GET()
    def do_GET(self):
        with open(os.path.join(d, 'requests'), 'a') as f:
            f.write(self.path + '\n')
        p = self.path
        mode = ''
        status = 200
        if p.startswith('/status/'):
            status, p = int(p[8:11]), p[11:]
        for m in ('/nolength/', '/slow/', '/to-http/', '/to-file/', '/to/', '/endless/'):
            if p.startswith(m):
                mode, p = m, '/' + p[len(m):]
        if mode == '/endless/':
            self.send_response(200)
            self.end_headers()
            try:
                while True:
                    self.wfile.write(b'x' * 65536)
            except OSError:
                pass
            return
        name = os.path.basename(p)
        if mode == '/to-http/':
            return self.redirect('http://127.0.0.1:%d/%s' % (self.server.server_port, name))
        if mode == '/to-file/':
            return self.redirect('file:///' + name)
        if mode == '/to/':
            return self.redirect('/' + name)
        path = os.path.join(d, 'files', name)
        if not name or not os.path.isfile(path):
            self.send_response(404)
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        with open(path, 'rb') as f:
            body = f.read()
        self.send_response(status)
        self.send_header('Content-Type', 'application/octet-stream')
        if mode != '/nolength/':
            self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        try:
            if mode == '/slow/':
                for i in range(0, len(body), 4096):
                    self.wfile.write(body[i:i + 4096])
                    self.wfile.flush()
                    time.sleep(0.1)
            else:
                self.wfile.write(body)
        except OSError:
            pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(d, 'cert.pem'), os.path.join(d, 'key.pem'))
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(d, 'port.new'), 'w') as f:
    f.write(str(server.server_port) + '\n')
os.rename(os.path.join(d, 'port.new'), os.path.join(d, 'port'))
server.serve_forever()
)";
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::string port_;
    std::string old_bundle_;
    bool had_bundle_ = false;
};
