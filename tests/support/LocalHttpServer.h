// A small HTTP server on 127.0.0.1 (loopback only) for the tests: each
// connection is read up to the end of its body and answered by the test's
// handler from the path and the body. It serves a bounded number of
// connections and stops with the object.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpReply {
    std::string status = "200 OK";  // the status line's code and text, and any further header lines
    std::string body;
    // Sent in chunks without a length (Transfer-Encoding: chunked).
    bool chunked = false;
    // Only the head is sent (announcing the body's length); then the
    // connection stays silent until the server stops.
    bool silentAfterHead = false;
};

class LocalHttpServer {
public:
    using Handler = std::function<HttpReply(const std::string& path, const std::string& body)>;

    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        EXPECT_EQ(listen(listener_, 32), 0);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~LocalHttpServer() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        acceptor_.join();
        for (std::thread& handler : handlers_) handler.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    std::mutex lock;
    std::vector<std::string> requests;  // the head and body of each request, as received

private:
    void Accept() {
        for (int served = 0; served < 64 && !stopping_; served++) {
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            handlers_.emplace_back([this, connection] { Serve(connection); });
        }
    }

    void Serve(int connection) {
        std::string request;
        char block[4096];
        size_t body_at = std::string::npos;
        size_t wanted = 0;
        while (true) {
            ssize_t got = recv(connection, block, sizeof(block), 0);
            if (got <= 0) break;
            request.append(block, static_cast<size_t>(got));
            if (request[0] == 0x16) {  // a TLS handshake: this server speaks plain HTTP only
                close(connection);
                return;
            }
            if (body_at == std::string::npos && (body_at = request.find("\r\n\r\n")) != std::string::npos) {
                body_at += 4;
                size_t field = request.find("Content-Length: ");
                if (field != std::string::npos && field < body_at) wanted = std::stoul(request.substr(field + 16));
            }
            if (body_at != std::string::npos && request.size() >= body_at + wanted) break;
        }
        {
            std::lock_guard<std::mutex> guard(lock);
            requests.push_back(request);
        }
        std::string path = request.substr(request.find(' ') + 1);
        path = path.substr(0, path.find(' '));
        HttpReply reply = handler_(path, request.substr(body_at == std::string::npos ? request.size() : body_at));
        std::string head = "HTTP/1.1 " + reply.status + "\r\n" +
                           (reply.chunked ? std::string("Transfer-Encoding: chunked")
                                          : "Content-Length: " + std::to_string(reply.body.size())) +
                           "\r\nConnection: close\r\n\r\n";
        if (reply.silentAfterHead) {
            SendAll(connection, head);
            while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else if (reply.chunked) {
            std::string answer = head;
            constexpr size_t piece = 16384;
            for (size_t at = 0; at < reply.body.size(); at += piece) {
                size_t n = std::min(piece, reply.body.size() - at);
                char size[32];
                std::snprintf(size, sizeof(size), "%zx\r\n", n);
                answer += size + reply.body.substr(at, n) + "\r\n";
            }
            SendAll(connection, answer + "0\r\n\r\n");
        } else {
            SendAll(connection, head + reply.body);
        }
        close(connection);
    }

    static void SendAll(int connection, const std::string& bytes) {
        for (size_t sent = 0; sent < bytes.size();) {
            ssize_t put = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) break;
            sent += static_cast<size_t>(put);
        }
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> handlers_;
};
