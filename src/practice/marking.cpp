#include "marking.h"

namespace {

// The full-width forms a Chinese input method types for characters of an answer.
bool isFullWidthTwin(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'０' && u <= u'９') || (u >= u'Ａ' && u <= u'Ｚ') || (u >= u'ａ' && u <= u'ｚ') || u == u'：'
        || u == u'．' || u == u'／' || u == u'－' || u == u'＝';
}

} // namespace

QString normalizedAnswer(const QString& typed)
{
    QString result;
    result.reserve(typed.size());
    for (const QChar c : typed.trimmed())
        result += isFullWidthTwin(c) ? QString(c).normalized(QString::NormalizationForm_KC) : QString(c);
    return result;
}
