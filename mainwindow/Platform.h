#pragma once

class QMimeData;
class QWidget;

// What the window asks of the operating system. Each platform has a source
// file of its own; CMake picks the one that is built.
namespace Platform {

// Sets the input context of the window `form` to alphanumeric input:
// conversion mode 0 and sentence mode 0. The window's controls share it.
void ForceAlphanumericInput(QWidget& form);

// Hands `address` to the default web browser, owned by `form`. The outcome is
// not looked at.
void OpenWebAddress(QWidget& form, const char* address);

// Adds to `data` the marks that keep it out of clipboard histories and
// clipboard sync; its plain text stays as it is.
void MarkAsSecret(QMimeData& data);

// Gives `form` the frame closest to a tool window that still has a task bar
// button, once its flags are set.
void ShapeFrame(QWidget& form);

} // namespace Platform
