// The commands of page 5 (number rows) and page 6 (the picture question).

#include "page_commands.h"

#include "main_form.h"
#include "number_text.h"

void Command11_Click(MainForm& form)
{
    form.regenerate();
}

void Command12_Click(MainForm& form)
{
    // Some questions have a second accepted answer, kept in the third key.
    form.submitPage(
        5,
        [&](int i) {
            const QString& typed = form.Text7[i].text;
            const bool right = form.isRightAnswer(typed, form.state.thirdKey[i], i)
                || form.isRightAnswer(typed, form.state.mainKey[i], i);
            return Mark{right, right ? QStringLiteral("√") : QStringLiteral("× 正确答案是：") + form.state.mainKey[i]};
        },
        [&](int right) {
            return QStringLiteral("用时") + Str(form.state.elapsedSeconds) + QStringLiteral("秒答对了") + Str(right)
                + QStringLiteral("道题");
        });
    if (form.state.pageMarked)
        form.Picture8.visible = false;
}

void Command13_Click(MainForm& form)
{
    form.regenerate();
}

void Command14_Click(MainForm& form)
{
    // The one answer's mark and the time share a line.
    bool right = false;
    form.submitPage(
        6,
        [&](int) {
            right = form.isRightAnswer(form.Text8.text, form.state.mainKey[0], 0);
            return Mark{right, QString()};
        },
        [&](int) {
            const QString verdict = right ? QStringLiteral("√ 您真棒，答对了。用时")
                                          : QStringLiteral("× 答错了，正确答案是 %1。用时").arg(form.state.mainKey[0]);
            return verdict + Str(form.state.elapsedSeconds) + QStringLiteral("秒");
        });
}
