#include "Unit1.h"

#include "Accessibility.h"
#include "Generator.h"
#include "LinkAddress.h"
#include "Platform.h"
#include "SystemColours.h"

#include <QFont>
#include <QFontDatabase>
#include <QScreen>
#include <QShowEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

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
    SetUpLengthList();
    StatusBar1->SetText(u"웹호스팅은 뮤라소 "_s + QString::fromUtf8(LinkAddress));
    PaintEdit2Background(clActiveBorder); // the field starts disabled
    SetUpAccessibility({Panel1, ComboBox1});

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(Edit2, &TOwnCharactersEdit::keyDown, this, &TForm1::Edit2KeyDown);
    connect(StatusBar1, &TLinkStatusBar::clicked, this, &TForm1::StatusBar1Click);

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

// The lengths the generator takes, one entry each.
void TForm1::SetUpLengthList() {
    for (int length = MinLength; length <= MaxLength; ++length) {
        ComboBox1->addItem(QString::number(length));
    }
    ComboBox1->setMaxVisibleItems(ComboBox1->count());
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

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, e.g. on restoring.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TForm1::FormCreate() {
    RandomSource.Seed();
    ComboBox1->setCurrentIndex(ComboBox1->findText(QString::number(DefaultLength)));
}

void TForm1::FormShow() {
    Button1Click();
}

void TForm1::Button1Click() {
    Edit1->setText(QString::fromStdString(GenerateString(ReadOptions(), RandomSource)));
    Button1->PresentResult(*Edit1);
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

// Edit2 has kept itself free of input methods by now.
void TForm1::Edit2KeyDown() {
    Platform::ForceAlphanumericInput(*this);
}

void TForm1::StatusBar1Click() {
    Platform::OpenWebAddress(*this, LinkAddress);
}
