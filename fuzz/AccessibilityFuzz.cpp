// Plays random sequences of the calls that assistive technology, or any other
// program on the session's accessibility bus, can make on the window: every
// interface of every control, with offsets from the whole int range, on empty
// and full texts, between generations. Checks that no call reads or writes
// outside a text and that the own-characters field only ever holds printable
// ASCII; the sanitizers and libFuzzer's time-out catch crashes and hangs.
#include "LinkAddress.h"
#include "RandomSource.h"
#include "Unit1.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The same draws for the same input, so that a crash found replays.
class TCountingRandomSource final : public TRandomSource {
public:
    void Seed() override {}
    int NextInt(int n) override { return int(++Draws * 7919u % unsigned(n)); }

private:
    unsigned Draws = 0;
};

// Takes the web addresses the status bar opens, instead of a browser.
class TAddressSink final : public QObject {
    Q_OBJECT

public slots:
    void Open(const QUrl&) { ++Opened; }

public:
    int Opened = 0;
};

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "accessibility-fuzz: %s\n", what);
        std::abort();
    }
}

struct TWindow {
    TCountingRandomSource RandomSource;
    TAddressSink Sink;
    std::unique_ptr<TForm1> Form;
    QLineEdit* Output = nullptr;
    QLineEdit* OwnCharacters = nullptr;
    QPushButton* Generate = nullptr;
    QComboBox* Lengths = nullptr;
    std::array<QCheckBox*, 5> Options{};
};

TWindow& Window() {
    static TWindow* window = [] {
        static int argc = 1;
        static char name[] = "accessibility-fuzz";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        auto* made = new TWindow;
        QDesktopServices::setUrlHandler(QUrl(QString::fromUtf8(LinkAddress)).scheme(), &made->Sink,
                                        "Open");
        made->Form = std::make_unique<TForm1>(made->RandomSource);
        made->Form->show();
        made->Output = made->Form->findChild<QLineEdit*>(u"Edit1"_s);
        made->OwnCharacters = made->Form->findChild<QLineEdit*>(u"Edit2"_s);
        made->Generate = made->Form->findChild<QPushButton*>(u"Button1"_s);
        made->Lengths = made->Form->findChild<QComboBox*>(u"ComboBox1"_s);
        const char* boxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"};
        for (std::size_t i = 0; i < made->Options.size(); ++i) {
            made->Options[i] = made->Form->findChild<QCheckBox*>(QString::fromUtf8(boxes[i]));
        }
        Require(made->Output && made->OwnCharacters && made->Generate && made->Lengths,
                "set-up: a control of the window was not found by its name");
        for (QCheckBox* box : made->Options) {
            Require(box != nullptr, "set-up: an option box was not found by its name");
        }
        return made;
    }();
    return *window;
}

// Offsets as other programs send them: around the text's ends, the special
// values -1 and -2, the extremes of int, or anything at all.
int Offset(FuzzedDataProvider& data, int count) {
    const int near[] = {INT_MIN, INT_MIN + 1, -1000, -3,        -2,         -1,     0,
                        1,       count - 1,   count, count + 1, count + 20, INT_MAX};
    if (data.ConsumeBool()) {
        return data.PickValueInArray(near);
    }
    return data.ConsumeIntegral<int>();
}

// Every text given to the calls of one step, to tell where a field's
// characters came from.
QString Given;

// Any UTF-16 code units, unpaired surrogates and controls included; now and
// then one long enough to pass every field's maximum length.
QString Text(FuzzedDataProvider& data) {
    QString text;
    if (data.ConsumeIntegralInRange(0, 31) == 0) {
        text = QString(40000, QChar(data.ConsumeIntegral<char16_t>()));
    } else {
        const std::string bytes = data.ConsumeRandomLengthString(48);
        text = QString(reinterpret_cast<const QChar*>(bytes.data()), qsizetype(bytes.size() / 2));
    }
    Given += text;
    return text;
}

QAccessible::TextBoundaryType Boundary(FuzzedDataProvider& data) {
    return QAccessible::TextBoundaryType(data.ConsumeIntegralInRange(0, 7));
}

// Every interface in the window's tree, found afresh for each call: a call
// may make new ones (the length list's pop-up appears on its first showing).
void Collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& found) {
    if (node == nullptr || found.size() > 200 || found.contains(node)) {
        return;
    }
    found.append(node);
    for (int i = 0; i < node->childCount(); ++i) {
        Collect(node->child(i), found);
    }
}

QAccessibleInterface* AnyInterface(FuzzedDataProvider& data) {
    QList<QAccessibleInterface*> found;
    Collect(QAccessible::queryAccessibleInterface(Window().Form.get()), found);
    return found.at(data.ConsumeIntegralInRange(0, int(found.size()) - 1));
}

// Whatever a text query answers is a piece of that text.
void RequireWithin(const QAccessibleTextInterface& text, const QString& answer) {
    Require(text.text(0, text.characterCount()).contains(answer),
            "a text query answered with characters that are not in the text");
}

void PlayText(FuzzedDataProvider& data, QAccessibleTextInterface& text) {
    const int count = text.characterCount();
    int start = -1;
    int end = -1;
    switch (data.ConsumeIntegralInRange(0, 11)) {
    case 0:
        RequireWithin(text, text.text(Offset(data, count), Offset(data, count)));
        break;
    case 1:
        RequireWithin(text, text.textAtOffset(Offset(data, count), Boundary(data), &start, &end));
        break;
    case 2:
        RequireWithin(text,
                      text.textBeforeOffset(Offset(data, count), Boundary(data), &start, &end));
        break;
    case 3:
        RequireWithin(text,
                      text.textAfterOffset(Offset(data, count), Boundary(data), &start, &end));
        break;
    case 4:
        text.attributes(Offset(data, count), &start, &end);
        break;
    case 5:
        text.characterRect(Offset(data, count));
        break;
    case 6:
        text.offsetAtPoint(QPoint(data.ConsumeIntegral<int>(), data.ConsumeIntegral<int>()));
        break;
    case 7:
        text.setSelection(Offset(data, 2), Offset(data, count), Offset(data, count));
        break;
    case 8:
        text.addSelection(Offset(data, count), Offset(data, count));
        break;
    case 9:
        text.removeSelection(Offset(data, 2));
        text.selection(Offset(data, 2), &start, &end);
        break;
    case 10:
        text.setCursorPosition(Offset(data, count));
        break;
    default:
        text.scrollToSubstring(Offset(data, count), Offset(data, count));
        break;
    }
}

void PlayEditableText(FuzzedDataProvider& data, QAccessibleInterface& node,
                      QAccessibleEditableTextInterface& editable) {
    QAccessibleTextInterface* text = node.textInterface();
    const int count = text ? text->characterCount() : 0;
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        editable.deleteText(Offset(data, count), Offset(data, count));
        break;
    case 1:
        editable.insertText(Offset(data, count), Text(data));
        break;
    case 2:
        editable.replaceText(Offset(data, count), Offset(data, count), Text(data));
        break;
    default:
        node.setText(QAccessible::Value, Text(data));
        break;
    }
}

void PlayAction(FuzzedDataProvider& data, QAccessibleActionInterface& action) {
    const QStringList names = action.actionNames();
    const QString name = names.isEmpty() || data.ConsumeBool()
                             ? Text(data)
                             : names.at(data.ConsumeIntegralInRange(0, int(names.size()) - 1));
    action.keyBindingsForAction(name);
    action.localizedActionDescription(name);
    action.doAction(name);
}

void PlayValue(FuzzedDataProvider& data, QAccessibleValueInterface& value) {
    value.currentValue();
    value.minimumValue();
    value.maximumValue();
    value.minimumStepSize();
    value.setCurrentValue(data.ConsumeBool() ? QVariant(data.ConsumeIntegral<int>())
                                             : QVariant(data.ConsumeFloatingPoint<double>()));
}

void PlayTable(FuzzedDataProvider& data, QAccessibleTableInterface& table) {
    const int rows = table.rowCount();
    const int columns = table.columnCount();
    table.cellAt(Offset(data, rows), Offset(data, columns));
    table.columnDescription(Offset(data, columns));
    table.rowDescription(Offset(data, rows));
    table.isRowSelected(Offset(data, rows));
    table.selectRow(Offset(data, rows));
    table.unselectRow(Offset(data, rows));
    table.selectedCellCount();
    table.selectedCells();
}

// Plays one call; true when it was an edit of a text.
bool PlayInterface(FuzzedDataProvider& data, QAccessibleInterface& node) {
    switch (data.ConsumeIntegralInRange(0, 7)) {
    case 0:
        node.text(QAccessible::Text(data.ConsumeIntegralInRange(0, 8)));
        node.state();
        node.rect();
        node.relations(QAccessible::AllRelations);
        // Clients ask for the index of a child they hold, never of none.
        if (QAccessibleInterface* child = node.child(Offset(data, node.childCount()))) {
            node.indexOfChild(child);
        }
        node.childAt(data.ConsumeIntegral<int>(), data.ConsumeIntegral<int>());
        break;
    case 1:
        if (auto* text = node.textInterface()) {
            PlayText(data, *text);
        }
        break;
    case 2:
    case 3:
        if (auto* editable = node.editableTextInterface()) {
            PlayEditableText(data, node, *editable);
            return true;
        }
        break;
    case 4:
        if (auto* action = node.actionInterface()) {
            PlayAction(data, *action);
        }
        break;
    case 5:
        if (auto* value = node.valueInterface()) {
            PlayValue(data, *value);
        }
        break;
    case 6:
        if (auto* table = node.tableInterface()) {
            PlayTable(data, *table);
        }
        break;
    default:
        node.setText(QAccessible::Text(data.ConsumeIntegralInRange(0, 8)), Text(data));
        return true;
    }
    return false;
}

// What a user does between the calls: generate, tick, choose a length.
void PlayUser(FuzzedDataProvider& data, TWindow& window) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        window.Generate->click();
        break;
    case 1:
        window.Options[data.ConsumeIntegralInRange<std::size_t>(0, 4)]->click();
        break;
    case 2:
        window.Lengths->setCurrentIndex(
            data.ConsumeIntegralInRange(0, window.Lengths->count() - 1));
        break;
    default:
        QCoreApplication::processEvents();
        break;
    }
}

bool IsPrintableAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7E; });
}

// An edit may only leave characters that the field had or was given.
void RequireNoForeignCharacters(const QString& before, const QString& after) {
    for (QChar c : after) {
        Require(before.contains(c) || Given.contains(c),
                "an edit put characters into a field that were neither there nor given");
    }
}

// Each input starts from the window as it opens, so that a crash replays;
// setting the fields' texts also drops their undo histories.
void StartAgain(TWindow& window, bool emptyOutput) {
    if (!window.Form->isVisible()) {
        window.Form->show();
    }
    window.Lengths->hidePopup();
    const bool ticked[] = {false, true, false, true, false};
    for (std::size_t i = 0; i < window.Options.size(); ++i) {
        window.Options[i]->setChecked(ticked[i]);
    }
    window.OwnCharacters->clear();
    window.Lengths->setCurrentIndex(window.Lengths->findText(u"8"_s));
    window.Generate->click();
    if (emptyOutput) {
        window.Output->clear();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    TWindow& window = Window();
    StartAgain(window, data.ConsumeBool());

    while (data.remaining_bytes() > 0) {
        if (data.ConsumeIntegralInRange(0, 3) == 0) {
            PlayUser(data, window);
            continue;
        }
        const QString outputBefore = window.Output->text();
        const QString ownBefore = window.OwnCharacters->text();
        Given.clear();
        QAccessibleInterface* node = AnyInterface(data);
        if (node && PlayInterface(data, *node)) {
            RequireNoForeignCharacters(outputBefore, window.Output->text());
            RequireNoForeignCharacters(ownBefore, window.OwnCharacters->text());
        }
        Require(IsPrintableAscii(window.OwnCharacters->text()),
                "the own-characters field holds something other than printable ASCII");
        Require(window.Output->text().size() <= window.Output->maxLength(),
                "the output field holds more than its maximum length");
    }
    QCoreApplication::processEvents();
    return 0;
}

#include "AccessibilityFuzz.moc"
