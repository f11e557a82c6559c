// Starts corvel-devserver and reads the ports it prints ("listening http 127.0.0.1:PORT").
#include "tests/support/DevServerProcess.h"

#include <stdexcept>

namespace corvel::test {

namespace {

// Brings the server up in order: certificates if https is wanted, the argument vector, the child
// with its stdout captured, then its lines until the wanted ports are known. Listeners are asked
// for port 0, so the real numbers come only from those lines, and the URL builders use them. A
// result of 0 from parsePort() means the prefix did not match, just as 0 in a port member means
// not yet known.
int parsePort(const std::string& line, const std::string& prefix) {
    if (line.rfind(prefix, 0) != 0) return 0;
    return std::stoi(line.substr(prefix.size()));
}

} // namespace

const std::string& DevServerProcess::certsDir() {
    static const std::string dir = [] {
        std::string target = std::string(CORVEL_BINARY_DIR) + "/certs";
        ChildProcess script({"/bin/bash", std::string(CORVEL_SOURCE_DIR) + "/scripts/make-certs.sh", target});
        // A time-out or a failed start gives an empty optional, which also differs from 0 and
        // throws. The static then stays uninitialised, so the next call runs the script again.
        if (script.waitForExit(std::chrono::seconds(30)) != 0) {
            throw std::runtime_error("scripts/make-certs.sh failed for " + target);
        }
        return target;
    }();
    return dir;
}

DevServerProcess::DevServerProcess(const Options& options) {
    std::vector<std::string> argv = {std::string(CORVEL_BINARY_DIR) + "/corvel-devserver", "--http-port",
                                     "0"};
    if (options.https) {
        const std::string& dir = certsDir();
        argv.insert(argv.end(), {"--https-port", "0", "--cert", dir + "/" + options.certificate + ".crt",
                                 "--key", dir + "/" + options.certificate + ".key"});
    } else {
        argv.insert(argv.end(), {"--https-port", "off"});
    }
    argv.insert(argv.end(), options.args.begin(), options.args.end());
    m_process = std::make_unique<ChildProcess>(argv, ProcessOptions().capture());
    if (!m_process->started()) throw std::runtime_error("cannot start " + argv[0]);

    std::string line;
    // The 5 seconds apply to each line, not to the whole wait. Without https, the http port alone
    // ends the loop.
    while ((m_httpPort == 0 || (options.https && m_httpsPort == 0)) &&
           m_process->readLine(line, std::chrono::seconds(5))) {
        if (int port = parsePort(line, "listening http 127.0.0.1:")) m_httpPort = port;
        if (int port = parsePort(line, "listening https 127.0.0.1:")) m_httpsPort = port;
    }
    if (m_httpPort == 0 || (options.https && m_httpsPort == 0)) {
        throw std::runtime_error("corvel-devserver did not report its listeners");
    }
}

std::string DevServerProcess::httpUrl(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_httpPort) + path;
}

std::string DevServerProcess::httpsUrl(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(m_httpsPort) + path;
}

} // namespace corvel::test
