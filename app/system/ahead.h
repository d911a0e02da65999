#pragma once
// A second thread for what a window will need before it is painted (its pictures decoded, its fonts
// looked up), done while the main thread builds and maps it. Jobs run one at a time, in the order
// given; a job must not touch widgets, pixmaps or anything else that belongs to the main thread.

#include <functional>
#include <future>
#include <memory>

namespace vs::ahead {

void post(std::function<void()> job);

// Runs a job on the second thread; its result is in the future.
template <class Job> auto run(Job job) -> std::shared_future<decltype(job())> {
    auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
    std::shared_future<decltype(job())> result = task->get_future().share();
    post([task] { (*task)(); });
    return result;
}

} // namespace vs::ahead
