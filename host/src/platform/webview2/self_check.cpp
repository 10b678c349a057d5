#include "self_check.hpp"

#include "identity.hpp"

#include <array>
#include <string>

namespace motoquill::host::webview2 {
namespace {

// The checks the page's answer carries, each a JSON true or false.
// `waits`: the page may still be rendering it; the others hold or fail as soon
// as the document is there.
struct Check {
    std::string_view key;
    std::string_view label;
    bool waits;
};
// clang-format off
constexpr std::array<Check, 6> kChecks{{
    {"internals", "host internals defined before the page's scripts",         false},
    {"form",      "the form is rendered",                                     true},
    {"sketch",    "the sketch is rendered",                                   true},
    {"follows",   "the sketch follows a choice in the form (the core runs)", true},
    {"storage",   "local storage keeps a value",                              false},
    {"secure",    "the private origin is a secure context",                   false},
}};
// clang-format on

bool answered(std::string_view json, std::string_view key) {
    const std::string needle = "\"" + std::string(key) + "\":true";
    return json.find(needle) != std::string_view::npos;
}

std::string awareness() {
    const DPI_AWARENESS_CONTEXT context = GetThreadDpiAwarenessContext();
    if (AreDpiAwarenessContextsEqual(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return "per-monitor-v2";
    switch (GetAwarenessFromDpiAwarenessContext(context)) {
        case DPI_AWARENESS_PER_MONITOR_AWARE: return "per-monitor";
        case DPI_AWARENESS_SYSTEM_AWARE: return "system";
        case DPI_AWARENESS_UNAWARE: return "unaware";
        default: return "unknown";
    }
}

}  // namespace

std::string processReport(const std::wstring& userDataFolder) {
    return "code page: " + std::to_string(GetACP()) + "\n" + "DPI awareness: " + awareness() + "\n" +
           "DPI: " + std::to_string(GetDpiForSystem()) + "\n" + "user data folder: " + toUtf8(userDataFolder) + "\n";
}

std::wstring selfCheckScript() {
    // The motor choice is made once, by the first attempt that finds the
    // form; the page script's own reaction is what is waited for.
    const std::string origin = kAssetOrigin;
    return toWide(R"js((() => {
  const code = document.querySelector('#code code');
  const text = code ? code.textContent : '';
  const bldc = document.getElementById('bldc');
  if (bldc && !window.__motoquillSelfCheck) { window.__motoquillSelfCheck = true; bldc.click(); }
  let storage = false;
  try {
    localStorage.setItem('motoquill-self-check', 'kept');
    storage = localStorage.getItem('motoquill-self-check') === 'kept';
    localStorage.removeItem('motoquill-self-check');
  } catch (error) {}
  return JSON.stringify({
    internals: Object.prototype.hasOwnProperty.call(window, '__HOST_INTERNALS__'),
    form: !!document.querySelector('.section-card') && !!bldc,
    sketch: text.includes('#include <SimpleFOC.h>'),
    follows: text.includes('BLDCMotor motor'),
    storage,
    secure: window.isSecureContext && location.origin === ')js" +
                  origin + R"js(',
  });
})())js");
}

SelfCheckVerdict judgeSelfCheck(std::string_view answerJson, int attempt) {
    // ExecuteScript answers the script's string value as a JSON string.
    std::string json;
    for (std::size_t i = 0; i < answerJson.size(); ++i) {
        if (answerJson[i] == '\\' && i + 1 < answerJson.size()) ++i;
        if (answerJson[i] != ' ') json.push_back(answerJson[i]);
    }
    bool all = true;
    bool settled = false;  // a check that needs no waiting failed: the answer is known
    std::string report;
    for (const Check& check : kChecks) {
        const bool ok = answered(json, check.key);
        all = all && ok;
        settled = settled || (!ok && !check.waits);
        report += std::string(ok ? "ok   " : "FAIL ") + std::string(check.label) + "\n";
    }
    // No answer at all: the script did not run (yet), which waiting may change.
    if (json.empty()) settled = false;
    const bool outOfTime = attempt + 1 >= kSelfCheckAttempts;
    if (!all && !settled && !outOfTime) return {};
    if (!all && !settled) report += "gave up after 60 s waiting for the page to render the form and follow a choice\n";
    return {true, all, report};
}

}  // namespace motoquill::host::webview2
