#pragma once

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

// Runs `work` on a thread of its own and waits for its result until `deadline`; nothing when the deadline came
// first. On the event thread, events are processed meanwhile, so the windows keep painting; the window that runs
// the command keeps them from starting another. A thread that misses the deadline finishes on its own later, so
// `work` must own everything it uses.
template <typename T>
std::optional<T> resultBefore(std::chrono::steady_clock::time_point deadline, std::function<T()> work)
{
    auto result = std::make_shared<std::promise<T>>();
    std::future<T> answer = result->get_future();
    std::thread([work = std::move(work), result] { result->set_value(work()); }).detach();

    const bool painting = QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    while (answer.wait_for(std::chrono::milliseconds(painting ? 20 : 50)) != std::future_status::ready) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        if (painting)
            QCoreApplication::processEvents();
    }
    return answer.get();
}
