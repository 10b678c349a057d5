// motoquill-sketch: a settings file in, the sketch (or the settings after the import, or a
// project folder for a board) out.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "echoed.hpp"
#include "motoquill/board_checks.hpp"
#include "motoquill/boards.hpp"
#include "motoquill/project.hpp"
#include "motoquill/settings_file.hpp"
#include "motoquill/sketch.hpp"
#include "motoquill/store.hpp"
#include "project_folder.hpp"

namespace {

constexpr std::string_view kUsage =
    "Usage: motoquill-sketch [--export] [FILE]\n"
    "       motoquill-sketch --project arduino|platformio --board ID [--name NAME] --out DIR [--strict] [FILE]\n"
    "       motoquill-sketch --list-boards\n"
    "Reads a Motoquill settings file (FILE, or standard input when FILE is omitted or \"-\"),\n"
    "imports it into the default settings and writes the Arduino sketch to standard output.\n"
    "  --export       write the settings after the import instead of the sketch\n"
    "  --project KIND write a project that builds the sketch for a board into DIR/NAME:\n"
    "                 an Arduino sketch folder (arduino) or a PlatformIO project (platformio);\n"
    "                 then the problems the board's checks find go to standard error, one a line\n"
    "  --board ID     the board of the project (see --list-boards)\n"
    "  --name NAME    the project's name (default motoquill_sketch; made a valid sketch name)\n"
    "  --out DIR      the folder to write the project folder into; created when missing\n"
    "  --strict       end with exit status 1 when a check finds a problem (the project is\n"
    "                 still written)\n"
    "  --list-boards  list the boards a project can be written for\n"
    "  --help         show this text\n";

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

// A token from the command line, quoted as the messages repeat it.
std::string quoted(std::string_view arg) { return "'" + motoquill::echoed(arg) + "'"; }

// Standard output is the tool's product: a write, flush or close that fails (a full disk, a
// closed descriptor) is a failure, for the usage text as for the sketch.
int writeOutput(std::string_view text) {
    errno = 0;
    bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    int error = errno;
    if (std::fclose(stdout) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) return kOk;
    return fail(kUsageOrIo, std::string("motoquill-sketch: cannot write the output: ") +
                                (error ? std::strerror(error) : "write error"));
}

[[noreturn]] void outOfMemory() {
    std::fputs("motoquill-sketch: out of memory\n", stderr);
    std::_Exit(kUsageOrIo);
}

int run(int argc, char** argv);

int listBoards() {
    std::size_t width = 0;
    for (const motoquill::Board& b : motoquill::boards()) width = std::max(width, b.id.size());
    std::string out;
    for (const motoquill::Board& b : motoquill::boards()) {
        std::string id(b.id);
        id.resize(width + 2, ' ');
        out += id + std::string(b.name) + "\n";
    }
    return writeOutput(out);
}

struct ProjectRequest {
    motoquill::ProjectKind kind;
    const motoquill::Board* board;
    std::string name;
    std::filesystem::path out;
    bool strict;
};

// The checks' findings after the project is written: they tell, and only --strict makes them
// fail the run.
int reportFindings(const std::vector<motoquill::Finding>& findings, bool strict) {
    std::string text;
    for (const motoquill::Finding& f : findings) text += f.text + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    return strict && !findings.empty() ? kBadFile : kOk;
}

// Writes the project under request.out, whole or not at all.
int writeProjectFolder(const motoquill::Settings& s, const ProjectRequest& request) {
    const std::string name = motoquill::projectName(request.name);
    const motoquill::FolderOutcome outcome = motoquill::writeProjectFolder(
        request.out, name, motoquill::writeProject(s, *request.board, request.kind, request.name));
    if (!outcome.ok) return fail(kUsageOrIo, "motoquill-sketch: " + outcome.message);
    const std::filesystem::path folder = request.out / name;
    if (const int written = writeOutput(folder.string() + "\n")) return written;
    return reportFindings(motoquill::checkBoard(s, *request.board), request.strict);
}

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
    bool exportMode = false, listMode = false, strict = false;
    const char* path = nullptr;
    std::optional<std::string_view> projectKind, boardId, name, outDir;
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsDone && arg == "--help") return writeOutput(kUsage);
        std::optional<std::string_view>* valued = nullptr;
        if (!optionsDone && arg == "--project") valued = &projectKind;
        else if (!optionsDone && arg == "--board") valued = &boardId;
        else if (!optionsDone && arg == "--name") valued = &name;
        else if (!optionsDone && arg == "--out") valued = &outDir;
        if (valued) {
            if (i + 1 >= argc)
                return fail(kUsageOrIo, "motoquill-sketch: option " + quoted(arg) + " needs a value (try --help)");
            *valued = argv[++i];
            continue;
        }
        if (!optionsDone && arg == "--export") exportMode = true;
        else if (!optionsDone && arg == "--list-boards") listMode = true;
        else if (!optionsDone && arg == "--strict") strict = true;
        else if (!optionsDone && arg == "--") optionsDone = true;
        else if (!optionsDone && arg.size() > 1 && arg[0] == '-')
            return fail(kUsageOrIo, "motoquill-sketch: unknown option " + quoted(arg) + " (try --help)");
        else if (path) return fail(kUsageOrIo, "motoquill-sketch: more than one settings file given (try --help)");
        else path = argv[i];
    }

    if (listMode) return listBoards();
    std::optional<ProjectRequest> project;
    if (projectKind) {
        const std::optional<motoquill::ProjectKind> kind = motoquill::projectKindById(*projectKind);
        if (!kind)
            return fail(kUsageOrIo,
                        "motoquill-sketch: unknown project kind " + quoted(*projectKind) + " (arduino or platformio)");
        if (!boardId) return fail(kUsageOrIo, "motoquill-sketch: --project needs --board (see --list-boards)");
        const motoquill::Board* board = motoquill::boardById(*boardId);
        if (!board)
            return fail(kUsageOrIo, "motoquill-sketch: unknown board " + quoted(*boardId) + " (see --list-boards)");
        if (!outDir || outDir->empty()) return fail(kUsageOrIo, "motoquill-sketch: --project needs --out DIR");
        if (exportMode) return fail(kUsageOrIo, "motoquill-sketch: --export and --project do not go together");
        project = ProjectRequest{*kind, board, std::string(name.value_or(motoquill::kDefaultProjectName)),
                                 std::filesystem::path(std::string(*outDir)), strict};
    } else if (boardId || name || outDir || strict) {
        return fail(kUsageOrIo, "motoquill-sketch: --board, --name, --out and --strict go with --project (try --help)");
    }

    std::string bytes;
    const bool fromStdin = !path || std::string_view(path) == "-";
    const std::string source = fromStdin ? std::string("standard input")
                                         : "'" + motoquill::echoed(path, std::numeric_limits<std::size_t>::max()) + "'";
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
    // The file is within the limit: its text (which invalid bytes can take past it) or the
    // record is not, and the core's message says which limits those are.
    if (outcome.status == motoquill::ImportStatus::TooLarge || outcome.status == motoquill::ImportStatus::OverLimit)
        return fail(kUsageOrIo,
                    "motoquill-sketch: " + source + ": " + std::string(motoquill::importMessage(outcome.status)));
    if (outcome.status != motoquill::ImportStatus::Imported)
        return fail(kBadFile, std::string(motoquill::importMessage(outcome.status)));

    if (project) return writeProjectFolder(store.settings(), *project);

    std::string text =
        exportMode ? motoquill::exportSettings(store.settings()) : motoquill::generateSketch(store.settings());
    text.push_back('\n');
    return writeOutput(text);
}

}  // namespace
