// Drives the window as a user would: widgets are found by their names in the
// form and worked with the mouse and keyboard. A scripted random source makes
// every generated string exact.
#include "Generator.h"
#include "LinkAddress.h"
#include "SystemColours.h"
#include "support/WindowTestSupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <optional>

using namespace Qt::Literals::StringLiterals;

// Where a click on the status bar presses or lets go.
enum class TBarPoint { LeftEnd, Address, AboveBar, LeftOfWindow };
// QVariant carries test data, so the enum has to be a known metatype before it can be a column,
// added with addColumn<TBarPoint> and read back with QFETCH.
Q_DECLARE_METATYPE(TBarPoint)

class MainWindowTest : public TWindowTest {
    Q_OBJECT

private slots:
    // Qt Test calls this slot after each test function and after each row of a data-driven one,
    // even when a failed check returned early, so a row does not inherit the previous row's
    // window.
    void cleanup() { Close(); }

    void opensInItsInitialState();
    void showsAnExactStringOnOpening();
    void restoringTheWindowMakesNoNewString();
    void generatesOnlyWhenTheButtonIsPressed();
    void replacesATypedOverResultWhole();
    void emptiesTheOutputWhenNoSourceIsTicked();
    void ownCharactersOptionSwitchesTheField();
    // Qt Test pairs a slot ending in _data with the test of the same name by that name alone: it
    // fills the table once, then the test runs once for each row. Rename both together.
    void ownCharactersFieldKeepsOnlyPrintableAscii_data();
    void ownCharactersFieldKeepsOnlyPrintableAscii();
    void inputMethodsServeOnlyTheOutputField_data();
    void inputMethodsServeOnlyTheOutputField();
    void statusBarClickOpensTheAddressOnce_data();
    void statusBarClickOpensTheAddressOnce();
    void copiesFromTheOutputCarryTheSecretMarks_data();
    void copiesFromTheOutputCarryTheSecretMarks();
    void buttonsAnswerEnterAndSpace_data();
    void buttonsAnswerEnterAndSpace();
    void exitButtonClosesTheWindow();
    void tabWalksTheControlsInOrder();
    void captionsAreNeverClipped();
    void fontsShowKoreanAndTheOutputIsFixedPitch();

private:
    static void Type(QWidget* widget, const QString& text);
    static QVariant AskFocusObject(Qt::InputMethodQuery property);
    QPoint OnStatusBar(TBarPoint point) const;
};

// Types each character as a key that carries it, as a keyboard layout or an
// input method that delivers key events would.
void MainWindowTest::Type(QWidget* widget, const QString& text) {
    // Going by code point keeps an emoji whole: its two UTF-16 halves travel in one key event
    // instead of two broken ones. Empty text sends no key at all.
    for (const char32_t codePoint : text.toUcs4()) {
        // The key code says nothing here; the character is carried only in the event's text, which
        // is how Hangul, for which there is no plain key code, can be sent.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&codePoint, 1),
                            Qt::NoModifier);
    }
}

// Asks as the input-method plugins do before they take a key.
QVariant MainWindowTest::AskFocusObject(Qt::InputMethodQuery property) {
    QInputMethodQueryEvent query(property);
    // The event lives on the stack and is answered in place, so it must be sent, not posted.
    // Something must hold the focus by now; the caller waits for that first.
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &query);
    return query.value(property);
}

void MainWindowTest::opensInItsInitialState() {
    Open({});
    QCOMPARE(Form->windowTitle(), u"랜덤문자열생성기"_s);
    QCOMPARE(Source.SeedCount, 1);

    auto* length = Find<QComboBox>("ComboBox1");
    QCOMPARE(length->count(), 17);
    for (int i = 0; i < length->count(); ++i) {
        // The list runs without gaps from MinLength. With 17 entries ending in "20", it starts at
        // "4", so the opening choice "8" is the entry at index 4.
        QCOMPARE(length->itemText(i), QString::number(MinLength + i));
    }
    QCOMPARE(length->currentText(), u"8"_s);

    // The two boxes ticked at opening make up the 36-character pool, 26 lowercase letters and ten
    // digits, that the other tests start from.
    const QList<std::pair<const char*, bool>> ticked = {{"CheckBox4", true},
                                                        {"CheckBox5", false},
                                                        {"CheckBox2", true},
                                                        {"CheckBox3", false},
                                                        {"CheckBox1", false}};
    for (const auto& [name, checked] : ticked) {
        QVERIFY2(Find<QCheckBox>(name)->isChecked() == checked, name);
    }

    auto* ownCharacters = Find<QLineEdit>("Edit2");
    QVERIFY(!ownCharacters->isEnabled());
    QCOMPARE(ownCharacters->palette().color(QPalette::Base), Form->palette().color(clActiveBorder));
    // With the focus on this button from the start, Enter or Space generates without a click;
    // buttonsAnswerEnterAndSpace depends on it.
    QCOMPARE(QApplication::focusWidget(), Find<QPushButton>("Button1"));

    // Window flags: a close button, nothing to minimise, maximise or resize.
    QVERIFY(Form->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(Form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // No window flag tells that a size is fixed; equal minimum and maximum sizes do.
    QCOMPARE(Form->minimumSize(), Form->maximumSize());

    QCOMPARE(Find<QLabel>("StatusText")->text(),
             u"웹호스팅은 뮤라소 "_s + QString::fromUtf8(LinkAddress));
    QCOMPARE(Find<QStatusBar>("StatusBar1")->cursor().shape(), Qt::PointingHandCursor);
}

void MainWindowTest::showsAnExactStringOnOpening() {
    // Each number is an index into "a" to "z" followed by "1234567890": 25 is z, 26 is 1, 1 is b,
    // 34 is 9, 12 is m, 0 is a and 30 is 5. The eighth, 4, counts among the ten digits alone and
    // gives 5.
    Open({25, 26, 1, 34, 12, 0, 30, 4});
    QCOMPARE(Find<QLineEdit>("Edit1")->text(), u"z1b9ma55"_s);
    // Each request records how many choices were asked for: the whole pool of 36 for the first
    // seven characters, but ten for the last, which fits a draw from the pool's final ten bytes.
    QCOMPARE(Source.Requests, (std::vector<int>{36, 36, 36, 36, 36, 36, 36, 10}));
}

// Only the window's own opening makes a string; the show event the window
// system sends when the window is restored from the task bar does not.
void MainWindowTest::restoringTheWindowMakesNoNewString() {
    Open({});
    // The opening drew only zeros and shows "aaaaaaa1". With ones queued, a redraw would show
    // "bbbbbbb2", so the two cannot be confused. The check for no requests relies on Replay
    // starting a fresh record, without the opening's eight.
    Source.Replay({1, 1, 1, 1, 1, 1, 1, 1});
    Form->setWindowState(Qt::WindowMinimized);
    // The window system changes the state in its own time, so the test waits for it; restoring too
    // early might never minimise the window at all.
    QTRY_VERIFY(Form->isMinimized());
    Form->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(!Form->isMinimized());
    QVERIFY(Form->isVisible());
    QCOMPARE(Find<QLineEdit>("Edit1")->text(), u"aaaaaaa1"_s);
    QVERIFY2(Source.Requests.empty(), "restoring the window drew a new string");
}

void MainWindowTest::generatesOnlyWhenTheButtonIsPressed() {
    Open({});
    auto* output = Find<QLineEdit>("Edit1");
    const QString first = output->text();
    // Twelve numbers for twelve characters: 62 is the last of 63 choices, 0 is "a", and the final
    // 9 is the last of ten. Both ends of the string are therefore "?", which checks the upper
    // limit of each range.
    Source.Replay({62, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9});

    auto* length = Find<QComboBox>("ComboBox1");
    length->setFocus();
    QTest::keyClick(length, Qt::Key_End); // the last entry, "20"
    QCOMPARE(length->currentText(), u"20"_s);
    length->setCurrentIndex(length->findText(u"12"_s));
    Tick("CheckBox3");
    QVERIFY(Find<QCheckBox>("CheckBox3")->isChecked());
    QCOMPARE(output->text(), first);
    // Equal text alone would not show a string that was drawn and thrown away; an empty record
    // does.
    QVERIFY(Source.Requests.empty());

    Press("Button1");
    // Lowercase, digits and special characters: 63 bytes, the last from "{}\|<>,./?".
    QCOMPARE(output->text(), u"?aaaaaaaaaa?"_s);
    // One request for each character and none to spare: a rejected or repeated draw would raise
    // the count above the chosen length.
    QCOMPARE(Source.Requests.size(), 12u);
    QCOMPARE(Source.Requests.front(), 63);
    QCOMPARE(Source.Requests.back(), 10);
}

void MainWindowTest::replacesATypedOverResultWhole() {
    Open({});
    auto* output = Find<QLineEdit>("Edit1");
    output->setFocus();
    QTest::keyClicks(output, u"typed by hand"_s);
    Source.Replay({1, 1, 1, 1, 1, 1, 1, 1});
    Press("Button1");
    // Comparing the whole text shows that nothing typed survives before or after the new string,
    // as it would if the result were inserted or appended.
    QCOMPARE(output->text(), u"bbbbbbb2"_s);
}

void MainWindowTest::emptiesTheOutputWhenNoSourceIsTicked() {
    Open({});
    for (const char* name : {"CheckBox4", "CheckBox2"}) {
        // Tick works as a click does and toggles the box, so on these two, ticked at opening, it
        // removes the tick.
        Tick(name);
    }
    // The own-characters option with an empty field adds nothing either.
    Tick("CheckBox1");
    // Clears the record of the opening's own draws, so that the check for no requests below speaks
    // of this press alone.
    Source.Replay({});
    Press("Button1");
    QCOMPARE(Find<QLineEdit>("Edit1")->text(), QString());
    QVERIFY(Source.Requests.empty());
}

void MainWindowTest::ownCharactersOptionSwitchesTheField() {
    Open({});
    auto* field = Find<QLineEdit>("Edit2");
    // Without the letters and digits, the pool is exactly what is typed into the field.
    for (const char* name : {"CheckBox4", "CheckBox2"}) {
        Tick(name);
    }

    Tick("CheckBox1");
    QVERIFY(field->isEnabled());
    QCOMPARE(field->palette().color(QPalette::Base), Form->palette().color(clWindow));
    // Ticking the option also moves the focus into the field, so the user can type at once. The
    // focus may arrive a little later, hence the wait.
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, u"xyz"_s);
    // Indices into the pool "xyz", in the order typed: 0 is x, 1 is y and 2 is z, which gives
    // "xyzzyxyz". A pool that was sorted or still held letters would give something else.
    Source.Replay({0, 1, 2, 2, 1, 0, 1, 2});
    Press("Button1");
    QCOMPARE(Find<QLineEdit>("Edit1")->text(), u"xyzzyxyz"_s);

    Tick("CheckBox1");
    QVERIFY(!field->isEnabled());
    QCOMPARE(field->palette().color(QPalette::Base), Form->palette().color(clActiveBorder));
    QCOMPARE(field->text(), u"xyz"_s);
    // Its text is kept but plays no part: no source is left.
    Source.Replay({});
    Press("Button1");
    QCOMPARE(Find<QLineEdit>("Edit1")->text(), QString());
}

void MainWindowTest::ownCharactersFieldKeepsOnlyPrintableAscii_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    // Space and "~" are the two ends of the printable range, 0x20 and 0x7E, so a limit that is off
    // by one loses a character here.
    QTest::newRow("plain ASCII and space") << u"a b~!"_s << u"a b~!"_s;
    QTest::newRow("Hangul") << u"a가b나"_s << u"ab"_s;
    QTest::newRow("emoji") << u"x😀y"_s << u"xy"_s;
    // Tab and U+0001 lie below the space, and U+007F lies just above "~". The escape takes exactly
    // four hex digits, so the "c" after it is a letter of its own.
    QTest::newRow("control characters") << u"a\tb\u007fc\u0001"_s << u"abc"_s;
    // Neither character may be folded into its ASCII lookalike: é does not become "e", nor the
    // full-width letter "A".
    QTest::newRow("Latin-1 and full-width") << u"éＡz"_s << u"z"_s;
}

void MainWindowTest::ownCharactersFieldKeepsOnlyPrintableAscii() {
    QFETCH(QString, input);
    QFETCH(QString, kept);
    Open({});
    Tick("CheckBox1");
    auto* field = Find<QLineEdit>("Edit2");

    Type(field, input);
    QCOMPARE(field->text(), kept);

    // The second half pastes the same input, because text from the clipboard reaches the field
    // without key events, and a filter on keys alone would miss it.
    field->clear();
    field->insert(u"[]"_s);
    field->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(input);
    QTest::keySequence(field, QKeySequence::Paste);
    QCOMPARE(field->text(), u"["_s + kept + u"]"_s);
    // The cursor must move by what was kept, not by what was pasted. For "a가b나" the field reads
    // "[ab]" and the cursor stands at 3, not 5.
    QCOMPARE(field->cursorPosition(), 1 + kept.size());
}

// What the desktop's input methods ask the focused widget before they take a
// key: only a field that answers ImEnabled true gets Hangul composed in it.
void MainWindowTest::inputMethodsServeOnlyTheOutputField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("turnedBackOn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("latinOnly");
    QTest::newRow("own characters, just ticked")
        << u"Edit2"_s << false << QString() << false << true;
    // On the Korean two-set layout the keys g, k and s are ㅎ, ㅏ and ㄴ, which an input method would
    // compose into 한.
    QTest::newRow("own characters, after keys")
        << u"Edit2"_s << false << u"gks12"_s << false << true;
    // Something turned them back on; any key in the field, even one that
    // types nothing, turns them off again.
    QTest::newRow("own characters, turned back on, then Left")
        << u"Edit2"_s << true << QString() << false << true;
    QTest::newRow("output") << u"Edit1"_s << false << QString() << true << false;
    QTest::newRow("output, after keys") << u"Edit1"_s << false << u"gks12"_s << true << false;
    QTest::newRow("length list") << u"ComboBox1"_s << false << QString() << false << false;
}

void MainWindowTest::inputMethodsServeOnlyTheOutputField() {
    QFETCH(QString, field);
    QFETCH(bool, turnedBackOn);
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    QFETCH(bool, latinOnly);
    Open({});
    // Needed for the Edit2 rows, since a disabled field cannot take the focus. It also moves the
    // focus there, so the row's own widget is focused afterwards.
    Tick("CheckBox1");
    auto* widget = Find<QWidget>(qPrintable(field));
    widget->setFocus();
    QTRY_COMPARE(QGuiApplication::focusObject(), widget);
    if (turnedBackOn) {
        widget->setAttribute(Qt::WA_InputMethodEnabled, true);
        widget->setInputMethodHints(Qt::ImhNone);
        // Proves that the input method really is back on before the key; otherwise the row would
        // pass without testing anything.
        QVERIFY(AskFocusObject(Qt::ImEnabled).toBool());
        QTest::keyClick(widget, Qt::Key_Left);
    }
    Type(widget, typed);

    QCOMPARE(AskFocusObject(Qt::ImEnabled).toBool(), enabled);
    // Some input-method plugins ask through QInputMethod, which calls the
    // widget directly instead of sending it an event.
    QCOMPARE(QInputMethod::queryFocusObject(Qt::ImEnabled, {}).toBool(), enabled);
    const auto hints = Qt::InputMethodHints(AskFocusObject(Qt::ImHints).toInt());
    QCOMPARE(hints.testFlag(Qt::ImhLatinOnly), latinOnly);
}

// The result is in the window's coordinates because the mouse events go to Window(), not to one
// widget. That lets a press land on the label and its release on the bar, or outside both.
QPoint MainWindowTest::OnStatusBar(TBarPoint point) const {
    const auto* bar = Find<QStatusBar>("StatusBar1");
    switch (point) {
    case TBarPoint::LeftEnd:
        return InWindow(*bar, QPoint(2, bar->height() / 2));
    case TBarPoint::Address: {
        const auto* address = Find<QLabel>("StatusText");
        return InWindow(*address, address->rect().center());
    }
    case TBarPoint::AboveBar:
        // A negative y lies above the bar's top edge, still inside the window; the negative x
        // below leaves the window on the left.
        return InWindow(*bar, QPoint(2, -8));
    case TBarPoint::LeftOfWindow:
        return InWindow(*bar, QPoint(-20, bar->height() / 2));
    }
    return {};
}

// A click is a press and a release of the left button on the bar (its text
// included); a double click is still one click.
void MainWindowTest::statusBarClickOpensTheAddressOnce_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<TBarPoint>("pressed");
    QTest::addColumn<TBarPoint>("released");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("opened");
    const auto left = Qt::LeftButton;
    const auto end = TBarPoint::LeftEnd;
    const auto address = TBarPoint::Address;
    QTest::newRow("left click") << left << end << end << false << 1;
    QTest::newRow("left click on the address") << left << address << address << false << 1;
    // The label lies on the bar and both count as one target, so moving from one to the other
    // between press and release is still a click.
    QTest::newRow("pressed on the address, released on the bar")
        << left << address << end << false << 1;
    // Qt delivers a double click as two presses and two releases, so code that opens the address
    // on every release would open it twice.
    QTest::newRow("double click") << left << end << end << true << 1;
    QTest::newRow("double click on the address") << left << address << address << true << 1;
    QTest::newRow("released above the bar") << left << end << TBarPoint::AboveBar << false << 0;
    QTest::newRow("released outside the window")
        << left << address << TBarPoint::LeftOfWindow << false << 0;
    // A release on the bar is not enough: the press must have been there too.
    QTest::newRow("pressed above the bar, released on it")
        << left << TBarPoint::AboveBar << end << false << 0;
    QTest::newRow("right click") << Qt::RightButton << end << end << false << 0;
    QTest::newRow("right double click") << Qt::RightButton << end << end << true << 0;
    QTest::newRow("middle click") << Qt::MiddleButton << address << address << false << 0;
}

void MainWindowTest::statusBarClickOpensTheAddressOnce() {
#ifdef Q_OS_WIN
    QSKIP("the Windows shell opens it: windows-platform-tests checks that");
#endif
    QFETCH(Qt::MouseButton, button);
    QFETCH(TBarPoint, pressed);
    QFETCH(TBarPoint, released);
    QFETCH(bool, doubleClick);
    QFETCH(int, opened);
    Open({});
    const QUrl address(QString::fromUtf8(LinkAddress));
    // Must exist before the click, since it stands in for the browser and records the addresses
    // opened under this scheme.
    TUrlRecorder browser(address.scheme());

    if (doubleClick) {
        // The whole double click happens at one point, so the row's release point is not used
        // here.
        QTest::mouseDClick(Window(), button, {}, OnStatusBar(pressed));
    } else {
        QTest::mousePress(Window(), button, {}, OnStatusBar(pressed));
        QTest::mouseRelease(Window(), button, {}, OnStatusBar(released));
    }
    QCOMPARE(browser.Opened.size(), opened);
    for (const QUrl& url : browser.Opened) {
        QCOMPARE(url.toString(), QString::fromUtf8(LinkAddress));
    }
    QVERIFY(Form->isVisible());
}

namespace {

// The marks that clipboard managers honour, by the system they run on
// (QSysInfo::kernelType): KDE's Klipper and GPaste the hint; Windows the
// registered formats of its clipboard history and cloud clipboard, whose
// exclusion mark counts whatever it holds.
struct TSecretMark {
    // Spelt exactly as QSysInfo::kernelType returns it, because the two are compared as they are.
    QString Kernel;
    QString Format;
    // No value means that only the format's presence is checked; otherwise the bytes must match
    // exactly.
    std::optional<QByteArray> Data;
};

QList<TSecretMark> SecretMarksHere() {
    // The length is given because a zero byte would end a C string at once. A DWORD is four bytes,
    // and zero reads the same in either byte order.
    const QByteArray dwordZero(4, '\0');
    const QList<TSecretMark> marks = {
        {u"linux"_s, u"x-kde-passwordManagerHint"_s, "secret"},
        {u"winnt"_s, u"ExcludeClipboardContentFromMonitorProcessing"_s, std::nullopt},
        {u"winnt"_s, u"CanIncludeInClipboardHistory"_s, dwordZero},
        {u"winnt"_s, u"CanUploadToCloudClipboard"_s, dwordZero},
    };
    // Stays empty on a system the table does not name. The test treats that as a failure, so it
    // cannot pass there with no mark checked.
    QList<TSecretMark> here;
    std::copy_if(marks.begin(), marks.end(), std::back_inserter(here),
                 [](const TSecretMark& mark) { return mark.Kernel == QSysInfo::kernelType(); });
    return here;
}

} // namespace

void MainWindowTest::copiesFromTheOutputCarryTheSecretMarks_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("left");
    QTest::newRow("Ctrl+C") << u"Ctrl+C"_s << u"abc123"_s;
    QTest::newRow("Ctrl+Insert") << u"Ctrl+Ins"_s << u"abc123"_s;
    QTest::newRow("Ctrl+X") << u"Ctrl+X"_s << u"a3"_s;
    QTest::newRow("Shift+Delete") << u"Shift+Del"_s << u"a3"_s;
    // These are the captions of the menu entries with their "&" mnemonics, not key sequences;
    // CopyOrCut tells the two kinds apart.
    QTest::newRow("context menu Copy") << u"&Copy"_s << u"abc123"_s;
    QTest::newRow("context menu Cut") << u"Cu&t"_s << u"a3"_s;
}

// Copies made from the output field carry the marks clipboard histories
// honour, yet paste as the plain text.
void MainWindowTest::copiesFromTheOutputCarryTheSecretMarks() {
    QFETCH(QString, way);
    QFETCH(QString, left);
    Open({});
    auto* output = Find<QLineEdit>("Edit1");
    output->setText(u"abc123"_s);
    output->setFocus();
    // Four characters from index 1 of "abc123" are "bc12". A cut therefore leaves "a3", and a copy
    // leaves the field as it was.
    output->setSelection(1, 4);
    QVERIFY2(CopyOrCut(*output, way), qPrintable(way + u" is not in the context menu"_s));
    QCOMPARE(output->text(), left);

    // The clipboard owns this object and may replace it with the next copy, so the check at the
    // end asks for it again instead of using this pointer.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied != nullptr);
    QCOMPARE(copied->text(), u"bc12"_s);
    const QList<TSecretMark> marks = SecretMarksHere();
    QVERIFY2(!marks.isEmpty(), qPrintable(u"no marks known on "_s + QSysInfo::kernelType()));
    for (const TSecretMark& mark : marks) {
        QVERIFY2(copied->hasFormat(mark.Format), qPrintable(mark.Format + u" is missing"_s));
        if (mark.Data) {
            QCOMPARE(copied->data(mark.Format), *mark.Data);
        }
    }

    // Copies from any other field stay as they are.
    Tick("CheckBox1");
    auto* field = Find<QLineEdit>("Edit2");
    QTest::keyClicks(field, u"xyz"_s);
    field->selectAll();
    QTest::keySequence(field, QKeySequence::Copy);
    // The full list of formats must match, so a mark left over from the copy before would fail
    // here too.
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{u"text/plain"_s});
}

void MainWindowTest::buttonsAnswerEnterAndSpace_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void MainWindowTest::buttonsAnswerEnterAndSpace() {
    QFETCH(int, key);
    Open({});
    auto* generate = Find<QPushButton>("Button1");
    QCOMPARE(QApplication::focusWidget(), generate);
    // 2 is "c" in the pool and "3" among the digits, so "ccccccc3" can only come from this key
    // press, not from the opening.
    Source.Replay({2, 2, 2, 2, 2, 2, 2, 2});
    QTest::keyClick(generate, Qt::Key(key));
    QCOMPARE(Find<QLineEdit>("Edit1")->text(), u"ccccccc3"_s);

    auto* exit = Find<QPushButton>("Button2");
    exit->setFocus();
    QTest::keyClick(exit, Qt::Key(key));
    QTRY_VERIFY(!Form->isVisible());
}

// Closed, not merely hidden: the program ends, as it does when its last
// window closes.
void MainWindowTest::exitButtonClosesTheWindow() {
    Open({});
    // Must watch before the button is pressed, or the signal could pass unseen.
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    // Puts the press off until exec runs below: a quit asked for before the event loop starts
    // would have no effect on it.
    QTimer::singleShot(0, this, [this] { Press("Button2"); });
    // A program that would go on is ended anyway, and fails below.
    QTimer goesOn;
    goesOn.setSingleShot(true);
    connect(&goesOn, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    // Ten seconds is the limit for a program that does not end; the status 1 tells that case from
    // a normal quit, which gives 0. The timer is local, so it cannot fire into a later test.
    goesOn.start(10000);
    QVERIFY2(QCoreApplication::exec() == 0, "the program went on after the exit button");
    QCOMPARE(lastWindowClosed.count(), 1);
    QVERIFY(!Form->isVisible());
}

void MainWindowTest::tabWalksTheControlsInOrder() {
    Open({});
    // Returns the starting control as well, so a walk of nine steps gives ten names. The focus is
    // read anew for each key because every Tab moves it.
    const auto walk = [](int steps) {
        QStringList names{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    // Nine Tabs lead from Button1 round to Button1 again. Edit2 is missing because it is disabled
    // and Tab passes over it.
    QCOMPARE(walk(9), (QStringList{u"Button1"_s, u"Edit1"_s, u"ComboBox1"_s, u"CheckBox2"_s,
                                   u"CheckBox3"_s, u"CheckBox5"_s, u"CheckBox4"_s, u"CheckBox1"_s,
                                   u"Button2"_s, u"Button1"_s}));

    Tick("CheckBox1");
    QTRY_COMPARE(QApplication::focusWidget(), Find<QLineEdit>("Edit2"));
    // Once enabled, Edit2 takes its place between CheckBox1 and Button2, and the rest of the order
    // stays the same.
    QCOMPARE(walk(2), (QStringList{u"Edit2"_s, u"Button2"_s, u"Button1"_s}));
}

void MainWindowTest::captionsAreNeverClipped() {
    Open({});
    for (QWidget* control : Form->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control) ||
            qobject_cast<QComboBox*>(control)) {
            // The width must hold the full preferred size, since a narrower control cuts its
            // caption. The height need only reach the minimum, so a control may be lower than its
            // style prefers.
            QVERIFY2(control->width() >= control->sizeHint().width() &&
                         control->height() >= control->minimumSizeHint().height(),
                     qPrintable(control->objectName()));
        }
    }
}

void MainWindowTest::fontsShowKoreanAndTheOutputIsFixedPitch() {
    Open({});
    const QString korean =
        u"랜덤문자열생성기영문소대숫특수사용정의길이하프로그램종료웹호스팅뮤라"_s;
    for (const char* name : {"CheckBox4", "Panel1", "Button2", "Edit1"}) {
        // A raw font is one physical font without fallback. QFont would quietly borrow missing
        // Hangul from another font and hide that the chosen one lacks it.
        const QRawFont font = QRawFont::fromFont(Find<QWidget>(name)->font());
        for (const QChar c : korean) {
            QVERIFY2(font.supportsCharacter(c), name);
        }
    }
    // Korean fixed-pitch fonts are dual width: every ASCII glyph one width,
    // every Hangul syllable another.
    const QFontMetrics output(Find<QLineEdit>("Edit1")->font());
    // Covers all of printable ASCII, both ends included. The loop ends at 0x7F, which still fits a
    // signed char.
    for (char c = 0x20; c <= 0x7E; ++c) {
        QCOMPARE(output.horizontalAdvance(QLatin1Char(c)), output.horizontalAdvance(u'M'));
    }
    for (const QChar c : korean) {
        QCOMPARE(output.horizontalAdvance(c), output.horizontalAdvance(u'가'));
    }
    // QFontInfo reports the font that was really matched, not the one asked for, so a substitute
    // of another size shows up here.
    QCOMPARE(QFontInfo(Find<QLineEdit>("Edit1")->font()).pixelSize(), 15);
    QCOMPARE(QFontInfo(Find<QPushButton>("Button1")->font()).pixelSize(), 13);
}

// Supplies main with the QApplication that widgets need, and runs the private slots in the order
// they are declared.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
