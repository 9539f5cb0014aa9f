/*
 * Checks the rules for readers' calls as a pure table, with no window or bus: each row of
 * RuleCases describes one call and the object it is made on, and the ruling expected for it. The
 * parameterised test hands the row to RuleOnReaderCall and compares the verdict, the error name
 * and, unless the call is refused, the arguments to be passed on. Each row runs as a test of its
 * own, so a failure names the call that was ruled differently.
 */
#include "ReaderCallRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace {

// These strings are built at start-up and copied into RuleCases, so they must stay above it:
// within one source file such objects are initialised in the order they are defined.
const QString Text = QStringLiteral("org.a11y.atspi.Text");
const QString Value = QStringLiteral("org.a11y.atspi.Value");
const QString Application = QStringLiteral("org.a11y.atspi.Application");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");

// Rows fill these members by position, so a new member belongs at the end, with a default, or
// every row has to change.
struct TRuleCase {
    const char* Name;
    QString Interface;
    const char* Member;
    const char* Signature;
    QVariantList Arguments;
    TReaderObjectFacts Object;
    TReaderCallVerdict Verdict;
    // Left empty in the rows that expect a refusal, where it is not compared.
    QVariantList Passed; // the arguments Qt gets, when it gets the call
    const char* Error = "";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TRuleCase; without it a failure would show the row as raw bytes.
void PrintTo(const TRuleCase& rule, std::ostream* out)
{
    *out << rule.Name;
}

const TReaderObjectFacts OneCharacter { 1 };
const TReaderObjectFacts FourCharacters { 4 };

// For example, 0 to INT_MAX on one character is passed on as 0 to 1, while an end of -1 on four
// characters stays -1 and is not turned into 4. The errors differ by cause: a known member with
// the wrong signature gives InvalidArgs, a member or interface not offered gives UnknownMethod,
// and a real method that is deliberately held back gives NotSupported.
const TRuleCase RuleCases[] = {
    // A range reaching past either end is cut to the text; -1 as the end means the end.
    { "RangeToTheLargestEnd", Text, "GetRangeExtents", "iiu", { 0, INT_MAX, 0u }, OneCharacter, rvPass,
        { 0, 1, 0u } },
    { "RangeBeforeTheText", Text, "GetRangeExtents", "iiu", { INT_MIN, -1000, 1u }, OneCharacter, rvPass,
        { 0, 0, 1u } },
    { "RangeFromMinusOne", Text, "GetRangeExtents", "iiu", { -1, INT_MAX, 0u }, OneCharacter, rvPass,
        { 0, 1, 0u } },
    { "RangeToTheEnd", Text, "GetRangeExtents", "iiu", { 0, -1, 0u }, FourCharacters, rvPass, { 0, -1, 0u } },
    { "RangeInsideTheText", Text, "GetRangeExtents", "iiu", { 1, 3, 0u }, FourCharacters, rvPass,
        { 1, 3, 0u } },
    { "RangeOnNoText", Text, "GetRangeExtents", "iiu", { 5, INT_MAX, 0u }, {}, rvPass, { 0, 0, 0u } },
    // Qt reads arguments that are not there: a call must carry what AT-SPI gives it.
    { "RangeWithoutItsCoordinates", Text, "GetRangeExtents", "ii", { 0, 1 }, OneCharacter, rvRefuse, {},
        "org.freedesktop.DBus.Error.InvalidArgs" },
    { "ActionNameWithoutIndex", QStringLiteral("org.a11y.atspi.Action"), "GetKeyBinding", "", {}, {},
        rvRefuse, {}, "org.freedesktop.DBus.Error.InvalidArgs" },
    { "ActionNameOfAnyIndex", QStringLiteral("org.a11y.atspi.Action"), "GetName", "i", { INT_MIN }, {},
        rvPass, { INT_MIN } },
    { "ChildWithAnExtraArgument", QStringLiteral("org.a11y.atspi.Accessible"), "GetChildAtIndex", "ii",
        { 0, 0 }, {}, rvRefuse, {}, "org.freedesktop.DBus.Error.InvalidArgs" },
    { "PropertyGet", Properties, "Get", "ss", { Text, QStringLiteral("CharacterCount") }, OneCharacter,
        rvPass, { Text, QStringLiteral("CharacterCount") } },
    { "PropertyGetAll", Properties, "GetAll", "s", { Text }, OneCharacter, rvRefuse, {},
        "org.freedesktop.DBus.Error.UnknownMethod" },
    { "MemberAtSpiHasNot", QStringLiteral("org.a11y.atspi.Application"), "SetId", "", {}, {}, rvRefuse, {},
        "org.freedesktop.DBus.Error.UnknownMethod" },
    { "InterfaceTheConsoleHasNot", QStringLiteral("org.a11y.atspi.Table"), "GetAccessibleAt", "ii", { 0, 0 },
        {}, rvRefuse, {}, "org.freedesktop.DBus.Error.UnknownMethod" },
    // No reader offers editing or a selection of children.
    { "InsertIntoADisplay", QStringLiteral("org.a11y.atspi.EditableText"), "InsertText", "isi",
        { INT_MAX, QString(), INT_MAX }, OneCharacter, rvRefuse, {},
        "org.freedesktop.DBus.Error.UnknownMethod" },
    { "SelectAllChildren", QStringLiteral("org.a11y.atspi.Selection"), "SelectAll", "", {}, {}, rvRefuse, {},
        "org.freedesktop.DBus.Error.UnknownMethod" },
    { "ChildrenWithoutArguments", QStringLiteral("org.a11y.atspi.Accessible"), "GetChildren", "", {}, {},
        rvPass, {} },
    // A value is read and set through its properties; its own method would reach Qt without the value.
    { "ValueRead", Properties, "Get", "ss", { Value, QStringLiteral("CurrentValue") }, {}, rvPass,
        { Value, QStringLiteral("CurrentValue") } },
    { "ValueSetByItsProperty", Properties, "Set", "ssv", { Value, QStringLiteral("CurrentValue"), 20.0 }, {},
        rvPass, { Value, QStringLiteral("CurrentValue"), 20.0 } },
    { "ValueSetByItsMethod", Value, "SetCurrentValue", "d", { 20.0 }, {}, rvRefuse, {},
        "org.freedesktop.DBus.Error.NotSupported" },
    // Calls Qt takes without answering.
    { "BoundedRanges", Text, "GetBoundedRanges", "iiiiuuu", { 0, 0, 10, 10, 0u, 0u, 0u }, OneCharacter,
        rvRefuse, {}, "org.freedesktop.DBus.Error.NotSupported" },
    { "SetApplicationId", Properties, "Set", "ssv", { Application, QStringLiteral("Id"), 7 }, {},
        rvPassAndAcknowledge, { Application, QStringLiteral("Id"), 7 } },
    { "GetApplicationId", Properties, "Get", "ss", { Application, QStringLiteral("Id") }, {}, rvPass,
        { Application, QStringLiteral("Id") } },
};

class ReaderCallRulesTest : public testing::TestWithParam<TRuleCase> { };

TEST_P(ReaderCallRulesTest, RulesAsTheTableSays)
{
    const TRuleCase& rule = GetParam();
    const TReaderCallRuling ruling = RuleOnReaderCall(rule.Interface, QString::fromLatin1(rule.Member),
        QString::fromLatin1(rule.Signature), rule.Arguments, rule.Object);
    EXPECT_EQ(ruling.Verdict, rule.Verdict);
    EXPECT_EQ(ruling.Error, QString::fromLatin1(rule.Error));
    // Both passing verdicts reach this, so an acknowledged call must also keep its arguments.
    if (rule.Verdict != rvRefuse) {
        EXPECT_EQ(ruling.Arguments, rule.Passed);
    }
}

// The row's name becomes the last part of the test's name, so it must be unique and hold only
// letters, digits and underscores; GoogleTest aborts at registration otherwise.
INSTANTIATE_TEST_SUITE_P(Calls, ReaderCallRulesTest, testing::ValuesIn(RuleCases),
    [](const testing::TestParamInfo<TRuleCase>& rule) { return std::string(rule.param.Name); });

} // namespace
