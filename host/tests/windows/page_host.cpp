// The Windows host's own glue and asset table on a fake view, for the test that shows the
// real page in Chromium (real_page.test.mjs). It sets the view up as Motoquill.exe does (the
// record's script, then installWebView), completes the scripts as the runtime would, and
// prints one JSON line: the private origin, the first navigation, the scripts in the order
// they were added, and the self-check's script. Then it answers one JSON line per line read:
//
//   request <TAB> resource type <TAB> shown URL <TAB> URL   what the view's WebResourceRequested
//       handler answers: {"answered": false}, or status, reason, headers and base64 body
//   message <TAB> source URL <TAB> base64 text             what the host does with a message
//       posted on the channel: {"opened": URL or null, "kept": text or null}
//   judge <TAB> attempt <TAB> ExecuteScript's answer       the self-check's verdict
//
// The resource types are Playwright's names.
#include "app_context.hpp"
#include "asset_table.hpp"
#include "com.hpp"
#include "fake_webview2.hpp"
#include "json_text.hpp"
#include "self_check.hpp"
#include "session_keeping.hpp"
#include "webview_glue.hpp"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace motoquill::host::webview2 {
namespace {

using testing::jsonString;

// clang-format off
constexpr std::pair<std::string_view, COREWEBVIEW2_WEB_RESOURCE_CONTEXT> kResourceKinds[] = {
    {"document",    COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT},
    {"stylesheet",  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_STYLESHEET},
    {"image",       COREWEBVIEW2_WEB_RESOURCE_CONTEXT_IMAGE},
    {"media",       COREWEBVIEW2_WEB_RESOURCE_CONTEXT_MEDIA},
    {"font",        COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FONT},
    {"script",      COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SCRIPT},
    {"xhr",         COREWEBVIEW2_WEB_RESOURCE_CONTEXT_XML_HTTP_REQUEST},
    {"fetch",       COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH},
    {"texttrack",   COREWEBVIEW2_WEB_RESOURCE_CONTEXT_TEXT_TRACK},
    {"eventsource", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_EVENT_SOURCE},
    {"websocket",   COREWEBVIEW2_WEB_RESOURCE_CONTEXT_WEBSOCKET},
    {"manifest",    COREWEBVIEW2_WEB_RESOURCE_CONTEXT_MANIFEST},
};
// clang-format on

COREWEBVIEW2_WEB_RESOURCE_CONTEXT resourceKind(std::string_view name) {
    for (const auto& [known, kind] : kResourceKinds) {
        if (known == name) return kind;
    }
    return COREWEBVIEW2_WEB_RESOURCE_CONTEXT_OTHER;
}

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kBase64[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::string fromBase64(std::string_view text) {
    std::string out;
    unsigned group = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t value = kBase64.find(c);
        if (value == std::string_view::npos) continue;  // padding
        group = (group << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((group >> bits) & 0xff);
        }
    }
    return out;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        parts.push_back(line.substr(start, tab - start));
    }
    parts.push_back(line.substr(start));
    return parts;
}

std::string jsonOrNull(const std::optional<std::string>& text) { return text ? jsonString(*text) : "null"; }

class PageHost {
public:
    explicit PageHost(AppContext context)
        : context_(std::move(context)),
          // A folder that does not exist: the launch finds no record, and none is written.
          keeping_(toUtf8(temporaryFolder()) + "motoquill-page-host-absent\\session.json", nullptr) {}

    bool start(const std::wstring& token) {
        if (FAILED(keeping_.attach(view_.Get()))) return false;
        const GlueActions actions{
            .openExternally = [this](const std::string& url) { opened_ = url; },
            .keepRecord = [this](const std::string& text) { kept_ = text; },
            .failed = [](const std::string& why) { std::fprintf(stderr, "page host: %s\n", why.c_str()); },
        };
        if (FAILED(installWebView(view_.Get(), environment_.Get(), context_, token, actions))) return false;
        // The runtime completes the additions in order, each with its id.
        for (std::size_t i = 0; i < view_->scriptDone.size(); ++i) {
            const std::wstring id = L"script-" + std::to_wstring(i);
            if (view_->scriptDone[i] != nullptr) view_->scriptDone[i]->Invoke(S_OK, id.c_str());
        }
        return view_->navigations.size() == 1;
    }

    std::string startLine() const {
        std::string scripts;
        for (const std::wstring& script : view_->scripts) {
            scripts += (scripts.empty() ? "" : ", ") + jsonString(toUtf8(script));
        }
        return "{\"origin\": " + jsonString(kAssetOrigin) +
               ", \"start\": " + jsonString(toUtf8(view_->navigations.front())) + ", \"scripts\": [" + scripts +
               "], \"selfCheck\": " + jsonString(toUtf8(selfCheckScript())) + "}";
    }

    std::string answer(const std::vector<std::string>& request) {
        if (request[0] == "request" && request.size() == 4) return resource(request[1], request[2], request[3]);
        if (request[0] == "message" && request.size() == 3) return message(request[1], fromBase64(request[2]));
        if (request[0] == "judge" && request.size() == 3) {
            const SelfCheckVerdict verdict = judgeSelfCheck(request[2], std::stoi(request[1]));
            return std::string("{\"finished\": ") + (verdict.finished ? "true" : "false") +
                   ", \"passed\": " + (verdict.passed ? "true" : "false") +
                   ", \"report\": " + jsonString(verdict.report) + "}";
        }
        return "{\"error\": \"unknown request\"}";
    }

private:
    static std::wstring temporaryFolder() {
        wchar_t folder[MAX_PATH + 1] = L"";
        GetTempPathW(MAX_PATH + 1, folder);
        return folder;
    }

    std::string resource(const std::string& kind, const std::string& shown, const std::string& url) {
        view_->source = toWide(shown);  // what the handler reads as the window's address
        auto event = fake::make<fake::ResourceRequested>(url, resourceKind(kind));
        if (FAILED(view_->onResource->Invoke(view_.Get(), event.Get())) || event->answer() == nullptr) {
            return "{\"answered\": false}";
        }
        const fake::Response& response = *event->answer();
        return "{\"answered\": true, \"status\": " + std::to_string(response.status) +
               ", \"reason\": " + jsonString(toUtf8(response.reason)) +
               ", \"headers\": " + jsonString(toUtf8(response.headers)) +
               ", \"body\": " + jsonString(toBase64(response.bodyText())) + "}";
    }

    std::string message(const std::string& source, const std::string& text) {
        opened_.reset();
        kept_.reset();
        auto posted = fake::make<fake::MessageReceived>(source, text);
        view_->onMessage->Invoke(view_.Get(), posted.Get());
        return "{\"opened\": " + jsonOrNull(opened_) + ", \"kept\": " + jsonOrNull(kept_) + "}";
    }

    AppContext context_;
    SessionKeeping keeping_;
    ComPtr<fake::WebView> view_ = fake::make<fake::WebView>();
    ComPtr<fake::Environment> environment_ = fake::make<fake::Environment>();
    std::optional<std::string> opened_;
    std::optional<std::string> kept_;
};

}  // namespace
}  // namespace motoquill::host::webview2

int wmain(int argc, wchar_t** argv) {
    using namespace motoquill::host;
    if (argc != 2) return 2;
    // Lines as they are: no CR added or taken.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    const ContextResult assembled = assembleContext(embeddedAssets());
    if (!assembled.ok) {
        std::fprintf(stderr, "page host: %s\n", assembled.error.c_str());
        return 1;
    }
    webview2::PageHost host(assembled.context);
    if (!host.start(argv[1])) {
        std::fputs("page host: the view could not be set up\n", stderr);
        return 1;
    }
    std::string line = host.startLine() + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    while (std::getline(std::cin, line)) {
        const std::string answer = host.answer(webview2::fields(line)) + "\n";
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
