// The commands of page 4, the decimal page.

#include "page_commands.h"

#include "main_form.h"
#include "number_text.h"

void Command9_Click(MainForm& form)
{
    form.regenerate();
}

void Command10_Click(MainForm& form)
{
    // submitPage passes the count of right answers as right; the lambda only builds the message
    // from it and the elapsed seconds.
    form.submitPage(4, [&](int right) {
        return QStringLiteral("用时") + Str(form.state.elapsedSeconds) + QStringLiteral("秒,答对了") + Str(right)
            + QStringLiteral("道题。");
    });
}
