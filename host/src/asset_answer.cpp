#include "asset_answer.hpp"

#include "asset_resolver.hpp"
#include "content_type.hpp"
#include "link_policy.hpp"

#include <algorithm>

namespace motoquill::host {
namespace {

// Only the application's own documents may frame its documents.
constexpr std::string_view kFrameAncestors = "frame-ancestors 'self'";

// A refusal still answers, for an engine that needs a response; `message` is for one that
// reports errors as text.
AssetAnswer refused(AssetOutcome outcome, int status, std::string_view reason, std::string_view message,
                    std::string_view body, std::string_view contentType) {
    return {.outcome = outcome,
            .status = status,
            .reason = std::string(reason),
            .message = std::string(message),
            .body = {body.begin(), body.end()},
            .headers = {{"Content-Type", std::string(contentType)}}};
}

}  // namespace

AssetAnswer answerAsset(AssetTable table, const AssetRequest& request) {
    // The path is taken apart here rather than by a URI parser, which refuses a
    // stray "%" that the resolver treats as a character like any other.
    const auto path = privateOriginPath(request.url);
    if (!path) return {.outcome = AssetOutcome::NotOurs, .message = "unknown host"};
    if (!request.windowsOwnDocument && !isPrivateOriginUrl(request.shownUrl)) {
        return refused(AssetOutcome::Forbidden, 403, "Forbidden", "not for outside pages", "", "text/plain");
    }

    const AssetEntry* entry = resolveAsset(table, *path);
    auto bytes = entry != nullptr ? decompressAsset(*entry) : std::nullopt;
    if (!bytes) {
        constexpr std::string_view kDamaged = "damaged asset";
        return refused(AssetOutcome::Damaged, 500, "Internal Server Error", kDamaged, kDamaged,
                       "text/plain; charset=utf-8");
    }
    AssetAnswer answer{.outcome = AssetOutcome::Ok, .status = 200, .reason = "OK"};
    // The header too, not only the engine's content type: fetch() reads it
    // (WebAssembly.instantiateStreaming insists).
    answer.headers.push_back({"Content-Type", std::string(contentTypeFor(entry->key, *bytes))});
    answer.headers.push_back({"Content-Security-Policy", std::string(kFrameAncestors)});
    answer.body = std::move(*bytes);
    return answer;
}

std::string_view headerValue(const AssetAnswer& answer, std::string_view name) {
    const auto found = std::ranges::find(answer.headers, name, &AssetHeader::name);
    return found != answer.headers.end() ? std::string_view(found->value) : std::string_view();
}

}  // namespace motoquill::host
