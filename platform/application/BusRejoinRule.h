#pragma once

// When the console joins the accessibility bus again, and which of Qt's
// objects keeps Qt's connection to it.
//
// Qt's AT-SPI bridge connects once: when the bus it joined ends (its
// at-spi-bus-launcher and dbus-daemon killed or crashed) and a new one
// starts, the bridge keeps its dead connection and no reader reaches the
// console again. So when a bus is offered (org.a11y.Bus registered on the
// session bus), or Qt has just asked for one, the console joins it itself,
// once readers are on (Qt's accessibility is active), the connection Qt
// uses is no longer up, and no join is already under way.

struct TBusRejoinCase {
    bool ReadersOn = false; // Qt's accessibility is active
    bool Connected = false; // Qt's accessibility connection is up
    bool Joining = false; // a join started and has not finished
};

bool JoinsTheBusAgain(const TBusRejoinCase& situation);

// Whether a class is the one in Qt's bridge that holds its accessibility
// connection and follows org.a11y.Bus: it has one name on Qt 6.4 and another
// on 6.8 (its slot connectA11yBus(QString) is the same on both).
bool IsQtBusKeeper(const char* className);

// Whether the console frees the name of Qt's accessibility connection just
// after Qt's bridge started. On X, Qt first tries the address the X root
// window gives (AT_SPI_BUS), and a launcher that was killed leaves its dead
// address there: Qt's connection then failed, yet keeps its name, and Qt's
// connection to the live bus, which it makes once the session bus has told
// it where that is, would get the failed one back by that name. So a failed
// connection under that name is let go, unless the address was given
// explicitly (AT_SPI_BUS_ADDRESS), where Qt tries nothing else.
struct TQtBusStart {
    bool OnX = false; // the console runs on X (Qt's xcb platform)
    bool AddressGiven = false; // AT_SPI_BUS_ADDRESS is set
    bool NameTaken = false; // a connection has Qt's name
    bool Connected = false; // that connection is up
};

bool FreesQtsBusName(const TQtBusStart& start);
