// The commands of page 1, the clock faces.

#include "page_commands.h"

#include "main_form.h"
#include "number_text.h"

void Command3_Click(MainForm& form)
{
    form.regenerate();
}

void Command4_Click(MainForm& form)
{
    // Marks page 1; the message gives the count of right answers and the seconds kept in
    // form.state.
    form.submitPage(1, [&](int right) {
        return QStringLiteral("您答对了") + Str(right) + QStringLiteral("道题，用时") + Str(form.state.elapsedSeconds)
            + QStringLiteral("秒。");
    });
}
