#pragma once

// What the console lets through of a call an accessibility client makes on
// one of its objects, before Qt's AT-SPI bridge answers it.
//
// Qt's bridge reads a call's arguments without checking that they are there,
// and some of its answers take time in proportion to an integer the client
// chose: the extents of a text range unite the rectangle of every offset from
// start to end, and never end when the end is the largest integer. So:
//
// - a call must carry the arguments AT-SPI gives it, or it is refused; so is
//   a method or an interface no reader offers (ReaderCallInterfaces(), which
//   a test holds to the interfaces the readers answer);
// - the ends of a text range are cut to the text, which leaves the answer as
//   it was and the work bounded by the text's length;
// - a call Qt takes without ever answering gets an answer: the bounded ranges
//   of a text are refused (Qt cannot send the empty list it makes), and
//   setting the application's id is acknowledged once Qt has taken it;
// - a value is set only through its property: Qt takes the value's own
//   method without the value it carries, so that method is refused.
//
// Everything else goes to Qt as it came. This knows no D-Bus connection and
// no object: the caller says what the object offers.

#include <QString>
#include <QStringList>
#include <QVariantList>

struct TReaderObjectFacts {
    int CharacterCount = 0; // 0 when the object shows no text
};

enum TReaderCallVerdict {
    rvPass, // Qt answers
    rvPassAndAcknowledge, // Qt takes it; the caller then gets an empty reply
    rvRefuse,
};

struct TReaderCallRuling {
    TReaderCallVerdict Verdict = rvPass;
    QVariantList Arguments; // what Qt gets when the call passes
    QString Error; // the D-Bus error name when it is refused
};

// The D-Bus interfaces whose methods a call may reach Qt by: AT-SPI's
// interfaces of the readers, and D-Bus's own properties and introspection.
QStringList ReaderCallInterfaces();

// Every method a call may reach Qt by, as "interface.Member(signature)" with
// the D-Bus signature of the arguments it takes: a test holds the AT-SPI ones
// to what Qt's bridge says it serves.
QStringList ReaderCallMethods();

TReaderCallRuling RuleOnReaderCall(const QString& interface, const QString& member, const QString& signature,
    const QVariantList& arguments, const TReaderObjectFacts& object);
