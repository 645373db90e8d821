// The commands of pages 2 and 3, which many exercise types share: each
// question marks in its own units.

#include "page_commands.h"

#include "main_form.h"
#include "number_text.h"

void Command5_Click(MainForm& form)
{
    form.regenerate();
}

void Command6_Click(MainForm& form)
{
    form.submitPage(2, [&](int right) {
        return QStringLiteral("您答对了") + Str(right) + QStringLiteral("道题，用时") + Str(form.state.elapsedSeconds)
            + QStringLiteral("秒。");
    });
}

void Command7_Click(MainForm& form)
{
    form.regenerate();
}

void Command8_Click(MainForm& form)
{
    form.submitPage(3, [&](int right) {
        return QStringLiteral("用时") + Str(form.state.elapsedSeconds) + QStringLiteral("秒,答对了") + Str(right)
            + QStringLiteral("道题。");
    });
    // The thinking child stays beside marked money; time pages need its room for their marks.
    if (form.state.pageMarked)
        form.Picture16.visible = form.state.questions[0].units.value(0) == u"元";
}
