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
    form.submitPage(5, [&](int right) {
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
    // The one question's mark and the time share a line.
    form.submitPage(6, [&](int right) {
        const QString verdict = right == 1 ? QStringLiteral("√ 您真棒，答对了。用时")
                                           : QStringLiteral("× 答错了，正确答案是 %1。用时").arg(form.state.mainKey[0]);
        return verdict + Str(form.state.elapsedSeconds) + QStringLiteral("秒");
    });
}
