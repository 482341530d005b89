/*
 * Checks what DesktopNetwork hands back for pages that work, fail, run too long or hang, using a
 * server on this machine. A request returns at once and its answer comes later, so the tests wait
 * with FramesUntil, which plays a frame and runs the due answers turn by turn. The callbacks write
 * into locals of the test by reference, so each test waits for all its answers before it ends.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/Answers.h"
#include "platform/desktop/DesktopNetwork.h"
#include "support/LoopbackServer.h"
#include "support/TestEngine.h"

namespace {

/// Frames until the answers are in, with real time passing between them, as the network needs.
bool FramesUntil(TestEngine& engine, const std::function<bool()>& done, double seconds = 5) {
    // Each turn sleeps 10 ms, so 5 seconds make 500 turns; the frames' own time comes on top.
    for (int frames = static_cast<int>(seconds * 100); frames > 0; --frames) {
        engine.Frames(1);
        Answers::RunDue();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST(DesktopNetworkTest, EveryKindOfAnswerArrivesInALaterFrameAndNoneHoldsTheGameUp) {
    TestEngine engine;
    LoopbackServer server;
    DesktopNetwork network(ServiceHealth::Working, 2, 4096);
    std::map<std::string, HttpAnswer> answers;
    for (const char* path : {"/good", "/fail", "/huge", "/garbage", "/held"}) {
        network.Get(server.Url(path), [&answers, path](HttpAnswer answer) { answers[path] = std::move(answer); });
    }
    // The held request is still waiting for the server, yet frames go on and the others answer.
    engine.Frames(1);
    // Four answers are all but the held one. It is looked up with contains, since answers["/held"]
    // would add an empty entry and end the second wait at once.
    ASSERT_TRUE(FramesUntil(engine, [&] { return answers.size() == 4; }));
    EXPECT_FALSE(answers.contains("/held"));
    EXPECT_TRUE(answers["/good"].isSuccess());
    EXPECT_NE(answers["/good"].body.find("12"), std::string::npos);
    EXPECT_EQ(answers["/fail"].status, 500);
    EXPECT_FALSE(answers["/fail"].isSuccess());
    EXPECT_NE(answers["/huge"].error.find("larger than 4096"), std::string::npos);
    EXPECT_TRUE(answers["/huge"].body.empty());
    EXPECT_TRUE(answers["/garbage"].isSuccess());  // Making sense of it is the caller's part.

    ASSERT_TRUE(FramesUntil(engine, [&] { return answers.contains("/held"); }));
    EXPECT_NE(answers["/held"].error.find("imeout"), std::string::npos) << answers["/held"].error;
    server.Release();
    engine.log.warnings.clear();
}

TEST(DesktopNetworkTest, AFormIsPostedWithItsFieldsEscaped) {
    TestEngine engine;
    LoopbackServer server;
    DesktopNetwork network(ServiceHealth::Working, 2, 4096);
    std::optional<HttpAnswer> answer;
    network.PostForm(server.Url("/echo"), {{"message", "a b&c=d"}, {"name", "Zé"}, {"empty", ""}},
                     [&](HttpAnswer posted) { answer = std::move(posted); });
    ASSERT_TRUE(FramesUntil(engine, [&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->isSuccess()) << answer->error;
    // The & and = inside a value are escaped so that they do not split the field, é goes as its
    // two UTF-8 bytes, and an empty field keeps its name and =.
    EXPECT_EQ(answer->body, "message=a%20b%26c%3Dd&name=Z%C3%A9&empty=");
}

TEST(DesktopNetworkTest, RefusesWhatIsNotTheWebAndAnOfflineMachine) {
    TestEngine engine;
    DesktopNetwork network(ServiceHealth::Working, 2, 4096);
    DesktopNetwork offline(ServiceHealth::Unavailable, 2, 4096);
    EXPECT_EQ(offline.reachability(), NetworkService::Reachability::NotReachable);
    std::vector<HttpAnswer> answers;
    network.Get("file:///etc/passwd", [&](HttpAnswer answer) { answers.push_back(answer); });
    offline.Get("http://127.0.0.1:1/", [&](HttpAnswer answer) { answers.push_back(answer); });
    // Even a refusal known at once must not call back in the frame that asked, so running the due
    // answers here brings nothing yet.
    Answers::RunDue();
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(FramesUntil(engine, [&] { return answers.size() == 2; }));
    for (const HttpAnswer& answer : answers) {
        EXPECT_FALSE(answer.isSuccess());
        EXPECT_TRUE(answer.body.empty());
    }
}
