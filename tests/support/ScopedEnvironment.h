// Sets or clears one environment variable for a scope and puts the old value back, so a
// test that steers a library through its environment leaves the next test as it found it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace corvel::test {

class ScopedEnvironment {
public:
    // A null value clears the variable for the scope.
    ScopedEnvironment(std::string name, const char* value) : m_name(std::move(name)) {
        if (const char* old = std::getenv(m_name.c_str())) m_old = old;
        if (value)
            ::setenv(m_name.c_str(), value, 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ~ScopedEnvironment() {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

} // namespace corvel::test
