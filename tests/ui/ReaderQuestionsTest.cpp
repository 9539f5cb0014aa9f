/*
 * Puts every accessibility question to the real window, including senseless offsets, indexes and
 * action names, and checks that each returns and that the answers agree with each other.
 * AskEverything walks the tree and hands each object to AskObject, which passes objects with text
 * on to AskText. Before each group of questions the test names it to a watch running on its own
 * thread, which ends the program if no new question is named for too long. The single test repeats
 * the whole round at the start and after each change of a display, so that answers kept from an
 * earlier text would show.
 */
#include "Unit1.h"

#include "TMemo.h"

#include "CameraCatalogue.h"
#include "ConsoleState.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "ConsoleWindowFixture.h"
#include "ReaderActions.h"
#include "ReaderMenuChoice.h"
#include "WindowHelpers.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Ends the test program, naming the question, when one question does not
// return: a hang would otherwise stop the whole suite without a word.
class TQuestionWatch final {
public:
    // The thread starts in the initializer list and uses the other members at once, so FThread
    // must stay the last member declared: members are built in declaration order.
    TQuestionWatch()
        : FThread([this] { Watch(); })
    {
    }
    // FDone is set under the lock so that the watch cannot check it, miss the change and then
    // sleep through the notification. The join must come before the mutex and the condition are
    // destroyed, as the thread still uses them.
    ~TQuestionWatch()
    {
        {
            std::lock_guard lock(FMutex);
            FDone = true;
        }
        FChanged.notify_one();
        FThread.join();
    }
    Q_DISABLE_COPY_MOVE(TQuestionWatch)

    void Asking(std::string question)
    {
        // Does not wake the watch, which keeps the cost of a question low. The watch notices the
        // new count when its current wait runs out.
        std::lock_guard lock(FMutex);
        FQuestion = std::move(question);
        ++FAsked;
    }

private:
    // Compares the question count at the start and end of each wait. If question 6 is asked 10 s
    // into a wait and hangs, that wait ends at 60 s with a changed count, and the next ends at 120
    // s with the same one and aborts. So a hang is reported after 60 to 120 s. The time between
    // questions counts as well.
    void Watch()
    {
        // Held except while waiting, so FQuestion can be read below without a race against Asking.
        std::unique_lock lock(FMutex);
        while (!FDone) {
            const unsigned long long asked = FAsked;
            // Generous, also for a sanitizer build: a question takes microseconds.
            if (!FChanged.wait_for(lock, 60s, [&] { return FDone || FAsked != asked; })) {
                std::fprintf(stderr, "No answer within 60 s to: %s\n", FQuestion.c_str());
                // A thread that hangs inside a call cannot be made to return from here, so the
                // whole process ends.
                std::abort();
            }
        }
    }

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::string FQuestion = "(none yet)";
    // A counter rather than a comparison of texts, since the same question may be asked again in a
    // later round.
    unsigned long long FAsked = 0;
    bool FDone = false;
    std::thread FThread;
};

constexpr QAccessible::TextBoundaryType Boundaries[]
    = { QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary };

// Names an object for failure messages and for the watch. An interface need not have a QObject
// behind it, so the object name may be empty and the role and accessible name have to identify it.
std::string Describe(QAccessibleInterface* reader)
{
    return QStringLiteral("%1 '%2' (role %3)")
        .arg(reader->object() ? reader->object()->objectName() : QString(), reader->text(QAccessible::Name))
        .arg(int(reader->role()))
        .toStdString();
}

// Every question of every interface a control offers, at every offset past
// both ends of its text and with every boundary, against the real window.
class ReaderQuestions : public ConsoleWindowFixture {
protected:
    static QAccessibleInterface* Reader(QObject* object)
    {
        return QAccessible::queryAccessibleInterface(object);
    }

    // Walks the tree from the window and asks each object everything; then
    // the context menu, which is not in the tree until it is open.
    void AskEverything()
    {
        std::vector<QAccessibleInterface*> pending { Reader(Form.get()) };
        int asked = 0;
        while (!pending.empty()) {
            QAccessibleInterface* reader = pending.back();
            pending.pop_back();
            AskObject(reader);
            ++asked;
            for (int i = 0; i < reader->childCount(); ++i)
                pending.push_back(reader->child(i));
        }
        // Makes sure the walk really went down into the window; a tree that ended at the form
        // would otherwise pass.
        EXPECT_GT(asked, 60);

        // The menu must be open when doAction returns, as it is looked up right after.
        Reader(Control("Image12"))->actionInterface()->doAction(ShowMenu);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        AskObject(Reader(menu));
        for (int i = 0; i < Reader(menu)->childCount(); ++i)
            AskObject(Reader(menu)->child(i));
        // Left open, the menu would still be the active popup in the next round.
        CloseOpenPopup();
    }

    void AskObject(QAccessibleInterface* reader)
    {
        ASSERT_NE(reader, nullptr);
        const std::string who = Describe(reader);
        SCOPED_TRACE(who);
        // Named before the calls, so that the watch can say which group did not return.
        Watch.Asking("texts, role, state and place of " + who);
        // The last kind, 99, is none of Qt's own. The answers are dropped, because here it only
        // matters that the calls return.
        for (QAccessible::Text kind : { QAccessible::Name, QAccessible::Description, QAccessible::Value,
                 QAccessible::Help, QAccessible::Accelerator, QAccessible::DebugDescription,
                 QAccessible::UserText, static_cast<QAccessible::Text>(99) })
            (void)reader->text(kind);
        (void)reader->role();
        (void)reader->state();
        // Kept for the text questions, which check that each character lies inside this rectangle.
        const QRect place = reader->rect();

        Watch.Asking("children of " + who);
        const int count = reader->childCount();
        // Two indexes past either end. With 3 children the loop asks for -2 to 4, and only 0, 1
        // and 2 may give a child.
        for (int i = -2; i < count + 2; ++i) {
            QAccessibleInterface* child = reader->child(i);
            EXPECT_EQ(child != nullptr, i >= 0 && i < count) << "child " << i << " of " << count;
            if (child) {
                EXPECT_EQ(reader->indexOfChild(child), i);
                // Compares pointers, so a child has to lead back to the very interface it was
                // reached from.
                EXPECT_EQ(child->parent(), reader) << "child " << i;
            }
        }
        EXPECT_EQ(reader->indexOfChild(nullptr), -1);
        (void)reader->childAt(place.center().x(), place.center().y());
        (void)reader->childAt(-100000, -100000);

        Watch.Asking("relations of " + who);
        for (const auto& [other, relation] : reader->relations(QAccessible::AllRelations))
            EXPECT_NE(other, nullptr) << "relation " << int(relation);

        if (QAccessibleActionInterface* actions = reader->actionInterface()) {
            Watch.Asking("actions of " + who);
            const QStringList names = actions->actionNames();
            // The offered names are only described here, never run: running them would open menus
            // or change the displays in the middle of the round.
            for (const QString& name : names + QStringList { QString(), QStringLiteral("no such action") }) {
                (void)actions->localizedActionName(name);
                (void)actions->localizedActionDescription(name);
                (void)actions->keyBindingsForAction(name);
            }
            // An action that is not offered does nothing at all.
            const QStringList displays = Displays();
            // Compared with the state before rather than with nullptr, as the menu itself is open
            // while its own objects are asked.
            QWidget* popup = QApplication::activePopupWidget();
            actions->doAction(QStringLiteral("no such action"));
            actions->doAction(QString());
            EXPECT_EQ(QApplication::activePopupWidget(), popup);
            EXPECT_EQ(Displays(), displays);
        }

        if (QAccessibleValueInterface* value = reader->valueInterface()) {
            Watch.Asking("value of " + who);
            (void)value->currentValue();
            (void)value->minimumValue();
            (void)value->maximumValue();
            (void)value->minimumStepSize();
        }

        if (QAccessibleTextInterface* text = reader->textInterface())
            AskText(*text, place, who);
    }

    void AskText(QAccessibleTextInterface& text, QRect place, const std::string& who)
    {
        const int length = text.characterCount();
        const QString whole = text.text(0, length);
        // All later checks measure against this text and length, so the two must agree first.
        ASSERT_EQ(whole.size(), length);
        // For the text "12" this asks offsets -2 to 4, of which only 0 and 1 are characters.
        for (int offset = -2; offset <= length + 2; ++offset) {
            SCOPED_TRACE("offset " + std::to_string(offset));
            for (QAccessible::TextBoundaryType boundary : Boundaries) {
                using TQuery = QString (QAccessibleTextInterface::*)(
                    int, QAccessible::TextBoundaryType, int*, int*) const;
                // Pointers to the three member functions, so that they share one set of checks;
                // the name beside each is for the messages.
                const std::pair<const char*, TQuery> queries[] = {
                    { "textBeforeOffset", &QAccessibleTextInterface::textBeforeOffset },
                    { "textAtOffset", &QAccessibleTextInterface::textAtOffset },
                    { "textAfterOffset", &QAccessibleTextInterface::textAfterOffset },
                };
                for (const auto& [name, query] : queries) {
                    Watch.Asking(std::string(name) + "(" + std::to_string(offset) + ", boundary "
                        + std::to_string(boundary) + ") of " + who);
                    // A value no answer may have: a query that leaves start or end unset fails the
                    // range check below.
                    int start = -99;
                    int end = -99;
                    const QString piece = (text.*query)(offset, boundary, &start, &end);
                    SCOPED_TRACE(std::string(name) + " boundary " + std::to_string(boundary));
                    EXPECT_TRUE(0 <= start && start <= end && end <= length) << start << ".." << end;
                    // The piece must be exactly what its own range covers. In "12", a piece from 0
                    // to 1 has to be "1", and an empty piece needs equal ends.
                    EXPECT_EQ(piece, whole.mid(start, end - start));
                    // Only textAtOffset has to contain the offset it was asked about, and only
                    // where there is a character; the pieces before and after lie elsewhere.
                    if (query == &QAccessibleTextInterface::textAtOffset && offset >= 0 && offset < length) {
                        EXPECT_TRUE(start <= offset && offset < end) << start << ".." << end;
                    }
                }
            }

            Watch.Asking("characterRect(" + std::to_string(offset) + ") of " + who);
            const QRect box = text.characterRect(offset);
            // Offsets outside the text and line breaks are asked too, but have no visible box to
            // check.
            if (offset >= 0 && offset < length && whole.at(offset) != QLatin1Char('\n')) {
                EXPECT_FALSE(box.isEmpty());
                EXPECT_TRUE(place.contains(box)) << "the character lies on its control";
                // The way back: the centre of a character's box must give that character's offset.
                EXPECT_EQ(text.offsetAtPoint(box.center()), offset);
            }
            int start = -99;
            int end = -99;
            Watch.Asking("attributes(" + std::to_string(offset) + ") of " + who);
            EXPECT_FALSE(text.attributes(offset, &start, &end).isEmpty());
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, length) << "one run over the whole text";
            // Pairs every start with every end, including ends before the start; no pair may give
            // more than the whole text.
            for (int to = -2; to <= length + 2; ++to)
                EXPECT_LE(text.text(offset, to).size(), length);
            // The offset serves as a selection number here. There is no selection, so the call
            // only has to return.
            text.selection(offset, &start, &end);
        }
        EXPECT_EQ(text.offsetAtPoint(QPoint(-100000, -100000)), -1);
        EXPECT_EQ(text.selectionCount(), 0);
    }

    // Routes a camera as a reader user would. The marker is looked up by camera number in the
    // catalogue, because control names do not follow the numbers.
    void RouteByReader(int camera, const QString& output)
    {
        const auto row = std::ranges::find(CameraCatalogue(), camera, &TCameraMarker::Number);
        ASSERT_NE(row, CameraCatalogue().end());
        ChooseFromMenuByReader(*Form->SiteControl(row->Marker), output);
    }

    // Belongs to the fixture, so it already watches while the window is being opened and stops
    // only when the fixture is destroyed.
    TQuestionWatch Watch;
};

TEST_F(ReaderQuestions, EveryQuestionReturnsWithADefinedAnswerBeforeAndAfterEachDisplayChanges)
{
    {
        SCOPED_TRACE("at start");
        AskEverything();
    }
    RouteByReader(12, "Monitor plasma");
    RouteByReader(7, "Acquisizione");
    RouteByReader(15, "VideoWall");
    // Three different cameras, so a route that reached the wrong display would show. The pan/tilt
    // display stays at 0 because routing does not touch it.
    EXPECT_EQ(Displays(), QStringList({ "12", "7", "15", "0" }));
    // Each display changes once more, and the questions are asked after each.
    QTest::keyClicks(Form.get(), "45");
    // One change for each of the four displays, such as plasma from 12 to 44 and pan/tilt from 45
    // to 8, each kept as a function so that a full round of questions can follow it.
    const std::vector<std::function<void()>> changes {
        [this] { RouteByReader(44, "Monitor plasma"); },
        [this] { RouteByReader(3, "Acquisizione"); },
        [this] { RouteByReader(21, "VideoWall"); },
        [this] {
            // One digit commits by itself a moment later.
            QTest::keyClicks(Form.get(), "8");
            // Processes events while waiting, which lets the form's timer run and commit the lone
            // digit.
            EXPECT_TRUE(QTest::qWaitFor([this] { return Form->Memo4->Text() == "8"; }));
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const QStringList before = Displays();
        changes[i]();
        // Without a visible change the round after it would only repeat the previous one, so the
        // test stops here.
        ASSERT_NE(Displays(), before) << "change " << i;
        SCOPED_TRACE(Displays().join(' ').toStdString());
        AskEverything();
    }
}

} // namespace
