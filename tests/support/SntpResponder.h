#pragma once

#include "app/Sntp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <thread>
#include <vector>

// A time server on 127.0.0.1 (a free port) that answers one request as the test says, or not
// at all.
class TSntpResponder {
  public:
    using TBytes = std::vector<std::uint8_t>;
    using TAnswer = std::function<std::optional<TBytes>(const TBytes& request)>;

    explicit TSntpResponder(TAnswer answer) : answer_(std::move(answer)) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t size = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TSntpResponder() {
        ::shutdown(fd_, SHUT_RDWR); // wakes the server when nothing came
        thread_.join();
        ::close(fd_);
    }
    TSntpResponder(const TSntpResponder&) = delete;
    TSntpResponder& operator=(const TSntpResponder&) = delete;

    int Port() const { return port_; }
    // The request received (after the answer has been sent).
    const TBytes& Request() const { return request_; }

    static std::uint64_t ReadTimestamp(const TBytes& p, std::size_t at) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < 8; ++i)
            v = (v << 8) | p[at + i];
        return v;
    }
    static void WriteTimestamp(TBytes& p, std::size_t at, std::uint64_t v) {
        for (int i = 7; i >= 0; --i) {
            p[at + i] = static_cast<std::uint8_t>(v & 0xFF);
            v >>= 8;
        }
    }

  private:
    void Serve() {
        std::uint8_t buffer[1024];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t n =
            ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (n <= 0)
            return;
        request_.assign(buffer, buffer + n);
        if (const auto reply = answer_(request_))
            ::sendto(fd_, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from),
                     size);
    }

    TAnswer answer_;
    int fd_ = -1;
    int port_ = 0;
    TBytes request_;
    std::thread thread_;
};

// A server answering `ahead` µs ahead of the asker's clock, 10 ms away, taking 1 ms to answer;
// the fields spoil the answer for the disregard rules.
struct TSntpServerAnswer {
    std::int64_t ahead = 5'000'000;
    std::uint8_t first = 0x24; // no leap warning, version 4, server
    std::uint8_t stratum = 2;
    bool echoOriginate = true;
    bool zeroTransmit = false;
    std::size_t size = 48;

    std::optional<TSntpResponder::TBytes> operator()(const TSntpResponder::TBytes& request) const {
        TSntpResponder::TBytes reply(size < 48 ? 48 : size, 0);
        reply[0] = first;
        reply[1] = stratum;
        const std::uint64_t t1 = TSntpResponder::ReadTimestamp(request, 40);
        const TUtcMicros t2 = NtpTimestampToUtc(t1) + ahead + 10'000;
        TSntpResponder::WriteTimestamp(reply, 24, echoOriginate ? t1 : t1 + 1);
        TSntpResponder::WriteTimestamp(reply, 32, UtcToNtpTimestamp(t2));
        TSntpResponder::WriteTimestamp(reply, 40, zeroTransmit ? 0 : UtcToNtpTimestamp(t2 + 1'000));
        reply.resize(size);
        return reply;
    }
};
