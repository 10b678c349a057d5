#include "host_channel.hpp"

#include "host_scripts.hpp"
#include "identity.hpp"
#include "link_routing_call.hpp"

#include <bcrypt.h>

#include <array>

namespace motoquill::host::webview2 {
namespace {

// clang-format off
constexpr std::pair<std::string_view, HostCommand> kCommands[] = {
    {"open-link",   HostCommand::OpenLink},
    {"keep-record", HostCommand::KeepRecord},
};
// clang-format on

std::string guarded(std::string_view script) {
    return "if (window === window.top && location.href.startsWith('" + std::string(kAssetOrigin) + "/')) {\n" +
           std::string(script) + "\n}\n";
}

}  // namespace

std::wstring privateMainFrameScript(std::string_view script) { return toWide(guarded(script)); }

std::wstring newChannelToken() {
    std::array<unsigned char, 16> bytes{};
    if (BCryptGenRandom(nullptr, bytes.data(), bytes.size(), BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
        // Never a guessable token: without one no message is taken at all.
        return {};
    }
    static constexpr wchar_t kHex[] = L"0123456789abcdef";
    std::wstring token;
    for (unsigned char byte : bytes) {
        token.push_back(kHex[byte >> 4]);
        token.push_back(kHex[byte & 0xf]);
    }
    return token;
}

std::array<std::wstring, 3> documentScripts(const Permissions& permissions, std::wstring_view token) {
    // The channel: the view's postMessage, taken before any page script runs,
    // and the token, both out of the page's reach.
    const std::string channel =
        "((post, token) => Object.freeze({ postMessage: (message) => post(token + '\\n' + message.command + '\\n' + "
        "(message.command === 'keep-record' ? message.text : message.url)) }))(window.chrome.webview.postMessage.bind(window.chrome.webview), '" +
        toUtf8(token) + "')";
    return {toWide(guarded(kHostInternalsScript)), toWide(guarded(linkRoutingCall(permissions, channel) + ";")),
            toWide(guarded(kDropGuardScript))};
}

std::optional<HostRequest> hostRequest(ICoreWebView2WebMessageReceivedEventArgs* message, std::wstring_view token) {
    if (message == nullptr || token.empty()) return std::nullopt;
    LPWSTR source = nullptr;
    if (FAILED(message->get_Source(&source))) return std::nullopt;
    if (!isPrivateOriginUrl(takeString(source))) return std::nullopt;
    LPWSTR raw = nullptr;
    if (FAILED(message->TryGetWebMessageAsString(&raw)) || raw == nullptr) return std::nullopt;  // not a string
    const std::string text = takeString(raw);

    // token "\n" command "\n" argument (the argument may hold more lines)
    const std::string expectedToken = toUtf8(token);
    const std::size_t first = text.find('\n');
    if (first == std::string::npos || text.compare(0, first, expectedToken) != 0 || first != expectedToken.size()) {
        return std::nullopt;
    }
    const std::size_t second = text.find('\n', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::string_view name = std::string_view(text).substr(first + 1, second - first - 1);
    for (const auto& [known, command] : kCommands) {
        if (name == known) return HostRequest{command, text.substr(second + 1)};
    }
    return std::nullopt;
}

}  // namespace motoquill::host::webview2
