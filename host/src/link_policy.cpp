#include "link_policy.hpp"

#include "identity.hpp"

#include <algorithm>
#include <cctype>

namespace motoquill::host {
namespace {

bool isSchemeChar(char c, bool first) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

}  // namespace

std::string urlScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!isSchemeChar(url[i], i == 0)) return {};
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))));
    }
    return scheme;
}

bool isOpenableUrl(std::string_view url) {
    // A handler receives the address as one argument; blanks or control
    // characters mean it was not a normalised absolute URL.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    if (!clean) return false;
    const std::string scheme = urlScheme(url);
    if (scheme.empty() || url.size() == scheme.size() + 1) return false;
    return std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) != kOpenableSchemes.end();
}

bool isPrivateOriginUrl(std::string_view url) {
    if (urlScheme(url) != kAssetScheme) return false;
    const std::string_view rest = url.substr(kAssetScheme.size() + 1);
    if (!rest.starts_with("//")) return false;
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    return authority == kAssetHost;
}

}  // namespace motoquill::host

namespace motoquill::host {
namespace {

// What the window itself may show; anything else it would only fail on.
constexpr std::array<std::string_view, 5> kWindowSchemes{"http", "https", "about", "blob", "data"};

bool isWindowScheme(const std::string& scheme) {
    return scheme == kAssetScheme ||
           std::find(kWindowSchemes.begin(), kWindowSchemes.end(), scheme) != kWindowSchemes.end();
}

}  // namespace

NavigationDecision decideNavigation(const NavigationRequest& request) {
    const std::string scheme = urlScheme(request.url);
    const bool primaryOrNoMouse = request.mouseButton <= 1;

    if (request.newWindow) {
        // No pop-ups: only a plain user action may leave the window.
        if (!request.userGesture || !primaryOrNoMouse || request.altOrMeta) return NavigationDecision::Ignore;
        if (isOpenableUrl(request.url)) return NavigationDecision::OpenExternally;
        if (isPrivateOriginUrl(request.url)) return NavigationDecision::LoadInWindow;
        return NavigationDecision::Ignore;
    }

    if (!primaryOrNoMouse || request.altOrMeta) return NavigationDecision::Ignore;
    // The window cannot show mail or telephone addresses; their handler can.
    if (scheme == "mailto" || scheme == "tel") {
        return request.userGesture && isOpenableUrl(request.url) ? NavigationDecision::OpenExternally
                                                                 : NavigationDecision::Ignore;
    }
    return isWindowScheme(scheme) ? NavigationDecision::Allow : NavigationDecision::Ignore;
}

}  // namespace motoquill::host
