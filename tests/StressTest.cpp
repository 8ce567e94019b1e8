// Ten thousand presses of the generate button with the real random source:
// the program must neither crash nor grow.
#include "RandomSource.h"
#include "Unit1.h"
#include "support/ResidentMemory.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer by macro, Clang through __has_feature; that test is nested because a
// compiler lacking __has_feature could not parse the call.
constexpr bool SanitizerHoldsFreedMemory = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SanitizerHoldsFreedMemory = true;
#else
constexpr bool SanitizerHoldsFreedMemory = false;
#endif
#else
constexpr bool SanitizerHoldsFreedMemory = false;
#endif

} // namespace

class StressTest : public QObject {
    Q_OBJECT

private slots:
    void tenThousandPressesNeitherCrashNorGrow() {
        TSystemRandomSource source;
        TForm1 form(source);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* generate = form.findChild<QPushButton*>(QStringLiteral("Button1"));
        auto* output = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QVERIFY(generate && output);

        long afterFirstHundred = 0;
        for (int press = 1; press <= 10000; ++press) {
            QTest::mouseClick(generate, Qt::LeftButton);
            QCOMPARE(output->text().size(), 8);
            // The baseline waits for 100 presses so that memory taken once, on first use, does not
            // count as growth.
            if (press == 100) {
                afterFirstHundred = ResidentBytes();
            }
        }
        const long afterLast = ResidentBytes();
        // ResidentBytes answers -1 on failure; two failures would differ by 0 and pass as no
        // growth.
        QVERIFY(afterFirstHundred > 0 && afterLast > 0);
        qInfo("resident memory after 100 presses: %ld KiB, after 10000: %ld KiB",
              afterFirstHundred / 1024, afterLast / 1024);
        // Skipping only here lets a sanitizer build still run all the presses and length checks.
        if (SanitizerHoldsFreedMemory) {
            QSKIP("AddressSanitizer keeps freed memory in quarantine; only the plain build "
                  "measures growth");
        }
        // Spread over the 9,900 presses since the baseline, 1 MiB allows about 106 bytes a press.
        QVERIFY2(afterLast - afterFirstHundred <= 1024 * 1024, "grew by more than 1 MiB");
    }
};

QTEST_MAIN(StressTest)
#include "StressTest.moc"
