// The commands of page 8, which the further topics share (factors, interest,
// reading and writing numbers, proportions).

#include "page_commands.h"

#include "main_form.h"
#include "number_text.h"

void Command17_Click(MainForm& form)
{
    form.regenerate();
}

void Command18_Click(MainForm& form)
{
    form.submitPage(8, [&](int right) {
        return QStringLiteral("用时") + Str(form.state.elapsedSeconds) + QStringLiteral("秒，答对") + Str(right)
            + QStringLiteral("道题。");
    });
}
