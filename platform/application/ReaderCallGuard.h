#pragma once

// Stands in front of Qt's AT-SPI bridge on the accessibility bus, so that no
// call a client makes, whatever integers it carries, keeps the console busy:
// the bridge's object tree is taken off the bus and this one put in its
// place; it checks every call by ReaderCallRules.h and hands what passes to
// the bridge, refusing the rest with a D-Bus error.
//
// Qt connects to the accessibility bus when the desktop's accessibility is
// switched on, which may happen at any time; the guard is put in place each
// time Qt reports accessibility switched on. Until then, and without that
// bus, it does nothing.

// Puts the guard in place once Qt's accessibility is on, and again whenever
// it comes on, and starts following the accessibility bus then
// (ReaderBusRejoin.h). Needs the application object.
void InstallReaderCallGuard();

class QDBusConnection;
class QObject;

// Serves the guarded tree on another connection to the accessibility bus
// (a new bus, after the one Qt joined has ended) and returns Qt's object
// behind it, or nullptr when Qt serves no tree yet.
QObject* ServeGuardedReaderTree(QDBusConnection& bus);
