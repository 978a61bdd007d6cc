#pragma once

#include <QValidator>

// Every letter typed or pasted into a field becomes a capital. The fields hold
// one line: of a pasted text only what comes before its first line break is
// kept.
class FieldValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
