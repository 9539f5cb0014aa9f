#pragma once

// A multi-line edit box used as a read-only display of large text.
//
// It never takes the keyboard focus and shows no caret or selection: a press
// on it leaves the focus where it was, so typing into the window goes on.
// Showing a text replaces the whole content; each line is drawn centred.

#include "DrawnText.h"
#include "TControl.h"

#include <QStringList>

class TMemo final : public TControl {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);
    Q_DISABLE_COPY_MOVE(TMemo)

    void SetText(const QString& text);
    QString Text() const { return FLines.join(QLatin1Char('\n')); }

    void SetColor(const QColor& color);

    // The lines as they are drawn: each centred at the top of its own line
    // of the display's face.
    TDrawnText DrawnText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList FLines;
    QColor FColor = Qt::white;
};
