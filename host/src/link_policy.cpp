#include "link_policy.hpp"

#include "asset_resolver.hpp"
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

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isMailField(std::string_view field) {
    static constexpr std::array<std::string_view, 5> kept{"to", "cc", "bcc", "subject", "body"};
    const std::string name = lowerCase(decodePercentEscapes(field.substr(0, field.find('='))));
    return std::find(kept.begin(), kept.end(), name) != kept.end();
}

// "mailto:" recipients ["?" field ("&" field)*], with only the fields a mail
// program may take from a web page; a fragment has no meaning here and goes too.
std::string keepMailFields(std::string_view url) {
    url = url.substr(0, url.find('#'));
    const std::size_t query = url.find('?');
    std::string out(url.substr(0, query));
    if (query == std::string_view::npos) return out;
    char separator = '?';
    std::string_view fields = url.substr(query + 1);
    while (true) {
        const std::size_t end = fields.find('&');
        const std::string_view field = fields.substr(0, end);
        if (!field.empty() && isMailField(field)) {
            out.push_back(separator);
            out.append(field);
            separator = '&';
        }
        if (end == std::string_view::npos) break;
        fields.remove_prefix(end + 1);
    }
    return out;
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

bool isOpenableUrl(std::string_view url, const Permissions& permissions) {
    // A handler receives the address as one argument; blanks or control
    // characters mean it was not a normalised absolute URL.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    if (!clean) return false;
    const std::string scheme = urlScheme(url);
    if (scheme.empty() || url.size() == scheme.size() + 1) return false;
    const auto& schemes = permissions.openableSchemes;
    return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

std::optional<std::string> handlerUrl(std::string_view url, const Permissions& permissions) {
    if (!isOpenableUrl(url, permissions)) return std::nullopt;
    if (urlScheme(url) == "mailto") return keepMailFields(url);
    return std::string(url);
}

std::optional<std::string_view> privateOriginPath(std::string_view url) {
    if (urlScheme(url) != kAssetScheme) return std::nullopt;
    const std::string_view rest = url.substr(std::string_view(kAssetScheme).size() + 1);
    if (!rest.starts_with("//")) return std::nullopt;
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#", 2), rest.size());
    if (rest.substr(2, authorityEnd - 2) != kAssetHost) return std::nullopt;
    const std::string_view path = rest.substr(authorityEnd, rest.find_first_of("?#", authorityEnd) - authorityEnd);
    return path.empty() ? std::string_view("/") : path;
}

bool isPrivateOriginUrl(std::string_view url) { return privateOriginPath(url).has_value(); }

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

NavigationDecision decideNavigation(const NavigationRequest& request, const Permissions& permissions) {
    const std::string scheme = urlScheme(request.url);
    const bool primaryOrNoMouse = request.mouseButton <= 1;

    if (request.newWindow) {
        // No pop-ups: only a plain user action may leave the window.
        if (!request.userGesture || !primaryOrNoMouse || request.altOrMeta) return NavigationDecision::Ignore;
        // The routing script takes every primary click on a link for a new window, so a request
        // that cannot say which click it was is one the script left: a middle, Alt- or Meta-click,
        // or script. It may be any of those, so it gets what they get.
        if (!request.clickKnown) return NavigationDecision::Ignore;
        if (isOpenableUrl(request.url, permissions)) return NavigationDecision::OpenExternally;
        if (isPrivateOriginUrl(request.url)) return NavigationDecision::LoadInWindow;
        return NavigationDecision::Ignore;
    }

    if (!primaryOrNoMouse || request.altOrMeta) return NavigationDecision::Ignore;
    // The window cannot show mail or telephone addresses; their handler can.
    if (scheme == "mailto" || scheme == "tel") {
        return request.userGesture && isOpenableUrl(request.url, permissions) ? NavigationDecision::OpenExternally
                                                                              : NavigationDecision::Ignore;
    }
    return isWindowScheme(scheme) ? NavigationDecision::Allow : NavigationDecision::Ignore;
}

}  // namespace motoquill::host
