#pragma once

// What a screen reader learns about a pop-up menu: a pop-up menu named as the
// window names it, whose children are its items, each a menu item read as
// its caption with one action, "press", that chooses it.
//
// Qt's own reading of a menu takes a negative child index as valid and
// crashes; here every index outside the items is simply no child.

class QAccessibleInterface;
class QObject;
class QString;

// The reader's interface of a menu or a menu's item, or nothing for any
// other object. For Qt's accessibility factory.
QAccessibleInterface* MenuInterface(const QString& className, QObject* object);
