#include "platform/stored_file.hpp"

#include "platform/win32/wide_text.hpp"

#include <windows.h>

#include <aclapi.h>

#include <atomic>
#include <filesystem>
#include <vector>

namespace motoquill::host::platform {
namespace {

std::string describe(DWORD error) {
    LPWSTR text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring message = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : toUtf8(message);
}

// The file's owner is the user this process runs as.
bool ownedByUs(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    bool ours = false;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> buffer(size);
        if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            ours = EqualSid(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, owner) != FALSE;
        }
        CloseHandle(token);
    }
    LocalFree(descriptor);
    return ours;
}

}  // namespace

std::optional<std::string> readStoredFile(const std::string& path, std::size_t maxBytes) {
    // A folder is not opened without backup semantics; a pipe, a device or anything else that
    // opens is refused by its type before a byte is read.
    const HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_READ | READ_CONTROL,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> text;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0 && ownedByUs(file)) {
        const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
        if (size <= maxBytes) {
            std::string bytes(static_cast<std::size_t>(size), '\0');
            std::size_t done = 0;
            bool failed = false;
            // The size may change while reading; reading stops at the size seen.
            while (done < bytes.size()) {
                DWORD read = 0;
                const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
                if (!ReadFile(file, bytes.data() + done, asked, &read, nullptr)) failed = true;
                if (failed || read == 0) break;
                done += read;
            }
            if (!failed) {
                bytes.resize(done);
                text = std::move(bytes);
            }
        }
    }
    CloseHandle(file);
    return text;
}

std::string writeStoredFile(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target(toWide(path));
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return ec.message();
    // A name of this process and write alone: two windows never share a temporary file.
    static std::atomic<unsigned> serial{0};
    const std::wstring temp =
        (target.parent_path() / (L"." + target.filename().wstring() + L"." + std::to_wstring(GetCurrentProcessId()) +
                                 L"-" + std::to_wstring(serial++) + L".tmp"))
            .wstring();
    const HANDLE file =
        CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return describe(GetLastError());
    DWORD error = ERROR_SUCCESS;
    for (std::string_view rest = bytes; !rest.empty() && error == ERROR_SUCCESS;) {
        DWORD written = 0;
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 20));
        if (!WriteFile(file, rest.data(), asked, &written, nullptr)) error = GetLastError();
        else if (written == 0) error = ERROR_WRITE_FAULT;
        rest.remove_prefix(written);
    }
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file)) error = GetLastError();
    CloseHandle(file);
    if (error == ERROR_SUCCESS &&
        !MoveFileExW(temp.c_str(), target.wstring().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        DeleteFileW(temp.c_str());
        return describe(error);
    }
    return {};
}

}  // namespace motoquill::host::platform
