#pragma once

// A timer that calls OnTimer every Interval while it is enabled.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class TTimer final : public QObject {
    // No Q_OBJECT: it has no signals, slots or properties and is never cast; it is
    // a QObject only so that its window owns it.
public:
    explicit TTimer(QObject* owner);
    Q_DISABLE_COPY_MOVE(TTimer)

    void SetInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds Interval() const { return FTimer.intervalAsDuration(); }

    void SetEnabled(bool enabled);
    bool Enabled() const { return FTimer.isActive(); }

    // Fires OnTimer once, now, as the clock would. With the timer disabled,
    // a test drives the ticks itself, one at a time and in a known order.
    void Tick();

    std::function<void()> OnTimer;

private:
    QTimer FTimer;
};
