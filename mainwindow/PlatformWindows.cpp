// The window's platform calls on Windows: the input method manager, the shell
// and the clipboard formats that Windows' clipboard history honours.
#include "Platform.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <QWidget>
#include <string>
// windows.h first: the other Windows headers build on it.
// clang-format off
#include <windows.h>
#include <imm.h>
#include <shellapi.h>
// clang-format on

using namespace Qt::Literals::StringLiterals;

namespace Platform {

namespace {

HWND WindowHandle(QWidget& form) {
    return reinterpret_cast<HWND>(form.winId());
}

// Sets the window's context if it has one; false when it has none.
bool SetAlphanumeric(HWND window) {
    HIMC context = ImmGetContext(window);
    if (context == nullptr) {
        return false;
    }
    ImmSetConversionStatus(context, IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE);
    ImmReleaseContext(window, context);
    return true;
}

} // namespace

void ForceAlphanumericInput(QWidget& form) {
    const HWND window = WindowHandle(form);
    if (SetAlphanumeric(window)) {
        return;
    }
    // While a control that refuses input methods has the focus, Qt detaches
    // the window's context; attach it only for the setting, so the field still
    // never composes Hangul and every other control finds the setting made.
    ImmAssociateContextEx(window, nullptr, IACE_DEFAULT);
    SetAlphanumeric(window);
    ImmAssociateContext(window, nullptr);
}

void OpenWebAddress(QWidget& form, const char* address) {
    const std::wstring file = QString::fromUtf8(address).toStdWString();
    ShellExecuteW(WindowHandle(form), L"open", file.c_str(), L"", L"", SW_SHOWNORMAL);
}

// Qt offers data of a type it does not know as the registered clipboard
// format of that name.
void MarkAsSecret(QMimeData& data) {
    const QByteArray dwordZero(sizeof(DWORD), '\0');
    data.setData(u"ExcludeClipboardContentFromMonitorProcessing"_s, dwordZero);
    data.setData(u"CanIncludeInClipboardHistory"_s, dwordZero);
    data.setData(u"CanUploadToCloudClipboard"_s, dwordZero);
}

// A thin border that does not resize and a narrow caption, as a tool window
// has, and still a task bar button (Qt::Tool would cost it the button and
// the activation on showing).
void ShapeFrame(QWidget& form) {
    form.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    const HWND window = WindowHandle(form);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE, style | WS_EX_TOOLWINDOW | WS_EX_APPWINDOW);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace Platform
