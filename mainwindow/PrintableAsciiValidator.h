#pragma once

#include <QValidator>

// Keeps a field to printable ASCII (space to tilde). Whatever else is typed or
// pasted is dropped and the rest kept, so every character is one byte.
class TPrintableAsciiValidator final : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& cursor) const override;
};
