#include "gtk_host.hpp"

#include <memory>
#include <utility>

namespace motoquill::host::gtk {
namespace {

// Resolves with the epoch time of the document's first contentful paint.
constexpr const char* kFirstPaintScript = R"js(
return await new Promise((resolve) => {
  const done = (entry) => resolve(performance.timeOrigin + entry.startTime);
  const seen = performance.getEntriesByName('first-contentful-paint');
  if (seen.length) return done(seen[0]);
  new PerformanceObserver((list) => {
    const entry = list.getEntriesByName('first-contentful-paint')[0];
    if (entry) done(entry);
  }).observe({ type: 'paint', buffered: true });
});
)js";

using Report = std::function<void(const platform::PageTiming&)>;

void onPaintMeasured(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Report> report(static_cast<Report*>(data));
    g_autoptr(JSCValue) value =
        webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
    platform::PageTiming timing;
    if (value != nullptr && jsc_value_is_number(value)) timing.firstPaintEpochMs = jsc_value_to_double(value);
    (*report)(timing);
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_COMMITTED) return;
    g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(onLoadChanged), data);
    webkit_web_view_call_async_javascript_function(view, kFirstPaintScript, -1, nullptr, "motoquill-measure", nullptr,
                                                   nullptr, onPaintMeasured, data);
}

}  // namespace

void watchFirstPaint(WebKitWebView* view, Report report) {
    g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), new Report(std::move(report)));
}

}  // namespace motoquill::host::gtk
