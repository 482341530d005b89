#pragma once

#include <functional>

/// Hands the platform's answers to the main thread, always in a later frame than the one that asked, also while the
/// game is paused. Services call it; the game runs what is due once a frame.
namespace Answers {

/// The frame that is asking now. Main thread only.
int Ask();
/// From any thread: runs `answer` on the main thread in the first frame after `askedInFrame`.
void Post(int askedInFrame, std::function<void()> answer);
/// Main thread only: runs `answer` in the next frame.
void Later(std::function<void()> answer);
/// Main thread, once a frame. Answers posted while it runs wait for the next frame.
void RunDue();
/// Drops every waiting answer, unrun. At shutdown, once no service can post any more.
void Clear();

}  // namespace Answers
