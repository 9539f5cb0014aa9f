/*
 * Checks a reader's call against one table of permitted methods and turns the result into a
 * ruling. RuleOnReaderCall() looks up the interface and member, compares the signature, and only
 * then looks at the values of the arguments, so each step may rely on the one before it. A call
 * that gets through carries a copy of its arguments, changed only for GetRangeExtents. The two
 * listing functions walk the same table, so a row added there changes both the rulings and the
 * lists. Nothing is kept between calls.
 */
#include "ReaderCallRules.h"

#include <QtGlobal>

#include <algorithm>
#include <string_view>

namespace {

// One row of the table: a method and the D-Bus signature of its arguments, in order. An empty
// signature means that the method takes none.
struct TReaderMethod {
    std::string_view Interface;
    std::string_view Member;
    std::string_view Signature;
};

// The methods of the AT-SPI 2 interfaces that Qt's bridge serves for the
// readers (Qt's own readers too: a scroll bar of the window offers a value),
// with the arguments each takes; Qt 6.8 serves an object's id and two more
// of the text's. AT-SPI has more methods, which Qt's bridge answers only
// with an error: they are refused here. Properties come through
// org.freedesktop.DBus.Properties.
constexpr TReaderMethod ReaderMethods[] = {
    { "org.a11y.atspi.Accessible", "GetChildAtIndex", "i" },
    { "org.a11y.atspi.Accessible", "GetChildren", "" },
    { "org.a11y.atspi.Accessible", "GetIndexInParent", "" },
    { "org.a11y.atspi.Accessible", "GetRelationSet", "" },
    { "org.a11y.atspi.Accessible", "GetRole", "" },
    { "org.a11y.atspi.Accessible", "GetRoleName", "" },
    { "org.a11y.atspi.Accessible", "GetLocalizedRoleName", "" },
    { "org.a11y.atspi.Accessible", "GetState", "" },
    { "org.a11y.atspi.Accessible", "GetAttributes", "" },
    { "org.a11y.atspi.Accessible", "GetApplication", "" },
    { "org.a11y.atspi.Accessible", "GetInterfaces", "" },
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    { "org.a11y.atspi.Accessible", "GetAccessibleId", "" },
#endif

    { "org.a11y.atspi.Action", "GetDescription", "i" },
    { "org.a11y.atspi.Action", "GetName", "i" },
    { "org.a11y.atspi.Action", "GetKeyBinding", "i" },
    { "org.a11y.atspi.Action", "GetActions", "" },
    { "org.a11y.atspi.Action", "DoAction", "i" },

    { "org.a11y.atspi.Application", "GetLocale", "u" },
    { "org.a11y.atspi.Application", "GetApplicationBusAddress", "" },

    { "org.a11y.atspi.Component", "Contains", "iiu" },
    { "org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu" },
    { "org.a11y.atspi.Component", "GetExtents", "u" },
    { "org.a11y.atspi.Component", "GetPosition", "u" },
    { "org.a11y.atspi.Component", "GetSize", "" },
    { "org.a11y.atspi.Component", "GetLayer", "" },
    { "org.a11y.atspi.Component", "GetMDIZOrder", "" },
    { "org.a11y.atspi.Component", "GrabFocus", "" },
    { "org.a11y.atspi.Component", "GetAlpha", "" },
    { "org.a11y.atspi.Component", "SetExtents", "iiiiu" },
    { "org.a11y.atspi.Component", "SetPosition", "iiu" },
    { "org.a11y.atspi.Component", "SetSize", "ii" },

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    { "org.a11y.atspi.Text", "GetStringAtOffset", "iu" },
#endif
    { "org.a11y.atspi.Text", "GetText", "ii" },
    { "org.a11y.atspi.Text", "SetCaretOffset", "i" },
    { "org.a11y.atspi.Text", "GetTextBeforeOffset", "iu" },
    { "org.a11y.atspi.Text", "GetTextAtOffset", "iu" },
    { "org.a11y.atspi.Text", "GetTextAfterOffset", "iu" },
    { "org.a11y.atspi.Text", "GetCharacterAtOffset", "i" },
    { "org.a11y.atspi.Text", "GetAttributeValue", "is" },
    { "org.a11y.atspi.Text", "GetAttributes", "i" },
    { "org.a11y.atspi.Text", "GetDefaultAttributes", "" },
    { "org.a11y.atspi.Text", "GetCharacterExtents", "iu" },
    { "org.a11y.atspi.Text", "GetOffsetAtPoint", "iiu" },
    { "org.a11y.atspi.Text", "GetNSelections", "" },
    { "org.a11y.atspi.Text", "GetSelection", "i" },
    { "org.a11y.atspi.Text", "AddSelection", "ii" },
    { "org.a11y.atspi.Text", "RemoveSelection", "i" },
    { "org.a11y.atspi.Text", "SetSelection", "iii" },
    { "org.a11y.atspi.Text", "GetRangeExtents", "iiu" },
    { "org.a11y.atspi.Text", "GetBoundedRanges", "iiiiuuu" },
    { "org.a11y.atspi.Text", "GetAttributeRun", "ib" },
    { "org.a11y.atspi.Text", "GetDefaultAttributeSet", "" },
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    { "org.a11y.atspi.Text", "ScrollSubstringTo", "iiu" },
#endif

    // Its values are properties; Qt also offers this method, which is refused.
    { "org.a11y.atspi.Value", "SetCurrentValue", "d" },

    // Qt reads the interface and the property's name, and the value of a Set.
    // GetAll gives one argument where Qt reads two.
    { "org.freedesktop.DBus.Properties", "Get", "ss" },
    { "org.freedesktop.DBus.Properties", "Set", "ssv" },
    { "org.freedesktop.DBus.Introspectable", "Introspect", "" },
};

// Compares exactly, including case, and without making a QString of the name. The length is passed
// along because a string_view need not end in a zero byte. A null text equals an empty name, so a
// call without arguments matches an empty signature either way.
bool Is(const QString& text, std::string_view name)
{
    return text == QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

// Both names must match, since a member alone can be ambiguous: GetAttributes takes nothing on
// Accessible but an "i" on Text. A call that names no interface finds no row. The pointer leads
// into the constant table and stays valid.
const TReaderMethod* FindMethod(const QString& interface, const QString& member)
{
    for (const TReaderMethod& method : ReaderMethods)
        if (Is(member, method.Member) && Is(interface, method.Interface))
            return &method;
    return nullptr;
}

TReaderCallRuling Refused(const char* error)
{
    return { rvRefuse, {}, QString::fromLatin1(error) };
}

// An offset of a range, cut to the text; -1 at the end means "to the end".
int CutOffset(int offset, int length, bool end)
{
    // Must come before the clamp, which would turn -1 into 0 and make the range end at its start.
    if (end && offset == -1)
        return offset;
    // With a length of 12, a start of -5 becomes 0 and an end of 2147483647 becomes 12. The length
    // must not be negative, as std::clamp needs its bounds in order.
    return std::clamp(offset, 0, length);
}

} // namespace

// Lists the rows in table order, for example "org.a11y.atspi.Text.GetText(ii)". Rows compiled in
// only for Qt 6.8 and later appear only there.
QStringList ReaderCallMethods()
{
    const auto latin1 = [](std::string_view name) {
        return QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
    };
    QStringList methods;
    for (const TReaderMethod& method : ReaderMethods)
        methods << QStringLiteral("%1.%2(%3)")
                       .arg(latin1(method.Interface), latin1(method.Member), latin1(method.Signature));
    return methods;
}

QStringList ReaderCallInterfaces()
{
    QStringList interfaces;
    for (const TReaderMethod& method : ReaderMethods) {
        const QString name
            = QString::fromLatin1(method.Interface.data(), static_cast<qsizetype>(method.Interface.size()));
        // Many rows share an interface; each name is kept once, at its first appearance.
        if (!interfaces.contains(name))
            interfaces << name;
    }
    return interfaces;
}

// The caller must pass as many arguments as the signature describes: the signature is checked as
// text, and the list's own length is not.
TReaderCallRuling RuleOnReaderCall(const QString& interface, const QString& member, const QString& signature,
    const QVariantList& arguments, const TReaderObjectFacts& object)
{
    const TReaderMethod* method = FindMethod(interface, member);
    if (!method)
        return Refused("org.freedesktop.DBus.Error.UnknownMethod");
    // The whole signature must match, so GetText passes with "ii" but not with "i" or "iii". The
    // indexing of the arguments further down depends on this.
    if (!Is(signature, method->Signature))
        return Refused("org.freedesktop.DBus.Error.InvalidArgs");
    // The member alone is enough here, as each of these names stands in a single row and the
    // interface has already matched.
    if (Is(member, "GetBoundedRanges") || Is(member, "SetCurrentValue"))
        return Refused("org.freedesktop.DBus.Error.NotSupported");

    TReaderCallRuling ruling { rvPass, arguments, {} };
    // Any other property that is set keeps the plain pass. The arguments go on unchanged in both
    // cases; only the verdict differs.
    if (Is(interface, "org.freedesktop.DBus.Properties") && Is(member, "Set")
        && Is(arguments[0].toString(), "org.a11y.atspi.Application") && Is(arguments[1].toString(), "Id"))
        ruling.Verdict = rvPassAndAcknowledge;
    // Only the two offsets are replaced, again by ints, so the arguments still fit "iiu"; the
    // third is left alone. For an object without text the start becomes 0, and the end becomes 0
    // or stays -1.
    if (Is(member, "GetRangeExtents")) {
        ruling.Arguments[0] = CutOffset(arguments[0].toInt(), object.CharacterCount, false);
        ruling.Arguments[1] = CutOffset(arguments[1].toInt(), object.CharacterCount, true);
    }
    return ruling;
}
