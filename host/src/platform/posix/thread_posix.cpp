#include "platform/platform.hpp"

#include <pthread.h>

namespace motoquill::host::platform {
namespace {

struct ThreadJob {
    const char* name;
    const std::function<void()>* job;
};

void* threadMain(void* raw) {
    auto* job = static_cast<ThreadJob*>(raw);
    pthread_setname_np(pthread_self(), job->name);
    (*job->job)();
    return nullptr;
}

}  // namespace

bool runOnThread(std::size_t stackBytes, const char* name, const std::function<void()>& job) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    ThreadJob threadJob{name, &job};
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
                         pthread_create(&thread, &attributes, threadMain, &threadJob) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) return false;
    pthread_join(thread, nullptr);
    return true;
}

}  // namespace motoquill::host::platform
