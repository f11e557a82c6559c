// The saved game file: read once per run at load, replaced whole (atomically) at every write.
#include <system_error>

#include "data/GameDatas.h"
#include "data/SavedDatasFormat.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/WriteFailureLog.h"

namespace Game {

namespace {
// A record is under a kilobyte; anything far larger is not ours and is not read into memory.
constexpr std::size_t MaxFileBytes = 1u << 20;
platform::WriteFailureLog s_writeFailures{"SavedDatas - cannot save"};
} // namespace

std::filesystem::path GameDatas::SavedDatas::m_directory;
bool GameDatas::SavedDatas::m_dataLoaded = false;
bool GameDatas::SavedDatas::m_writeRefused = false;
bool GameDatas::SavedDatas::m_refusalLogged = false;

void GameDatas::SavedDatas::setDirectory(const std::filesystem::path& directory) {
    m_directory = directory;
    m_dataLoaded = false;
    m_writeRefused = false;
    m_refusalLogged = false;
    s_writeFailures = platform::WriteFailureLog("SavedDatas - cannot save");
}

std::filesystem::path GameDatas::SavedDatas::corruptPath() {
    std::filesystem::path file = path();
    if (!file.empty()) file += ".corrupt";
    return file;
}

std::filesystem::path GameDatas::SavedDatas::path() {
    return m_directory.empty() ? std::filesystem::path() : m_directory / FILENAME;
}

GameDatas::SavedDatas GameDatas::SavedDatas::LoadDatas() {
    SavedDatas data;
    const std::filesystem::path file = path();
    std::error_code ec;
    if (file.empty()) {
        platform::Log::warning("SavedDatas - no data directory set; using a new record");
    } else if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        std::string error;
        platform::ReadFailure failure = platform::ReadFailure::None;
        std::optional<SavedDatas> decoded;
        if (auto bytes = platform::readFile(file, MaxFileBytes, &error, &failure))
            decoded = SavedDatasFormat::decode(*bytes, &error);
        if (decoded) {
            data = std::move(*decoded);
        } else if (failure == platform::ReadFailure::Unreadable) {
            // The player's progress may be whole behind a passing fault: keep it, and keep this
            // run's defaults from replacing it.
            m_writeRefused = true;
            platform::Log::error("SavedDatas - cannot read " + file.string() + " (" + error +
                                 "); left it alone and will not save over it in this run");
        } else {
            // Moved aside rather than deleted, so a damaged file can still be looked at or
            // mended; the newest damaged file replaces an older one.
            const std::filesystem::path aside = corruptPath();
            std::filesystem::rename(file, aside, ec);
            if (ec) {
                std::error_code removed;
                std::filesystem::remove(file, removed);
                platform::Log::warning("SavedDatas - " + file.string() + " is unreadable (" + error +
                                       ") and cannot be moved aside (" + ec.message() +
                                       "); deleted it and started a new record");
            } else {
                platform::Log::warning("SavedDatas - " + file.string() + " is unreadable (" + error +
                                       "); moved it to " + aside.string() + " and started a new record");
            }
        }
    }
    SaveDatas(data); // refused until the first load has finished, so a load never writes
    m_dataLoaded = true;
    return data;
}

bool GameDatas::SavedDatas::SaveDatas(const SavedDatas& data) {
    if (!m_dataLoaded) return false;
    if (m_writeRefused) {
        if (!m_refusalLogged)
            platform::Log::error("SavedDatas - not saving: the saved game could not be read in this run");
        m_refusalLogged = true;
        return false;
    }
    const std::filesystem::path file = path();
    if (file.empty()) {
        platform::Log::error("SavedDatas - cannot save, no data directory set");
        return false;
    }
    std::string error;
    if (!platform::writeFileAtomically(file, SavedDatasFormat::encode(data), &error)) {
        s_writeFailures.failed(error);
        return false;
    }
    s_writeFailures.succeeded();
    return true;
}

void GameDatas::SavedDatas::LoadCloudDatas(const std::function<void(std::optional<SavedDatas>)>& callback) {
    if (callback) callback(std::nullopt);
}

void GameDatas::SavedDatas::SaveCloudDatas(const SavedDatas&) {}

} // namespace Game
