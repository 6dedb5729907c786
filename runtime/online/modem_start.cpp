/*
 * Turns the --modem setting into a line and installs a modem on it. The check and the builder sort
 * settings in the same order: "line", "session", a "netband=" prefix, and anything else as TCP, so
 * a new kind has to be added to both. The check makes no line, and modem_start() does not call it.
 */
#include "runtime/online/modem_start.h"

#include <cstdio>

#include "runtime/core/log.h"
#include "runtime/online/modem.h"
#include "runtime/online/netband_text.h"
#include "runtime/online/online.h"
#include "runtime/online/tcp_line.h"

namespace {

bool netband(const std::string& setting) {
    return setting.rfind("netband=", 0) == 0;
}

} // namespace

bool modem_setting_check(const std::string& setting, std::string& error) {
    if (setting == "line" || setting == "session") return true;
    // 8 is the length of "netband=", so only the text after the prefix is parsed.
    if (netband(setting)) return netband_spec(setting.substr(8), error).has_value();
    TcpSetting parsed;
    if (!tcp_setting_parse(setting, parsed, error)) return false;
    // A port the line cannot take would be told only once the images are read.
    for (const std::string& port : parsed.listens) {
        if (tcp_listen_port_known(port)) continue;
        error = "listen= takes a PORT from 0 to 65535, not " + (port.empty() ? std::string("\"\"") : port);
        return false;
    }
    // Either half counts as a wish to dial, so a valid port without a host reaches the host test
    // below and is refused, not ignored.
    const bool dials = !parsed.host.empty() || !parsed.port.empty();
    // No connection is ever made to port 0.
    if (dials && !tcp_port_number(parsed.port, 1)) {
        error = "dial= takes HOST:PORT with a PORT from 1 to 65535, not " + parsed.host + ":" + parsed.port;
        return false;
    }
    // Nor to no host: the line would never dial.
    if (dials && parsed.host.empty()) {
        error = "dial= takes HOST:PORT with a HOST before the colon, not :" + parsed.port;
        return false;
    }
    return true;
}

std::unique_ptr<ModemLine> modem_line_for(const std::string& setting, std::string& error) {
    if (setting == "line") return modem_no_line();
    if (setting == "session") return online_modem_line(error);
    if (netband(setting)) return online_netband_line(setting.substr(8), error);
    return modem_tcp_line(setting, error);
}

bool modem_start(const std::string& setting) {
    if (setting.empty()) {
        modem_install(nullptr);
        return true;
    }
    std::string error;
    std::unique_ptr<ModemLine> line = modem_line_for(setting, error);
    // Returning before the install leaves a modem that is already attached in place.
    if (!line) {
        std::fprintf(stderr, "%s: --modem %s: %s\n", sat_program_name(), setting.c_str(), error.c_str());
        return false;
    }
    modem_install(std::make_unique<Modem>(std::move(line)));
    return true;
}

// Gives 0 when no modem was asked for, and 2 once the refusal is printed; the caller has to act on
// it.
int modem_refuse(const std::string& setting, const char* program) {
    if (setting.empty()) return 0;
    std::fprintf(stderr, "%s: this program has no modem; start it without --modem\n", program);
    return 2;
}
