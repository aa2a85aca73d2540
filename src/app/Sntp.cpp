/*
 * Performs one SNTP exchange over UDP and the timestamp arithmetic it needs. QuerySntpServer
 * resolves the host and connects a datagram socket. It sends a request from BuildSntpRequest,
 * stamped with the local clock converted to UTC, and polls for the answer until a deadline.
 * ParseSntpAnswer then checks the answer and ComputeSntpResult derives offset, delay and new time.
 * Each failing step returns its status, and the two RAII holders close the socket and free the
 * address list on every return.
 */
#include "app/Sntp.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Seconds from 1900-01-01 to 1970-01-01, and the start of the next NTP era in Unix seconds.
constexpr std::int64_t NtpToUnixSeconds = 2'208'988'800;
// 2^32 − 2,208,988,800 = 2,085,978,496: the Unix second at which the 32-bit NTP seconds wrap.
constexpr std::int64_t NtpEra1Unix = (std::int64_t{1} << 32) - NtpToUnixSeconds;
constexpr std::int64_t MicrosPerSecond = 1'000'000;

// Big-endian: the byte at p[0] becomes the most significant.
std::uint64_t ReadTimestamp(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Big-endian, the mirror of ReadTimestamp: the lowest byte goes to p[7].
void WriteTimestamp(std::uint8_t* p, std::uint64_t v) {
    for (int i = 7; i >= 0; --i) {
        p[i] = static_cast<std::uint8_t>(v & 0xFF);
        v >>= 8;
    }
}

// Local milliseconds plus the bias in milliseconds, then scaled to microseconds; with bias −540
// (UTC+9) nine hours are subtracted.
TUtcMicros LocalToUtc(TLocalDateTime local, int biasMinutes) {
    return (local + std::int64_t{biasMinutes} * 60'000) * 1000;
}

// A socket closed on every way out.
struct TSocket {
    // −1 means nothing to close.
    int fd = -1;
    ~TSocket() {
        if (fd >= 0)
            ::close(fd);
    }
};

struct TAddresses {
    addrinfo* list = nullptr;
    ~TAddresses() {
        if (list)
            freeaddrinfo(list);
    }
};

} // namespace

// With 12 hosts the top index is 11, so r from 11 to 14 all pick the last host and negative r
// picks 0.
int PickSntpServerIndex(int r) {
    return std::clamp(r, 0, static_cast<int>(SntpServerHosts.size()) - 1);
}

std::uint64_t UtcToNtpTimestamp(TUtcMicros t) {
    std::int64_t seconds = t / MicrosPerSecond;
    std::int64_t micros = t % MicrosPerSecond;
    // % truncates toward zero, so t = −1 gives micros −1; this turns it into second −1 plus
    // 999,999 µs.
    if (micros < 0) {
        micros += MicrosPerSecond;
        --seconds;
    }
    // Modulo 2^32: times from 2036 on wrap into the next era.
    const auto ntpSeconds = static_cast<std::uint32_t>(seconds + NtpToUnixSeconds);
    // Microseconds scaled to 2^32 per second, rounded to nearest: 500,000 µs gives 2^31.
    const auto fraction = static_cast<std::uint32_t>(
        ((static_cast<std::uint64_t>(micros) << 32) + MicrosPerSecond / 2) / MicrosPerSecond);
    return (static_cast<std::uint64_t>(ntpSeconds) << 32) | fraction;
}

TUtcMicros NtpTimestampToUtc(std::uint64_t ntp) {
    const auto seconds = static_cast<std::uint32_t>(ntp >> 32);
    const std::uint64_t fraction = ntp & 0xFFFFFFFFu;
    // Top bit set means the era from 1968 to 2036; clear means the following era.
    const std::int64_t unixSeconds = (seconds & 0x80000000u)
                                         ? std::int64_t{seconds} - NtpToUnixSeconds
                                         : std::int64_t{seconds} + NtpEra1Unix;
    // fraction × 10^6 stays below 2^52, so the rounding cannot overflow; fraction 2^31 gives
    // 500,000 µs.
    const auto micros = static_cast<std::int64_t>((fraction * MicrosPerSecond + (1u << 31)) >> 32);
    return unixSeconds * MicrosPerSecond + micros;
}

int LocalTimeZoneBiasMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is seconds east of UTC; +32,400 becomes −540.
    return static_cast<int>(-local.tm_gmtoff / 60);
}

std::array<std::uint8_t, SntpPacketSize> BuildSntpRequest(std::uint64_t transmitTimestamp) {
    std::array<std::uint8_t, SntpPacketSize> packet{};
    packet[0] = 0x1B;
    // The server echoes these bytes into its originate field, which ParseSntpAnswer compares.
    WriteTimestamp(packet.data() + 40, transmitTimestamp);
    return packet;
}

TSntpAnswer ParseSntpAnswer(const std::uint8_t* data, std::size_t size,
                            std::uint64_t requestTransmit) {
    TSntpAnswer a;
    if (size < SntpPacketSize) {
        a.Status = TSntpStatus::ShortAnswer;
        return a;
    }
    const int leap = data[0] >> 6;
    const int stratum = data[1];
    const std::uint64_t originate = ReadTimestamp(data + 24);
    const std::uint64_t receive = ReadTimestamp(data + 32);
    const std::uint64_t transmit = ReadTimestamp(data + 40);
    // The first failing check decides the status, so an answer with leap 3 and stratum 0 reports
    // NotSynchronised.
    if (leap == 3)
        a.Status = TSntpStatus::NotSynchronised;
    else if (transmit == 0)
        a.Status = TSntpStatus::ZeroTransmit;
    else if (stratum == 0 || stratum > 15)
        a.Status = TSntpStatus::BadStratum;
    // An answer that does not echo our request's time is not ours (or is forged); taking its
    // timestamps would set the clock to nonsense.
    else if (originate != requestTransmit)
        a.Status = TSntpStatus::NotOurAnswer;
    else
        a.Status = TSntpStatus::Ok;
    // Converted whatever the status; callers must check Status first, as QuerySntpServer does.
    a.Originate = NtpTimestampToUtc(originate);
    a.Receive = NtpTimestampToUtc(receive);
    a.Transmit = NtpTimestampToUtc(transmit);
    return a;
}

TSntpResult ComputeSntpResult(TUtcMicros t1, TUtcMicros t2, TUtcMicros t3, TUtcMicros t4,
                              int biasMinutes) {
    TSntpResult r;
    r.Status = TSntpStatus::Ok;
    // Integer division truncates; e.g. t1 0, t2 1,000,100, t3 1,000,200, t4 400 give θ 999,950, δ
    // 300 and NewTime 1,000,250.
    r.Theta = ((t2 - t1) + (t3 - t4)) / 2;
    r.Delta = (t4 - t1) - (t3 - t2);
    r.NewTime = t1 + r.Theta + r.Delta;
    // Undoes LocalToUtc: microseconds to milliseconds, then the bias taken off.
    r.NewLocalTime = r.NewTime / 1000 - std::int64_t{biasMinutes} * 60'000;
    return r;
}

TSntpResult QuerySntpServer(const std::string& host, int port, int timeoutMs, const IClock& clock,
                            int biasMinutes) {
    TSntpResult result;
    addrinfo hints{};
    // IPv4 or IPv6, whichever the resolver returns; the port goes in as a numeric service string.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    TAddresses addresses;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses.list) != 0 ||
        !addresses.list) {
        result.Status = TSntpStatus::CannotResolve;
        return result;
    }
    // Connected, so that only the server's datagrams arrive.
    TSocket socket;
    // Tries each address in the resolver's order and keeps the first socket that connects.
    for (addrinfo* a = addresses.list; a; a = a->ai_next) {
        socket.fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (socket.fd < 0)
            continue;
        if (::connect(socket.fd, a->ai_addr, a->ai_addrlen) == 0)
            break;
        ::close(socket.fd);
        // Reset so TSocket's destructor does not close the descriptor a second time.
        socket.fd = -1;
    }
    if (socket.fd < 0) {
        result.Status = TSntpStatus::NetworkError;
        return result;
    }

    // The same value is stamped into the request and later required back as the answer's
    // originate.
    const std::uint64_t transmit = UtcToNtpTimestamp(LocalToUtc(clock.Now(), biasMinutes));
    const auto request = BuildSntpRequest(transmit);
    if (::send(socket.fd, request.data(), request.size(), 0) !=
        static_cast<ssize_t>(request.size())) {
        result.Status = TSntpStatus::NetworkError;
        return result;
    }

    using Steady = std::chrono::steady_clock;
    // A steady clock keeps the wait unaffected by changes to the PC clock, and retries after EINTR
    // only get the time still left.
    const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
    std::array<std::uint8_t, 1024> answer{};
    ssize_t size = -1;
    for (;;) {
        // Rounded up: a truncated rest would end the wait up to a millisecond early.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Steady::now()).count();
        if (left <= 0) {
            result.Status = TSntpStatus::NoAnswer;
            return result;
        }
        pollfd p{socket.fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            result.Status = TSntpStatus::NoAnswer;
            return result;
        }
        if (ready < 0) {
            result.Status = TSntpStatus::NetworkError;
            return result;
        }
        size = ::recv(socket.fd, answer.data(), answer.size(), 0);
        if (size < 0 && errno == EINTR)
            continue;
        break;
    }
    if (size < 0) {
        result.Status = TSntpStatus::NetworkError; // refused: nobody listens there
        return result;
    }
    // Taken as soon as the datagram is read, before parsing, so T4 is as close to arrival as the
    // code gets.
    const TUtcMicros arrival = LocalToUtc(clock.Now(), biasMinutes);
    const TSntpAnswer a = ParseSntpAnswer(answer.data(), static_cast<std::size_t>(size), transmit);
    if (a.Status != TSntpStatus::Ok) {
        result.Status = a.Status;
        return result;
    }
    return ComputeSntpResult(a.Originate, a.Receive, a.Transmit, arrival, biasMinutes);
}
