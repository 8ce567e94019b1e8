// What screen readers get from the window beyond Qt's own interfaces: the
// program's own accessible features. The workarounds for Qt 6.4 are in files
// of their own (Qt64*.cpp), each installed from here.
#include "Accessibility.h"

#include "AccessibleText.h"
#include "GenerateButton.h"
#include "LinkStatusBar.h"
#include "Qt64Announcements.h"
#include "Qt64LineEditInterface.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

using namespace AccessibleText;
using namespace Qt::Literals::StringLiterals;

namespace {

// The length list: named by its caption (Qt 6.4 names a drop-down list by its
// entry on Linux), its entry as its text, where screen readers look for the
// value of a combo box; Qt 6.4 has no selection interface to tell of a new
// entry.
class TDropDownListInterface final : public QAccessibleWidget, public TReadOnlyText {
public:
    explicit TDropDownListInterface(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    using TReadOnlyText::text;

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Value ? Shown() : QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    // The pop-up list of entries, as in Qt's own interface.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == List()->view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{QAccessibleActionInterface::showMenuAction()} +
               QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == QAccessibleActionInterface::showMenuAction()) {
            List()->showPopup();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

protected:
    QString Shown() const override { return List()->currentText(); }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

// The status bar, and its one panel, which shows the address: when the bar
// is a link, pressing either clicks it, as the mouse does, and the panel
// tells that it is a link. Neither takes the keyboard focus.
class TStatusBarInterface final : public QAccessibleWidget {
public:
    TStatusBarInterface(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QAccessible::Role role() const override {
        return IsPanel() && LinkBar() ? QAccessible::Link : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && IsPanel() && widget()->accessibleName().isEmpty()) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = role() == QAccessible::Link;
        return state;
    }

    QStringList actionNames() const override {
        return LinkBar() ? QStringList{QAccessibleActionInterface::pressAction()}
                         : QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        TLinkStatusBar* bar = LinkBar();
        if (bar && actionName == QAccessibleActionInterface::pressAction()) {
            bar->click();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    bool IsPanel() const { return qobject_cast<const QLabel*>(widget()) != nullptr; }
    TLinkStatusBar* LinkBar() const {
        return qobject_cast<TLinkStatusBar*>(IsPanel() ? widget()->parent() : widget());
    }
};

// A push button as Qt presents it; once the generate button has made a
// string, that string is its text.
class TPushButtonInterface final : public QAccessibleWidget, public TReadOnlyText {
public:
    explicit TPushButtonInterface(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    using TReadOnlyText::text;

    QString text(QAccessible::Text type) const override {
        QString text = QAccessibleWidget::text(type);
        if (type == QAccessible::Name && text.isEmpty()) {
            text = Button()->text().remove(u'&');
        }
        return text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        state.defaultButton = Button()->isDefault();
        state.checkable = Button()->isCheckable();
        state.checked = Button()->isChecked();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Button()->isEnabled()) {
            names.prepend(QAccessibleActionInterface::pressAction());
        }
        return names;
    }
    void doAction(const QString& actionName) override {
        if (actionName == QAccessibleActionInterface::pressAction()) {
            if (Button()->isEnabled()) {
                Button()->animateClick();
            }
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && !Shown().isEmpty()) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

protected:
    QString Shown() const override {
        const auto* generate = qobject_cast<const TGenerateButton*>(Button());
        return generate ? generate->PresentedResult() : QString();
    }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(widget()); }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == "QComboBox"_L1 && !static_cast<QComboBox*>(object)->isEditable()) {
        return new TDropDownListInterface(static_cast<QComboBox*>(object));
    }
    if (className == "QPushButton"_L1 && !static_cast<QPushButton*>(object)->menu()) {
        return new TPushButtonInterface(static_cast<QPushButton*>(object));
    }
    if (className == "QStatusBar"_L1) {
        return new TStatusBarInterface(static_cast<QWidget*>(object), QAccessible::StatusBar);
    }
    if (className == "QLabel"_L1 && qobject_cast<QStatusBar*>(object->parent())) {
        return new TStatusBarInterface(static_cast<QWidget*>(object), QAccessible::StaticText);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // Once; the latest factory is asked first, before Qt's own.
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        QAccessible::installFactory(Qt64::LineEditInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void Announce(QObject* object, const QString& before, const QString& after) {
    Qt64::TellTextChanged(object, before, after);
}

void SetUpAccessibility(const TAccessibleControls& controls) {
    // The caption labels the list: a labelled-by relation for screen readers.
    controls.LengthCaption->setBuddy(controls.LengthList);
    QComboBox* list = controls.LengthList;
    QObject::connect(list, &QComboBox::currentTextChanged, list,
                     [list, before = list->currentText()](const QString& after) mutable {
                         Announce(list, before, after);
                         before = after;
                     });
}
