// The commands of page 0, the whole-number page.

#include "main_form.h"
#include "number_text.h"

void MainForm::Command1_Click()
{
    regenerate();
}

void MainForm::Command2_Click()
{
    submitPage(0, [&](int right) {
        return QStringLiteral("您答对了") + Str(right) + QStringLiteral("道题，用时") + Str(state.elapsedSeconds)
            + QStringLiteral("秒。");
    });
}
