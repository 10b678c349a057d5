// Packs every file of the page's build folder into a C++ source file holding a
// sorted, read-only table of Brotli-compressed entries keyed by "/path".
//
//   pack-assets --dist DIR --out FILE.cpp [--extra /key=FILE]... [--version-stamp MS]
//
// The output is rewritten only when the packed inputs changed, so an unchanged
// page costs neither compression nor a recompile.

#include <brotli/encode.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kVersionKey = "/version.json";
constexpr std::string_view kFingerprintTag = "// inputs: ";

struct Options {
    fs::path dist;
    fs::path out;
    std::vector<std::pair<std::string, fs::path>> extras;
    std::string versionStamp;
};

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "pack-assets: " << message << "\n";
    std::exit(1);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path.string());
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + arg);
            return argv[++i];
        };
        if (arg == "--dist") {
            options.dist = value();
        } else if (arg == "--out") {
            options.out = value();
        } else if (arg == "--extra") {
            const std::string spec = value();
            const auto eq = spec.find('=');
            if (eq == std::string::npos || spec.empty() || spec[0] != '/') fail("--extra wants /key=FILE, got " + spec);
            options.extras.emplace_back(spec.substr(0, eq), spec.substr(eq + 1));
        } else if (arg == "--version-stamp") {
            options.versionStamp = value();
        } else {
            fail("unknown argument " + arg);
        }
    }
    if (options.dist.empty() || options.out.empty()) fail("--dist and --out are required");
    return options;
}

std::string defaultVersionStamp() {
    // Reproducible builds set SOURCE_DATE_EPOCH; otherwise the build's own time.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
        return std::to_string(std::strtoll(epoch, nullptr, 10) * 1000);
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Keys are "/" + the path inside dist with "/" separators.
std::map<std::string, std::string> collectInputs(const Options& options) {
    if (!fs::is_directory(options.dist)) fail("no such folder: " + options.dist.string());
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(options.dist)) {
        if (!item.is_regular_file()) continue;
        const std::string key = "/" + fs::relative(item.path(), options.dist).generic_string();
        files.emplace(key, readFile(item.path()));
    }
    for (const auto& [key, path] : options.extras) {
        if (!files.emplace(key, readFile(path)).second) fail("two files for " + key);
    }
    if (files.contains(std::string(kVersionKey))) fail(std::string(kVersionKey) + " is reserved for the version stamp");
    if (!files.contains("/index.html")) fail("the page has no /index.html in " + options.dist.string());
    return files;
}

std::uint64_t fingerprint(const std::map<std::string, std::string>& files) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    auto mix = [&hash](std::string_view bytes) {
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0xff) * 1099511628211ull;  // field separator
    };
    for (const auto& [key, bytes] : files) {
        mix(key);
        mix(bytes);
    }
    return hash;
}

std::string compress(const std::string& bytes) {
    std::string out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16, '\0');
    std::size_t outSize = out.size();
    const bool ok = BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                                          reinterpret_cast<const std::uint8_t*>(bytes.data()), &outSize,
                                          reinterpret_cast<std::uint8_t*>(out.data()));
    if (!ok) fail("Brotli compression failed");
    out.resize(outSize);
    return out;
}

std::string cppStringLiteral(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f || c == '?') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void writeBytes(std::ostream& out, std::string_view bytes) {
    std::size_t column = 0;
    for (unsigned char c : bytes) {
        out << static_cast<unsigned>(c) << ',';
        if (++column == 40) {
            out << '\n';
            column = 0;
        }
    }
}

std::string firstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    std::map<std::string, std::string> files = collectInputs(options);

    std::ostringstream tag;
    tag << kFingerprintTag << std::hex << fingerprint(files) << std::dec << " (" << files.size() << " files)";
    if (options.versionStamp.empty() && fs::exists(options.out) && firstLine(options.out) == tag.str()) return 0;

    const std::string stamp = options.versionStamp.empty() ? defaultVersionStamp() : options.versionStamp;
    files.emplace(std::string(kVersionKey), "{\"version\":\"" + stamp + "\"}");

    std::ostringstream out;
    out << tag.str() << "\n// Generated by pack-assets; do not edit.\n"
        << "#include \"asset_table.hpp\"\n\nnamespace motoquill::host {\nnamespace {\n\n";
    struct Packed {
        std::string_view key;
        std::size_t compressedSize;
        std::size_t size;
    };
    std::vector<Packed> table;
    std::size_t packed = 0;
    for (const auto& [key, bytes] : files) {
        const std::string compressed = compress(bytes);
        packed += compressed.size();
        out << "// " << key << ": " << bytes.size() << " -> " << compressed.size() << " bytes\n"
            << "const unsigned char kAsset" << table.size() << "[] = {\n";
        writeBytes(out, compressed);
        out << "\n};\n\n";
        table.push_back({key, compressed.size(), bytes.size()});
    }
    out << "const AssetEntry kEntries[] = {\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        out << "    {" << cppStringLiteral(table[i].key) << ", kAsset" << i << ", " << table[i].compressedSize << ", "
            << table[i].size << "},\n";
    }
    out << "};\n\n}  // namespace\n\nAssetTable embeddedAssets() { return AssetTable(kEntries); }\n\n"
        << "}  // namespace motoquill::host\n";

    const fs::path temporary = options.out.string() + ".tmp";
    fs::create_directories(options.out.parent_path());
    {
        std::ofstream file(temporary, std::ios::binary);
        file << out.str();
        if (!file) fail("cannot write " + temporary.string());
    }
    fs::rename(temporary, options.out);
    std::cout << "pack-assets: " << files.size() << " assets, " << packed << " bytes packed\n";
    return 0;
}
