// Result bookkeeping of one HTTP exchange.
#include "platform/net/HttpRequest.h"

namespace platform {

void HttpRequest::cancel() {
    if (m_done) return;
    m_cancelled = true;
    // The transfer itself is dropped by the client's next update(); nothing it still
    // receives is kept.
    m_body.clear();
    finish(0, "cancelled");
}

void HttpRequest::finish(long status, std::string error) {
    m_done = true;
    m_status = status;
    m_error = std::move(error);
}

} // namespace platform
