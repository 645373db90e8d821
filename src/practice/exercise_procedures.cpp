#include "exercise_procedures.h"

#include "main_form.h"

namespace {

// The procedures of tabs 6 and 7 raise page 2's check flag, the caption of
// Label32, on every page they open, as they always have: the marking reads
// the questions' values now, but the flag is part of the form as it is shown.
void openRaisingTheCheckFlag(MainForm& form, int tab)
{
    if (form.openSelectedType(tab))
        form.Label32.setCaption(QStringLiteral("1"));
}

} // namespace

void myframe0(MainForm& form)
{
    form.openSelectedType(1);
}

void myframe1(MainForm& form)
{
    form.openSelectedType(2);
}

void myframe14(MainForm& form)
{
    form.openSelectedType(3);
}

void myframe15(MainForm& form)
{
    form.openSelectedType(4);
}

void myframe16(MainForm& form)
{
    openRaisingTheCheckFlag(form, 6);
}

void myframe17(MainForm& form)
{
    form.openSelectedType(5);
}

void myframe18(MainForm& form)
{
    openRaisingTheCheckFlag(form, 7);
}
