// Steps the game's HTTP client once per frame, before the per-frame updates, so request
// completions reach routines and callbacks on the main thread. Also keeps the network
// settings the client was made from, for the parts that build URLs from the hosts.
#pragma once

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetSettings.h"

#include <memory>

namespace platform {

class HttpSystem : public EngineSystem {
public:
    explicit HttpSystem(NetSettings settings = {});

    HttpClient& client() { return *m_client; }
    const NetSettings& settings() const { return m_settings; }

    // Replaces the settings and makes a new client from them (the CA bundle is fixed per
    // client). Requests still in flight on the old client end without their callbacks.
    void configure(NetSettings settings);

    void beforeUpdate() override;

private:
    NetSettings m_settings;
    std::unique_ptr<HttpClient> m_client;
};

} // namespace platform
