// The name of a scene object. A level gives thousands of blocks their template's name, so
// equal names share one stored copy, counted by the names that hold it and dropped with the
// last of them: names given at run time come and go without piling up. Main thread only,
// like every object of the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class ObjectName {
public:
    explicit ObjectName(std::string_view text);
    ObjectName(const ObjectName& other) noexcept;
    ObjectName& operator=(const ObjectName& other) noexcept;
    ~ObjectName();

    const std::string& str() const { return m_entry->text; }

    // Distinct names stored now (for tests).
    static std::size_t storedCount();

    struct Entry {
        std::string text;
        std::uint32_t holders = 0;
    };

private:
    void release() noexcept;

    Entry* m_entry;
};

} // namespace platform
