// motoquill-sketch: a settings file in, the sketch (or the settings after the import) out.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "motoquill/settings_file.hpp"
#include "motoquill/sketch.hpp"
#include "motoquill/store.hpp"

namespace {

constexpr std::string_view kUsage =
    "Usage: motoquill-sketch [--export] [FILE]\n"
    "Reads a Motoquill settings file (FILE, or standard input when FILE is omitted or \"-\"),\n"
    "imports it into the default settings and writes the Arduino sketch to standard output.\n"
    "  --export  write the settings after the import instead of the sketch\n"
    "  --help    show this text\n";

enum Exit { kOk = 0, kBadFile = 1, kUsageOrIo = 2 };

int fail(int code, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return code;
}

enum class Read { Ok, Failed, TooLarge };

// Reads at most one byte more than a settings file may have, so an endless input ends too.
Read readAll(std::FILE* in, std::string& out) {
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        out.append(buffer, n);
        if (out.size() > motoquill::kSettingsFileLimit) return Read::TooLarge;
    }
    return std::ferror(in) ? Read::Failed : Read::Ok;
}

std::string tooLarge(const std::string& source) {
    return "motoquill-sketch: " + source + " is larger than the " +
           std::to_string(motoquill::kSettingsFileLimit >> 20) + " MiB limit of a settings file";
}

[[noreturn]] void outOfMemory() {
    std::fputs("motoquill-sketch: out of memory\n", stderr);
    std::_Exit(kUsageOrIo);
}

int run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
    // An allocation can also fail where no exception may pass (the JSON library frees a value
    // with the help of a small stack of its own): that ends in terminate, which says the same.
    std::set_terminate([] {
        if (const std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::bad_alloc&) {
                outOfMemory();
            } catch (...) {
            }
        }
        std::abort();
    });
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        outOfMemory();
    }
}

namespace {

int run(int argc, char** argv) {
    bool exportMode = false;
    const char* path = nullptr;
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsDone && arg == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return kOk;
        }
        if (!optionsDone && arg == "--export") exportMode = true;
        else if (!optionsDone && arg == "--") optionsDone = true;
        else if (!optionsDone && arg.size() > 1 && arg[0] == '-')
            return fail(kUsageOrIo, "motoquill-sketch: unknown option '" + std::string(arg) + "' (try --help)");
        else if (path) return fail(kUsageOrIo, "motoquill-sketch: more than one settings file given (try --help)");
        else path = argv[i];
    }

    std::string bytes;
    const bool fromStdin = !path || std::string_view(path) == "-";
    const std::string source = fromStdin ? std::string("standard input") : "'" + std::string(path) + "'";
    std::FILE* in = fromStdin ? stdin : std::fopen(path, "rb");
    if (!in) return fail(kUsageOrIo, "motoquill-sketch: cannot read " + source + ": " + std::strerror(errno));
    const Read read = readAll(in, bytes);
    const int readErrno = errno;
    if (!fromStdin) std::fclose(in);
    if (read == Read::Failed)
        return fail(kUsageOrIo, "motoquill-sketch: cannot read " + source + ": " + std::strerror(readErrno));
    if (read == Read::TooLarge) return fail(kUsageOrIo, tooLarge(source));

    motoquill::SettingsStore store;
    const motoquill::ImportOutcome outcome = store.importText(motoquill::decodeUtf8(bytes));
    // Invalid bytes become three-byte replacement characters, so the text can outgrow the file.
    if (outcome.status == motoquill::ImportStatus::TooLarge) return fail(kUsageOrIo, tooLarge(source));
    if (outcome.status == motoquill::ImportStatus::OverLimit)
        return fail(kUsageOrIo, "motoquill-sketch: the settings in " + source + " would export to more than the " +
                                    std::to_string(motoquill::kSettingsFileLimit >> 20) +
                                    " MiB limit of a settings file");
    if (outcome.status != motoquill::ImportStatus::Imported)
        return fail(kBadFile, std::string(motoquill::importMessage(outcome.status)));

    std::string text =
        exportMode ? motoquill::exportSettings(store.settings()) : motoquill::generateSketch(store.settings());
    text.push_back('\n');
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return fail(kUsageOrIo, std::string("motoquill-sketch: cannot write the output: ") + std::strerror(errno));
    return kOk;
}

}  // namespace
