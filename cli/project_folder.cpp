#include "project_folder.hpp"

#include "echoed.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace motoquill {

namespace {

namespace fs = std::filesystem;

std::string reason(int error) { return std::strerror(error); }

std::string shown(const fs::path& p) { return "'" + echoed(p.string(), std::numeric_limits<std::size_t>::max()) + "'"; }

// open, write all, fsync, close: a file is complete on the disk or the call fails.
int writeFile(const fs::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    return ::close(fd) == 0 ? 0 : errno;
}

// A rename is durable once the folder that holds the name is synced.
int syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fsync(fd);
    const int error = rc == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

bool isEmptyFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec) && fs::is_empty(p, ec) && !ec;
}

// Puts `from` in place as `to` only while `to` is free: missing, or an empty folder.
int renameIntoPlace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int error = errno;
    // A folder replaces only an empty folder, so rename keeps a filled one (ENOTEMPTY).
    if ((error == EEXIST && isEmptyFolder(to)) || error == EINVAL || error == ENOSYS)
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    return error;
}

std::string notEmpty(const fs::path& folder) {
    return shown(folder) + " is not empty; choose another --out or --name (nothing was written)";
}

}  // namespace

FolderOutcome writeProjectFolder(const fs::path& out, const std::string& name, const std::vector<ProjectFile>& files) {
    const fs::path folder = out / name;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) return {false, "cannot write " + shown(out) + ": " + ec.message() + " (nothing was written)"};
    if (fs::exists(folder, ec)) {
        if (!fs::is_directory(folder, ec))
            return {false, "cannot write " + shown(folder) + ": it exists and is not a folder (nothing was written)"};
        if (!fs::is_empty(folder, ec)) return {false, notEmpty(folder)};
    }

    std::string pattern = (out / ("." + name + ".partial-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {false, "cannot write " + shown(folder) + ": " + reason(errno) + " (nothing was written)"};
    const fs::path temp = pattern;
    const auto discard = [&](const std::string& what, int error) {
        fs::remove_all(temp, ec);
        const std::string left =
            ec ? "; the unfinished copy " + shown(temp) + " could not be removed" : " (nothing was left)";
        return FolderOutcome{false,
                             "cannot write " + shown(folder) + ": " + reason(error) + " while writing " + what + left};
    };
    // mkdtemp makes the folder private; a project folder has the usual rights.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(temp.c_str(), 0777 & ~mask) != 0) return discard("the folder", errno);

    const std::string prefix = name + "/";
    for (const ProjectFile& f : files) {
        const fs::path relative = f.path.substr(f.path.starts_with(prefix) ? prefix.size() : 0);
        const fs::path path = temp / relative;
        if (path.parent_path() != temp) {
            fs::create_directories(path.parent_path(), ec);
            if (ec) return discard(relative.parent_path().string(), ec.value());
        }
        if (const int error = writeFile(path, f.text)) return discard(relative.string(), error);
    }
    for (const ProjectFile& f : files) {
        const fs::path relative = f.path.substr(f.path.starts_with(prefix) ? prefix.size() : 0);
        if (relative.has_parent_path())
            if (const int error = syncFolder(temp / relative.parent_path()))
                return discard(relative.parent_path().string(), error);
    }
    if (const int error = syncFolder(temp)) return discard("the folder", error);
    if (const int error = renameIntoPlace(temp, folder)) {
        if (error == EEXIST || error == ENOTEMPTY) {
            fs::remove_all(temp, ec);
            return {false, notEmpty(folder)};
        }
        return discard("the folder's name", error);
    }
    // The folder is in place and whole; a failed sync of its parent leaves only the name's
    // durability in doubt, which no message could undo.
    syncFolder(out);
    return {true, ""};
}

}  // namespace motoquill
