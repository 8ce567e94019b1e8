// The window's accessible interfaces as assistive technology reads them,
// headless: the length list, the generate button's result, the status-bar
// link and the text queries of the edit fields. The events that tell of
// changes need a real accessibility bridge: the AT-SPI session tests check
// them.
#include "LinkAddress.h"
#include "support/WindowTestSupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

// Qt Test calls init before and cleanup after each test function and each data row, so no row
// meets text or a selected length that an earlier one left. The tests count on that start: the
// length list stands at 8 and a first string has already been generated.
class AccessibilityTest : public TWindowTest {
    Q_OBJECT

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    void lengthListIsNamedByItsCaptionAndTellsItsEntry();
    void generateButtonPresentsTheNewString();
    void statusBarAndItsPanelOpenTheAddress();
    void textQueriesAnswerEverywhere_data();
    void textQueriesAnswerEverywhere();

private:
    // A missing interface ends the whole program through qFatal, because callers use the result at
    // once. QVERIFY returns without a value, so it cannot stand in a function that returns a
    // pointer.
    static QAccessibleInterface* Interface(QObject* object) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        if (!iface) {
            qFatal("no accessible interface");
        }
        return iface;
    }
    // Reads from 0 to characterCount, the whole text. An object without a text interface gives a
    // marker string, so the comparison fails with a readable message instead of following a null
    // pointer.
    static QString TextOf(QObject* object) {
        QAccessibleTextInterface* text = Interface(object)->textInterface();
        return text ? text->text(0, text->characterCount()) : u"(no text interface)"_s;
    }
};

void AccessibilityTest::lengthListIsNamedByItsCaptionAndTellsItsEntry() {
    auto* list = Find<QComboBox>("ComboBox1");
    QAccessibleInterface* iface = Interface(list);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->text(QAccessible::Name), u"생성문자길이"_s);
    QCOMPARE(iface->text(QAccessible::Value), u"8"_s);
    QCOMPARE(TextOf(list), u"8"_s);
    // The size is compared first: a failed QCOMPARE leaves the test, so front() is not reached on
    // an empty list. Each pair holds the related interface first, here the one of the caption.
    const auto labels = iface->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->object(), Find<QLabel>("Panel1"));

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), u"9"_s);
    QCOMPARE(TextOf(list), u"9"_s);
    // Told as selected text, which is what a screen reader then speaks.
    int start = -1;
    int end = -1;
    // The text "9" is one character long, so a full selection runs from 0 to 1; the -1 in both
    // variables would show a call that wrote nothing. The interface was fetched before the key
    // press and must tell the new state.
    iface->textInterface()->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 1));
    QCOMPARE(iface->text(QAccessible::Name), u"생성문자길이"_s);
}

void AccessibilityTest::generateButtonPresentsTheNewString() {
    auto* button = Find<QPushButton>("Button1");
    auto* output = Find<QLineEdit>("Edit1");
    // The window generates a string when it is shown, so the button has a result to present before
    // anyone presses it. That string is not known here and is read from the output field.
    QCOMPARE(TextOf(button), u"생성된 문자열 "_s + output->text());

    // With lower-case letters and digits in the pool, 1 to 7 pick "b" to "h". The eighth draw
    // counts within the last ten, "1234567890", where position 8 is "9".
    Source.Replay({1, 2, 3, 4, 5, 6, 7, 8});
    QAccessibleActionInterface* actions = Interface(button)->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The comparison is retried while the event loop runs, so the test also holds if the press
    // takes effect only after doAction has returned.
    QTRY_COMPARE(output->text(), u"bcdefgh9"_s);
    QCOMPARE(TextOf(button), u"생성된 문자열 bcdefgh9"_s);
    QCOMPARE(Interface(button)->text(QAccessible::Name), u"생성하기.."_s);
    // The exit button has made nothing to present.
    QVERIFY(!Interface(Find<QPushButton>("Button2"))->textInterface());
}

void AccessibilityTest::statusBarAndItsPanelOpenTheAddress() {
#ifdef Q_OS_WIN
    QSKIP("the Windows shell opens it: windows-platform-tests checks that");
#endif
    const QUrl address(QString::fromUtf8(LinkAddress));
    // Made before the first action, so that both openings are in its list when the list is
    // compared at the end.
    TUrlRecorder browser(address.scheme());

    QAccessibleInterface* bar = Interface(Find<QStatusBar>("StatusBar1"));
    QAccessibleInterface* panel = Interface(Find<QLabel>("StatusText"));
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(panel->role(), QAccessible::Link);
    QCOMPARE(panel->text(QAccessible::Name),
             u"웹호스팅은 뮤라소 "_s + QString::fromUtf8(LinkAddress));
    QCOMPARE(bar->indexOfChild(panel), 0);
    // Bar and panel each offer the press action and nothing else, and each is pressed once, which
    // is why the address is expected twice.
    for (QAccessibleInterface* iface : {bar, panel}) {
        QVERIFY(!iface->state().focusable);
        QCOMPARE(iface->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(browser.Opened, (QList<QUrl>{address, address}));
}

// Each row names a query, its offset and the expected item with its range. In "ab cd. Ef" the last
// word covers 7 to 9 and the first sentence, with its trailing space, 0 to 7. The column names
// must match those that the test fetches.
void AccessibilityTest::textQueriesAnswerEverywhere_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("query"); // At, Before, After
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const QString text = u"ab cd. Ef"_s;
    const auto word = QAccessible::WordBoundary;
    const auto sentence = QAccessible::SentenceBoundary;
    const auto line = QAccessible::LineBoundary;
    // Qt 6.4's own answers never came back for these: the end of a text that
    // closes a word or a sentence, asked for directly, as -1 or at the caret.
    QTest::newRow("word at the end") << text << 'A' << word << 9 << u""_s << 9 << 9;
    // Offset -1 stands for the length of the text and -2 for the caret. The caret is at 9 because
    // the test types the text, so both must answer like offset 9.
    QTest::newRow("word at -1") << text << 'A' << word << -1 << u""_s << 9 << 9;
    QTest::newRow("word at the caret") << text << 'A' << word << -2 << u""_s << 9 << 9;
    QTest::newRow("sentence at the end") << text << 'A' << sentence << 9 << u""_s << 9 << 9;
    QTest::newRow("sentence at the end after a full stop")
        << u"ab."_s << 'A' << sentence << 3 << u""_s << 3 << 3;
    // Everywhere else Qt's own answers stand.
    QTest::newRow("word at the end after a full stop")
        << u"ab?"_s << 'A' << word << 3 << u"?"_s << 2 << 3;
    QTest::newRow("word at 0") << text << 'A' << word << 0 << u"ab"_s << 0 << 2;
    QTest::newRow("word in the last word") << text << 'A' << word << 8 << u"Ef"_s << 7 << 9;
    // Past the end there is no item at all, told by -1 and -1, unlike the empty item at the end
    // itself, which has the real position 9.
    QTest::newRow("word past the end") << text << 'A' << word << 10 << u""_s << -1 << -1;
    QTest::newRow("sentence at 0") << text << 'A' << sentence << 0 << u"ab cd. "_s << 0 << 7;
    QTest::newRow("line at the end") << text << 'A' << line << 9 << text << 0 << 9;
    QTest::newRow("word before the end") << text << 'B' << word << 9 << u"Ef"_s << 7 << 9;
    QTest::newRow("sentence before the end") << text << 'B' << sentence << 9 << u"Ef"_s << 7 << 9;
    QTest::newRow("word after the end") << text << 'F' << word << 9 << u""_s << -1 << -1;
    QTest::newRow("sentence after 0") << text << 'F' << sentence << 0 << u"Ef"_s << 7 << 9;
    // Qt's own queries have no answer for a boundary they do not know: they crashed.
    const auto unknown = QAccessible::TextBoundaryType(7);
    QTest::newRow("unknown boundary before") << text << 'B' << unknown << 3 << u""_s << -1 << -1;
    QTest::newRow("unknown boundary after") << text << 'F' << unknown << 3 << u""_s << -1 << -1;
}

// Typed into the output field; each query must come back with Qt's answer.
void AccessibilityTest::textQueriesAnswerEverywhere() {
    QFETCH(QString, text);
    QFETCH(char, query);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(int, offset);
    auto* output = Find<QLineEdit>("Edit1");
    output->setFocus();
    // Selecting all and deleting clears the string generated at start-up. The text is then typed,
    // not set, and compared before the query, so that a wrong answer cannot come from wrong input.
    QTest::keyClick(output, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(output, Qt::Key_Delete);
    QTest::keyClicks(output, text);
    QCOMPARE(TextOf(output), text);

    QAccessibleTextInterface* texts = Interface(output)->textInterface();
    // No row expects -3, so a query that leaves the positions unwritten fails even where -1 is the
    // right answer.
    int start = -3;
    int end = -3;
    QString item;
    switch (query) {
    case 'A':
        item = texts->textAtOffset(offset, boundary, &start, &end);
        break;
    case 'B':
        item = texts->textBeforeOffset(offset, boundary, &start, &end);
        break;
    default:
        item = texts->textAfterOffset(offset, boundary, &start, &end);
    }
    // QTEST compares with the column of that name in the current row and leaves the test at the
    // first mismatch.
    QTEST(item, "item");
    QTEST(start, "start");
    QTEST(end, "end");
}

// The class with Q_OBJECT is defined in this source file, so the code that moc generates for it
// has to be included here, after the definition.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
