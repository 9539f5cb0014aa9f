#pragma once

// A caption. It sizes itself to its text, draws on a transparent background
// and takes the mouse over its rectangle without doing anything with it.

#include "TControl.h"

class TLabel final : public TControl {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);
    Q_DISABLE_COPY_MOVE(TLabel)

    void SetCaption(const QString& caption);
    QString Caption() const { return FCaption; }

    // Places the label; its size follows its text and font.
    void SetPlace(int left, int top);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AutoSize();

    QString FCaption;
};
