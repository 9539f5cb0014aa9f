#pragma once

// A picture that cannot be loaded. The message reads
// `Cannot read picture "<picture>": <cause>`.

#include <QString>

#include "Exception.h"

class EPictureError : public Exception {
public:
    EPictureError(const QString& picture, const QString& cause);

    const QString& Picture() const { return FPicture; }
    const QString& Cause() const { return FCause; }

private:
    QString FPicture;
    QString FCause;
};
