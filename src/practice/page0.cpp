// The commands of page 0, the whole-number page.

#include "main_form.h"
#include "number_text.h"

void MainForm::Command1_Click()
{
    regenerate();
}

void MainForm::Command2_Click()
{
    static const MarkStyle marks{QStringLiteral(") √"), QStringLiteral(") × 正确答案是")};
    submitPage(
        0, [&](int i) { return mark(Text1[i].text, state.mainKey[i], marks, state.answerForms[i]); },
        [&](int right) {
            return QStringLiteral("您答对了") + Str(right) + QStringLiteral("道题，用时") + Str(state.elapsedSeconds)
                + QStringLiteral("秒。");
        });
}
