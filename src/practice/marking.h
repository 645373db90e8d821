#pragma once

#include <QString>
#include <QStringList>

// A question's mark: right or not, and the text the page writes for it.
struct Mark {
    bool right;
    QString caption;
};

// What the pupil typed, as the marking compares it: surrounding blanks dropped
// (a pupil cannot see them) and the full-width digits, letters, colon, point,
// slash, minus and equals sign of a Chinese input method turned into their
// ASCII twins. Everything else stays as typed: "12。" is still not "12".
QString normalizedAnswer(const QString& typed);
