// The frame loop's adapter for the HTTP client.
#include "platform/net/HttpSystem.h"

namespace platform {

HttpSystem::HttpSystem(NetSettings settings)
    : m_settings(std::move(settings)), m_client(std::make_unique<HttpClient>(m_settings)) {}

void HttpSystem::configure(NetSettings settings) {
    m_settings = std::move(settings);
    m_client = std::make_unique<HttpClient>(m_settings);
}

void HttpSystem::beforeUpdate() {
    m_client->update();
}

} // namespace platform
