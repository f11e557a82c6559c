// corvel-devserver as a child process on free loopback ports, with the test certificates.
#pragma once

#include "tests/support/ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace corvel::test {

class DevServerProcess {
public:
    struct Options {
        std::vector<std::string> args; // extra flags (fault modes, --timestamp, ...)
        bool https = true;
        std::string certificate = "server"; // base name of the pair in certsDir()
    };

    // Throws std::runtime_error when the server does not come up.
    explicit DevServerProcess(const Options& options);

    std::string httpUrl(const std::string& path) const;
    std::string httpsUrl(const std::string& path) const;
    int httpPort() const { return m_httpPort; }
    int httpsPort() const { return m_httpsPort; }

    // The directory make-certs.sh fills under the build tree, made once per test process.
    static const std::string& certsDir();
    static std::string caBundle() { return certsDir() + "/ca.crt"; }

private:
    std::unique_ptr<ChildProcess> m_process;
    int m_httpPort = 0;
    int m_httpsPort = 0;
};

} // namespace corvel::test
