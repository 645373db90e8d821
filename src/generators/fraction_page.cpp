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
    // submitPage calls back with the count of right answers; the form is captured by reference, so
    // the elapsed seconds are read when the message is built.
    form.submitPage(7, [&](int right) {
        return QStringLiteral("答对了") + Str(right) + QStringLiteral("道题,用时") + Str(form.state.elapsedSeconds)
            + QStringLiteral("秒。");
    });
}
