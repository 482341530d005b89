/*
 * Keeps one queue of answers behind a mutex, which other threads may fill while the main thread
 * takes out what is due.
 */
#include "platform/Answers.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace {

struct Pending {
    int askedInFrame;
    std::function<void()> answer;
};

std::mutex mutex;
std::vector<Pending> pending;

}  // namespace

int Answers::Ask() {
    return Time::frameCount();
}

void Answers::Post(int askedInFrame, std::function<void()> answer) {
    const std::scoped_lock lock(mutex);
    pending.push_back({askedInFrame, std::move(answer)});
}

void Answers::Later(std::function<void()> answer) {
    Post(Ask(), std::move(answer));
}

void Answers::RunDue() {
    const int frame = Time::frameCount();
    // Due answers are moved out under the lock but run after its release, since an answer that
    // posts another would otherwise lock this non-recursive mutex twice.
    std::vector<Pending> due;
    {
        const std::scoped_lock lock(mutex);
        for (auto it = pending.begin(); it != pending.end();) {
            // Strictly earlier: an answer asked for in frame 7 stays queued throughout frame 7.
            if (it->askedInFrame < frame) {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Pending& each : due) each.answer();
}

void Answers::Clear() {
    const std::scoped_lock lock(mutex);
    pending.clear();
}
