#pragma once

#include "ui_Unit1.h"

#include <QMainWindow>

class TRandomSource;
struct TGenerateOptions;

// The program's one window. Its controls keep all the state that lasts while
// it is open; each handled event has a method of its own.
class TForm1 final : public QMainWindow, private Ui::TForm1 {
    Q_OBJECT

public:
    // The source is seeded here, once, and must outlive the window.
    explicit TForm1(TRandomSource& randomSource, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void Button1Click();
    void Button2Click();
    void CheckBox1Click();
    void Edit2KeyDown();
    void StatusBar1Click();

    void SetUpFonts();
    void SetUpLengthList();
    void PlaceAtScreenCentre();
    void PaintEdit2Background(QPalette::ColorRole role);
    TGenerateOptions ReadOptions() const;

    TRandomSource& RandomSource;
};
