// What only the Windows program does, checked through the Windows calls
// themselves: the input method manager, the shell (through Wine's browser
// hand-off to a stand-in) and the clipboard. Needs the windows platform.
#include "LinkAddress.h"
#include "support/WindowTestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
// windows.h first: the other Windows headers build on it.
// clang-format off
#include <windows.h>
#include <imm.h>
// clang-format on

using namespace Qt::Literals::StringLiterals;

namespace {

struct TConversionStatus {
    DWORD Conversion = 0;
    DWORD Sentence = 0;
    bool operator==(const TConversionStatus&) const = default;
};

char* toString(const TConversionStatus& status) {
    return qstrdup(QByteArray("conversion ") + QByteArray::number(uint(status.Conversion), 16) +
                   ", sentence " + QByteArray::number(uint(status.Sentence), 16));
}

TConversionStatus ReadStatus(HIMC context) {
    TConversionStatus status;
    ImmGetConversionStatus(context, &status.Conversion, &status.Sentence);
    return status;
}

// A registered clipboard format's data as a DWORD, or -1 when it is absent.
qint64 ClipboardDword(const wchar_t* format) {
    const UINT id = RegisterClipboardFormatW(format);
    if (!IsClipboardFormatAvailable(id)) {
        return -1;
    }
    HANDLE data = GetClipboardData(id);
    if (data == nullptr || GlobalSize(data) < sizeof(DWORD)) {
        return -2;
    }
    const DWORD value = *static_cast<const DWORD*>(GlobalLock(data));
    GlobalUnlock(data);
    return value;
}

// The names of the formats on the clipboard, for failure messages.
QString ClipboardFormatNames() {
    QStringList names;
    for (UINT format = EnumClipboardFormats(0); format != 0;
         format = EnumClipboardFormats(format)) {
        wchar_t name[256];
        const int length = GetClipboardFormatNameW(format, name, 256);
        names << (length > 0 ? QString::fromWCharArray(name, length) : QString::number(format));
    }
    return names.join(u", "_s);
}

QString ClipboardText() {
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) {
        return u"(no text)"_s;
    }
    const QString text = QString::fromWCharArray(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    return text;
}

} // namespace

class WindowsPlatformTest : public TWindowTest {
    Q_OBJECT

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    void frameIsAToolWindowWithATaskBarButton();
    void keysInTheOwnCharactersFieldForceAlphanumericInput();
    void statusBarClickHandsTheAddressToTheBrowser();
    void copiesFromTheOutputStayOutOfClipboardHistory_data();
    void copiesFromTheOutputStayOutOfClipboardHistory();

private:
    HWND FormHandle() const { return reinterpret_cast<HWND>(Form->winId()); }
};

// Narrow caption, close button only, no resizing frame; and, unlike a plain
// tool window, a button on the task bar.
void WindowsPlatformTest::frameIsAToolWindowWithATaskBarButton() {
    const auto style = GetWindowLongPtrW(FormHandle(), GWL_STYLE);
    const auto extended = GetWindowLongPtrW(FormHandle(), GWL_EXSTYLE);
    QVERIFY2(extended & WS_EX_TOOLWINDOW, "no tool-window caption");
    QVERIFY2(extended & WS_EX_APPWINDOW, "no task bar button");
    QVERIFY2(style & WS_SYSMENU, "no close button");
    QVERIFY2(!(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)), "a minimise or maximise button");
    QVERIFY2(!(style & WS_THICKFRAME), "a resizing frame");
}

void WindowsPlatformTest::keysInTheOwnCharactersFieldForceAlphanumericInput() {
    auto* output = Find<QLineEdit>("Edit1");
    output->setFocus();
    QTRY_VERIFY(output->hasFocus());
    HIMC context = ImmGetContext(FormHandle());
    QVERIFY2(context != nullptr,
             "the form has no input context while the output field has the focus");
    const TConversionStatus native{IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE, IME_SMODE_PHRASEPREDICT};
    QVERIFY(ImmSetConversionStatus(context, native.Conversion, native.Sentence));
    QCOMPARE(ReadStatus(context), native);

    QTest::keyClick(output, Qt::Key_A);
    QCOMPARE(ReadStatus(context), native);

    Tick("CheckBox1");
    auto* field = Find<QLineEdit>("Edit2");
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(ReadStatus(context), native);
    QTest::keyClick(field, Qt::Key_Right);
    QCOMPARE(ReadStatus(context), (TConversionStatus{IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE}));
    // The field itself never composes: the form has no context while it has the focus.
    HIMC whileInField = ImmGetContext(FormHandle());
    QVERIFY2(whileInField == nullptr, "the own-characters field has an input context");
    ImmReleaseContext(FormHandle(), context);

    // Back in another control, the form's context keeps the setting.
    output->setFocus();
    QTRY_VERIFY(output->hasFocus());
    context = ImmGetContext(FormHandle());
    QVERIFY(context != nullptr);
    QCOMPARE(ReadStatus(context), (TConversionStatus{IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE}));
    ImmReleaseContext(FormHandle(), context);
}

// A double click, which is still one click: the address goes to the browser
// once.
void WindowsPlatformTest::statusBarClickHandsTheAddressToTheBrowser() {
    // Set by ctest: the file the stand-in browser on the host writes to.
    const QString logPath = u"Z:"_s + qEnvironmentVariable("RSG_BROWSER_LOG");
    QVERIFY2(logPath.size() > 2, "RSG_BROWSER_LOG is not set");
    QFile::remove(logPath);
    auto* bar = Find<QStatusBar>("StatusBar1");
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow(*bar, QPoint(2, bar->height() / 2)));
    const auto opened = [&logPath] {
        QFile log(logPath);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    const QString once = QString::fromUtf8(LinkAddress) + u'\n';
    QTRY_COMPARE_WITH_TIMEOUT(opened(), once, 30000);
    // A second hand-off would have been made at once and follows within moments.
    QTest::qWait(3000);
    QCOMPARE(opened(), once);
    QVERIFY(Form->isVisible());
}

void WindowsPlatformTest::copiesFromTheOutputStayOutOfClipboardHistory_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+C") << u"Ctrl+C"_s;
    QTest::newRow("Ctrl+Insert") << u"Ctrl+Ins"_s;
    QTest::newRow("Ctrl+X") << u"Ctrl+X"_s;
    QTest::newRow("context menu") << u"&Copy"_s;
}

void WindowsPlatformTest::copiesFromTheOutputStayOutOfClipboardHistory() {
    QFETCH(QString, way);
    auto* output = Find<QLineEdit>("Edit1");
    output->setText(u"s3cr3t!"_s);
    output->setFocus();
    output->selectAll();
    QVERIFY2(CopyOrCut(*output, way), qPrintable(way + u" is not in the context menu"_s));

    QVERIFY2(OpenClipboard(nullptr), "cannot open the clipboard");
    const QString text = ClipboardText();
    const qint64 excluded = ClipboardDword(L"ExcludeClipboardContentFromMonitorProcessing");
    const qint64 history = ClipboardDword(L"CanIncludeInClipboardHistory");
    const qint64 cloud = ClipboardDword(L"CanUploadToCloudClipboard");
    const QString formats = ClipboardFormatNames();
    CloseClipboard();
    QCOMPARE(text, u"s3cr3t!"_s);
    QVERIFY2(excluded >= 0,
             qPrintable(u"ExcludeClipboardContentFromMonitorProcessing is missing: "_s + formats));
    QCOMPARE(history, 0);
    QCOMPARE(cloud, 0);
}

QTEST_MAIN(WindowsPlatformTest)
#include "WindowsPlatformTest.moc"
