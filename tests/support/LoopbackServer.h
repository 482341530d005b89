#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/Format.h"

/// A server on the loopback address that answers each path in its own way: "/good", "/fail", "/huge", "/garbage",
/// "/echo", which answers with the body it was sent, and "/held", which answers only once the test lets it.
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
    /// How many requests have come in, answered or not.
    int requestCount() const { return requests; }
    int answerCount() const { return answers; }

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
        const std::string request = Read(client);
        ++requests;
        const std::string_view line(request);
        std::string status = "200 OK", body = R"({"rows":[{"metricValues":[{"value":"12"}]}]})";
        if (line.find("GET /fail") == 0) status = "500 Internal Server Error";
        if (line.find("GET /huge") == 0) body = std::string(size_t(1) << 20, 'x');
        if (line.find("GET /garbage") == 0) body = "\x01\x02 not json {{{";
        if (line.find("POST /echo") == 0) body = request.substr(request.find("\r\n\r\n") + 4);
        if (line.find("GET /held") == 0) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return released; });
        }
        const std::string answer =
            Format("HTTP/1.1 {0}\r\nContent-Length: {1}\r\nConnection: close\r\n\r\n", status, body.size()) + body;
        // A client that has heard enough hangs up: that must not signal the test away.
        (void)!send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ++answers;
        close(client);
    }

    /// The headers, and as much of the body as they announce.
    static std::string Read(int client) {
        std::string request;
        char bytes[2048];
        while (true) {
            const size_t headersEnd = request.find("\r\n\r\n");
            if (headersEnd != std::string::npos) {
                const size_t field = request.find("Content-Length: ");
                const size_t length = field < headersEnd ? std::stoul(request.substr(field + 16)) : 0;
                if (request.size() >= headersEnd + 4 + length) return request;
            }
            const ssize_t count = read(client, bytes, sizeof bytes);
            if (count <= 0) return request;
            request.append(bytes, size_t(count));
        }
    }

    int listener = -1;
    int port = 0;
    std::thread thread;
    std::vector<std::thread> clients;
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    std::atomic<int> requests = 0, answers = 0;
};
