/*
 * Both parts fill the message in one pass, so "%2" inside a path stays literal.
 */
#include "PictureError.h"

EPictureError::EPictureError(const QString& picture, const QString& cause)
    : Exception(QStringLiteral("Cannot read picture \"%1\": %2").arg(picture, cause).toStdString())
    , FPicture(picture)
    , FCause(cause)
{
}
