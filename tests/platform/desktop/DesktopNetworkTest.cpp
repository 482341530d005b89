#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <thread>

#include "platform/Answers.h"
#include "platform/desktop/DesktopNetwork.h"
#include "support/TestEngine.h"

namespace {

/// A server on the loopback address that answers each path in its own way: "/good", "/fail", "/huge", "/garbage",
/// and "/held", which answers only once the test lets it.
class LoopbackServer {
public:
    LoopbackServer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 8);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Serve(); });
    }

    ~LoopbackServer() {
        Release();
        shutdown(listener, SHUT_RDWR);
        close(listener);
        thread.join();
        for (std::thread& each : clients) each.join();
    }

    std::string Url(std::string_view path) const { return Format("http://127.0.0.1:{0}{1}", port, path); }

    void Release() {
        const std::scoped_lock lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    void Serve() {
        while (true) {
            const int client = accept(listener, nullptr, nullptr);
            if (client < 0) return;
            clients.emplace_back([this, client] { Answer(client); });
        }
    }

    void Answer(int client) {
        char request[2048] = {};
        (void)!read(client, request, sizeof request - 1);
        const std::string_view line(request);
        std::string status = "200 OK", body = R"({"rows":[{"metricValues":[{"value":"12"}]}]})";
        if (line.find("GET /fail") == 0) status = "500 Internal Server Error";
        if (line.find("GET /huge") == 0) body = std::string(size_t(1) << 20, 'x');
        if (line.find("GET /garbage") == 0) body = "\x01\x02 not json {{{";
        if (line.find("GET /held") == 0) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return released; });
        }
        const std::string answer =
            Format("HTTP/1.1 {0}\r\nContent-Length: {1}\r\nConnection: close\r\n\r\n", status, body.size()) + body;
        (void)!write(client, answer.data(), answer.size());
        close(client);
    }

    int listener = -1;
    int port = 0;
    std::thread thread;
    std::vector<std::thread> clients;
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
};

/// Frames until the answers are in, with real time passing between them, as the network needs.
bool FramesUntil(TestEngine& engine, const std::function<bool()>& done, double seconds = 5) {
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

TEST(DesktopNetworkTest, RefusesWhatIsNotTheWebAndAnOfflineMachine) {
    TestEngine engine;
    DesktopNetwork network(ServiceHealth::Working, 2, 4096);
    DesktopNetwork offline(ServiceHealth::Unavailable, 2, 4096);
    EXPECT_EQ(offline.reachability(), NetworkService::Reachability::NotReachable);
    std::vector<HttpAnswer> answers;
    network.Get("file:///etc/passwd", [&](HttpAnswer answer) { answers.push_back(answer); });
    offline.Get("http://127.0.0.1:1/", [&](HttpAnswer answer) { answers.push_back(answer); });
    Answers::RunDue();
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(FramesUntil(engine, [&] { return answers.size() == 2; }));
    for (const HttpAnswer& answer : answers) {
        EXPECT_FALSE(answer.isSuccess());
        EXPECT_TRUE(answer.body.empty());
    }
}
