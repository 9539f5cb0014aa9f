#pragma once

// Brings the console back onto the accessibility bus after that bus has been
// started again, which Qt's bridge alone never does (BusRejoinRule.h says
// when). Watches org.a11y.Bus on the session bus; when a new bus is offered,
// asks for its address and connects to it on a worker thread, so that a bus
// that is slow to answer never holds the GUI thread; then hands Qt's bridge
// the new connection under Qt's own name for it ("a11y"), puts the guarded
// object tree, the device event controller and the cache on it, and tells
// the registry the application is there again, without waiting for its
// answer.
//
// Qt's object that keeps the connection is private to Qt: it is found by the
// events Qt's D-Bus code posts to it (the answer to its request for the
// address, or the owner change its service watcher hears), through an
// application-wide event filter that removes itself once it has found it.
//
// What stays on the old bus: Qt's copy of the connection it sends key events
// to readers on, which only a restarted console renews; keys then go to the
// console at once, as they do when no reader listens.

// Starts watching; called once Qt's bridge is active (ReaderCallGuard.h), so
// that a console without a reader watches nothing. Needs the application
// object and Qt's D-Bus session bus; without either it does nothing.
void InstallReaderBusRejoin();
