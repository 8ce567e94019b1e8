#include "Unit1.h"

#include "Accessibility.h"
#include "Generator.h"
#include "LinkAddress.h"
#include "Platform.h"
#include "PrintableAsciiValidator.h"
#include "SystemColours.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int LengthIndexOfEight = 4;

// The families of a wish list that this machine has, in the list's order.
// For a family it cannot find Qt works out a whole fallback list, which costs
// milliseconds at start-up; the list itself stands when none is found.
QStringList InstalledFamilies(const QStringList& wanted, const QStringList& installed) {
    QStringList found;
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            found << family;
        }
    }
    return found.isEmpty() ? wanted : found;
}

// The window was drawn for Gulim and BatangChe. Not every Windows has them,
// but every one has Malgun Gothic; Linux desktops have other Korean fonts.
QFont FormFont(const QStringList& installed) {
    QFont font;
    font.setFamilies(InstalledFamilies({u"Gulim"_s, u"굴림"_s, u"Malgun Gothic"_s, u"NanumGothic"_s,
                                        u"Noto Sans CJK KR"_s, u"UnDotum"_s},
                                       installed));
    font.setPixelSize(13);
    return font;
}

QFont OutputFont(const QStringList& installed) {
    QFont font;
    font.setFamilies(
        InstalledFamilies({u"BatangChe"_s, u"바탕체"_s, u"Malgun Gothic"_s, u"NanumGothicCoding"_s,
                           u"Noto Sans Mono CJK KR"_s, u"D2Coding"_s, u"monospace"_s},
                          installed));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(15);
    return font;
}

} // namespace

TForm1::TForm1(TRandomSource& randomSource, QWidget* parent)
    : QMainWindow(parent), RandomSource(randomSource) {
    InstallAccessibleInterfaces();
    setupUi(this);
    // A narrow frame with only a close button, yet a normal main window that
    // shows in the task bar; the layout fixes its size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Platform::ShapeFrame(*this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setBackgroundRole(clBtnFace);
    SetUpFonts();
    SetUpStatusBar();
    SetUpOwnCharactersField();
    SetUpAccessibility({Panel1, ComboBox1, StatusBar1, [this] { StatusBar1Click(); }});

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    Edit2->installEventFilter(this);
    StatusBar1->installEventFilter(this);

    FormCreate();
    Button1->setFocus();
    PlaceAtScreenCentre();
}

void TForm1::SetUpFonts() {
    // Full hinting keeps small Hangul crisp, as on the desktop the window was
    // drawn for, and reads far less of the large Korean font files than the
    // autohinter does. Every font of the window inherits it.
    QFont hinted;
    hinted.setHintingPreference(QFont::PreferFullHinting);
    setFont(hinted);
    // On the client area, not the window: the status bar keeps the desktop's font.
    const QStringList installed = QFontDatabase::families();
    ClientArea->setFont(FormFont(installed));
    Edit1->setFont(OutputFont(installed));
}

void TForm1::SetUpStatusBar() {
    // One panel across the whole bar, its text centred.
    auto* panel = new QLabel(u"웹호스팅은 뮤라소 "_s + QString::fromUtf8(LinkAddress), StatusBar1);
    panel->setObjectName(u"StatusText"_s);
    panel->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(panel, 1);
    StatusBar1->setAccessibleName(panel->text());
}

void TForm1::SetUpOwnCharactersField() {
    Edit2->setValidator(new TPrintableAsciiValidator(Edit2));
    Edit2->setInputMethodHints(Qt::ImhNoPredictiveText);
    KeepEdit2Latin();
    PaintEdit2Background(clActiveBorder);
}

void TForm1::KeepEdit2Latin() {
    // No desktop call switches a Korean input method to its Latin mode, so
    // input methods are kept off for the field altogether: it answers their
    // ImEnabled query by this attribute (AnswerEdit2InputMethodQuery).
    Edit2->setAttribute(Qt::WA_InputMethodEnabled, false);
    Edit2->setInputMethodHints(Edit2->inputMethodHints() | Qt::ImhLatinOnly);
    if (Edit2->hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
    }
}

// QLineEdit answers ImEnabled itself, true whenever it is enabled, whatever
// WA_InputMethodEnabled says, and the input-method plugins go by that answer
// alone: they would take every key typed in Edit2 and compose Hangul there.
// So Edit2 answers it by the attribute, and every other query as before.
void TForm1::AnswerEdit2InputMethodQuery(QInputMethodQueryEvent& query) const {
    const auto asked = uint(query.queries().toInt());
    for (uint bit = 1; bit != 0; bit <<= 1) {
        if (asked & bit) {
            const auto property = Qt::InputMethodQuery(bit);
            query.setValue(property, property == Qt::ImEnabled
                                         ? QVariant(Edit2->testAttribute(Qt::WA_InputMethodEnabled))
                                         : Edit2->inputMethodQuery(property));
        }
    }
    query.accept();
}

void TForm1::PlaceAtScreenCentre() {
    adjustSize();
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TForm1::PaintEdit2Background(QPalette::ColorRole role) {
    QPalette edit2Palette = Edit2->palette();
    edit2Palette.setBrush(QPalette::Base, palette().brush(role));
    Edit2->setPalette(edit2Palette);
}

TGenerateOptions TForm1::ReadOptions() const {
    TGenerateOptions options;
    options.UseCustom = CheckBox1->isChecked();
    if (options.UseCustom) {
        options.CustomText = Edit2->text().toStdString();
    }
    options.UseLower = CheckBox4->isChecked();
    options.UseUpper = CheckBox5->isChecked();
    options.UseDigits = CheckBox2->isChecked();
    options.UseSpecial = CheckBox3->isChecked();
    options.LengthText = ComboBox1->currentText().toStdString();
    return options;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit2 && event->type() == QEvent::InputMethodQuery) {
        AnswerEdit2InputMethodQuery(*static_cast<QInputMethodQueryEvent*>(event));
        return true;
    }
    if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        Edit2KeyDown();
    } else if (watched == StatusBar1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton &&
            StatusBar1->rect().contains(release->position().toPoint())) {
            StatusBar1Click();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, e.g. on restoring.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TForm1::FormCreate() {
    RandomSource.Seed();
    ComboBox1->setCurrentIndex(LengthIndexOfEight);
}

void TForm1::FormShow() {
    Button1Click();
}

void TForm1::Button1Click() {
    Edit1->setText(QString::fromStdString(GenerateString(ReadOptions(), RandomSource)));
    PresentResult(*Button1, *Edit1);
}

void TForm1::Button2Click() {
    close();
}

void TForm1::CheckBox1Click() {
    const bool ownCharacters = CheckBox1->isChecked();
    Edit2->setEnabled(ownCharacters);
    PaintEdit2Background(ownCharacters ? clWindow : clActiveBorder);
    if (ownCharacters) {
        Edit2->setFocus();
    }
}

void TForm1::Edit2KeyDown() {
    // Reasserted on every key, in case anything turned input methods back on.
    KeepEdit2Latin();
    Platform::ForceAlphanumericInput(*this);
}

void TForm1::StatusBar1Click() {
    Platform::OpenWebAddress(*this, LinkAddress);
}
