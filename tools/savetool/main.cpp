// corvel-yard-save: inspect and forge saved game files ("product.sav") for testing and support.
//   corvel-yard-save dump FILE        prints the record as one JSON object keyed by member name
//   corvel-yard-save write JSON FILE  writes a record; members missing from JSON keep their defaults
// Big integers (coins, xp) appear as decimal strings, or as "0x..." hexadecimal strings past
// 32768 bits (printing stays linear in the file's size). Exit status: 0 done, 1 file problem,
// 2 usage.
#include "BuildVersion.h"
#include "platform/cli/CommandLine.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

#include "data/GameDatas.h"
#include "data/SavedDatasFormat.h"
#include "platform/storage/AtomicFile.h"

namespace {

const std::string Program = "corvel-yard-save";

using Record = Game::GameDatas::SavedDatas;
using nlohmann::ordered_json;
using platform::BigInteger;

// Ties a JSON key to a pointer to the record member it stands for. The variant's alternative
// carries the member's type, which lets dump and assign pick the conversion at compile time. A
// member of a new type needs an alternative here and a branch in assign that suits it.
struct Field {
    const char* name;
    std::variant<std::uint32_t Record::*, std::int32_t Record::*, bool Record::*, BigInteger Record::*>
        member;
};

// In file order, as SavedDatasFormat::MemberNames lists them.
const Field Fields[] = {
    {"lastApplicationLaunchTime", &Record::lastApplicationLaunchTime},
    {"consecutiveDaysLaunches", &Record::consecutiveDaysLaunches},
    {"lastApplicationQuitTime", &Record::lastApplicationQuitTime},
    {"firstApplicationLaunchTime", &Record::firstApplicationLaunchTime},
    {"sessionCount", &Record::sessionCount},
    {"lifetimeCollect", &Record::lifetimeCollect},
    {"lifetimeRewardedShown", &Record::lifetimeRewardedShown},
    {"GDPRConsent", &Record::GDPRConsent},
    {"rateboxShown", &Record::rateboxShown},
    {"coins", &Record::coins},
    {"xp", &Record::xp},
    {"level", &Record::level},
};

// Decimal conversion costs time quadratic in the length; past this many bits (about 9,900
// digits, far beyond any real balance) a value is printed in hexadecimal, which is linear.
constexpr std::size_t MaxDecimalBits = 32768;

// Gives decimal text up to the limit and hexadecimal above it. msb counts from zero, so a value of
// exactly 32768 bits has msb 32767 and is still decimal; one bit more switches to hexadecimal.
std::string printable(const BigInteger& value) {
    const BigInteger magnitude = abs(value);
    // Zero must be tested first, because msb throws when no bit is set. It also throws for
    // negative numbers, which is why it gets the magnitude.
    if (value == 0 || boost::multiprecision::msb(magnitude) < MaxDecimalBits) return value.str();
    std::vector<std::uint8_t> bytes;
    // Fills bytes with the most significant first, the order in which the digits are written
    // below.
    boost::multiprecision::export_bits(magnitude, std::back_inserter(bytes), 8);
    static const char* digits = "0123456789abcdef";
    // The exported bytes carry no sign, so it is put back here from the original value.
    std::string text = value < 0 ? "-0x" : "0x";
    text.reserve(text.size() + 2 * bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Skips the high digit of the first byte when it is zero: bytes 0a bc become "abc", not
        // "0abc". Later bytes keep both digits, or the value would change.
        if (i > 0 || bytes[i] >= 16) text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Reads and decodes the file, then visits Fields to build the JSON. Both steps report through the
// same error string, and decoding is skipped when reading fails, so the message belongs to the
// step that went wrong.
int dump(const std::string& file) {
    std::string error;
    auto bytes = platform::readFile(file, 64u << 20, &error);
    std::optional<Record> record;
    if (bytes) record = Game::SavedDatasFormat::decode(*bytes, &error);
    if (!record) {
        std::cerr << "corvel-yard-save: cannot read " << file << " as a saved game: " << error << "\n";
        return 1;
    }
    // The ordered type keeps insertion order, so the output follows the order of Fields instead of
    // sorting the keys.
    ordered_json out = ordered_json::object();
    for (const Field& field : Fields) {
        std::visit(
            [&](auto member) {
                const auto& value = (*record).*member;
                // A JSON number cannot be relied on to carry an integer of this size through other
                // readers, so big integers go out as strings. The other member types are stored as
                // plain JSON values.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, BigInteger>)
                    out[field.name] = printable(value);
                else
                    out[field.name] = value;
            },
            field.member);
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

// Accepts an optional minus followed by at least one digit. An empty string, "-", "+5" and "0x1f"
// all fail.
bool isDecimal(const std::string& text) {
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Sets one member from JSON; returns an error text, empty on success.
std::string assign(Record& record, const Field& field, const ordered_json& value) {
    const std::string name = field.name;
    return std::visit(
        [&](auto member) -> std::string {
            auto& target = record.*member;
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, bool>) {
                // No conversion is made from other types: 1 and "true" are both refused.
                if (!value.is_boolean()) return name + " must be true or false";
                target = value.get<bool>();
            } else if constexpr (std::is_same_v<T, BigInteger>) {
                // Covers integers the parser could hold in 64 bits. A larger literal is parsed as
                // floating point and refused, so it has to be given as a string. Nonnegative
                // literals are stored unsigned, which keeps values above the signed 64-bit maximum
                // intact.
                if (value.is_number_integer())
                    target = value.is_number_unsigned() ? BigInteger(value.get<std::uint64_t>())
                                                        : BigInteger(value.get<std::int64_t>());
                else if (value.is_string() && isDecimal(value.get<std::string>()))
                    target = BigInteger(value.get<std::string>());
                else
                    return name + " must be an integer or a decimal string";
            } else {
                // The range is checked in 64 bits before the cast, which would otherwise wrap
                // silently. For a uint32 member 4294967295 fits and 4294967296 does not; -1 takes
                // the signed branch and fails against the minimum of 0. Fractions such as 1.5 are
                // neither kind of integer and fail too.
                bool fits = value.is_number_unsigned()
                                ? value.get<std::uint64_t>() <=
                                      static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                                : value.is_number_integer() &&
                                      value.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                                      value.get<std::int64_t>() <= std::numeric_limits<T>::max();
                if (!fits) return name + " must be an integer in the range of its type";
                target = value.is_number_unsigned() ? static_cast<T>(value.get<std::uint64_t>())
                                                    : static_cast<T>(value.get<std::int64_t>());
            }
            return {};
        },
        field.member);
}

// Builds the complete record in memory and touches the file only once each member has been
// accepted, so a usage error leaves an existing file unchanged.
int write(const std::string& jsonText, const std::string& file) {
    // Without exceptions, bad syntax yields a discarded value, which is not an object either. The
    // one test below therefore catches both broken JSON and valid JSON of another kind, such as an
    // array.
    ordered_json input = ordered_json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (!input.is_object()) {
        return platform::cli::usageError(Program, "JSON: the record must be one JSON object");
    }
    Record record;
    // An empty object skips this loop and writes a record of defaults.
    for (const auto& [key, value] : input.items()) {
        const Field* field = nullptr;
        // The match is exact, so "Coins" is an unknown member. Rejecting unknown keys keeps a
        // misspelled name from passing as a member left at its default.
        for (const Field& f : Fields)
            if (key == f.name) field = &f;
        if (!field) {
            return platform::cli::usageError(Program, "JSON: unknown member \"" + key + "\"");
        }
        if (std::string error = assign(record, *field, value); !error.empty()) {
            return platform::cli::usageError(Program, "JSON: " + error);
        }
    }
    std::string error;
    if (!platform::writeFileAtomically(file, Game::SavedDatasFormat::encode(record), &error)) {
        std::cerr << "corvel-yard-save: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"corvel-yard-save: inspects and forges saved game files (\"product.sav\").", Program};
    platform::cli::setUp(app, platform::cli::BuildVersion);
    // Exactly one subcommand must be given; the last line relies on this when it takes "not dump"
    // to mean write.
    app.require_subcommand(1);
    app.footer("Exit status: 0 done, 1 a file that cannot be read or written, 2 a usage error.");
    // Both subcommands bind their FILE to the same variable, which works because only one of them
    // can run.
    std::string file, json;
    CLI::App* dumpCommand = app.add_subcommand("dump", "print the saved game FILE as one JSON object");
    dumpCommand->add_option("FILE", file, "the saved game file")->required();
    CLI::App* writeCommand = app.add_subcommand(
        "write",
        "write JSON (one object keyed by member name; members left out keep their defaults) to FILE");
    // Positional arguments are filled in the order they are added, so JSON has to be registered
    // before FILE. It is the JSON text itself, not a path to it.
    writeCommand->add_option("JSON", json, "the record as JSON")->required();
    writeCommand->add_option("FILE", file, "the saved game file to write")->required();
    if (auto exit = platform::cli::parse(app, argc, argv)) return *exit;
    return dumpCommand->parsed() ? dump(file) : write(json, file);
}
