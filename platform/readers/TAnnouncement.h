#pragma once

// The notification a control shows to readers alone: the text they are told
// of its last change. Nothing is drawn. A child of the control, kept for the
// control's life (see ReaderAnnouncements.h).

#include <QObject>
#include <QString>

#include "TControl.h"

class TAnnouncement final : public QObject {
public:
    explicit TAnnouncement(TControl& control)
        : QObject(&control)
    {
    }
    Q_DISABLE_COPY_MOVE(TAnnouncement)

    QString Text;
};
