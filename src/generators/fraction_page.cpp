// The commands of page 7, the fraction page.

#include "page_commands.h"

#include "main_form.h"
#include "number_text.h"

void Command15_Click(MainForm& form)
{
    form.regenerate();
}

void Command16_Click(MainForm& form)
{
    const AnswerKey& numerators = form.state.mainKey;
    const AnswerKey& denominators = form.state.secondKey;
    form.submitPage(
        7,
        [&](int i) {
            const bool right = form.isRightAnswer(form.Text9[i].text, numerators[i], i)
                && form.isRightAnswer(form.Text10[i].text, denominators[i], i);
            return Mark{right, right ? QStringLiteral("√")
                                     : QStringLiteral("×,正确答案是： ") + numerators[i] + QStringLiteral("/ ") + denominators[i]};
        },
        [&](int right) {
            return QStringLiteral("答对了") + Str(right) + QStringLiteral("道题,用时") + Str(form.state.elapsedSeconds)
                + QStringLiteral("秒。");
        });
}
