/*
 * Moves the system clock to a UTC time given in microseconds. It first tries clock_settime itself.
 * When that is refused, it calls SetTime on the time service over the D-Bus system bus, which may
 * ask the user for permission, and the reply becomes one of the three results.
 */
#include "platform/ClockSetter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <cerrno>
#include <ctime>

namespace {

constexpr std::int64_t MicrosPerSecond = 1'000'000;

std::int64_t NowMicros() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Seconds and nanoseconds are joined into microseconds: 2 s and 500000 ns give 2000500.
    return std::int64_t{now.tv_sec} * MicrosPerSecond + now.tv_nsec / 1000;
}

// The user may take a while to answer the password question.
constexpr int PermissionTimeoutMs = 5 * 60 * 1000;

} // namespace

TClockSetResult TSystemClockSetter::SetClock(std::int64_t utcMicros) {
    // Splits the microseconds into seconds and nanoseconds: 1500000 becomes 1 s and 500000 µs,
    // that is 500000000 ns.
    const timespec target{static_cast<time_t>(utcMicros / MicrosPerSecond),
                          static_cast<long>(utcMicros % MicrosPerSecond) * 1000};
    if (clock_settime(CLOCK_REALTIME, &target) == 0)
        return TClockSetResult::Set;

    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return TClockSetResult::Refused;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
    // Relative: the offset still holds when the user has taken time to allow the change.
    call << static_cast<qint64>(utcMicros - NowMicros()) << true << true;
    call.setInteractiveAuthorizationAllowed(true);
    const QDBusMessage reply = bus.call(call, QDBus::Block, PermissionTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return TClockSetResult::Set;
    if (reply.errorName() == QLatin1String("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"))
        return TClockSetResult::AutomaticSync;
    // Any other error name, including no reply within the timeout, counts as Refused.
    return TClockSetResult::Refused;
}
